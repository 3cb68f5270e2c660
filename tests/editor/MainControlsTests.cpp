/*
 * Tests the main control panel: a table of expected child bounds at scale 1 and scale 2, layouts
 * at degenerate sizes, repeated zero-height layouts, the output mode box showing the chosen name
 * with no item selected, the invert phase toggle and its drawing, and the display following the
 * drive. Every layout goes through layOut, which sets the scales before the bounds.
 */
#include "EditorTestSupport.h"
#include "editor/MainControls.h"

#include <functional>

using editortest::PanelTest;

namespace
{
using Rect = juce::Rectangle<int>;

// One expected layout: the panel size, its scale and the bounds of each child.
struct PanelBounds
{
    int width, height;
    float scale;
    Rect logo, drive, movement, tone, mix, phase, input, output, combo;
};

// The panel at the editor's design height and at twice it.
const PanelBounds layouts[] {
    { 548, 591, 1.0f, { 10, 22, 528, 43 }, { 181, 84, 186, 186 }, { 60, 262, 133, 133 }, { 206, 295, 133, 133 },
      { 352, 262, 133, 133 }, { 455, 355, 12, 12 }, { 25, 442, 199, 59 }, { 324, 442, 199, 59 },
      { 10, 501, 528, 90 } },
    { 1096, 1182, 2.0f, { 10, 37, 1076, 102 }, { 363, 169, 370, 370 }, { 115, 524, 267, 267 },
      { 414, 590, 267, 267 }, { 713, 524, 267, 267 }, { 920, 711, 24, 24 }, { 25, 885, 418, 118 },
      { 653, 885, 418, 118 }, { 10, 1003, 1076, 179 } },
};

// The panel's scale and the display's scale are set first because setBounds lays the panel out
// only when the size changes, and the expected bounds and fonts depend on the scale. With the
// order swapped, the children would be placed at the old scale.
void layOut (MainControls& panel, int w, int h, float s)
{
    panel.scale = s;
    panel.mainDisplay.scale = s;
    panel.setBounds (0, 0, w, h);
}

// Zero-size bounds pass; only a negative width or height fails.
bool nonNegative (Rect r)
{
    return r.getWidth() >= 0 && r.getHeight() >= 0;
}
} // namespace

using MainControlsTest = PanelTest;

TEST_F (MainControlsTest, LaysOutByItsTableAtScaleOneAndTwo)
{
    MainControls panel (params);

    for (const auto& c : layouts)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        layOut (panel, c.width, c.height, c.scale);

        EXPECT_EQ (panel.logo.getBounds(), c.logo);
        EXPECT_EQ (panel.driveKnob.getBounds(), c.drive);
        EXPECT_EQ (panel.driveKnobBG.getBounds(), c.drive);
        EXPECT_EQ (panel.movementKnob.getBounds(), c.movement);
        EXPECT_EQ (panel.toneKnob.getBounds(), c.tone);
        EXPECT_EQ (panel.mixKnob.getBounds(), c.mix);
        EXPECT_EQ (panel.invertPhaseButton.getBounds(), c.phase);
        EXPECT_EQ (panel.inputGainSlider.getBounds(), c.input);
        EXPECT_EQ (panel.outputGainSlider.getBounds(), c.output);
        EXPECT_EQ (panel.outputModeCombo.getBounds(), c.combo);
        // The display covers the whole panel but takes its centre and radius from the drive knob.
        // At scale 1 the drive is (181, 84, 186, 186), so the centre is (274, 177) and the radius
        // 93.
        EXPECT_EQ (panel.mainDisplay.getBounds(), Rect (0, 0, c.width, c.height));
        EXPECT_EQ (panel.mainDisplay.centre, c.drive.getCentre());
        EXPECT_FLOAT_EQ (panel.mainDisplay.radius, (float) c.drive.getHeight() / 2.0f);

        for (auto* knob : panel.knobRow)
        {
            EXPECT_FLOAT_EQ (knob->scale, c.scale);
            // Knob names are 16 points per unit of scale.
            EXPECT_FLOAT_EQ (knob->nameLabel.getFont().getHeight(), 16.0f * c.scale);
        }

        EXPECT_FLOAT_EQ (panel.outputModeCombo.scale, c.scale);
        EXPECT_FLOAT_EQ (panel.inputGainSlider.scale, c.scale);
    }
}

TEST_F (MainControlsTest, DegenerateSizesGiveEmptyButNeverNegativeBounds)
{
    MainControls panel (params);
    // The sizes are widths at or below 20, a zero height, and small sizes far under the design
    // size.
    const std::pair<int, int> sizes[] { { 20, 591 }, { 548, 0 }, { 0, 0 }, { 5, 3 }, { 21, 40 }, { 60, 19 } };

    for (const auto& [w, h] : sizes)
    {
        SCOPED_TRACE (juce::String (w) + "x" + juce::String (h));
        layOut (panel, w, h, 1.0f);

        for (auto* child : panel.getChildren())
            EXPECT_TRUE (nonNegative (child->getBounds())) << child->getBounds().toString();

        // A width of 20 or less leaves nothing between the two 10-pixel side margins, so the
        // full-width rows clamp to 0, while the output slider keeps its x of 25.
        if (w <= 20)
        {
            EXPECT_EQ (panel.logo.getWidth(), 0);
            EXPECT_EQ (panel.outputModeCombo.getWidth(), 0);
            EXPECT_EQ (panel.inputGainSlider.getWidth(), 0);
            EXPECT_EQ (panel.outputGainSlider.getWidth(), 0);
            EXPECT_EQ (panel.outputGainSlider.getX(), 25);
        }

        if (h == 0)
        {
            // The logo keeps its left margin of 10 and top of 8, and its width is the panel width
            // less both margins, clamped at 0; a width of 548 gives 528.
            EXPECT_EQ (panel.logo.getBounds(), Rect (10, 8, juce::jmax (0, w - 20), 0));
        }
    }
}

