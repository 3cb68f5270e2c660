#include "controls/MainDisplay.h"

#include <cmath>

namespace
{
constexpr int circlePoints = 256;

// Room for a 255-segment waveform, so refilling a path never reallocates.
constexpr int pathReserve = 765;

const juce::Colour lowDriveColour { 0xffdb1c09 };
const juce::Colour highDriveColour { 0xfff75709 };
} // namespace

MainDisplay::MainDisplay()
{
    for (auto& p : trail)
        p.preallocateSpace (pathReserve);

    setBufferedToImage (true);
}

void MainDisplay::sliderValueChanged (juce::Slider* slider)
{
    driveAmount = (float) (slider->getValue() * 0.01);
}

void MainDisplay::buildIdleCircle()
{
    // The ring the waveform feed draws for silence, shown until its first path arrives.
    const float r = radius + 5.0f;
    auto& path = trail[0];
    path.clear(); // a lone start point would stretch the ring's bounds

    for (int k = 0; k < circlePoints; ++k)
    {
        const float angle = juce::MathConstants<float>::twoPi * (float) k / (float) circlePoints;
        const float x = (float) centre.x + r * std::sin (angle);
        const float y = (float) centre.y + r * std::cos (angle);

        if (k == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }

    path.closeSubPath();
}

void MainDisplay::paint (juce::Graphics& g)
{
    const float o = juce::jlimit (0.0f, 1.0f, 0.5f * outputLevel + 0.5f * driveAmount + 0.25f);
    const float s = (driveAmount + 9.0f) * 0.1f;
    const auto c1 = highDriveColour.interpolatedWith (lowDriveColour, 1.0f - driveAmount).withSaturation (s);
    const auto c2 = lowDriveColour.withSaturation (s);

    for (int i = trailLength - 1; i >= 1; --i)
    {
        trail[(size_t) i] = trail[(size_t) i - 1];
        auto& ring = trail[(size_t) i];

        if (ring.isEmpty())
            continue;

        const float a = 1.0f - (float) i / 12.0f;
        g.setColour (c2.interpolatedWith (c1, a));
        g.setOpacity (juce::jmax (a * o, 0.1f));

        const float e = (a + 2.0f) * 0.333f * (12.0f * scale);
        const auto b = ring.getBounds();
        const juce::Rectangle<float> grown (b.getX() - e, b.getY() - e,
                                            juce::jmax (0.0f, b.getWidth() + 2.0f * e),
                                            juce::jmax (0.0f, b.getHeight() + 2.0f * e));
        ring.applyTransform (ring.getTransformToScaleToFit (grown, true, juce::Justification::centred));

        g.strokePath (ring, juce::PathStrokeType (3.0f * a + 0.75f, juce::PathStrokeType::mitered,
                                                  juce::PathStrokeType::butt));
    }

    if (trail[0].isEmpty())
        buildIdleCircle();

    g.setColour (c1);
    g.setOpacity (o);
    g.strokePath (trail[0], juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
