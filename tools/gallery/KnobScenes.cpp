/*
 * Pictures MainKnob and BigKnob across parameter values, modulation displays and value-text modes.
 * Both helpers set the real parameter in Shots::params and build a fresh control at scale 1 and 2
 * to render. Afterwards they put the parameter back to its default, so later cases and scenes
 * start from the same state. MainKnob reads the parameter it is built on; BigKnob is bound through
 * a slider attachment and given its display value and modulation range directly.
 */
#include "GalleryScene.h"

#include "controls/BigKnob.h"
#include "controls/BigKnobBG.h"
#include "controls/MainKnob.h"

namespace
{
void setParameter (juce::RangedAudioParameter& param, float value)
{
    // The value is in the parameter's own units, for example 50 for tone, and is normalised
    // through the parameter's range before the host is notified.
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

void shootMainKnob (gallery::Shots& shots, juce::RangedAudioParameter& param, const juce::String& name, float value,
                    const std::function<void (MainKnob&)>& setUp = {})
{
    for (const auto s : { 1.0f, 2.0f })
    {
        // The parameter is set before the knob is built, so the knob shows the value from the
        // start.
        setParameter (param, value);
        MainKnob knob (param);
        knob.scale = s;
        knob.setFontSize (16.0f);

        if (setUp)
            setUp (knob);

        knob.setSize (juce::roundToInt (100.0f * s), juce::roundToInt (100.0f * s));
        shots.render (name + "-x" + juce::String ((int) s), knob);
    }

    // getDefaultValue is normalised, so it is converted back to real units before setParameter
    // normalises it again.
    setParameter (param, param.convertFrom0to1 (param.getDefaultValue()));
}
} // namespace

ZOLT_GALLERY_SCENE (MainKnob)
{
    auto& p = shots.params;
    shootMainKnob (shots, *p.tone, "tone-min", 0.0f);
    shootMainKnob (shots, *p.tone, "tone-mid", 50.0f);
    shootMainKnob (shots, *p.tone, "tone-max", 100.0f);
    shootMainKnob (shots, *p.tone, "tone-modulated", 60.0f, [] (MainKnob& k)
    {
        k.knob.showModulation = true;
        k.setModulationRange (0.25f, 0.15f);
        k.setModulationValue (0.72f);
    });

    const auto bipolar = [] (MainKnob& k) { k.knob.bipolar = true; };
    shootMainKnob (shots, *p.feedback, "feedback-bipolar-centre", 0.0f, bipolar);
    shootMainKnob (shots, *p.feedback, "feedback-bipolar-left", -60.0f, bipolar);
    shootMainKnob (shots, *p.feedback, "feedback-bipolar-right", 60.0f, bipolar);
    shootMainKnob (shots, *p.feedback, "feedback-modulated", 20.0f, [] (MainKnob& k)
    {
        k.knob.bipolar = true;
        k.knob.showModulation = true;
        k.setModulationRange (0.3f, 0.3f);
        k.setModulationValue (0.75f);
    });

    // eqMode returns a set-up that captures the mode. updateValueText runs after the mode changes,
    // so the text follows the mode before rendering.
    const auto eqMode = [] (int mode) { return [mode] (MainKnob& k) { k.useCustomValueText = true; k.valueTextMode = mode; k.updateValueText(); }; };
    shootMainKnob (shots, *p.eqLow, "eq-gain", 75.0f, eqMode (0));
    shootMainKnob (shots, *p.eqLow, "eq-low-frequency", 30.0f, eqMode (2));
    shootMainKnob (shots, *p.eqHigh, "eq-high-frequency", 80.0f, eqMode (3));
    shootMainKnob (shots, *p.envAttack, "attack-renamed", 20.0f, [] (MainKnob& k) { k.setNameText ("Attack"); });
    // Overrides the font size of 16 that shootMainKnob sets before calling the set-up.
    shootMainKnob (shots, *p.tone, "small-16px", 50.0f, [] (MainKnob& k) { k.setFontSize (6.0f); });
}

namespace
{
void shootDrive (gallery::Shots& shots, const juce::String& name, float value, float display, float rangeStart, float rangeEnd)
{
    for (const auto s : { 1.0f, 2.0f })
    {
        // 156 at scale 1 and 312 at scale 2.
        const auto side = juce::roundToInt (156.0f * s);
        juce::Component panel;
        panel.setSize (side, side);

        BigKnobBG scaleRing;
        BigKnob knob;
        knob.setName ("DRIVE");
        // The attachment exists before setValue, so the value set next reaches the drive parameter
        // through it. The attachment ends with each iteration.
        juce::SliderParameterAttachment attachment (*shots.params.drive, knob);
        knob.setValue (value);
        // The display value and modulation range are set apart from the slider value, as in
        // "value-66", which shows 0.5 with a range from 0.4 to 0.9.
        knob.displayValue = display;
        knob.modRangeStart = rangeStart;
        knob.modRangeEnd = rangeEnd;

        panel.addAndMakeVisible (scaleRing);
        panel.addAndMakeVisible (knob);
        scaleRing.setBounds (panel.getLocalBounds());
        // The ring and the knob share the full bounds; the ring was added first, so it is drawn
        // beneath.
        knob.setBounds (panel.getLocalBounds());
        shots.render (name + "-x" + juce::String ((int) s), panel);
    }

    // getDefaultValue is already normalised, so it goes straight to setValueNotifyingHost without
    // any conversion.
    shots.params.drive->setValueNotifyingHost (shots.params.drive->getDefaultValue());
}
} // namespace

ZOLT_GALLERY_SCENE (BigKnob)
{
    shootDrive (shots, "value-0", 0.0f, 0.0f, 0.0f, 1.0f);
    shootDrive (shots, "value-1", 1.0f, 0.01f, 0.0f, 1.0f);
    shootDrive (shots, "value-66", 66.0f, 0.5f, 0.4f, 0.9f);
    shootDrive (shots, "value-100", 100.0f, 1.0f, 0.7f, 1.0f);

    BigKnobBG sparse;
    // A lone tick with no major ticks, rendered only at scale 1.
    sparse.numTicks = 1;
    sparse.majorTickInterval = 0;
    sparse.setSize (156, 156);
    shots.render ("scale-one-tick", sparse);
}
