/*
 * Checks the knob controls against the shared processor's parameters. It covers MainKnob's layout,
 * label texts and fonts, its custom EQ value texts, and how it stores modulation ranges and
 * values. It also covers the arc its inner slider paints, BigKnob's rolling number column and
 * scaling, and BigKnobBG's tick settings. ScopedParameter puts a parameter back to its default
 * when a case ends; each MainKnob is declared after it, so the knob is destroyed before the reset.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "controls/BigKnob.h"
#include "controls/BigKnobBG.h"
#include "controls/MainKnob.h"

using controltest::params;
using controltest::ScopedParameter;

namespace
{
using R = juce::Rectangle<int>;

// One expected layout: component size, font size and scale go in, and the bounds of the knob and
// its three labels come out.
struct LayoutCase
{
    const char* label;
    bool withUnit;
    int w, h;
    float fontSize, scale;
    // unit is only checked when withUnit is set.
    R knob, name, value, unit;
};
} // namespace

TEST (MainKnob, LayoutTable)
{
    // At scale 2 and 200 px the knob grows to 166 px. "no unit" gives the value label the unit's
    // space, 51 px tall. "tiny" shows widths stopping at zero instead of going negative.
    const LayoutCase cases[] = {
        { "100 at 13", true, 100, 100, 13.0f, 1.0f, { 10, 3, 80, 79 }, { 10, 82, 80, 15 }, { 24, 28, 52, 15 }, { 24, 43, 52, 13 } },
        { "panel 16", true, 100, 100, 16.0f, 1.0f, { 12, 3, 76, 76 }, { 12, 79, 76, 18 }, { 26, 24, 48, 18 }, { 26, 42, 48, 16 } },
        { "scale 2", true, 200, 200, 13.0f, 2.0f, { 17, 3, 166, 166 }, { 17, 169, 166, 28 }, { 45, 59, 110, 28 }, { 45, 87, 110, 26 } },
        { "no unit", false, 100, 100, 13.0f, 1.0f, { 10, 3, 80, 79 }, { 10, 82, 80, 15 }, { 24, 17, 52, 51 }, {} },
        { "odd gap", true, 101, 99, 13.0f, 1.0f, { 11, 3, 79, 78 }, { 11, 81, 79, 15 }, { 25, 28, 51, 15 }, { 25, 43, 51, 13 } },
        { "tall", true, 60, 120, 13.0f, 1.0f, { 3, 25, 54, 55 }, { 3, 80, 54, 15 }, { 17, 39, 26, 15 }, { 17, 54, 26, 13 } },
        { "tiny", true, 4, 4, 13.0f, 1.0f, { 3, 3, 0, 0 }, { 3, 3, 0, 15 }, { 17, 3, 0, 15 }, { 17, 18, 0, 13 } },
    };

    for (const auto& c : cases)
    {
        // tone has a unit and seqLength has none, which decides whether unitLabel is shown.
        MainKnob knob (c.withUnit ? static_cast<juce::RangedAudioParameter&> (*params().tone)
                                  : static_cast<juce::RangedAudioParameter&> (*params().seqLength));
        knob.scale = c.scale;
        knob.setFontSize (c.fontSize);
        knob.setSize (c.w, c.h);
        knob.resized(); // setFontSize leaves the layout to the owner, and the size may not have changed

        EXPECT_EQ (knob.knob.getBounds(), c.knob) << c.label;
        // knobBounds must agree with the inner slider's bounds.
        EXPECT_EQ (knob.knobBounds, c.knob) << c.label;
        EXPECT_EQ (knob.nameLabel.getBounds(), c.name) << c.label;
        EXPECT_EQ (knob.valueLabel.getBounds(), c.value) << c.label;
        EXPECT_EQ (knob.unitLabel.isVisible(), c.withUnit) << c.label;

        if (c.withUnit)
        {
            EXPECT_EQ (knob.unitLabel.getBounds(), c.unit) << c.label;
        }
    }
}

TEST (MainKnob, NamesAndFonts)
{
    MainKnob knob (*params().envAttack);
    // The name label shows the parameter's name in capitals, and setNameText capitalises as well.
    EXPECT_EQ (knob.nameLabel.getText(), "ENV ATTACK");
    EXPECT_EQ (knob.unitLabel.getText(), "ms");
    EXPECT_FLOAT_EQ (knob.fontSize, 13.0f);

    knob.setNameText ("Attack");
    EXPECT_EQ (knob.nameLabel.getText(), "ATTACK");

    knob.scale = 2.0f;
    knob.setFontSize (16.0f);
    // Font heights are fontSize times scale: 16 x 2 = 32.
    EXPECT_FLOAT_EQ (knob.nameLabel.getFont().getHeight(), 32.0f);
    EXPECT_TRUE (knob.nameLabel.getFont().isBold());
    EXPECT_FALSE (knob.valueLabel.getFont().isBold());
    EXPECT_FLOAT_EQ (knob.unitLabel.getFont().getHeight(), 32.0f);
}

TEST (MainKnob, EqValueTexts)
{
    struct Case { int mode; float value; const char* text; const char* unit; };
    // In the dB modes, 0 gives -12.0, 50 gives 0.0 and 100 gives 12.0. Modes 2 and 3 switch their
    // unit to kHz with two decimals at the top of their ranges.
    const Case cases[] = {
        { 0, 0.0f, "-12.0", "dB" }, { 1, 100.0f, "12.0", "dB" }, { 0, 50.0f, "0.0", "dB" },
        { 2, 0.0f, "10.0", "Hz" },  { 2, 100.0f, "2.00", "kHz" },
        { 3, 0.0f, "1.00", "kHz" }, { 3, 100.0f, "24.00", "kHz" },
    };

    for (const auto& c : cases)
    {
        // Declared before the knob, so the knob is destroyed first and the parameter is reset
        // after it.
        ScopedParameter value (*params().eqLow, c.value);
        MainKnob knob (*params().eqLow);
        knob.useCustomValueText = true;
        knob.valueTextMode = c.mode;
        // updateValueText is called by hand after the mode changes.
        knob.updateValueText();
        EXPECT_EQ (knob.valueLabel.getText(), c.text) << c.mode << " at " << c.value;
        EXPECT_EQ (knob.unitLabel.getText(), c.unit) << c.mode << " at " << c.value;
    }

    ScopedParameter value (*params().eqLow, 25.0f);
    MainKnob plain (*params().eqLow);
    auto& param = static_cast<juce::RangedAudioParameter&> (*params().eqLow);
    // Without useCustomValueText the label shows the parameter's own text, here allowing up to
    // 1024 characters.
    EXPECT_EQ (plain.valueLabel.getText(), param.getText (param.getValue(), 1024));
}

TEST (MainKnob, ModulationRangeIsClampedAndStoredOnlyWhenItChanges)
{
    ScopedParameter tone (*params().tone, 50.0f);
    MainKnob knob (*params().tone);

    struct Case { float below, above, start, end; };
    // Tone at 50 sits at 0.5 of the knob. 0.2 below and 0.3 above give 0.3..0.8, while 0.7 and 0.9
    // would reach -0.2 and 1.4 and are clamped to 0..1.
    const Case cases[] = {
        { 0.2f, 0.3f, 0.3f, 0.8f },
        { 0.7f, 0.9f, 0.0f, 1.0f },   // beyond both ends
        { 0.0f, 0.0f, 0.5f, 0.5f },
    };

    for (const auto& c : cases)
    {
        knob.setModulationRange (c.below, c.above);
        EXPECT_FLOAT_EQ (knob.knob.modRangeStart, c.start);
        EXPECT_FLOAT_EQ (knob.knob.modRangeEnd, c.end);
        // The dirty flag is cleared once a range has been stored.
        EXPECT_FALSE (knob.modRangeDirty);
    }

    // The same range again stores nothing (and so repaints nothing).
    knob.knob.modRangeStart = -5.0f;
    knob.setModulationRange (0.0f, 0.0f);
    EXPECT_FLOAT_EQ (knob.knob.modRangeStart, -5.0f);
}

TEST (MainKnob, FirstModulationRangeIsStoredEvenWhenItEqualsTheDefaults)
{
    ScopedParameter tone (*params().tone, 0.0f);
    MainKnob knob (*params().tone);
    // A new knob starts dirty, so the first range is written even when it equals the stored last
    // range.
    EXPECT_TRUE (knob.modRangeDirty);
    knob.setModulationRange (0.0f, 0.0f); // 0..0 equals lastRangeStart/End
    EXPECT_FLOAT_EQ (knob.knob.modRangeEnd, 0.0f);
    EXPECT_FALSE (knob.modRangeDirty);
}

TEST (MainKnob, FeedbackRangeInEngineUnitsCoversHalfAsMuchOfTheKnob)
{
    // The engine publishes feedback depths in -1..1 units; the knob spans -100..100.
    ScopedParameter feedback (*params().feedback, 0.0f);
    MainKnob knob (*params().feedback);
    knob.setModulationRange (0.5f, 0.5f);
    // Feedback at 0 is 0.5 of the knob. 0.5 engine units are 50 knob units, 0.25 of the 200-wide
    // span, giving 0.25..0.75.
    EXPECT_FLOAT_EQ (knob.knob.modRangeStart, 0.25f);
    EXPECT_FLOAT_EQ (knob.knob.modRangeEnd, 0.75f);

    MainKnob tone (*params().tone);
    // Tone's ranges map one to one onto the knob.
    EXPECT_FLOAT_EQ (tone.modRangePerUnit, 1.0f);
}

TEST (MainKnob, ModulationValueStoredOnlyWhenItChanges)
{
    MainKnob knob (*params().tone);
    knob.knob.modValue = 0.7f;
    // The comparison is against lastModValue, not knob.modValue, so 0.0 counts as unchanged and
    // the 0.7 written directly survives.
    knob.setModulationValue (0.0f); // what it already holds
    EXPECT_FLOAT_EQ (knob.knob.modValue, 0.7f);

    knob.setModulationValue (0.4f);
    EXPECT_FLOAT_EQ (knob.knob.modValue, 0.4f);
    EXPECT_FLOAT_EQ (knob.lastModValue, 0.4f);
}

TEST (ModKnob, BipolarArcRunsFromTheTop)
{
    struct Case { float value; bool redLeft, redRight; };
    const Case cases[] = { { 0.0f, false, false }, { -60.0f, true, false }, { 60.0f, false, true } };

    for (const auto& c : cases)
    {
        ScopedParameter feedback (*params().feedback, c.value);
        MainKnob knob (*params().feedback);
        knob.knob.bipolar = true;
        knob.setSize (100, 100);

        // On the ring, 30 degrees either side of the top.
        const auto image = controltest::snapshot (knob.knob);
        const auto centre = knob.knob.innerArea.getCentre();
        // The radius runs to the middle of the ring, half the arc thickness in from the inner
        // area's edge.
        const auto radius = knob.knob.innerArea.getWidth() / 2.0f - knob.knob.arcThickness / 2.0f;
        const auto isRed = [&] (float side)
        {
            // sin 30 = 0.5 and cos 30 ≈ 0.866 place the two samples 30 degrees left and right of
            // the top.
            const auto p = image.getPixelAt (juce::roundToInt (centre.x + side * radius * 0.5f),
                                             juce::roundToInt (centre.y - radius * 0.866f));
            return p.getRed() > 150 && p.getGreen() < 90;
        };

        // Negative values light only the left side, positive values only the right, and zero
        // neither.
        EXPECT_EQ (isRed (-1.0f), c.redLeft) << c.value;
        EXPECT_EQ (isRed (1.0f), c.redRight) << c.value;
    }
}

TEST (ModKnob, SmallKnobsKeepFiniteArcs)
{
    // Sides run from 0 to 20 px. At each, arcThickness must stay at least 2, innerArea must never
    // go negative, and painting must complete.
    for (const auto side : { 0, 8, 12, 16, 17, 20 })
    {
        MainKnob knob (*params().tone);
        knob.knob.showModulation = true;
        knob.knob.setBounds (0, 0, side, side);
        EXPECT_GE (knob.knob.arcThickness, 2.0f);
        EXPECT_GE (knob.knob.innerArea.getWidth(), 0.0f);
        controltest::snapshot (knob.knob); // must not divide by zero
    }
}

TEST (BigKnob, NumberColumnStopsAtZeroAndHundred)
{
    using Column = std::vector<std::pair<int, int>>;
    // Pairs are (offset, value) for -1, +1, -2 and +2, dropping any value outside 0..100. At 0
    // only +1 and +2 remain; at 1 only -2 is dropped.
    EXPECT_EQ (BigKnob::rollingNeighbours (0), (Column { { 1, 1 }, { 2, 2 } }));
    EXPECT_EQ (BigKnob::rollingNeighbours (1), (Column { { -1, 0 }, { 1, 2 }, { 2, 3 } }));
    EXPECT_EQ (BigKnob::rollingNeighbours (50), (Column { { -1, 49 }, { 1, 51 }, { -2, 48 }, { 2, 52 } }));
    EXPECT_EQ (BigKnob::rollingNeighbours (100), (Column { { -1, 99 }, { -2, 98 } }));
}

TEST (BigKnob, ScalesWithItsWidth)
{
    BigKnob knob;
    // A new BigKnob is 156 wide and starts with a dirty modulation range.
    EXPECT_EQ (knob.getWidth(), 156);
    EXPECT_TRUE (knob.modRangeDirty);
    EXPECT_FLOAT_EQ (knob.nameFont.getExtraKerningFactor(), 0.1f);
    EXPECT_EQ (knob.valueFont.getTypefaceName(), "tall");

    knob.setSize (312, 312);
    // 312 / 156 = 2, and both fonts reach 40 at that scale.
    EXPECT_FLOAT_EQ (knob.sizeScale, 2.0f);
    EXPECT_FLOAT_EQ (knob.nameFont.getHeight(), 40.0f);
    EXPECT_FLOAT_EQ (knob.valueFont.getHeight(), 40.0f);
}

TEST (BigKnobBG, PanelValuesAndNoDivisionByFewTicks)
{
    BigKnobBG scale;
    // Defaults: 71 ticks and a major tick interval of 5.
    EXPECT_EQ (scale.numTicks, 71);
    EXPECT_EQ (scale.majorTickInterval, 5);

    // The settings include a single tick as well as zero and negative counts and intervals. Each
    // must still paint something, which also means painting has to return for them.
    const std::pair<int, int> settings[] = { { 71, 5 }, { 2, 1 }, { 1, 5 }, { 0, 0 }, { 5, 0 }, { -3, -1 } };

    for (const auto& [ticks, interval] : settings)
    {
        scale.numTicks = ticks;
        scale.majorTickInterval = interval;
        scale.setSize (156, 156);
        EXPECT_FALSE (controltest::isBlank (controltest::snapshot (scale))) << ticks << "/" << interval;
    }
}
