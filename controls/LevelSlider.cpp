/*
 * Builds the gain control from a meter, its modulation overlay, a slider drawn by its own AltLnF
 * and a name label, and steps the meter from the editor's peaks. The meter is added first, so the
 * slider and the label lie over it; the overlay starts hidden.
 */
#include "controls/LevelSlider.h"

#include <algorithm>
#include <cmath>

namespace
{
// Levels jump up at once and fall by the decay factor per call; a peak marker holds for 60 calls
// (a second of the editor's meter rate) before it falls the same way.
void stepChannel (float input, float decay, float& level, float& shown, float& peak, int& hold)
{
    level = input > level ? input : level * decay;
    // The square root gives quiet levels more of the bar: a level of 0.25 shows as half, and
    // anything above 1 is capped at a full bar.
    shown = juce::jlimit (0.0f, 1.0f, std::sqrt (juce::jmax (0.0f, level)));

    if (shown > peak)
    {
        peak = shown;
        hold = 60;
    }
    else if (hold > 0)
    {
        --hold;
    }
    else
    {
        peak *= decay;
    }
}
} // namespace

LevelSlider::LevelSlider (juce::RangedAudioParameter& param)
    : attachment (param, slider),
      label ({}, param.getName (1024).toUpperCase())
{
    meter.setBufferedToImage (true);

    addAndMakeVisible (meter);
    addChildComponent (modDisplay);
    addAndMakeVisible (slider);
    addAndMakeVisible (label);

    slider.setLookAndFeel (&altLnF);
    slider.setTextValueSuffix (" " + param.getLabel());
    slider.setVelocityModeParameters (1.0, 1, 0.0, false);

    label.setFont (juce::Font (18.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::centred);
}

LevelSlider::~LevelSlider()
{
    // altLnF is declared after slider, so it is destroyed first; the slider must not keep pointing
    // at it.
    slider.setLookAndFeel (nullptr);
}

void LevelSlider::setScale (float s)
{
    scale = s;
    label.setFont (juce::Font (16.0f * s, juce::Font::bold));
}

void LevelSlider::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto half = h / 2;
    const auto top = h - half;

    slider.setBounds (0, top, w, half);
    modDisplay.setBounds (0, top, w, half);

    // The meter's vertical inset follows the scale but stops at 6 pixels.
    const auto inset = juce::jmin (juce::roundToInt (6.0f * scale), 6);
    meter.setBounds (0, top + inset, w, juce::jmax (0, half - 2 * inset));
    label.setBounds (0, 0, w, top);
}

void LevelSlider::setMeterLevels (float left, float right)
{
    const float before[] = { meter.shownLeft, meter.peakLeft, meter.shownRight, meter.peakRight };

    stepChannel (left, meter.decay, meter.levelLeft, meter.shownLeft, meter.peakLeft, meter.holdLeft);
    stepChannel (right, meter.decay, meter.levelRight, meter.shownRight, meter.peakRight, meter.holdRight);

    const float after[] = { meter.shownLeft, meter.peakLeft, meter.shownRight, meter.peakRight };
    // The values are compared as before and after the step, so a meter that settles to exact zero
    // or holds a steady level stops repainting.
    if (! std::equal (std::begin (before), std::end (before), std::begin (after)))
        meter.repaint();
}
