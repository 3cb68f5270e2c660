/*
 * Checks the about screen: its layout at the design size and at double scale, the centred splash
 * inside a collapsed width, and which points take a click. It also checks the screen's own picture
 * and title face, the veil's darkness over a white background, and that no picture pixel under the
 * credit lines comes within a 7:1 contrast of the text colour. Geometry is read from the splash
 * drawable and the line labels after each setSize.
 */
#include <gtest/gtest.h>

#include "controls/ControlTestSupport.h"
#include "editor/AboutScreen.h"

TEST (AboutScreen, LaysOutTheSplashTitleAndLinesAtTheDesignSize)
{
    AboutScreen about;
    about.setSize (1287, 653);

    // The splash is centred: (1287 - 530) / 2 = 378.5 and (653 - 298) / 2 = 177.5.
    EXPECT_EQ (about.splash.getBoundingBox().getBoundingBox(), juce::Rectangle<float> (378.5f, 177.5f, 530.0f, 298.0f));
    EXPECT_EQ (about.titleLabel.getBounds(), juce::Rectangle<int> (582, 301, 125, 20));
    EXPECT_FLOAT_EQ (about.titleLabel.getFont().getHeight(), 14.75f);

    ASSERT_EQ (about.lines.size(), 3);
    EXPECT_EQ (about.lines[0]->getBounds(), juce::Rectangle<int> (388, 408, 510, 20));
    EXPECT_EQ (about.lines[1]->getBounds(), juce::Rectangle<int> (388, 388, 510, 20));
    EXPECT_EQ (about.lines[2]->getBounds(), juce::Rectangle<int> (388, 368, 510, 20));
    EXPECT_EQ (about.lines[0]->getText(), "Interface Design by Tamsk Design and Velmorinth");
    EXPECT_EQ (about.lines[1]->getText(), "Created by Brastel Audio for Velmorinth");
    EXPECT_EQ (about.lines[2]->getText(), "Version: 1.1.3");
    EXPECT_EQ (about.lines[2]->getName(), "2");
    EXPECT_EQ (about.lines[0]->getJustificationType(), juce::Justification::centredRight);

    // The logo keeps its proportions inside its place on the splash.
    const auto logo = about.logo->getDrawableBounds().transformedBy (about.logo->getTransform());
    // The logo's place is 224 x 68 at (123, 51) inside the splash, so its centre is the splash
    // origin plus 123 + 224 / 2 and 51 + 68 / 2.
    EXPECT_NEAR (logo.getCentreX(), 378.5f + 123.0f + 112.0f, 0.01f);
    EXPECT_NEAR (logo.getCentreY(), 177.5f + 51.0f + 34.0f, 0.01f);
    EXPECT_NEAR (logo.getWidth(), 224.0f, 0.01f); // the wider side fills its place
    EXPECT_LE (logo.getHeight(), 68.0f);
}

TEST (AboutScreen, DoublesAtScaleTwoAndFitsACollapsedEditor)
{
    AboutScreen about;
    about.setSize (2574, 1306);
    EXPECT_FLOAT_EQ (about.scale, 2.0f);
    for (auto* line : about.lines)
    {
        // At scale 2 each line is 40 px high, twice the 20 px it has at the design size.
        EXPECT_EQ (line->getHeight(), 40);
        EXPECT_FLOAT_EQ (line->getFont().getHeight(), 30.0f);
    }
    EXPECT_EQ (about.titleLabel.getBounds().getWidth(), 250);

    // At the collapsed width of 548 the 530 px splash keeps 9 px on each side.
    about.setSize (548, 653);
    const auto splash = about.splash.getBoundingBox().getBoundingBox();
    EXPECT_FLOAT_EQ (splash.getX(), 9.0f);
    EXPECT_FLOAT_EQ (splash.getRight(), 539.0f);
}

