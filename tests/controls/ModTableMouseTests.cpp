/*
 * Drives the ModTable mouse and wheel handlers through the fixture's synthetic events. It checks
 * how drags, clicks and wheel turns change the value and curve arrays, the popup read-out and the
 * drag state. Each case refills the arrays and lays the handles out again before pressing, since
 * handle centres come from the values. A drag less than 5 px sideways edits the value; a wider one
 * switches to curve mode for the rest of that press. With alt, the edit goes to every point except
 * the last.
 */
#include "ModTableFixture.h"

#include <cmath>

using namespace steptest;

TEST_F (StepEditor, DragTable)
{
    // The value moves 0.1 per 40 px of vertical drag and the curve 1 per 56 px sideways, both
    // clamped. With alt, points 0..15 take the dragged point's result and the read-out shows
    // signed changes: 28 px right turns curve 0.25 into 0.75 and reads +50.
    const struct Case
    {
        const char* name;
        int mods;
        juce::Point<float> offset;
        float startValue, startCurve;
        float value, curve;          // of the dragged point 3 afterwards
        const char* readOut;
        float lastPointValue;        // point 16, which an all-points drag leaves alone
    } cases[] {
        { "value up", 0, { 0, -40 }, 0.5f, 0.2f, 0.6f, 0.2f, "  Value: 60%", 0.5f },
        { "value down, clamped", 0, { 0, 300 }, 0.5f, 0.0f, 0.0f, 0.0f, "  Value: 0%", 0.5f },
        { "4 px sideways stays a value drag", 0, { 4, -20 }, 0.5f, 0.2f, 0.55f, 0.2f, "  Value: 55%", 0.5f },
        { "5 px sideways bends the curve", 0, { 5, 0 }, 0.5f, 0.0f, 0.5f, 5.0f / 56.0f, "  Value: 50%\n  Curve: 9", 0.5f },
        { "curve left, clamped", 0, { -200, 0 }, 0.5f, -0.5f, 0.5f, -1.0f, "  Value: 50%\n  Curve: -100", 0.5f },
        { "all points up", alt, { 0, -48 }, 0.5f, 0.0f, 0.62f, 0.0f, "  Value: +12%", 0.5f },
        { "all points down and bent", alt, { 28, 40 }, 0.5f, 0.25f, 0.4f, 0.75f, "  Value: -10%\n  Curve: +50", 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fill (c.startValue, c.startCurve);
        table.layoutHandles();
        const auto start = centreOf (3);

        press (start, c.mods);
        ASSERT_EQ (table.draggedIndex, 3);
        EXPECT_NEAR (table.handles[3]->getAlpha(), 1.0f, 0.01f);
        dragBy (start, c.offset, c.mods);
        // The checks below run after one timer tick.
        table.timerCallback();

        // With alt the edited points run from 0 to 15; otherwise only point 3 changes.
        const int last = c.mods == alt ? 15 : 3;
        for (int i = 0; i < 17; ++i)
        {
            const bool edited = (c.mods == alt && i <= last) || i == 3;
            EXPECT_NEAR (values[(size_t) i], edited ? c.value : (i == 16 ? c.lastPointValue : c.startValue), 1e-5f) << i;
            EXPECT_NEAR (curves[(size_t) i], edited ? c.curve : c.startCurve, 1e-5f) << i;
        }

        EXPECT_TRUE (table.popupLabel.isVisible());
        EXPECT_EQ (table.popupLabel.getText(), c.readOut);
        // The popup is 20 px high per read-out line: one line for a value, two once a curve is
        // shown.
        EXPECT_EQ (table.popupLabel.getHeight(), juce::String (c.readOut).contains ("\n") ? 40 : 20);
        EXPECT_TRUE (table.innerArea.contains (table.popupLabel.getBounds()));
        EXPECT_EQ (table.handles[3]->getBounds().getCentre(), juce::Point<int> (expectedX (3, 16), expectedY (values[3])));

        release (start + c.offset);
        EXPECT_FALSE (table.popupLabel.isVisible());
        EXPECT_EQ (table.draggedIndex, -1);
        EXPECT_FALSE (table.curveMode);
        // Releasing hides the popup, clears the dragged index and curve mode, and returns the
        // handle from alpha 1 to its resting 0.5.
        EXPECT_NEAR (table.handles[3]->getAlpha(), 0.5f, 0.01f);
    }
}

TEST_F (StepEditor, CurveModeStaysOnForTheRestOfTheDrag)
{
    fill (0.5f, 0.0f);
    table.layoutHandles();
    const auto start = centreOf (6);
    press (start);
    // The 10 px sideways drag enters curve mode. The drag back to the start column, 40 px up,
    // still counts in that mode: the value rises to 0.6 and the curve returns to 0.
    dragBy (start, { 10, 0 });
    dragBy (start, { 0, -40 });
    EXPECT_TRUE (table.curveMode);
    EXPECT_NEAR (values[6], 0.6f, 1e-5f);
    EXPECT_NEAR (curves[6], 0.0f, 1e-6f) << "back at the start column the curve returns to its start";
}

TEST_F (StepEditor, PressingBetweenHandlesStartsNoDrag)
{
    fill (0.5f, 0.0f);
    table.layoutHandles();
    // 17 px right of handle 4 is about half of the 35.75 px step and beyond the 14 px handle, so
    // the press hits neither handle 4 nor handle 5.
    const juce::Point<float> between ((float) expectedX (4, 16) + 17.0f, (float) expectedY (0.5f));

    press (between);
    EXPECT_EQ (table.draggedIndex, -1);
    dragBy (between, { 0, -100 });
    EXPECT_FLOAT_EQ (values[4], 0.5f);
    EXPECT_FLOAT_EQ (values[5], 0.5f);
    EXPECT_FALSE (table.popupLabel.isVisible());
}

TEST_F (StepEditor, CtrlClickResetsTheCurveAtOnce)
{
    fill (0.3f, 0.7f);
    table.layoutHandles();

    // Ctrl on press zeroes only that point's curve, with no drag needed.
    press (centreOf (5), ctrl);
    EXPECT_FLOAT_EQ (curves[5], 0.0f);
    EXPECT_FLOAT_EQ (curves[4], 0.7f);
    EXPECT_FLOAT_EQ (values[5], 0.3f);
}

TEST_F (StepEditor, WheelBendsTheCurveUnderTheMouse)
{
    // One wheel unit moves the curve by 0.25, clamped to -1..1: 0.9 + 0.25 stops at 1, and 0.2 -
    // 0.25 gives -0.05. With alt, every point except 16 moves, from 0.1 to 0.35.
    const struct
    {
        int mods;
        float start, delta;
        float point3, others;
    } cases[] { { 0, 0.9f, 1.0f, 1.0f, 0.9f }, { 0, 0.2f, -1.0f, -0.05f, 0.2f }, { alt, 0.1f, 1.0f, 0.35f, 0.35f } };

    for (const auto& c : cases)
    {
        fill (0.5f, c.start);
        table.layoutHandles();
        table.mouseWheelMove (widgettest::mouseAt (table, centreOf (3), c.mods), widgettest::wheel (c.delta));

        EXPECT_NEAR (curves[3], c.point3, 1e-6f);
        EXPECT_NEAR (curves[8], c.others, 1e-6f);
        EXPECT_NEAR (curves[16], c.start, 1e-6f) << "point 16 keeps its curve";
    }

    fill (0.5f, 0.0f);
    table.mouseWheelMove (widgettest::mouseAt (table, { 30.0f, 30.0f }), widgettest::wheel (1.0f));
    EXPECT_EQ (curves, decltype (curves) {}) << "away from a handle the wheel does nothing";
}

TEST_F (StepEditor, ARefreshBlocksEveryEdit)
{
    fill (0.5f, 0.5f);
    table.layoutHandles();
    const auto before = std::make_pair (values, curves);
    // With refreshing set, the press, both drags, the wheel, shift, randomise, clear and the timer
    // tick must all leave the arrays and popup untouched.
    table.refreshing = true;
    const auto start = centreOf (3);

    press (start);
    dragBy (start, { 30, -60 });
    dragBy (start, { 30, -60 }, alt);
    table.mouseWheelMove (widgettest::mouseAt (table, start), widgettest::wheel (1.0f));
    table.shiftSteps (1);
    table.randomiseSteps();
    table.clearSteps();
    table.timerCallback();

    EXPECT_EQ (std::make_pair (values, curves), before);
    EXPECT_FALSE (table.popupLabel.isVisible());

    table.refreshing = false;
    release (start);
}

TEST_F (StepEditor, AMouseUpNeverSeenLeavesNoCurveModeBehind)
{
    fill (0.5f, 0.0f);
    table.layoutHandles();
    const auto first = centreOf (2);
    // Curve mode is left on from the first press, as if its mouse-up had been lost; the next press
    // must clear it.
    press (first);
    dragBy (first, { 20, 0 });
    ASSERT_TRUE (table.curveMode);

    const auto second = centreOf (9);
    press (second);
    // 3 px sideways is under the 5 px curve threshold, so this drag edits the value: 40 px up
    // gives 0.6.
    dragBy (second, { 3, -40 });
    EXPECT_FALSE (table.curveMode);
    EXPECT_NEAR (values[9], 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ (curves[9], 0.0f);
    EXPECT_EQ (table.popupText, "  Value: 60%");
}

TEST_F (StepEditor, ATableNarrowerThanItsInsetsIgnoresTheMouse)
{
    fill (0.5f, 0.5f);

    // 28 px is exactly the two 14 px insets and leaves no inner width; 20 and 0 leave even less.
    for (int width : { 28, 20, 0 })
    {
        table.setSize (width, 400);
        const auto before = std::make_pair (values, curves);

        // Positions at the left edge, inside the inset and at the far right. Every handler, then a
        // timer tick and a paint, must leave both arrays unchanged.
        for (const juce::Point<float> at : { juce::Point<float> (0, 200), juce::Point<float> (10, 200), juce::Point<float> (27, 10) })
        {
            press (at, ctrl);
            EXPECT_EQ (table.draggedIndex, -1);
            dragBy (at, { 0, -50 });
            table.mouseWheelMove (widgettest::mouseAt (table, at), widgettest::wheel (1.0f));
            release (at);
        }

        table.timerCallback();
        widgettest::paintOf (table);
        EXPECT_EQ (std::make_pair (values, curves), before);
    }
}
