/*
 * Formats parameter values as text and reads typed text back. Frequencies of 1000 Hz and above are
 * shown in kHz, and a "k" after a typed number is read as thousands.
 */
#include "engine/parameters/ParameterText.h"

juce::String valueToTextOneDecimal (float value, int)
{
    return juce::String (value, 1);
}

juce::String valueToTextInteger (float value, int)
{
    return juce::String (juce::roundToInt (value));
}

juce::String frequencyToText (float hz, int)
{
    if (hz < 1000.0f)
        return juce::String (hz, 1);

    const auto khz = hz / 1000.0f;
    // 2500 Hz is shown with two decimals and 12000 Hz with one, each followed by "k".
    return juce::String (khz, hz < 10000.0f ? 2 : 1) + "k";
}

float textToValue (const juce::String& text)
{
    return text.getFloatValue();
}

float frequencyTextToValue (const juce::String& text)
{
    // Strips leading signs, digits, dots and spaces to reach the unit: " 5.5k" leaves "k", so the
    // value is 5.5 * 1000 = 5500.
    const auto unit = text.trimStart().trimCharactersAtStart ("+-0123456789. ");
    return textToValue (text) * (unit.startsWithIgnoreCase ("k") ? 1000.0f : 1.0f);
}