TEST (AboutScreen, AClickAnywhereButOnTheTitleHidesIt)
{
    AboutScreen about;
    about.setSize (1287, 653);
    EXPECT_FALSE (about.isVisible()); // the editor shows it from its menu
    about.setVisible (true);

    // The veil, splash, logo and credit line all resolve to the screen itself, so only the title
    // label is a click target.
    for (const auto& [where, point] : std::initializer_list<std::pair<const char*, juce::Point<int>>> {
             { "veil", { 10, 10 } }, { "splash", { 400, 200 } }, { "logo", { 600, 260 } }, { "line", { 850, 378 } } })
    {
        SCOPED_TRACE (where);
        EXPECT_EQ (about.getComponentAt (point), &about);
    }
    EXPECT_EQ (about.getComponentAt (600, 310), &about.titleLabel);

    // Even a right-button press on the splash hides the screen.
    about.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 400.0f, 200.0f },
                                       juce::ModifierKeys::rightButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &about,
                                       &about, juce::Time::getCurrentTime(), { 400.0f, 200.0f },
                                       juce::Time::getCurrentTime(), 1, false));
    EXPECT_FALSE (about.isVisible());
}

TEST (AboutScreen, DrawsItsOwnPictureAndTitleFace)
{
    AboutScreen about;
    const auto image = about.splash.getImage();
    EXPECT_EQ (image.getWidth(), 1280);
    EXPECT_EQ (image.getHeight(), 720);
    ASSERT_NE (about.titleTypeface, nullptr);
    EXPECT_EQ (about.titleTypeface->getName(), "Roboto Condensed");
    EXPECT_EQ (about.titleTypeface->getStyle(), "Medium");
    EXPECT_EQ (about.titleLabel.getFont().getTypefacePtr(), about.titleTypeface);
    EXPECT_EQ (about.titleLabel.getText(), "SKERVAN");
    EXPECT_EQ (about.titleLabel.findColour (juce::Label::textColourId), juce::Colour (0xffe0e0e0));

    // The veil: black at alpha 0xd9 over what lies beneath.
    about.setSize (1287, 653);
    // Black at alpha 0xd9 over white leaves red at 255 - 217 = 38, give or take rounding.
    const auto shot = controltest::snapshot (about, juce::Colours::white);
    EXPECT_NEAR (shot.getPixelAt (5, 5).getRed(), 255 - 0xd9, 2);
}

namespace
{
// WCAG's relative luminance of an sRGB colour.
double luminance (juce::Colour c)
{
    // Converts an 8-bit channel to linear light: linear below the threshold, a 2.4 power curve
    // above it.
    const auto linear = [] (juce::uint8 v)
    {
        const auto x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
}
} // namespace

// The credit lines read on a calm part of the splash: under the rectangle of the three lines, at the
// smallest, the design and the largest window, no pixel of the picture comes closer to the lines'
// colour than a contrast of 7:1 (the orange waveform, which once ran under the lowest line, would).
TEST (AboutScreen, CreditLinesLieOnACalmPartOfTheSplash)
{
    AboutScreen about;
    const auto image = about.splash.getImage();
    ASSERT_TRUE (image.isValid());
    const auto text = luminance (about.textColour);

    // The smallest, design and largest window sizes.
    for (const auto& [width, height] : { std::pair { 858, 435 }, std::pair { 1287, 653 }, std::pair { 2574, 1306 } })
    {
        about.setSize (width, height);
        const auto splash = about.splash.getBoundingBox().getBoundingBox();
        const auto lines = about.lines[0]->getBounds().getUnion (about.lines[2]->getBounds()).toFloat();
        // Maps component coordinates to picture pixels: subtract the splash origin, then scale by
        // picture size over splash size, e.g. 1280 / 530 across at the design size.
        const auto toImage = juce::AffineTransform::translation (-splash.getX(), -splash.getY())
                                 .scaled ((float) image.getWidth() / splash.getWidth(),
                                          (float) image.getHeight() / splash.getHeight());
        // Rounding outward and clipping to the picture keeps getPixelAt inside the image.
        const auto area = lines.transformedBy (toImage).getSmallestIntegerContainer().getIntersection (image.getBounds());
        ASSERT_FALSE (area.isEmpty());

        // Starts far above any real ratio so the first pixel sets it; it ends as the lowest
        // text-to-pixel contrast in the area.
        double darkest = 1.0e9;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                darkest = std::min (darkest, (text + 0.05) / (luminance (image.getPixelAt (x, y)) + 0.05));

        EXPECT_GE (darkest, 7.0) << width << " x " << height << ", picture area " << area.toString();
    }
}
