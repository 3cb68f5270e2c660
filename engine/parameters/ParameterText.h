#pragma once

#include <juce_core/juce_core.h>

// Value/text conversions the parameters show to hosts and controls.

juce::String valueToTextOneDecimal (float value, int maximumLength = 0);
juce::String valueToTextInteger (float value, int maximumLength = 0);
juce::String frequencyToText (float hz, int maximumLength = 0);

// Reads the number at the start of the text; a unit suffix ("%", "dB") is ignored and text
// without a number reads as 0.
float textToValue (const juce::String& text);

// As textToValue, but a "k" after the number means thousands, as frequencyToText shows them.
float frequencyTextToValue (const juce::String& text);
