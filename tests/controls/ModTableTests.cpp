/*
 * Checks the ModTable layout, step count, curve shape, step operations, play marker and painting
 * against the fixture's arrays. One further case runs against SkervanAudioProcessor's own step
 * arrays. Handle centres are compared with expectedX and expectedY. Curve heights come from
 * curveValueAt, a y offset inside the 572 x 372 inner area where 0 is the top. Arrays are edited
 * directly, and layoutHandles or setNumSteps is called before positions are read.
 */
#include "ModTableFixture.h"
#include "engine/PluginProcessor.h"

#include <cmath>

using namespace steptest;

TEST_F (StepEditor, HandlesSitOnTheirValuesAt600x400)
{
    // At the default size the inner area is inset 14 px on each side.
    ASSERT_EQ (table.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    EXPECT_EQ (table.innerArea, juce::Rectangle<int> (14, 14, 572, 372));

    // Values 0, 1/16, ... 1 put every handle at a different height.
    for (int i = 0; i < 17; ++i)
        values[(size_t) i] = (float) i / 16.0f;

    table.layoutHandles();

    for (int i = 0; i < 17; ++i)
    {
        EXPECT_EQ (table.handles[i]->getBounds().getCentre(), juce::Point<int> (expectedX (i, 16), expectedY (values[(size_t) i])))
            << "handle " << i;
        EXPECT_TRUE (table.handles[i]->isVisible());
        // Resting handles are half transparent and 14 px wide.
        EXPECT_NEAR (table.handles[i]->getAlpha(), 0.5f, 0.01f);
        EXPECT_EQ (table.handles[i]->getBounds().getWidth(), 14);
        // Both flags start true, so a false from getInterceptsMouseClicks is a real result.
        bool self = true, children = true;
        table.handles[i]->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self || children) << "every mouse event reaches the table";
    }
}

TEST_F (StepEditor, SetNumStepsClampsAndHidesTheUnusedHandles)
{
    // Requests are clamped to 2..16 steps: 1 and -5 give 2, and 20 gives 16.
    const struct
    {
        int requested, steps;
    } cases[] { { 1, 2 }, { 20, 16 }, { 8, 8 }, { 2, 2 }, { -5, 2 } };

    for (const auto& c : cases)
    {
        table.setNumSteps (c.requested, false);
        EXPECT_EQ (table.getNumSteps(), c.steps) << c.requested;

        // Handles 0 to steps are shown, one more than the step count, since the last point closes
        // the final step.
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ (table.handles[i]->isVisible(), i <= c.steps) << c.requested << " handle " << i;

        // The last shown handle sits on the right edge, at 14 + 572 = 586.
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

    // With values 0 and 1, curve 0 lands at 186, curve 1 at 372 and curve -1 at 0. Curve 0.5 lands
    // at 372 - 372 x 0.5^7.25, about 370.
    for (const auto& c : cases)
    {
        curves[0] = c.curve;
        EXPECT_EQ (table.curveValueAt (143), c.y) << c.curve;
    }

    // x 572 is the right end of step 1, so the height there is point 2's value of 1, at the top.
    values[2] = 1.0f;
    EXPECT_EQ (table.curveValueAt (572), 0) << "the right edge is the last point";
}

TEST_F (StepEditor, ShiftRotatesTheStepsInUse)
{
    // With 4 steps, points 0..4 are in use, and only those rotate.
    table.setNumSteps (4, false);

    for (int i = 0; i < 17; ++i)
    {
        values[(size_t) i] = (float) i * 0.05f;
        curves[(size_t) i] = -(float) i * 0.05f;
    }

    const auto original = values;
    // A shift of 1 moves point 4 to the front and the others up one place; curves travel with
    // their values.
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

    table.shiftSteps (3);
    EXPECT_FLOAT_EQ (values[0], original[1]) << "only +1 and -1 shift";
}

TEST_F (StepEditor, RandomiseAndClear)
{
    // A fixed seed makes the draws repeatable. The ranges checked are [0, 1) for values and [-1,
    // 1) for curves.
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

    // Two different first values show the points did not all get one draw.
    EXPECT_NE (values[0], values[1]);

    table.clearSteps();
    EXPECT_EQ (values, decltype (values) {});
    EXPECT_EQ (curves, decltype (curves) {});
}

TEST_F (StepEditor, OutOfRangeStepDataIsPlacedInRange)
{
    // NaN and ±1e30 values and curves must still give handles and curve heights inside the area.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1.0e30f;
    const std::array<float, 17> hostileValues { nan, huge, -huge, 2.0f, -1.0f, 0.5f, nan, huge, -huge, 2.0f, -1.0f, 0.5f, nan, huge, -huge, 2.0f, -1.0f };
    values = hostileValues;
    curves = { huge, nan, -huge, 5.0f, -5.0f, 0.0f, huge, nan, -huge, 5.0f, -5.0f, 0.0f, huge, nan, -huge, 5.0f, -5.0f };
    table.layoutHandles();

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
    // An alt drag from point 1, whose value is huge, writes every point except 16, and every
    // written value and curve must lie in range.
    press (start, alt);
    dragBy (start, { 20, -10 }, alt);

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

    // Position 8 of 16 steps gives 0.5. After the timer tick the marker sits at x 286, half of
    // 572, at the curve's height there. Positions 20 and -3 clamp to 1 and 0.
    table.setPlayPosition (8.0f);
    EXPECT_FLOAT_EQ (table.playPosition, 0.5f);
    table.timerCallback();
    EXPECT_EQ (table.positionMarker.getBounds().getCentre(), juce::Point<int> (14 + 286, 14 + table.curveValueAt (286)));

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

    // Column 300 is sampled within 2 px of the line, which sits at y 200 for value 0.5.
    const int lineY = expectedY (0.5f);
    const auto line = widgettest::strongestInColumn (image, 300, lineY - 2, lineY + 2);
    EXPECT_TRUE (widgettest::colourNear (line.withAlpha (1.0f), juce::Colour (0xffdb1c09), 10));
    EXPECT_GT (line.getAlpha(), 0xb0) << "a 1.5 px line covers most of its pixel rows";

    // The fill fades from half alpha at the top of the area to nothing at its bottom.
    const auto justBelow = image.getPixelAt (300, lineY + 4);
    const auto nearBottom = image.getPixelAt (300, 14 + 372 - 4);
    // 4 px below the line, at y 204, the fill alpha is 0x80 x (1 - 190 / 372), about 63.
    EXPECT_NEAR (justBelow.getAlpha(), 0x80 * (1.0 - (lineY + 4 - 14) / 372.0), 4);
    EXPECT_LT (nearBottom.getAlpha(), 6);
    EXPECT_EQ (image.getPixelAt (300, lineY - 6).getAlpha(), 0) << "nothing above the line";
}

TEST (ModTable, EditsTheProcessorsStepArraysInPlaceThroughTheirHandOver)
{
    // The table and the processor must agree on the number of step points at compile time.
    static_assert (ModTable::maxPoints == SkervanAudioProcessor::numSeqPoints);
    SkervanAudioProcessor processor;
    // The table writes straight into the processor's arrays, so the processor sees each edit with
    // no copy back.
    ModTable table (processor.seqValues, processor.seqCurves, processor.seqDataInUse);

    table.random.setSeed (7);
    table.randomiseSteps();
    EXPECT_GT (processor.seqValues[2], 0.0f);

    table.clearSteps();
    EXPECT_EQ (processor.seqValues[2], 0.0f);
    EXPECT_EQ (processor.seqCurves[2], 0.0f);
}