TEST_F (MainControlsTest, RepeatedZeroHeightLayoutsLeaveTheKnobsInPlaceAndAFullLayoutRestoresThem)
{
    MainControls panel (params);
    // A full layout comes first, so the recorded knob positions are those of a zero-height layout
    // that follows a full one.
    layOut (panel, 548, 591, 1.0f);
    layOut (panel, 548, 0, 1.0f);
    const auto movement = panel.movementKnob.getBounds();
    const auto mix = panel.mixKnob.getBounds();

    // Three more zero-height layouts must not move the knobs again, so a zero-height placement
    // cannot build on its own previous result.
    for (int i = 0; i < 3; ++i)
    {
        panel.setSize (548, 1); // a change of size, so that the panel lays out again
        panel.setSize (548, 0);
    }

    EXPECT_EQ (panel.movementKnob.getBounds(), movement);
    EXPECT_EQ (panel.mixKnob.getBounds(), mix);

    // A full size puts each knob back at its table position.
    layOut (panel, 548, 591, 1.0f);
    EXPECT_EQ (panel.driveKnob.getBounds(), layouts[0].drive);
    EXPECT_EQ (panel.movementKnob.getBounds(), layouts[0].movement);
    EXPECT_EQ (panel.mixKnob.getBounds(), layouts[0].mix);
}

TEST_F (MainControlsTest, OutputModeShowsItsNameInCapitalsWithNoItemSelected)
{
    MainControls panel (params);
    auto& box = panel.outputModeCombo.box;
    auto& mode = *params.outputMode;

    struct Step
    {
        const char* what;
        std::function<void()> act;
        int index;
        const char* text;
    };

    // Combo ids are one above the parameter index: id 3 is index 2, and id 4 is index 3.
    const Step steps[] {
        { "user picks Soft Clip", [&] { box.setSelectedId (3, juce::sendNotificationSync); }, 2, "SOFT CLIP" },
        { "host sets Limit", [&] { set (mode, 3.0f); }, 3, "LIMIT" },
        { "user picks the active Limit again", [&] { box.setSelectedId (4, juce::sendNotificationSync); }, 3, "LIMIT" },
        { "host sets Through", [&] { set (mode, 0.0f); }, 0, "THROUGH" },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        EXPECT_EQ (mode.getIndex(), step.index);
        EXPECT_EQ (box.getText(), step.text);
        // After each step the box selects nothing and shows the name in capitals, so picking the
        // active Limit again is still a change of id from 0.
        EXPECT_EQ (box.getSelectedId(), 0);
    }
}

TEST_F (MainControlsTest, InvertPhaseTogglesThePhaseAndSwapsTheIconOnAClearBackground)
{
    MainControls panel (params);
    layOut (panel, 548, 591, 1.0f);
    auto& button = panel.invertPhaseButton;
    const auto bounds = button.getBounds();

    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on ? "on" : "off");
        // The click goes through the message queue, so messages are delivered before the parameter
        // and the toggle state are read.
        button.triggerClick();
        widgettest::deliverMessages();
        EXPECT_EQ (params.phase->get(), on);
        EXPECT_EQ (button.getToggleState(), on);

        // Drawn alone, the button shows only its icon, which leaves the corners off its diagonal
        // clear in either state.
        auto picture = controltest::snapshot (button);
        EXPECT_EQ (picture.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (picture.getPixelAt (bounds.getWidth() - 1, bounds.getHeight() - 1).getAlpha(), 0);
        const auto ink = editortest::strongestPixel (picture);
        const juce::Colour expected (on ? 0xffcecece : 0xff6e6e70);
        // The strongest pixel, made opaque, must be within 8 of one colour when the button is on
        // and of another when it is off.
        EXPECT_TRUE (controltest::near (ink.withAlpha ((juce::uint8) 0xff), expected, 8))
            << ink.toDisplayString (true);
    }
}

TEST_F (MainControlsTest, TheDisplayStartsAtTheDriveAndFollowsTheKnob)
{
    MainControls panel (params);
    // At construction the display already reads the drive's current value. Setting the drive to 25
    // then moves it to 0.25 with no layout in between.
    EXPECT_NEAR (panel.mainDisplay.driveAmount, 0.666f, 1e-5f);

    set (*params.drive, 25.0f);
    EXPECT_NEAR (panel.mainDisplay.driveAmount, 0.25f, 1e-5f);
}
