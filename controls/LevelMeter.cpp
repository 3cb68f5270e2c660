#include "controls/LevelMeter.h"

void LevelMeter::resized()
{
    const auto h = getHeight();
    bounds = juce::Rectangle<int> (0, 0, getWidth(), h % 2 == 0 ? h - 1 : h).toFloat();
}

void LevelMeter::paint (juce::Graphics& g)
{
    const auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (bounds, 1.0f);

    const auto track = w - 4.0f;
    const auto barH = std::floor ((h - 4.0f) / 2.0f);
    const auto y0 = y + 2.0f;
    const auto y1 = y0 + barH + 1.0f;

    const auto drawChannel = [&] (float top, float shown, float peak)
    {
        g.setColour (barColour);
        g.fillRect (x + 2.0f, top, track * shown, barH);

        // The marker ignores the bars' inset: with the meter at x = 0 its right edge meets the end
        // of a bar of the same length.
        g.setColour (peak > 0.998f ? clipColour : barColour);
        g.fillRect ((float) juce::roundToInt (peak * track), top, 2.0f, barH);
    };

    drawChannel (y0, shownLeft, peakLeft);
    drawChannel (y1, shownRight, peakRight);
}
