/*
 * Pairs a combo box filled from a choice parameter's choices with a bold, upper-case label of the
 * parameter's name. It lays both out at the scale and font size written into its public fields.
 */
#include "controls/AttachedCombo.h"

namespace
{
juce::StringArray choicesOf (juce::RangedAudioParameter& param)
{
    // Any other parameter type gives no items.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param))
        return choice->choices;

    return {};
}
} // namespace

AttachedCombo::ComboWithItems::ComboWithItems (const juce::StringArray& choices)
{
    addItemList (choices, 1);
}

// The members initialise in declaration order, so box is filled before attachment is built and the
// attachment finds items to select.
AttachedCombo::AttachedCombo (juce::RangedAudioParameter& param)
    : box (choicesOf (param)),
      label ({}, param.getName (1024).toUpperCase()),
      attachment (param, box)
{
    addAndMakeVisible (box);
    addAndMakeVisible (label);
    label.setJustificationType (juce::Justification::centred);
}

void AttachedCombo::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const juce::Font font (fontSize * scale, juce::Font::bold);
    const auto f = font.getHeight();
    const auto labelH = (int) (f + 2.0f);

    const auto boxW = juce::jmin (juce::roundToInt (190.0f * scale), w);
    const auto boxH = juce::roundToInt ((fontSize + 12.0f) * scale);
    const auto top = juce::jmin (h, labelH);
    // The box is centred in the space below the label's height, and its width is capped at the
    // component's width.
    box.setBounds ((w - boxW) / 2, top + (h - top - boxH) / 2, boxW, boxH);

    label.setFont (font);
    label.setSize (w, labelH);
    // The label's centre is raised above the box's centre by the font height plus one more scaled
    // font size. With scale 1, fontSize 16 and h 80, the box sits at y 35 with height 28, so the
    // label centre lands at 35 + 14 − 16 − 16 = 17.
    label.setCentrePosition (box.getX() + box.getWidth() / 2,
                             (int) ((float) box.getY() + (float) box.getHeight() / 2.0f - f
                                    - (float) juce::roundToInt (fontSize * scale)));
}
