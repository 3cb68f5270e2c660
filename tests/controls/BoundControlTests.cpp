/*
 * Checks the bound controls' drawing and layout: the level meter's fall-off and peak hold, its
 * pixel rows, the modulation overlay lining up with the rotary handle, and the label, slider,
 * toggle and combo geometry at several scales. The attached slider, toggle and combo are also
 * checked in both directions against the shared parameters from controltest::params(). Most tests
 * run a table of cases and stream the case values into each failure message.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/AltLnF.h"
#include "controls/AttachedCombo.h"
#include "controls/AttachedSlider.h"
#include "controls/AttachedToggle.h"
#include "controls/LevelSlider.h"

using controltest::params;
using controltest::ScopedParameter;

TEST (LevelSlider, MeterBallistics)
{
    LevelSlider slider (*params().inputGain);
    auto& m = slider.meter;

    // A level of 0.25 shows as 0.5, its square root, and the first peak starts a hold of 60 calls.
    slider.setMeterLevels (1.0f, 0.25f);
    EXPECT_FLOAT_EQ (m.levelLeft, 1.0f);
    EXPECT_FLOAT_EQ (m.shownRight, 0.5f);
    EXPECT_FLOAT_EQ (m.peakLeft, 1.0f);
    EXPECT_EQ (m.holdLeft, 60);

    // Silence: levels fall by 0.95 per call, peaks hold for 60 calls and then fall the same way.
    struct Step { int call; double level; double peak; int hold; };
    // Each step gives the call count at which it is checked. The hold counts down to 59, 30 and
    // then 0 by call 60. At call 61 the peak falls to 0.95, and at call 70 it is 0.95^10 after ten
    // calls of fall.
    const Step steps[] = { { 1, 0.95, 1.0, 59 }, { 30, std::pow (0.95, 30), 1.0, 30 }, { 60, std::pow (0.95, 60), 1.0, 0 },
                           { 61, std::pow (0.95, 61), 0.95, 0 }, { 70, std::pow (0.95, 70), std::pow (0.95, 10), 0 } };
    int call = 0;

    for (const auto& s : steps)
    {
        while (call < s.call)
        {
            slider.setMeterLevels (0.0f, 0.0f);
            ++call;
        }

        EXPECT_NEAR (m.levelLeft, s.level, 1e-5) << s.call;
        // The shown value tracks the square root of the level; after one call that is about 0.9747
        // for a level of 0.95.
        EXPECT_NEAR (m.shownLeft, std::sqrt (s.level), 1e-5) << s.call;
        EXPECT_NEAR (m.peakLeft, s.peak, 1e-5) << s.call;
        EXPECT_EQ (m.holdLeft, s.hold) << s.call;
    }

    // A higher peak restarts the hold; levels over full scale show a full bar.
    slider.setMeterLevels (4.0f, 0.81f);
    // A left level of 4.0 clamps both shown and peak to 1.0. The right level of 0.81 gives a peak
    // of 0.9, its square root, so peaks are held in shown units.
    EXPECT_FLOAT_EQ (m.shownLeft, 1.0f);
    EXPECT_FLOAT_EQ (m.peakLeft, 1.0f);
    EXPECT_EQ (m.holdLeft, 60);
    EXPECT_NEAR (m.peakRight, 0.9f, 1e-6);
    EXPECT_EQ (m.holdRight, 60);
}

TEST (LevelMeter, EvenHeightDrawsOnePixelLessAndMarksClipping)
{
    LevelMeter meter;
    meter.setSize (100, 20);
    // At height 20 the drawn bounds lose one row, to 19; at height 21 they keep all 21.
    EXPECT_EQ (meter.bounds, juce::Rectangle<float> (0, 0, 100, 19));
    meter.setSize (100, 21);
    EXPECT_EQ (meter.bounds, juce::Rectangle<float> (0, 0, 100, 21));

    // track 96, bars of 8 rows at y 2 and 11; the marker covers round(peak * 96) .. + 2.
    struct Case { float peak; juce::uint32 colour; };
    // Both 0.999 and 0.998 round to x 96, so their two colours differ by peak value alone, not by
    // position. A peak of 0.5 puts the marker at x 48.
    const Case cases[] = { { 0.999f, 0xffa91506 }, { 0.998f, 0xfff75709 }, { 0.5f, 0xfff75709 } };

    for (const auto& c : cases)
    {
        meter.shownLeft = meter.shownRight = 0.0f;
        meter.peakLeft = meter.peakRight = c.peak;
        const auto image = controltest::snapshot (meter);
        const auto x = juce::roundToInt (c.peak * 96.0f);
        // Rows 5 and 14 lie in the first and second bars. The x + 3 check falls past the marker's
        // width.
        EXPECT_TRUE (controltest::near (image.getPixelAt (x, 5), juce::Colour (c.colour))) << c.peak;
        EXPECT_TRUE (controltest::near (image.getPixelAt (x + 1, 14), juce::Colour (c.colour))) << c.peak;
        EXPECT_FALSE (controltest::near (image.getPixelAt (x + 3, 5), juce::Colour (c.colour))) << c.peak;
    }

    // The gap row between the two bars stays background.
    EXPECT_TRUE (controltest::near (controltest::snapshot (meter).getPixelAt (50, 10), meter.backgroundColour));
}

TEST (SliderModDisplay, RangeAndDotSitWhereTheHandlePutsTheSameProportion)
{
    constexpr int w = 208, h = 20;
    SliderModDisplay overlay;
    overlay.setSize (w, h);
    overlay.modRangeStart = 0.25f;
    overlay.modRangeEnd = 0.75f;
    overlay.modValue = 0.9f;
    const auto image = controltest::snapshot (overlay);

    // The bar spans 4 + 200 * q over the rows 16 .. 17.5; the dot sits at 4 + 200 * 0.9 = 184.
    EXPECT_GT (image.getPixelAt (60, 16).getAlpha(), 0x80);
    // With w 208, q 0.25 and 0.75 put the bar ends at 54 and 154, so 60 and 150 lie inside the bar
    // and 52 and 156 outside it.
    EXPECT_GT (image.getPixelAt (150, 16).getAlpha(), 0x80);
    EXPECT_EQ (image.getPixelAt (52, 16).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (156, 16).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (184, 16).getAlpha(), 0x40);

    // The gain handle at the same proportion has its 2 px core at 183 .. 185.
    AltLnF alt;
    juce::Slider handle (juce::Slider::RotaryHorizontalDrag, juce::Slider::NoTextBox);
    handle.setLookAndFeel (&alt);
    handle.setRange (0.0, 1.0);
    handle.setValue (0.9);
    handle.setSize (w, h);
    const auto marker = controltest::snapshot (handle);
    // Two of the core's pixels are compared with the handle colour. xOfProportion must give the
    // same 184, which ties overlay and handle to one mapping.
    EXPECT_TRUE (controltest::near (marker.getPixelAt (183, 10), juce::Colour (0xffc4c4c4)));
    EXPECT_TRUE (controltest::near (marker.getPixelAt (184, 10), juce::Colour (0xffc4c4c4)));
    EXPECT_FLOAT_EQ (SliderModDisplay::xOfProportion (0.9f, (float) w), 184.0f);
    handle.setLookAndFeel (nullptr);

    // A range of 0.01 px or less draws neither bar nor dot.
    overlay.modRangeEnd = overlay.modRangeStart + 0.00004f;
    // A range of 0.00004 on the 200 px track is 0.008 px, under the 0.01 px limit, so the snapshot
    // must be blank.
    EXPECT_TRUE (controltest::isBlank (controltest::snapshot (overlay)));
}

TEST (LevelSlider, Layout)
{
    struct Case { float scale; int w, h; juce::Rectangle<int> slider, meter, label; };
    // At scale 1 and height 44 the label takes the top 22 rows and the slider the bottom 22. The
    // meter, 10 high, is centred in the slider at 22 + (22 - 10) / 2 = 28. At height 45 the label
    // gets the odd row and is 23 high.
    const Case cases[] = {
        { 1.0f, 160, 44, { 0, 22, 160, 22 }, { 0, 28, 160, 10 }, { 0, 0, 160, 22 } },
        { 0.5f, 160, 45, { 0, 23, 160, 22 }, { 0, 26, 160, 16 }, { 0, 0, 160, 23 } },
        { 2.0f, 320, 88, { 0, 44, 320, 44 }, { 0, 50, 320, 32 }, { 0, 0, 320, 44 } },
    };

    for (const auto& c : cases)
    {
        LevelSlider slider (*params().outputGain);
        slider.setScale (c.scale);
        slider.setSize (c.w, c.h);
        EXPECT_EQ (slider.slider.getBounds(), c.slider) << c.scale;
        // The overlay shares the slider's bounds but starts hidden.
        EXPECT_EQ (slider.modDisplay.getBounds(), c.slider) << c.scale;
        EXPECT_EQ (slider.meter.getBounds(), c.meter) << c.scale;
        EXPECT_EQ (slider.label.getBounds(), c.label) << c.scale;
        EXPECT_FLOAT_EQ (slider.label.getFont().getHeight(), 16.0f * c.scale);
        EXPECT_FALSE (slider.modDisplay.isVisible());
        EXPECT_EQ (&slider.slider.getLookAndFeel(), &slider.altLnF);
        EXPECT_EQ (slider.label.getText(), "OUTPUT");
    }
}

TEST (AttachedSlider, BindsAndShowsTheUnit)
{
    ScopedParameter amount (*params().modLfoTone, 40.0f);
    // The value is set to 40 before construction, so the slider must read the parameter when it is
    // made.
    AttachedSlider slider (*params().modLfoTone);
    slider.setSize (160, 16);
    EXPECT_EQ (slider.slider.getBounds(), slider.getLocalBounds());
    EXPECT_DOUBLE_EQ (slider.slider.getValue(), 40.0);
    EXPECT_EQ (slider.slider.getTextValueSuffix(), " %");
    EXPECT_EQ (slider.slider.getSliderStyle(), juce::Slider::RotaryHorizontalDrag);

    // A negative value set on the slider reaches the parameter synchronously, so the parameter's
    // range goes below zero.
    slider.slider.setValue (-20.0, juce::sendNotificationSync);
    EXPECT_NEAR (params().modLfoTone->get(), -20.0f, 1e-4);
}

TEST (AttachedToggle, LabelTakesTheUpperHalfOrNothing)
{
    struct Case { float scale; int side; bool show; juce::Rectangle<int> button, label; };
    // At side 50 with a label, the label takes the top 25 rows and the 25 × 15 button is centred
    // in the lower half: x is (50 - 25) / 2 = 12.5, rounded to 13, and y is 25 + 5 = 30. Without a
    // label, the label covers all 50 rows and the button centres at y 18.
    const Case cases[] = {
        { 1.0f, 50, true, { 13, 30, 25, 15 }, { 0, 0, 50, 25 } },
        { 1.0f, 50, false, { 13, 18, 25, 15 }, { 0, 0, 50, 50 } },
        { 2.0f, 100, true, { 25, 60, 50, 30 }, { 0, 0, 100, 50 } },
    };

    for (const auto& c : cases)
    {
        AttachedToggle toggle (*params().gateEnabled);
        toggle.scale = c.scale;
        toggle.setSize (c.side, c.side);
        toggle.setLabelText (c.show ? "GATE" : "", c.show);
        // Laid out again because setLabelText comes after setSize here.
        toggle.resized();
        EXPECT_EQ (toggle.button.getBounds(), c.button) << c.scale << c.show;
        EXPECT_EQ (toggle.label.getBounds(), c.label) << c.scale << c.show;
        EXPECT_TRUE (toggle.button.getButtonText().isEmpty());
    }
}

TEST (AttachedToggle, FollowsAndDrivesItsParameter)
{
    ScopedParameter gate (*params().gateEnabled, 0.0f);
    AttachedToggle toggle (*params().gateEnabled);
    EXPECT_FALSE (toggle.button.getToggleState());

    // The toggle is read straight after the change with no message loop, so the attachment must
    // update it synchronously.
    params().gateEnabled->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (toggle.button.getToggleState());

    toggle.button.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (params().gateEnabled->get());
    EXPECT_NE (toggle.offImage, nullptr);
    EXPECT_NE (toggle.onImage, nullptr);
}

TEST (AttachedCombo, ListsTheChoicesAndStaysInStep)
{
    ScopedParameter mode (*params().outputMode, 0.0f);
    AttachedCombo combo (*params().outputMode);
    EXPECT_EQ (combo.label.getText(), "OUTPUT MODE");
    ASSERT_EQ (combo.box.getNumItems(), params().outputMode->choices.size());

    for (int i = 0; i < combo.box.getNumItems(); ++i)
    {
        // Item IDs are one above the choice index: ID 3 selects index 2, and index 3 shows as ID
        // 4.
        EXPECT_EQ (combo.box.getItemId (i), i + 1);
        EXPECT_EQ (combo.box.getItemText (i), params().outputMode->choices[i]);
    }

    combo.box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (params().outputMode->getIndex(), 2);

    params().outputMode->setValueNotifyingHost (params().outputMode->convertTo0to1 (3.0f));
    EXPECT_EQ (combo.box.getSelectedId(), 4);
}

TEST (AttachedCombo, BoxCentredUnderTheLabel)
{
    struct Case { float scale; int w, h; juce::Rectangle<int> box; };
    // In the second case the 190-wide box is centred in 300 at (300 - 190) / 2 = 55.
    const Case cases[] = {
        { 1.0f, 190, 60, { 0, 25, 190, 28 } },   // label 18 high, box 28 in the 42 below it
        { 1.0f, 300, 60, { 55, 25, 190, 28 } },
        { 2.0f, 380, 120, { 0, 49, 380, 56 } },
        { 1.0f, 100, 10, { 0, -4, 100, 28 } },   // narrower than the box: as wide as the component
    };

    for (const auto& c : cases)
    {
        AttachedCombo combo (*params().outputMode);
        combo.scale = c.scale;
        combo.setSize (c.w, c.h);
        EXPECT_EQ (combo.box.getBounds(), c.box) << c.scale << " " << c.w;
        EXPECT_FLOAT_EQ (combo.label.getFont().getHeight(), 16.0f * c.scale);
        // Label and box must share a horizontal centre in every case, the narrow one included.
        EXPECT_EQ (combo.label.getBounds().getCentreX(), combo.box.getBounds().getCentreX());
    }
}
