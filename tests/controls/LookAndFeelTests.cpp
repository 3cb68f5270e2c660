/*
 * Checks MainLnF, AltLnF, ToggleableTooltipWindow and SharedLookAndFeel by calling their JUCE
 * overrides directly with hand-built fonts, components and rectangles, then comparing the results
 * with fixed expectations. Drawing is checked by painting into images, either through the shared
 * control snapshot helpers or straight into a Graphics context. The typeface tests load the real
 * font files from the resources folder. The SharedLookAndFeel test relies on the process-wide
 * default look-and-feel, so it installs and clears that default as a side effect.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/AltLnF.h"
#include "controls/MainLnF.h"
#include "controls/SharedLookAndFeel.h"
#include "controls/ToggleableTooltipWindow.h"

namespace
{
// One row of the typeface-routing table. An empty typefaceName leaves the font's default name in
// place, and expected names which of the three loaded typefaces must come back.
struct FontCase
{
    const char* typefaceName;
    bool bold;
    const char* expected;
};

// Reads a font file from the resources folder under ZOLT_SOURCE_DIR and builds a typeface from its
// bytes, so the tests route real fonts rather than system ones.
juce::Typeface::Ptr face (const char* fileName)
{
    juce::MemoryBlock data;
    juce::File (ZOLT_SOURCE_DIR).getChildFile ("resources").getChildFile (fileName).loadFileAsData (data);
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

TEST (MainLnF, ResolvesEveryFontToOneOfItsThreeTypefaces)
{
    MainLnF lnf;
    lnf.regularTypeface = face ("Roboto-Regular.ttf");
    lnf.boldTypeface = face ("Roboto-Medium.ttf");
    lnf.condensedTypeface = face ("RobotoCondensed-Regular.ttf");
    // The typefaces must be distinct objects, otherwise the pointer comparisons below could pass
    // for the wrong route.
    ASSERT_NE (lnf.regularTypeface.get(), lnf.boldTypeface.get());
    ASSERT_NE (lnf.regularTypeface.get(), lnf.condensedTypeface.get());

    // A typeface name of tall selects the condensed face whatever the weight. Otherwise the bold
    // flag alone picks bold or regular, so a named family is treated the same as the default name.
    const FontCase cases[] = {
        { "tall", false, "condensed" },
        { "tall", true, "condensed" },
        { "", true, "bold" },
        { "Roboto", true, "bold" },
        { "", false, "regular" },
        { "Roboto", false, "regular" },
    };

    for (const auto& c : cases)
    {
        juce::Font font (10.0f, c.bold ? juce::Font::bold : juce::Font::plain);

        if (juce::String (c.typefaceName).isNotEmpty())
            font.setTypefaceName (c.typefaceName);

        // Maps the expected label to a typeface pointer. The check compares pointers, so
        // getTypefaceForFont must hand back the very objects the look-and-feel holds.
        const auto expected = juce::String (c.expected) == "condensed" ? lnf.condensedTypeface
                            : juce::String (c.expected) == "bold"      ? lnf.boldTypeface
                                                                      : lnf.regularTypeface;
        EXPECT_EQ (lnf.getTypefaceForFont (font).get(), expected.get()) << c.typefaceName << " bold " << c.bold;
    }
}

TEST (MainLnF, FallsBackToJuceFaceWhenATypefaceIsMissing)
{
    // With all three typeface pointers left null, each route must still return a typeface; tall,
    // bold and plain fonts are each tried.
    MainLnF lnf; // no typefaces loaded

    for (auto font : { juce::Font ("tall", 12.0f, juce::Font::plain), juce::Font (12.0f, juce::Font::bold), juce::Font (12.0f) })
        EXPECT_NE (lnf.getTypefaceForFont (font), nullptr) << font.getTypefaceName();
}

TEST (MainLnF, SetsTheTwelveColours)
{
    MainLnF lnf;
    const std::pair<int, juce::uint32> colours[] = {
        { juce::ComboBox::backgroundColourId, 0xa30d0d0d },
        { juce::ComboBox::outlineColourId, 0xa30d0d0d },
        { juce::ComboBox::textColourId, 0xffa4a4a4 },
        { juce::ComboBox::arrowColourId, 0xffa4a4a4 },
        { juce::PopupMenu::backgroundColourId, 0xe6000000 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x80555555 },
        { juce::Label::textColourId, 0xffa4a4a4 },
        { juce::TooltipWindow::textColourId, 0xffa4a4a4 },
        { juce::TextButton::buttonColourId, 0xf00e0d0d },
        { juce::TextButton::textColourOffId, 0xffa4a4a4 },
        { juce::TextEditor::backgroundColourId, 0xf00e0d0d },
        { juce::TextEditor::textColourId, 0xffa4a4a4 },
    };

    // Each listed id must hold its exact ARGB value; on failure the id is printed in hex.
    for (const auto& [id, argb] : colours)
        EXPECT_EQ (lnf.findColour (id).getARGB(), argb) << std::hex << id;

    // Everything else keeps the dark scheme of the base.
    juce::LookAndFeel_V4 base;
    EXPECT_EQ (lnf.findColour (juce::Slider::thumbColourId), base.findColour (juce::Slider::thumbColourId));
}

TEST (MainLnF, FontHeightsFollowTheUiScale)
{
    MainLnF lnf;
    juce::ComboBox box;
    juce::TextButton button;

    // Combo box and popup menu fonts are 15 px times uiScale. The text button font is 17 px times
    // uiScale but no more than three quarters of the button height: height 16 at scale 1 gives 12,
    // while height 60 at scale 2 gives min(34, 45) = 34.
    struct Case { float scale; int buttonHeight; float combo; float textButton; };
    const Case cases[] = {
        { 1.0f, 30, 15.0f, 17.0f },  // 30 * 0.75 = 22.5 > 17
        { 1.0f, 16, 15.0f, 12.0f },  // the button's height limits it
        { 2.0f, 60, 30.0f, 34.0f },
        { 0.5f, 60, 7.5f, 8.5f },
    };

    for (const auto& c : cases)
    {
        // uiScale is a plain field read at each font request, so changing it between cases needs
        // no other call.
        lnf.uiScale = c.scale;
        EXPECT_FLOAT_EQ (lnf.getComboBoxFont (box).getHeight(), c.combo);
        EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), c.combo);
        EXPECT_FLOAT_EQ (lnf.getTextButtonFont (button, c.buttonHeight).getHeight(), c.textButton);
        // The combo box font stays non-bold at every scale.
        EXPECT_FALSE (lnf.getComboBoxFont (box).isBold());
    }
}

TEST (MainLnF, ComboBoxTextIsUpperCaseAndInset)
{
    MainLnF lnf;
    juce::ComboBox box;
    // For a 190 x 30 box, the expected label bounds leave a 1 px inset at the top, left and
    // bottom, and 29 px on the right.
    box.setSize (190, 30);
    juce::Label label ({}, "Soft Clip");
    lnf.positionComboBoxText (box, label);
    // positionComboBoxText upper-cases the label's own text as well as placing it.
    EXPECT_EQ (label.getText(), "SOFT CLIP");
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 160, 28));
}

TEST (MainLnF, TooltipOpensAwayFromTheNearestEdgesAndStaysInside)
{
    MainLnF lnf;
    const juce::String tip ("MIX :  blends between the clean input signal and the distorted signal.");
    const juce::Rectangle<int> parent (0, 0, 1000, 800);
    // This first call only measures the tip, so the later expectations can use its width and
    // height.
    const auto tipBounds = lnf.getTooltipBounds (tip, { 100, 100 }, parent);
    const juce::Point<int> size (tipBounds.getWidth(), tipBounds.getHeight());

    struct Case { juce::Point<int> pointer; juce::Point<int> topLeft; };
    // The default placement is 24 px right of and 6 px below the pointer. Near the right edge the
    // tip ends 12 px left of the pointer, and near the bottom it ends 6 px above it. At (900, 100)
    // in a 1000-wide parent, x becomes 900 minus the width minus 12.
    const Case cases[] = {
        { { 100, 100 }, { 124, 106 } },                                       // upper left: right of and below
        { { 900, 100 }, { 900 - (size.x + 12), 106 } },                       // upper right: left of it
        { { 100, 700 }, { 124, 700 - (size.y + 6) } },                        // lower left: above it
        { { 900, 700 }, { 900 - (size.x + 12), 700 - (size.y + 6) } },        // lower right
    };

    for (const auto& c : cases)
        EXPECT_EQ (lnf.getTooltipBounds (tip, c.pointer, parent).getPosition(), c.topLeft) << c.pointer.toString();

    // Pointers on the four extreme corners and at the centre must all give bounds wholly inside
    // the parent.
    for (const auto corner : { juce::Point<int> (0, 0), juce::Point<int> (999, 0), juce::Point<int> (0, 799), juce::Point<int> (999, 799), juce::Point<int> (500, 400) })
        EXPECT_TRUE (parent.contains (lnf.getTooltipBounds (tip, corner, parent))) << corner.toString();

    // The long sample tip is at most 300 + 24 px wide.
    EXPECT_LE (size.x, 300 + 24);
}

TEST (ToggleableTooltipWindow, ShowsNothingWhileHidden)
{
    // tipsHidden is a public flag. While it is set, getTipFor returns an empty string; once it is
    // cleared, the result matches a plain TooltipWindow for the same client.
    ToggleableTooltipWindow window;
    juce::TooltipWindow plain;
    juce::Slider client;
    client.setTooltip ("MIX :  blends.");

    window.tipsHidden = true;
    EXPECT_TRUE (window.getTipFor (client).isEmpty());

    window.tipsHidden = false;
    EXPECT_EQ (window.getTipFor (client), plain.getTipFor (client));
}

TEST (SharedLookAndFeel, OneHolderWhileAnyEditorLivesAndInstalledAsDefault)
{
    // The test owns the cache. getInstance returns the same holder pointer while any reference to
    // it is alive, and that holder is the default look-and-feel.
    SharedLookAndFeel::Cache cache;
    auto first = SharedLookAndFeel::getInstance (cache);
    auto second = SharedLookAndFeel::getInstance (cache);
    EXPECT_EQ (first, second);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &first->lookAndFeel);
    EXPECT_NE (first->lookAndFeel.regularTypeface, nullptr);
    EXPECT_NE (first->lookAndFeel.boldTypeface, nullptr);
    EXPECT_NE (first->lookAndFeel.condensedTypeface, nullptr);
    // The loaded typefaces are identified by the family and style names read from the font files.
    EXPECT_EQ (first->lookAndFeel.regularTypeface->getName(), "Roboto");
    EXPECT_EQ (first->lookAndFeel.boldTypeface->getStyle(), "Medium");
    EXPECT_TRUE (first->lookAndFeel.condensedTypeface->getName().contains ("Condensed"));

    // Dropping one reference keeps the holder and its default. Once the last reference goes, the
    // default is no longer a MainLnF, and a later getInstance builds and installs a holder again.
    first.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->lookAndFeel);
    second.reset();
    EXPECT_EQ (dynamic_cast<MainLnF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    auto third = SharedLookAndFeel::getInstance (cache);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &third->lookAndFeel);
}

TEST (LookAndFeels, DrawNothingForStylesTheyDoNotOwn)
{
    MainLnF mainLnF;
    AltLnF altLnF;

    // Both look-and-feels are tried against slider styles they do not draw; each 60 x 60 snapshot
    // must stay blank.
    for (auto* lnf : { static_cast<juce::LookAndFeel*> (&mainLnF), static_cast<juce::LookAndFeel*> (&altLnF) })
    {
        for (const auto style : { juce::Slider::LinearVertical, juce::Slider::Rotary,
                                  juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TwoValueHorizontal })
        {
            juce::Slider slider (style, juce::Slider::NoTextBox);
            slider.setLookAndFeel (lnf);
            slider.setSize (60, 60);
            EXPECT_TRUE (controltest::isBlank (controltest::snapshot (slider))) << (int) style;
            slider.setLookAndFeel (nullptr);
        }
    }
}

TEST (MainLnF, HorizontalBarGrowsFromTheMiddle)
{
    MainLnF lnf;
    // A RotaryHorizontalDrag slider with range -1..1 at 200 x 20 has its middle at x 100, so x 60
    // and x 140 sample either side of it.
    juce::Slider slider (juce::Slider::RotaryHorizontalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lnf);
    slider.setRange (-1.0, 1.0);
    slider.setSize (200, 20);
    const juce::Colour bar (0xfff75709);

    struct Case { double value; int x; bool orange; };
    // Value 1 paints the bar only on the right half, -1 only on the left, and 0 on neither; near()
    // allows a tolerance of 10 against the bar colour.
    const Case cases[] = {
        { 0.0, 60, false }, { 0.0, 140, false },   // centre: no bar
        { 1.0, 140, true }, { 1.0, 60, false },    // right end: bar from the middle to the thumb
        { -1.0, 60, true }, { -1.0, 140, false },
    };

    for (const auto& c : cases)
    {
        slider.setValue (c.value);
        EXPECT_EQ (controltest::near (controltest::snapshot (slider).getPixelAt (c.x, 10), bar, 10), c.orange)
            << c.value << " at " << c.x;
    }

    slider.setLookAndFeel (nullptr);
}

TEST (MainLnF, CornerResizerDrawsFourLines)
{
    MainLnF lnf;
    // The image starts cleared, so every inked pixel comes from drawCornerResizer; the Graphics
    // scope ends before any pixel is read.
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        lnf.drawCornerResizer (g, 40, 40, false, false);
    }

    // The lines run parallel to the anti-diagonal; the main diagonal crosses each once.
    int runs = 0;
    bool inside = false;

    for (int x = 0; x < 40; ++x)
    {
        // A pixel counts as ink above alpha 0x40. runs counts each switch from blank to inked
        // along the diagonal, so ink at x 10..12 and x 20..21 gives 2.
        const auto inked = image.getPixelAt (x, x).getAlpha() > 0x40;
        runs += inked && ! inside ? 1 : 0;
        inside = inked;
    }

    EXPECT_EQ (runs, 4);
}
