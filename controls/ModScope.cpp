/*
 * Paints the mod page's history trace, optionally over a black rounded background. The owner
 * supplies the path and ring bookkeeping through public fields. The static helpers build a
 * gradient whose alpha follows each value's age, then stroke the path three times, wider and
 * fainter each time, as a glow.
 */
#include "controls/ModScope.h"

ModScope::ModScope() = default;

juce::ColourGradient ModScope::makeTraceGradient (float width, juce::Colour colour, int historyLength,
                                                  int historySize, int writeIndex, int lastIndex, float lastIndexF)
{
    // The entry the trace fades from; a ring without entries has no write position to fade at.
    const int n = historySize;
    // The double modulo keeps a negative writeIndex - historyLength positive: n = 150, writeIndex
    // 10 and length 150 give d = 10.
    const int d = n > 0 ? ((writeIndex + n - historyLength) % n + n) % n : 0;

    // When the fade edge falls at either end, a plain transparent-to-opaque ramp from left to
    // right gives the age order.
    if (d == 0 || d == lastIndex)
        return juce::ColourGradient (colour.withAlpha ((juce::uint8) 0), 0.0f, 0.0f, colour, width, 0.0f, false);

    // For d = 50 and lastIndexF = 149, both ends get alpha 99 / 149 * 255 ≈ 169. The stops at
    // 49/149 and 50/149 below then put full opacity right next to full transparency.
    const float u = (float) (lastIndex - d) / lastIndexF;
    const int alpha = u <= 0.0f ? 0 : (u >= 1.0f ? 255 : juce::roundToInt (u * 255.0f));
    const auto edge = colour.withAlpha ((juce::uint8) alpha);

    juce::ColourGradient gradient (edge, 0.0f, 0.0f, edge, width, 0.0f, false);
    const auto last = (double) lastIndexF;
    gradient.addColour (juce::jlimit (0.0, 1.0, (double) (d - 1) / last), colour.withAlpha ((juce::uint8) 255));
    gradient.addColour (juce::jlimit (0.0, 1.0, (double) d / last), colour.withAlpha ((juce::uint8) 0));
    return gradient;
}

void ModScope::drawFadingTrace (juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour,
                                int historyLength, int historySize, int writeIndex, int lastIndex, float lastIndexF)
{
    g.setGradientFill (
        makeTraceGradient (width, colour, historyLength, historySize, writeIndex, lastIndex, lastIndexF));
    g.strokePath (path, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    g.setOpacity (0.25f);
    g.strokePath (path, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    g.setOpacity (0.125f);
    g.strokePath (path, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

void ModScope::paint (juce::Graphics& g)
{
    if (! transparentBackground)
    {
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    }

    if (path.isEmpty())
        return;

    drawFadingTrace (g, path, (float) getWidth(), colour, historyLength, historySize, writeIndex, lastIndex,
                     lastIndexF);
}
