#include "controls/MainKnob.h"

#include <cmath>

namespace
{
// Frequencies of the EQ's note-number scale, on which 8.1758 Hz is note 0.
juce::String frequencyText (double hz, juce::String& unit)
{
    if (hz < 1000.0)
    {
        unit = "Hz";
        return juce::String (hz, 1);
    }

    unit = "kHz";
    return juce::String (hz / 1000.0, 2);
}

// A label's font at the given height, or smaller where its text would otherwise have to be
// narrowed by more than a tenth to fit. JUCE's label narrows a text that is too wide down to 70 %
// and cuts it short with "..." beyond that; the longest values at scale 1 need a few percent, which
// reads as the same type, while a small window's knobs would need far more.
void fitFont (juce::Label& label, float height)
{
    constexpr float mostNarrowing = 0.9f;
    juce::Font font (height);
    const auto available = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
    const auto needed = font.getStringWidthFloat (label.getText().trim()) * mostNarrowing;

    if (available > 0.0f && needed > available)
        font.setHeight (height * available / needed);

    if (label.getFont() != font)
        label.setFont (font);
}
} // namespace

MainKnob::MainKnob (juce::RangedAudioParameter& param)
    : name (param.getName (1024).toUpperCase()),
      unit (param.getLabel()),
      attachment (param, knob)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.setVelocityModeParameters (1.0, 1, 0.0, false);

    const auto& range = param.getNormalisableRange();
    const auto length = range.end - range.start;

    if (length > 0.0f)
        modRangePerUnit = 100.0f / length;

    setSize (100, 100);
    nameLabel.setText (name, juce::dontSendNotification);

    nameLabel.setJustificationType (juce::Justification::centredTop);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setInterceptsMouseClicks (false, false);

    if (unit.isNotEmpty())
    {
        unitLabel.setJustificationType (juce::Justification::centred);
        unitLabel.setInterceptsMouseClicks (false, false);
        unitLabel.setText (unit, juce::dontSendNotification);
        addAndMakeVisible (unitLabel);
    }

    updateValueText();
    knob.onValueChange = [this] { updateValueText(); };

    setFontSize (13.0f);

    addAndMakeVisible (knob);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (nameLabel);
}

void MainKnob::setNameText (const juce::String& text)
{
    name = text.toUpperCase();
    nameLabel.setText (name, juce::dontSendNotification);
}

void MainKnob::setFontSize (float size)
{
    fontSize = size;
    textHeight = size * scale;
    nameLabel.setFont (juce::Font (textHeight, juce::Font::bold));
    fitTexts();
}

void MainKnob::setScale (float newScale)
{
    scale = newScale;
    setFontSize (fontSize);
}

void MainKnob::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto nameH = (int) (nameLabel.getFont().getHeight() + 2.0f);

    const auto W = juce::jmax (0, w - 6);
    const auto H = juce::jmax (0, h - juce::jmin (h, nameH) - 6);

    if (W > H)
    {
        const auto d = (W - H) / 2;
        knobBounds = { 3 + d, 3, juce::jmax (0, W - 2 * d), H };
    }
    else
    {
        const auto d = (H - W) / 2;
        knobBounds = { 3, 3 + d, W, juce::jmax (0, H - 2 * d) };
    }

    knob.setBounds (knobBounds);
    nameLabel.setBounds (knobBounds.getX(), knobBounds.getBottom(), knobBounds.getWidth(), nameH);

    // The value box's inset from the knob's edge and the labels' side margins grow and shrink with
    // the editor, as the fonts do: held at their sizes for scale 1, they left the knobs of a small
    // window too little room for their text, which then ended in "...".
    const auto inset = juce::roundToInt (14.0f * scale);
    const auto margin = juce::roundToInt (5.0f * scale);

    for (auto* label : { &valueLabel, &unitLabel })
        label->setBorderSize ({ 1, margin, 1, margin });

    const auto x = knobBounds.getX() + inset;
    const auto y = knobBounds.getY() + inset;
    const auto innerW = juce::jmax (0, knobBounds.getWidth() - 2 * inset);
    const auto innerH = juce::jmax (0, knobBounds.getHeight() - 2 * inset);

    if (unit.isEmpty())
    {
        valueLabel.setBounds (x, y, innerW, innerH);
        fitTexts();
        return;
    }

    const auto f = textHeight;
    const auto total = (int) (2.0f * (f + 1.0f));
    const auto valueH = juce::jmin (total, (int) (f + 2.0f));
    const auto top = y + (innerH - total) / 2;
    valueLabel.setBounds (x, top, innerW, valueH);
    unitLabel.setBounds (x, top + valueH, innerW, total - valueH);
    fitTexts();
}

void MainKnob::fitTexts()
{
    fitFont (valueLabel, textHeight);
    fitFont (unitLabel, textHeight);
}

void MainKnob::updateValueText()
{
    const auto v = knob.getValue();
    juce::String text;

    if (! useCustomValueText)
    {
        text = knob.getTextFromValue (v);
    }
    else
    {
        const auto u = v * 0.01;

        switch (valueTextMode)
        {
            case 0:
            case 1:
                text = juce::String (u * 24.0 - 12.0, 1);
                unit = "dB";
                break;

            case 2:
                text = frequencyText (8.1758 * std::pow (2.0, (u * 91.7263 + 3.4868) / 12.0), unit);
                break;

            case 3:
                text = frequencyText (8.1758 * std::pow (2.0, (u * 55.0196 + 83.2131) / 12.0), unit);
                break;

            default:
                text = knob.getTextFromValue (v);
                break;
        }
    }

    valueLabel.setText (text, juce::dontSendNotification);

    if (unit.isNotEmpty())
        unitLabel.setText (unit, juce::dontSendNotification);

    fitTexts();
}

void MainKnob::setModulationRange (float below, float above)
{
    const auto p = (float) knob.valueToProportionOfLength (knob.getValue());
    const auto start = juce::jlimit (0.0f, 1.0f, p - below * modRangePerUnit);
    const auto end = juce::jlimit (0.0f, 1.0f, p + above * modRangePerUnit);

    if (start == lastRangeStart && end == lastRangeEnd && ! modRangeDirty)
        return;

    lastRangeEnd = knob.modRangeEnd = end;
    lastRangeStart = knob.modRangeStart = start;
    modRangeDirty = false;
    knob.repaint();
}

void MainKnob::setModulationValue (float value)
{
    if (value == lastModValue)
        return;

    lastModValue = knob.modValue = value;
    knob.repaint();
}
