/*
 * Renders the parameter-bound controls at fixed parameter values and at scales 1 and 2, writing
 * one shot per combination through the gallery's Shots object. Each scene changes a shared
 * parameter in shots.params and puts it back to its default at the end, so the scene that runs
 * next starts from defaults.
 */
#include "GalleryScene.h"

#include "controls/AttachedCombo.h"
#include "controls/AttachedSlider.h"
#include "controls/AttachedToggle.h"
#include "controls/LevelSlider.h"

namespace
{
// Takes a plain value in the parameter's own units and converts it through the parameter's range
// to the 0..1 form the host side expects.
void setParameter (juce::RangedAudioParameter& param, float value)
{
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

void resetParameter (juce::RangedAudioParameter& param)
{
    // getDefaultValue is already normalised, so it is passed on without conversion.
    param.setValueNotifyingHost (param.getDefaultValue());
}
} // namespace

ZOLT_GALLERY_SCENE (AttachedSlider)
{
    auto& param = *shots.params.modLfoTone;

    for (const auto value : { -100.0f, -40.0f, 0.0f, 55.0f, 100.0f })
    {
        for (const auto s : { 1.0f, 2.0f })
        {
            // The value is set before the slider is built on each pass; shot names carry the sign,
            // so -40 at scale 2 becomes "amount--40-x2".
            setParameter (param, value);
            AttachedSlider slider (param);
            slider.setSize (juce::roundToInt (160.0f * s), juce::roundToInt (16.0f * s));
            shots.render ("amount-" + juce::String ((int) value) + "-x" + juce::String ((int) s), slider);
        }
    }

    resetParameter (param);
}

ZOLT_GALLERY_SCENE (AttachedToggle)
{
    auto& param = *shots.params.gateEnabled;

    for (const auto on : { false, true })
    {
        for (const auto s : { 1.0f, 2.0f })
        {
            param.setValueNotifyingHost (on ? 1.0f : 0.0f);
            const auto suffix = juce::String (on ? "on" : "off") + "-x" + juce::String ((int) s);

            // Labelled and bare toggles share one parameter state, so each pair of shots shows the
            // same on/off value.
            AttachedToggle labelled (param);
            labelled.scale = s;
            labelled.setLabelText ("GATE", true);
            labelled.setSize (juce::roundToInt (50.0f * s), juce::roundToInt (50.0f * s));
            shots.render ("labelled-" + suffix, labelled);

            AttachedToggle bare (param);
            bare.scale = s;
            bare.setLabelText ({}, false);
            bare.setSize (juce::roundToInt (50.0f * s), juce::roundToInt (50.0f * s));
            shots.render ("bare-" + suffix, bare);
        }
    }

    resetParameter (param);
}

ZOLT_GALLERY_SCENE (AttachedCombo)
{
    for (const auto s : { 1.0f, 2.0f })
    {
        // The combo takes its scale from the gallery as well as its own field; the gallery scale
        // goes back to 1 afterwards so later scenes are not drawn enlarged.
        shots.setUiScale (s);
        AttachedCombo combo (*shots.params.outputMode);
        combo.scale = s;
        combo.setSize (juce::roundToInt (190.0f * s), juce::roundToInt (60.0f * s));
        shots.render ("output-mode-x" + juce::String ((int) s), combo);
    }

    shots.setUiScale (1.0f);
}

namespace
{
void shootLevel (gallery::Shots& shots, const juce::String& name, float gainDb, float left, float right, int calls,
                 bool modulation)
{
    for (const auto s : { 1.0f, 2.0f })
    {
        setParameter (*shots.params.outputGain, gainDb);
        LevelSlider slider (*shots.params.outputGain);
        slider.setScale (s);

        // Only the first call carries the levels and every later call feeds silence, so "falling"
        // with 30 calls shows the meter after it has decayed for 29 updates.
        for (int i = 0; i < calls; ++i)
            slider.setMeterLevels (i == 0 ? left : 0.0f, i == 0 ? right : 0.0f);

        if (modulation)
        {
            auto& overlay = slider.modDisplay;
            slider.showModulation = true;
            overlay.setVisible (true);
            // The overlay spans 9 dB below to 6 dB above the gain, with the modulated value at +3
            // dB; at -12 dB that is -21 to -6 with the value at -9.
            overlay.modRangeStart = overlay.range.convertTo0to1 (gainDb - 9.0f);
            overlay.modRangeEnd = overlay.range.convertTo0to1 (gainDb + 6.0f);
            overlay.modValue = overlay.range.convertTo0to1 (gainDb + 3.0f);
        }

        slider.setSize (juce::roundToInt (160.0f * s), juce::roundToInt (44.0f * s));
        shots.render (name + "-x" + juce::String ((int) s), slider);
    }

    resetParameter (*shots.params.outputGain);
}
} // namespace

ZOLT_GALLERY_SCENE (LevelSlider)
{
    shootLevel (shots, "silent", 0.0f, 0.0f, 0.0f, 1, false);
    shootLevel (shots, "metering", -6.0f, 0.5f, 0.3f, 1, false);
    shootLevel (shots, "falling", 0.0f, 0.5f, 0.3f, 30, false);
    shootLevel (shots, "clipping", 6.0f, 1.2f, 0.999f, 1, false);
    shootLevel (shots, "modulated", -12.0f, 0.4f, 0.45f, 1, true);
}
