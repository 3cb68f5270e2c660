/*
 * Drives the three slider controls through synthetic mouse drags and checks how far each moves per
 * pixel, with and without Shift. The fixture builds the control chosen by the test parameter and
 * records which screen direction raises it. drag() then turns a list of pixel steps into move
 * events from one fixed press point. Every test works in proportions of a 0..100 range: 250 px
 * cover the whole range, or 2000 px with Shift.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/BigKnob.h"
#include "controls/FineTuneSilder.h"
#include "controls/MainKnob.h"

#include <memory>

namespace
{
struct Owned
{
    std::unique_ptr<MainKnob> mainKnob;
    std::unique_ptr<FineTuneSilder> fine;
    std::unique_ptr<BigKnob> big;
};

class Drag : public ::testing::TestWithParam<int>
{
protected:
    // The controls go first. Then mix, which the MainKnob case binds to the static shared
    // processor, returns to its default so later tests start from it.
    ~Drag() override
    {
        owned = {};
        auto& mix = *controltest::params().mix;
        mix.setValueNotifyingHost (mix.getDefaultValue());
    }

    juce::Slider& make()
    {
        switch (GetParam())
        {
            case 0:
                owned.mainKnob = std::make_unique<MainKnob> (*controltest::params().mix);
                owned.mainKnob->setSize (100, 100);
                up = { 0.0f, -1.0f };
                // The events go to the inner slider, not to the MainKnob around it.
                return owned.mainKnob->knob;

            case 1:
                owned.fine = std::make_unique<FineTuneSilder>();
                owned.fine->setSize (160, 16);
                up = { 1.0f, 0.0f };
                return *owned.fine;

            // BigKnob keeps the size it gives itself.
            default:
                owned.big = std::make_unique<BigKnob>();
                up = { 0.0f, -1.0f };
                return *owned.big;
        }
    }

    // Starts a drag at the value's proportion p and moves through the given travel in pixels,
    // pressing or releasing Shift as the steps say. Returns the proportion after each step.
    std::vector<double> drag (juce::Slider& s, double p, std::initializer_list<std::pair<float, bool>> steps, bool shiftAtDown)
    {
        // A fixed 0..100 range makes the expected proportions the same for all three controls,
        // whatever their parameters' ranges.
        s.setRange (0.0, 100.0);
        s.setValue (s.proportionOfLengthToValue (p));
        // (50, 8) lies inside both the 160 x 16 slider and the 100 x 100 knob.
        const juce::Point<float> origin (50.0f, 8.0f);
        s.mouseDown (controltest::mouseEvent (s, origin, origin, shiftAtDown));

        std::vector<double> out;
        float travelled = 0.0f;

        for (const auto& [pixels, shift] : steps)
        {
            travelled += pixels;
            // Positions add up from the press point, so each event carries the total travel: steps
            // of 125 and 125 put the second event 250 px from the origin.
            s.mouseDrag (controltest::mouseEvent (s, origin + up * travelled, origin, shift));
            out.push_back (s.valueToProportionOfLength (s.getValue()));
        }

        s.mouseUp (controltest::mouseEvent (s, origin + up * travelled, origin, false));
        return out;
    }

    Owned owned;
    juce::Point<float> up;
};
} // namespace

TEST_P (Drag, TwoHundredFiftyPixelsSweepTheWholeRange)
{
    auto& s = make();
    const auto p = drag (s, 0.0, { { 125.0f, false }, { 125.0f, false } }, false);
    EXPECT_NEAR (p[0], 0.5, 1e-5);
    EXPECT_NEAR (p[1], 1.0, 1e-5);

    // drag() sets the starting value itself, so this second drag starts from the top whatever the
    // first one left.
    const auto back = drag (s, 1.0, { { -250.0f, false } }, false);
    EXPECT_NEAR (back[0], 0.0, 1e-5);
}

TEST_P (Drag, ShiftDragsTwoThousandPixelsForTheWholeRange)
{
    auto& s = make();
    const auto p = drag (s, 0.0, { { 250.0f, true }, { 1750.0f, true } }, true);
    // 250 of 2000 px is 0.125.
    EXPECT_NEAR (p[0], 0.125, 1e-5);
    EXPECT_NEAR (p[1], 1.0, 1e-5);
}

TEST_P (Drag, SwitchingShiftMidDragContinuesWithoutAJump)
{
    auto& s = make();
    // 50 px coarse (0.2), Shift pressed: that event moves nothing, then 200 px fine (0.1),
    // Shift released: again no step, then 25 px coarse (0.1).
    const auto p = drag (s, 0.1, { { 50.0f, false }, { 40.0f, true }, { 200.0f, true }, { 30.0f, false }, { 25.0f, false } }, false);
    EXPECT_NEAR (p[0], 0.3, 1e-5);
    EXPECT_NEAR (p[1], 0.3, 1e-5);
    EXPECT_NEAR (p[2], 0.4, 1e-5);
    EXPECT_NEAR (p[3], 0.4, 1e-5);
    EXPECT_NEAR (p[4], 0.5, 1e-5);
}

namespace
{
// Maps parameters 0, 1 and 2 to the readable suffix of each instance's name.
std::string sliderName (const ::testing::TestParamInfo<int>& info)
{
    const char* names[] = { "ModKnob", "FineTuneSilder", "BigKnob" };
    return names[info.param];
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Sliders, Drag, ::testing::Values (0, 1, 2), sliderName);
