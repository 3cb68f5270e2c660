/*
 * Shared fixture for the ModTable step-editor tests. It owns 17 values, 17 curves and a hand-over
 * object, builds the table on them, and offers press, drag, release and fill helpers that feed
 * synthetic mouse events straight to the table's handlers. expectedX and expectedY give where a
 * handle's centre should land in the default layout.
 */
#pragma once

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "controls/ModTable.h"

#include <array>

// A step editor on arrays of its own at its default 600 x 400, and where its handles belong.
namespace steptest
{
using widgettest::alt;
using widgettest::ctrl;

struct StepEditor : ::testing::Test
{
    std::array<float, 17> values {};
    std::array<float, 17> curves {};
    SeqStepHandOver handOver;
    ModTable table { values.data(), curves.data(), handOver };

    juce::Point<float> centreOf (int i) const { return table.handles[i]->getBounds().getCentre().toFloat(); }

    void press (juce::Point<float> at, int mods = widgettest::none) { table.mouseDown (widgettest::mouseAt (table, at, mods)); }

    // The drag event carries both positions: from is the press point and offset is the total
    // distance moved.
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

// Points sit 14 px in and spread over 572 px with integer division, so point 3 of 16 lands at 14 +
// 1716 / 16 = 121.
inline int expectedX (int i, int steps) { return 14 + i * 572 / steps; }
// Value 1 is the top of the 372 px inner height and value 0 its bottom, so 0.5 gives 14 + 186 =
// 200.
inline int expectedY (float v) { return 14 + juce::roundToInt (372.0f - 372.0f * v); }
} // namespace steptest
