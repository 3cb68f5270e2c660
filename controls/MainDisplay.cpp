#include "controls/MainDisplay.h"

#include <cmath>

namespace
{
constexpr int circlePoints = 256;

// Room for a 255-segment waveform, so refilling a path never reallocates.
constexpr int pathReserve = 765;

const juce::Colour lowDriveColour { 0xffdb1c09 };
const juce::Colour highDriveColour { 0xfff75709 };

// 1 for the newest ring, falling toward the oldest.
float freshness (int ring) { return 1.0f - (float) ring / 12.0f; }

// How far a ring grows on every side at each paint.
float growth (int ring, float scale) { return (freshness (ring) + 2.0f) * 0.333f * (12.0f * scale); }

float thickness (int ring) { return ring == 0 ? 4.0f : 3.0f * freshness (ring) + 0.75f; }

juce::Rectangle<float> grownBy (juce::Rectangle<float> b, float e)
{
    return { b.getX() - e, b.getY() - e, juce::jmax (0.0f, b.getWidth() + 2.0f * e),
             juce::jmax (0.0f, b.getHeight() + 2.0f * e) };
}

// Every pixel a stroke of a path with these bounds can touch: a mitered joint reaches at most
// 3.5 thicknesses from the path (JUCE blunts longer ones), antialiasing a pixel beyond.
juce::Rectangle<int> strokeArea (juce::Rectangle<float> bounds, float strokeThickness)
{
    return bounds.expanded (3.5f * strokeThickness + 2.0f).getSmallestIntegerContainer();
}

juce::PathStrokeType strokeOf (int ring)
{
    return juce::PathStrokeType (thickness (ring), juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}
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

MainDisplay::Colours MainDisplay::ringColours() const
{
    const float o = juce::jlimit (0.0f, 1.0f, 0.5f * outputLevel + 0.5f * driveAmount + 0.25f);
    const float s = (driveAmount + 9.0f) * 0.1f;
    const auto c1 = highDriveColour.interpolatedWith (lowDriveColour, 1.0f - driveAmount).withSaturation (s);
    const auto c2 = lowDriveColour.withSaturation (s);

    Colours colours;
    colours[0] = c1.withAlpha (o);

    for (int i = 1; i < trailLength; ++i)
    {
        const float a = freshness (i);
        colours[(size_t) i] = c2.interpolatedWith (c1, a).withAlpha (juce::jmax (a * o, 0.1f));
    }

    return colours;
}

void MainDisplay::paint (juce::Graphics& g)
{
    const auto colours = ringColours();
    const bool sameNewest = painted && trail[0] == paintedNewest && scale == paintedScale;
    paintsAlike = sameNewest ? paintsAlike + 1 : 1;
    paintedNewest = trail[0];
    paintedScale = scale;
    juce::Rectangle<int> area;

    for (int i = trailLength - 1; i >= 1; --i)
    {
        trail[(size_t) i] = trail[(size_t) i - 1];
        auto& ring = trail[(size_t) i];

        if (ring.isEmpty())
            continue;

        g.setColour (colours[(size_t) i]);

        const auto grown = grownBy (ring.getBounds(), growth (i, scale));
        ring.applyTransform (ring.getTransformToScaleToFit (grown, true, juce::Justification::centred));

        g.strokePath (ring, strokeOf (i));
        area = area.getUnion (strokeArea (ring.getBounds(), thickness (i)));
    }

    if (trail[0].isEmpty())
        buildIdleCircle();

    g.setColour (colours[0]);
    g.strokePath (trail[0], strokeOf (0));
    area = area.getUnion (strokeArea (trail[0].getBounds(), thickness (0)));

    painted = true;
    paintedColours = colours;
    paintedArea = area;
}

bool MainDisplay::needsRepaint() const
{
    if (! painted || trail[0] != paintedNewest || scale != paintedScale)
        return true;

    // Ring i of a paint is the newest ring of i paints before, grown i times, so after
    // trailLength - 1 paints of the same newest ring every ring stays where it is.
    return paintsAlike < trailLength - 1 || ringColours() != paintedColours;
}

juce::Rectangle<int> MainDisplay::changingArea() const
{
    const float r = radius + 5.0f;
    const auto newest = trail[0].isEmpty()
                            ? juce::Rectangle<float> ((float) centre.x - r, (float) centre.y - r, 2.0f * r, 2.0f * r)
                            : trail[0].getBounds();
    auto area = paintedArea.getUnion (strokeArea (newest, thickness (0)));

    // The next paint fits ring i into the bounds of ring i - 1 grown; it never leaves them.
    for (int i = 1; i < trailLength; ++i)
    {
        const auto& older = trail[(size_t) i - 1];
        if (! older.isEmpty())
            area = area.getUnion (strokeArea (grownBy (older.getBounds(), growth (i, scale)), thickness (i)));
    }

    // From the panel's left edge: JUCE's software renderer blends a translucent picture (the grain
    // over the panel) into the first pixel of each clipped row one step apart from the rest of the
    // row, so a repaint that starts where the panel starts leaves every pixel as a repaint of the
    // whole panel would.
    return area.withLeft (0).getIntersection (getLocalBounds());
}

void MainDisplay::repaintChanges()
{
    if (! needsRepaint())
        return;

    const auto area = changingArea();
    if (! area.isEmpty())
        repaint (area);
}
