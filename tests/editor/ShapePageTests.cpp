/*
 * Checks a ShapePage built on the panel test fixture's parameters: how its EQ mode combo box sets
 * the text, knob polarity, value text modes and units of the two EQ knobs, and how the layout
 * scales with the page width against a 734 x 582 design size. Painted pixels are compared with the
 * separator colour to find separator lines and connectors. The last test shrinks the page below
 * its margins and checks that no child gets a negative size and that only the connector rows are
 * painted.
 */
#include "EditorTestSupport.h"
#include "editor/ShapePage.h"

#include <functional>

using editortest::PanelTest;
using widgettest::paintOf;

namespace
{
const juce::Colour separator { 0x24c4c4c4 };

// Near within a tolerance of 4, so blending while painting still matches.
bool isSeparator (juce::Colour c)
{
    return controltest::near (c, separator, 4);
}
} // namespace

using ShapePageTest = PanelTest;

TEST_F (ShapePageTest, EqModeShowsShortCapitalsAndSwitchesTheKnobs)
{
    set (*params.eqLow, 70.0f);
    set (*params.eqHigh, 30.0f);
    ShapePage page (params);
    auto& box = page.eqModeCombo.box;

    struct Case
    {
        int mode;
        const char* text;
        bool bipolar;
        const char* lowUnit;
        const char* highUnit;
    };

    // Combo box ids are mode + 1. Modes 0 and 1 are shelves, with bipolar knobs in dB; modes 2 and
    // 3 are filters in Hz and kHz.
    const Case cases[] {
        { 2, "FILTER", false, "Hz", "kHz" },
        { 1, "SHELF + MU", true, "dB", "dB" },
        { 3, "FILTER + MU", false, "Hz", "kHz" },
        { 0, "SHELF", true, "dB", "dB" },
    };

    for (const bool byUser : { false, true })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.mode) + (byUser ? " picked" : " from the host"));

            // Each mode is reached both by the host setting the parameter and by the user picking
            // the item, and both paths must give the same page state.
            if (byUser)
                box.setSelectedId (c.mode + 1, juce::sendNotificationSync);
            else
                set (*params.eqMode, (float) c.mode);

            EXPECT_EQ (params.eqMode->getIndex(), c.mode);
            EXPECT_EQ (box.getText(), c.text);
            // The box shows the short text without keeping an item selected.
            EXPECT_EQ (box.getSelectedId(), 0);

            for (auto* knob : { &page.eqLowKnob, &page.eqHighKnob })
                EXPECT_EQ (knob->knob.bipolar, c.bipolar);

            // Integer division pairs the modes: mode 3 gives 3 / 2 * 2 = 2, so the low knob uses
            // text mode 2 and the high knob 3, while modes 0 and 1 give 0 and 1.
            const auto b = c.mode / 2 * 2;
            EXPECT_EQ (page.eqLowKnob.valueTextMode, b);
            EXPECT_EQ (page.eqHighKnob.valueTextMode, b + 1);
            EXPECT_EQ (page.eqLowKnob.unitLabel.getText(), c.lowUnit);
            EXPECT_EQ (page.eqHighKnob.unitLabel.getText(), c.highUnit);
            // Switching mode relabels the knobs but must leave their stored values at 70 and 30.
            EXPECT_FLOAT_EQ (params.eqLow->get(), 70.0f);
            EXPECT_FLOAT_EQ (params.eqHigh->get(), 30.0f);
        }
    }

    EXPECT_EQ (page.eqLowKnob.valueLabel.getText(), "4.8"); // 0.7 of the -12..12 dB shelf
}

TEST_F (ShapePageTest, AStartingEqModeIsShownAtOnce)
{
    // The constructor must apply a mode that is already set, with no change notification to
    // trigger it.
    set (*params.eqMode, 3.0f);
    ShapePage page (params);
    EXPECT_EQ (page.eqModeCombo.box.getText(), "FILTER + MU");
    EXPECT_FALSE (page.eqLowKnob.knob.bipolar);
    EXPECT_EQ (page.eqHighKnob.valueTextMode, 3);

    ShapePage::updateEqModeText (nullptr, 1); // no box, nothing to do
}

