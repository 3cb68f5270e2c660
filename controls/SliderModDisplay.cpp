/*
 * Paints the modulation range as a bar and the value as a dot near the bottom edge, drawing
 * neither while the range is narrower than 0.01 px.
 */
#include "controls/SliderModDisplay.h"

void SliderModDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto W = juce::jmax (0.0f, w - 8.0f);
    const auto H = juce::jmax (0.0f, (float) getHeight() - 2.0f);
    const auto len = (modRangeEnd - modRangeStart) * W;

    if (len <= 0.01f)
        return;

    g.setColour (colour.withAlpha ((juce::uint8) 0xaa));
    g.fillRect (xOfProportion (modRangeStart, w), H - 2.0f, len, 1.5f);

    g.setColour (juce::Colours::lightgrey.withAlpha ((juce::uint8) 0xaa));
    g.fillEllipse (xOfProportion (modValue, w) - 1.5f, H - 3.0f, 3.0f, 3.0f);
}
