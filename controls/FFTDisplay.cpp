#include "controls/FFTDisplay.h"

FFTDisplay::FFTDisplay()
{
    setBufferedToImage (true);
}

void FFTDisplay::resized()
{
    const auto h = (float) getHeight();

    for (size_t i = 0; i < colours.size(); ++i)
    {
        const auto c = colours[i];

        // The line stays opaque down to nine tenths of the height and fades out below, so the
        // spectrum's foot melts into the panel.
        strokeGradients[i] = juce::ColourGradient (c, 0.0f, 0.0f, c.withAlpha ((juce::uint8) 0), 0.0f, h, false);
        strokeGradients[i].addColour (0.9, c);

        fillGradients[i] = juce::ColourGradient (c.withAlpha ((juce::uint8) 0x80), 0.0f, 0.0f,
                                                 c.withAlpha ((juce::uint8) 0), 0.0f, h, false);
    }
}

void FFTDisplay::paint (juce::Graphics& g)
{
    for (size_t i = 0; i < spectrumPaths.size(); ++i)
    {
        const auto& path = spectrumPaths[i];

        if (path.isEmpty())
            continue;

        g.setGradientFill (strokeGradients[i]);
        g.strokePath (path, strokeType);
        g.setGradientFill (fillGradients[i]);
        g.fillPath (path);
    }

    paintedArea = spectrumArea();
}

juce::Rectangle<int> FFTDisplay::spectrumArea() const
{
    juce::Rectangle<int> area;

    // A curved stroke reaches half its thickness beyond the path, antialiasing a pixel further.
    for (const auto& path : spectrumPaths)
        if (! path.isEmpty())
            area = area.getUnion (
                path.getBounds().expanded (strokeType.getStrokeThickness() + 2.0f).getSmallestIntegerContainer());

    // Whole rows from the left edge, as a repaint of the whole display, so the renderer blends the
    // translucent fills into each row exactly as then.
    return area.isEmpty() ? area : area.withX (0).withWidth (getWidth()).getIntersection (getLocalBounds());
}

void FFTDisplay::repaintChanges()
{
    const auto area = paintedArea.getUnion (spectrumArea());
    if (! area.isEmpty())
        repaint (area);
}