TEST_F (ShapePageTest, LaysOutItsSectionsAtScaleOneAndTwo)
{
    ShapePage page (params);

    struct Case
    {
        int width, height, toggle;
        std::array<int, 5> columns;
    };

    const Case cases[] { { 734, 582, 50, { 97, 97, 194, 146, 194 } },
                         { 1468, 1164, 100, { 195, 195, 390, 292, 390 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        page.setSize (c.width, c.height);
        // Scale is width / 734, so 1468 gives 2. Column widths are rounded, which is why 195 and
        // 292 are not exact doubles.
        const auto s = (float) c.width / 734.0f;
        EXPECT_FLOAT_EQ (page.scale, s);
        EXPECT_EQ (page.fftDisplay.getBounds(), juce::Rectangle<int> (8, 12, c.width - 16, c.height / 2 - 24));
        EXPECT_EQ (page.fftBackground.getBounds(), page.fftDisplay.getBounds());

        for (auto* toggle : { &page.stereoModeToggle, &page.gateToggle, &page.feedbackGateToggle })
            EXPECT_EQ (toggle->getBounds().getWidth() * 1000 + toggle->getBounds().getHeight(), c.toggle * 1001);

        // Titles run on from x = 2, so sections start at 99, 196, 390 and 536 at the design size,
        // the columns where the separators are painted.
        int x = 2;
        for (size_t i = 0; i < 5; ++i)
        {
            const auto title = page.sectionLabels[i]->getBounds();
            EXPECT_EQ (title.getX(), x);
            EXPECT_EQ (title.getWidth(), c.columns[i]);
            EXPECT_FLOAT_EQ (page.sectionLabels[i]->getFont().getHeight(), 16.0f * s);
            x += c.columns[i];
        }

        for (auto* knob : page.knobs)
            EXPECT_FLOAT_EQ (knob->scale, s);
    }
}

TEST_F (ShapePageTest, SeparatorsAndConnectorsAtTheDesignSize)
{
    ShapePage page (params);
    page.setSize (734, 582);
    const auto picture = paintOf (page);

    // Separators through the body strip, between the sections.
    const auto bodyY = 450;
    // Each separator is a single pixel wide: the pixels on either side must stay transparent.
    for (const int x : { 99, 196, 390, 536 })
    {
        EXPECT_TRUE (isSeparator (picture.getPixelAt (x, bodyY))) << x;
        EXPECT_EQ (picture.getPixelAt (x - 1, bodyY).getAlpha(), 0) << x;
        EXPECT_EQ (picture.getPixelAt (x + 1, bodyY).getAlpha(), 0) << x;
    }

    // The connectors run from each amount knob to its frequency knob.
    for (auto* frequency : { &page.mudFreqKnob, &page.shrillFreqKnob })
    {
        // A connector is one row, 7 px above the frequency knob's centre. It starts at the knob's
        // left edge and ends before 5 px into the knob, and the row above it is empty.
        const auto y = frequency->getY() + frequency->getHeight() / 2 - 7;
        EXPECT_TRUE (isSeparator (picture.getPixelAt (frequency->getX(), y)));
        EXPECT_EQ (picture.getPixelAt (frequency->getX() + 5, y).getAlpha(), 0);
        EXPECT_EQ (picture.getPixelAt (frequency->getX(), y - 1).getAlpha(), 0);
    }
}

TEST_F (ShapePageTest, APageTooSmallForItsMarginsDrawsNothingAndSizesNothingNegative)
{
    ShapePage page (params);
    const std::pair<int, int> sizes[] { { 0, 0 }, { 3, 40 }, { 734, 30 }, { 10, 582 }, { 20, 41 } };

    for (const auto& [w, h] : sizes)
    {
        SCOPED_TRACE (juce::String (w) + "x" + juce::String (h));
        page.setSize (w, h);

        // std::function lets the lambda call itself and walk every level of children.
        std::function<void (juce::Component&)> check = [&] (juce::Component& c) {
            for (auto* child : c.getChildren())
            {
                EXPECT_GE (child->getWidth(), 0);
                EXPECT_GE (child->getHeight(), 0);
                check (*child);
            }
        };
        check (page);

        // No room for the separators' strips: at most the two connectors, each a single row.
        if (h <= 40)
        {
            const auto picture = paintOf (page);
            // The connector offset scales with the page, so its rows are found again as 7 * scale
            // rounded.
            const auto r7 = juce::roundToInt (7.0f * page.scale);
            const int rows[] { page.mudFreqKnob.getY() + page.mudFreqKnob.getHeight() / 2 - r7,
                               page.shrillFreqKnob.getY() + page.shrillFreqKnob.getHeight() / 2 - r7 };

            for (int y = 0; y < picture.getHeight(); ++y)
                for (int x = 0; x < picture.getWidth(); ++x)
                {
                    if (picture.getPixelAt (x, y).getAlpha() != 0)
                    {
                        EXPECT_TRUE (y == rows[0] || y == rows[1]) << x << "," << y;
                    }
                }
        }
    }
}
