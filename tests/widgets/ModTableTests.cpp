/*
 * Checks the step editor widget (ModTable) by driving its mouse, wheel and editing calls directly,
 * then reading the float arrays it edits in place. A fixture owns 17 values, 17 curves and a lock
 * flag and hands the table raw pointers to them, so each test can set the data, call
 * layoutHandles, send events and inspect the same arrays afterwards. Positions come from a 14 px
 * inset around a 572 by 372 inner area, in which y counts down from the top. Edits must stop while
 * the lock or the table's refreshing flag is set.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "controls/ModTable.h"
#include "engine/PluginProcessor.h"

#include <array>
#include <cmath>

namespace
{
using widgettest::alt;
using widgettest::ctrl;

// The table only holds pointers into these arrays and the flag, so every edit it makes shows up
// here and every value a test writes is what the table reads.
struct StepEditor : ::testing::Test
{
    std::array<float, 17> values {};
    std::array<float, 17> curves {};
    std::atomic<bool> lock { false };
    ModTable table { values.data(), curves.data(), &lock };

    // The centre of handle i in table coordinates, which is where a press must land to pick that
    // handle.
    juce::Point<float> centreOf (int i) const { return table.handles[i]->getBounds().getCentre().toFloat(); }

    void press (juce::Point<float> at, int mods = widgettest::none) { table.mouseDown (widgettest::mouseAt (table, at, mods)); }

    // The event carries the press point as its mouse-down position, so each call reports the whole
    // offset from the press, not a step from the previous drag; a second call from the same start
    // replaces the first.
    void dragBy (juce::Point<float> from, juce::Point<float> offset, int mods = widgettest::none)
    {
        table.mouseDrag (widgettest::mouse (table, from + offset, from, mods));
    }

    void release (juce::Point<float> at) { table.mouseUp (widgettest::mouseAt (table, at)); }

    void fill (float value, float curve)
    {
        values.fill (value);
        curves.fill (curve);
    }
};

int expectedX (int i, int steps) { return 14 + i * 572 / steps; }
int expectedY (float v) { return 14 + juce::roundToInt (372.0f - 372.0f * v); }
} // namespace

TEST_F (StepEditor, HandlesSitOnTheirValuesAt600x400)
{
    ASSERT_EQ (table.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    // The 14 px inset on each side leaves 600 − 28 = 572 by 400 − 28 = 372.
    EXPECT_EQ (table.innerArea, juce::Rectangle<int> (14, 14, 572, 372));

    for (int i = 0; i < 17; ++i)
        values[(size_t) i] = (float) i / 16.0f;

    table.layoutHandles();

    for (int i = 0; i < 17; ++i)
    {
        EXPECT_EQ (table.handles[i]->getBounds().getCentre(), juce::Point<int> (expectedX (i, 16), expectedY (values[(size_t) i])))
            << "handle " << i;
        EXPECT_TRUE (table.handles[i]->isVisible());
        // An idle handle is drawn at half alpha; a pressed one goes to full, as DragTable checks.
        EXPECT_NEAR (table.handles[i]->getAlpha(), 0.5f, 0.01f);
        EXPECT_EQ (table.handles[i]->getBounds().getWidth(), 14);
        bool self = true, children = true;
        table.handles[i]->getInterceptsMouseClicks (self, children);
        // Because handles take no clicks, the table picks the handle from the press position
        // itself.
        EXPECT_FALSE (self || children) << "every mouse event reaches the table";
    }
}

TEST_F (StepEditor, SetNumStepsClampsAndHidesTheUnusedHandles)
{
    // Requests are clamped to the range 2 to 16 steps, and a layout of n steps uses handles 0 to
    // n, so handle n is the last one shown.
    const struct
    {
        int requested, steps;
    } cases[] { { 1, 2 }, { 20, 16 }, { 8, 8 }, { 2, 2 }, { -5, 2 } };

    for (const auto& c : cases)
    {
        table.setNumSteps (c.requested, false);
        EXPECT_EQ (table.getNumSteps(), c.steps) << c.requested;

        for (int i = 0; i < 17; ++i)
            EXPECT_EQ (table.handles[i]->isVisible(), i <= c.steps) << c.requested << " handle " << i;

        // The last shown handle always lands on the right edge: expectedX (n, n) = 14 + 572 = 586.
        EXPECT_EQ (table.handles[c.steps]->getBounds().getCentre().x, expectedX (c.steps, c.steps));
    }
}

TEST_F (StepEditor, CurveFollowsThePowerLaw)
{
    table.setNumSteps (2, true);
    values[0] = 0.0f;
    values[1] = 1.0f;

    // Half-way through step 0 (x = 143 of 572): straight, held, or settled early.
    const struct
    {
        float curve;
        int y;
    } cases[] { { 0.0f, 186 }, { 1.0f, 372 }, { -1.0f, 0 }, { 0.5f, juce::roundToInt (372.0f - 372.0f * std::pow (0.5f, 7.25f)) } };

    for (const auto& c : cases)
    {
        curves[0] = c.curve;
        EXPECT_EQ (table.curveValueAt (143), c.y) << c.curve;
    }

    values[2] = 1.0f;
    // With 2 steps, x = 572 is point 2 itself, so its value 1 maps to y 0.
    EXPECT_EQ (table.curveValueAt (572), 0) << "the right edge is the last point";
}

TEST_F (StepEditor, DragTable)
{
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
        // The timer pass lets the popup and the handle positions catch up with the edit before
        // they are checked.
        table.timerCallback();

        // An Alt drag edits points 0 to 15 and leaves point 16 alone; a plain drag edits only
        // point 3.
        const int last = c.mods == alt ? 15 : 3;
        for (int i = 0; i < 17; ++i)
        {
            const bool edited = (c.mods == alt && i <= last) || i == 3;
            EXPECT_NEAR (values[(size_t) i], edited ? c.value : (i == 16 ? c.lastPointValue : c.startValue), 1e-5f) << i;
            EXPECT_NEAR (curves[(size_t) i], edited ? c.curve : c.startCurve, 1e-5f) << i;
        }

        EXPECT_TRUE (table.popupLabel.isVisible());
        EXPECT_EQ (table.popupLabel.getText(), c.readOut);
        // The read-out is 20 px high per line of text.
        EXPECT_EQ (table.popupLabel.getHeight(), juce::String (c.readOut).contains ("\n") ? 40 : 20);
        EXPECT_TRUE (table.innerArea.contains (table.popupLabel.getBounds()));
        EXPECT_EQ (table.handles[3]->getBounds().getCentre(), juce::Point<int> (expectedX (3, 16), expectedY (values[3])));

        // Releasing must hide the popup, clear the picked handle and curve mode, and drop the
        // handle back to half alpha.
        release (start + c.offset);
        EXPECT_FALSE (table.popupLabel.isVisible());
        EXPECT_EQ (table.draggedIndex, -1);
        EXPECT_FALSE (table.curveMode);
        EXPECT_NEAR (table.handles[3]->getAlpha(), 0.5f, 0.01f);
    }
}

TEST_F (StepEditor, CurveModeStaysOnForTheRestOfTheDrag)
{
    fill (0.5f, 0.0f);
    table.layoutHandles();
    const auto start = centreOf (6);
    press (start);
    // The 10 px sideways move switches to curve mode; the second drag, back in the start column,
    // keeps that mode, so its 40 px rise gives value 0.6 while the curve returns to 0.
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
    // Handle 4 is at x 157 and handle 5 at x 192; x 174 is 17 and 18 px from them, outside both 14
    // px wide handles.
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

    // A Ctrl press zeroes only the pressed point's curve and keeps its value, with no drag needed.
    press (centreOf (5), ctrl);
    EXPECT_FLOAT_EQ (curves[5], 0.0f);
    EXPECT_FLOAT_EQ (curves[4], 0.7f);
    EXPECT_FLOAT_EQ (values[5], 0.3f);
}

TEST_F (StepEditor, WheelBendsTheCurveUnderTheMouse)
{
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

TEST_F (StepEditor, ShiftRotatesTheStepsInUse)
{
    // With 4 steps only points 0 to 4 take part in the rotation; points 5 to 16 must stay as they
    // are.
    table.setNumSteps (4, false);

    for (int i = 0; i < 17; ++i)
    {
        values[(size_t) i] = (float) i * 0.05f;
        curves[(size_t) i] = -(float) i * 0.05f;
    }

    const auto original = values;
    // A shift of +1 moves each point up one place and wraps point 4 round to point 0, taking its
    // curve with it.
    table.shiftSteps (1);
    EXPECT_EQ ((std::array<float, 5> { values[0], values[1], values[2], values[3], values[4] }),
               (std::array<float, 5> { original[4], original[0], original[1], original[2], original[3] }));
    EXPECT_FLOAT_EQ (curves[0], -original[4]);

    table.shiftSteps (-1);
    EXPECT_EQ (values, original);

    table.shiftSteps (-1);
    EXPECT_FLOAT_EQ (values[4], original[0]);
    EXPECT_FLOAT_EQ (values[0], original[1]);

    for (int i = 5; i < 17; ++i)
        EXPECT_FLOAT_EQ (values[(size_t) i], original[(size_t) i]);

    // Any amount other than +1 or −1 leaves the steps unchanged.
    table.shiftSteps (3);
    EXPECT_FLOAT_EQ (values[0], original[1]) << "only +1 and -1 shift";
}

TEST_F (StepEditor, RandomiseAndClear)
{
    // A fixed seed makes the random draw repeatable, so the ranges and the handle positions can be
    // checked.
    table.random.setSeed (42);
    table.randomiseSteps();

    for (int i = 0; i < 17; ++i)
    {
        EXPECT_GE (values[(size_t) i], 0.0f);
        EXPECT_LT (values[(size_t) i], 1.0f);
        EXPECT_GE (curves[(size_t) i], -1.0f);
        EXPECT_LT (curves[(size_t) i], 1.0f);
        EXPECT_EQ (table.handles[i]->getBounds().getCentre().y, expectedY (values[(size_t) i]));
    }

    // Two equal neighbours would mean the table had not drawn a separate value for each point.
    EXPECT_NE (values[0], values[1]);

    table.clearSteps();
    EXPECT_EQ (values, decltype (values) {});
    EXPECT_EQ (curves, decltype (curves) {});
}

TEST_F (StepEditor, TheLockOrARefreshBlocksEveryEdit)
{
    for (const bool viaLock : { true, false })
    {
        SCOPED_TRACE (viaLock ? "lock" : "refreshing");
        fill (0.5f, 0.5f);
        table.layoutHandles();
        const auto before = std::make_pair (values, curves);
        // Either the shared lock or the refreshing flag is set on its own, and each alone must
        // block every call below.
        lock = viaLock;
        table.refreshing = ! viaLock;
        const auto start = centreOf (3);

        if (viaLock) // a press still picks its handle, but a Ctrl-click writes nothing
            press (start, ctrl);
        else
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

        // Both flags are cleared and the mouse released so the next pass starts with no drag held.
        lock = false;
        table.refreshing = false;
        release (start);
    }
}

TEST_F (StepEditor, AMouseUpLostUnderTheLockLeavesNoCurveModeBehind)
{
    fill (0.5f, 0.0f);
    table.layoutHandles();
    const auto first = centreOf (2);
    press (first);
    dragBy (first, { 20, 0 });
    ASSERT_TRUE (table.curveMode);

    lock = true;
    // With the lock set, the release is dropped, so curve mode from this drag survives past the
    // mouse-up.
    release (first + juce::Point<float> (20, 0)); // dropped
    lock = false;

    const auto second = centreOf (9);
    // A new press must clear the stale curve mode; 3 px sideways stays a value drag, and 40 px up
    // gives 0.6.
    press (second);
    dragBy (second, { 3, -40 });
    EXPECT_FALSE (table.curveMode);
    EXPECT_NEAR (values[9], 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ (curves[9], 0.0f);
    EXPECT_EQ (table.popupText, "  Value: 60%");
}

TEST_F (StepEditor, ATableNarrowerThanItsInsetsIgnoresTheMouse)
{
    fill (0.5f, 0.5f);

    // Width 28 is exactly the two insets, leaving no inner area; 20 and 0 are narrower still.
    for (int width : { 28, 20, 0 })
    {
        table.setSize (width, 400);
        const auto before = std::make_pair (values, curves);

        for (const juce::Point<float> at : { juce::Point<float> (0, 200), juce::Point<float> (10, 200), juce::Point<float> (27, 10) })
        {
            // Presses, drags, wheel moves, releases, the timer and painting must neither pick a
            // handle nor change the data.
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

TEST_F (StepEditor, OutOfRangeStepDataIsPlacedInRange)
{
    // NaN, ±1e30 and values beyond the 0 to 1 and −1 to 1 ranges.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1.0e30f;
    const std::array<float, 17> hostileValues { nan, huge, -huge, 2.0f, -1.0f, 0.5f, nan, huge, -huge, 2.0f, -1.0f, 0.5f, nan, huge, -huge, 2.0f, -1.0f };
    values = hostileValues;
    curves = { huge, nan, -huge, 5.0f, -5.0f, 0.0f, huge, nan, -huge, 5.0f, -5.0f, 0.0f, huge, nan, -huge, 5.0f, -5.0f };
    table.layoutHandles();

    // Rectangle::contains leaves out the right and bottom edges, where handles for values 0 or 1
    // sit, hence one pixel more.
    const auto placeable = table.innerArea.withSize (573, 373); // edges included
    for (int i = 0; i < 17; ++i)
        EXPECT_TRUE (placeable.contains (table.handles[i]->getBounds().getCentre())) << i;

    for (int x = 0; x <= 572; x += 11)
    {
        const int y = table.curveValueAt (x);
        EXPECT_GE (y, 0);
        EXPECT_LE (y, 372);
    }

    // A drag from a hostile point writes a value in range.
    const auto start = centreOf (1);
    press (start, alt);
    dragBy (start, { 20, -10 }, alt);

    // The Alt drag edits points 0 to 15, so those must have been brought back into range.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_TRUE (values[(size_t) i] >= 0.0f && values[(size_t) i] <= 1.0f) << i;
        EXPECT_TRUE (curves[(size_t) i] >= -1.0f && curves[(size_t) i] <= 1.0f) << i;
    }
}

TEST_F (StepEditor, MarkerRidesTheCurveAtThePlayPosition)
{
    fill (0.25f, 0.0f);
    table.layoutHandles();

    // A play position of 8 on a 16-step table is half way, so the marker sits at x 286 of the
    // inner area, on the curve's y there.
    table.setPlayPosition (8.0f);
    EXPECT_FLOAT_EQ (table.playPosition, 0.5f);
    table.timerCallback();
    EXPECT_EQ (table.positionMarker.getBounds().getCentre(), juce::Point<int> (14 + 286, 14 + table.curveValueAt (286)));

    // Positions past either end are clamped to 0 and 1.
    table.setPlayPosition (20.0f);
    EXPECT_FLOAT_EQ (table.playPosition, 1.0f);
    table.setPlayPosition (-3.0f);
    EXPECT_FLOAT_EQ (table.playPosition, 0.0f);
}

TEST_F (StepEditor, PaintsTheLineAndTheFadingFill)
{
    fill (0.5f, 0.0f);
    table.layoutHandles();
    const auto image = widgettest::paintOf (table);

    const int lineY = expectedY (0.5f);
    const auto line = widgettest::strongestInColumn (image, 300, lineY - 2, lineY + 2);
    // The curve line is drawn in the accent red.
    EXPECT_TRUE (widgettest::colourNear (line.withAlpha (1.0f), juce::Colour (0xffdb1c09), 10));
    EXPECT_GT (line.getAlpha(), 0xb0) << "a 1.5 px line covers most of its pixel rows";

    // The fill fades from half alpha at the top of the area to nothing at its bottom.
    const auto justBelow = image.getPixelAt (300, lineY + 4);
    const auto nearBottom = image.getPixelAt (300, 14 + 372 - 4);
    // The fill's alpha falls linearly from 0x80 at the top of the inner area: at y 204, 128 × (1 −
    // 190 / 372) ≈ 62.6.
    EXPECT_NEAR (justBelow.getAlpha(), 0x80 * (1.0 - (lineY + 4 - 14) / 372.0), 4);
    EXPECT_LT (nearBottom.getAlpha(), 6);
    EXPECT_EQ (image.getPixelAt (300, lineY - 6).getAlpha(), 0) << "nothing above the line";
}

TEST (ModTable, EditsTheProcessorsStepArraysInPlaceUnderItsBusyFlag)
{
    // The table's point count must match the processor's arrays, or one side would read past the
    // other's end.
    static_assert (ModTable::maxPoints == SkervanAudioProcessor::numSeqPoints);
    SkervanAudioProcessor processor;
    // The table edits the processor's own arrays and uses its seqDataInUse flag as the lock.
    ModTable table (processor.seqValues, processor.seqCurves, &processor.seqDataInUse);

    table.random.setSeed (7);
    table.randomiseSteps();
    const float value = processor.seqValues[2];
    const float curve = processor.seqCurves[2];
    EXPECT_GT (value, 0.0f);

    processor.seqDataInUse = true; // the audio thread is copying the arrays
    // While the flag is set, clearing must leave the random values in place.
    table.clearSteps();
    EXPECT_EQ (processor.seqValues[2], value);
    EXPECT_EQ (processor.seqCurves[2], curve);

    processor.seqDataInUse = false;
    table.clearSteps();
    EXPECT_EQ (processor.seqValues[2], 0.0f);
    EXPECT_EQ (processor.seqCurves[2], 0.0f);
}
