/*
 * Edits a step table held in two float arrays owned by the caller: values, read clamped to 0..1,
 * and curves, read clamped to -1..1, with NaN read as 0. numSteps + 1 handles mark the points, and
 * paint draws one curve vertex per pixel between them, shaped by each segment's curve amount. A 33
 * ms timer moves the position marker when setPlayPosition changes it and applies pending updates
 * flagged by needsUpdate. Shifting, randomising and clearing write the arrays inside edit, then
 * refresh the handles.
 */
#include "controls/ModTable.h"

#include <cmath>

namespace
{
float clampedOrZero (float v, float low, float high)
{
    return std::isnan (v) ? 0.0f : juce::jlimit (low, high, v);
}
} // namespace

ModTable::ModTable (float* valuesToEdit, float* curvesToEdit, SeqStepHandOver& handOver)
    : values (valuesToEdit), curves (curvesToEdit), lock (handOver)
{
    // Each table starts its random sequence from a fresh seed.
    random.setSeedRandomly();

    positionMarker.setBufferedToImage (true);
    // The marker passes clicks through to the table underneath it.
    positionMarker.setInterceptsMouseClicks (false, false);

    // All numPoints handles exist from the start but begin hidden; layoutHandles shows only those
    // in use.
    for (int i = 0; i < numPoints; ++i)
    {
        auto* handle = handles.add (new ModHandle());
        addChildComponent (handle);
        handle->setSize (handleSize, handleSize);
    }

    popupLabel.setSize (90, 40);
    popupLabel.setJustificationType (juce::Justification::centredLeft);
    popupLabel.setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha ((juce::uint8) 0xaa));
    addChildComponent (popupLabel);

    addAndMakeVisible (positionMarker);
    positionMarker.setSize (handleSize, handleSize);

    // The first setSize runs resized, which sets innerArea and places the handles.
    setSize (600, 400);
    startTimer (33);
}

ModTable::~ModTable()
{
    // The timer is stopped before the members its callback reads are destroyed.
    stopTimer();
}

float ModTable::valueAt (int index) const
{
    return clampedOrZero (values[index], 0.0f, 1.0f);
}

float ModTable::curveAt (int index) const
{
    return clampedOrZero (curves[index], -1.0f, 1.0f);
}

juce::Point<int> ModTable::handleCentre (int index) const
{
    const int w = innerArea.getWidth();
    const int h = innerArea.getHeight();
    // x multiplies before dividing, so with w = 400 and numSteps = 8, index 3 lands at 150. A
    // value of 0.25 in a 300 px high area lands 225 px down.
    return { innerArea.getX() + index * w / numSteps,
             innerArea.getY() + juce::roundToInt ((float) h - (float) h * valueAt (index)) };
}

void ModTable::resized()
{
    // The area is inset by handleSize across and margin down, and clamped to zero in a small
    // component.
    innerArea = { handleSize, margin, juce::jmax (0, getWidth() - 2 * handleSize),
                  juce::jmax (0, getHeight() - 2 * margin) };
    layoutHandles();
}

int ModTable::curveValueAt (int x) const
{
    const float w = (float) innerArea.getWidth();
    const float h = (float) innerArea.getHeight();

    // With no width, every column reads as the bottom, value 0.
    if (w <= 0.0f)
        return juce::roundToInt (h);

    // x is converted to steps; i is clamped so the last pixel still uses the last segment. With w
    // = 400 and numSteps = 4, x = 150 gives c = 1.5, i = 1 and t = 0.5.
    const float c = (float) x / w * (float) numSteps;
    const int i = juce::jlimit (0, numSteps - 1, (int) std::floor (c));
    const float t = c - (float) i;
    const float d = curveAt (i);
    const float p = std::abs (d * d * d * curveSteepness) + 1.0f;
    // Positive curves ease in with t^p and negative ones mirror that as an ease out. d = 0 gives p
    // = 1, a straight line, so t = 0.5 lands midway between the two values.
    const float e = d < 0.0f ? 1.0f - std::pow (1.0f - t, p) : std::pow (t, p);
    const float v = valueAt (i) + (valueAt (i + 1) - valueAt (i)) * e;
    return juce::roundToInt (h - v * h);
}

void ModTable::layoutHandles()
{
    if (handles.isEmpty())
        return;

    // Points 0 to numSteps, one more than the step count, get a half-transparent visible handle.
    for (int i = 0; i <= numSteps; ++i)
    {
        auto* handle = handles[i];
        handle->setCentrePosition (handleCentre (i));
        handle->setAlpha (0.5f);
        handle->setVisible (true);
    }

    for (int i = numSteps + 1; i < handles.size(); ++i)
        handles[i]->setVisible (false);
}

void ModTable::setNumSteps (int steps, bool force)
{
    // The count is kept between 2 and maxPoints - 1, so numSteps + 1 points fit the handles.
    const int s = juce::jlimit (2, maxPoints - 1, steps);

    if (steps != numSteps || force)
    {
        numSteps = s;
        layoutHandles();
        repaint();
    }
}

void ModTable::setPlayPosition (float positionInSteps)
{
    // Steps become a proportion of the table: 2.5 of 8 steps gives 0.3125, and positions beyond
    // the range clamp to the ends.
    playPosition = juce::jlimit (0.0f, 1.0f, positionInSteps / (float) numSteps);
}

void ModTable::paint (juce::Graphics& g)
{
    const int w = innerArea.getWidth();

    if (w <= 0 || innerArea.getHeight() <= 0)
        return;

    juce::Path curve;
    // Each pixel column adds one vertex, plus the three closing elements below.
    curve.preallocateSpace (3 * w + 12);

    for (int i = 0; i < w; ++i)
    {
        const auto x = (float) (innerArea.getX() + i);
        const auto y = (float) (innerArea.getY() + curveValueAt (i));

        if (i == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }

    g.setColour (lineColour);
    g.strokePath (curve, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Stroking before these two corners are added keeps the closing edges out of the outline,
    // while the fill covers the area under the curve.
    curve.lineTo ((float) innerArea.getRight(), (float) innerArea.getBottom());
    curve.lineTo ((float) innerArea.getX(), (float) innerArea.getBottom());
    curve.closeSubPath();

    g.setGradientFill (juce::ColourGradient (fillTopColour, (float) innerArea.getX(), (float) innerArea.getY(),
                                             fillBottomColour, (float) innerArea.getX(), (float) innerArea.getBottom(),
                                             false));
    g.fillPath (curve);
}

void ModTable::placePopup()
{
    const int labelW = popupLabel.getWidth();
    const int labelH = popupLabel.getHeight();

    // The popup starts at popupPosition but is clamped to the inner area on each side, so it fits
    // whole when the area is large enough.
    const int x = popupPosition.x < innerArea.getX() ? innerArea.getX()
                                                     : juce::jmin (popupPosition.x, innerArea.getRight() - labelW);
    const int y = popupPosition.y < innerArea.getY() ? innerArea.getY()
                                                     : juce::jmin (popupPosition.y, innerArea.getBottom() - labelH);

    // The height grows by 20 px per popup line instead of keeping the width and height read above.
    popupLabel.setBounds (x, y, labelW, 20 * popupLines);
    popupLabel.setText (popupText, juce::dontSendNotification);
}

void ModTable::timerCallback()
{
    const int w = innerArea.getWidth();

    if (w <= 0 || innerArea.getHeight() <= 0)
        return;

    // The marker moves only when the position has changed, and it sits on the curve at that
    // column.
    if (playPosition != lastPlayPosition)
    {
        lastPlayPosition = playPosition;
        const int x = juce::roundToInt ((float) w * playPosition);
        positionMarker.setCentrePosition (innerArea.getX() + x, innerArea.getY() + curveValueAt (x));
    }

    if (! needsUpdate)
        return;

    // The flag is cleared before the work, so a request made during the work is not lost.
    needsUpdate = false;

    if (draggedIndex >= 0)
    {
        // With editAll every handle may have moved; otherwise only the dragged one is re-placed,
        // and only while its index exists.
        if (editAll)
            layoutHandles();
        else if (draggedIndex < handles.size())
            handles[draggedIndex]->setCentrePosition (handleCentre (draggedIndex));
    }

    placePopup();
    repaint();
}

void ModTable::shiftSteps (int direction)
{
    // No edits are made while a refresh is under way.
    if (refreshing)
        return;

    const int n = numSteps;

    // Direction 1 rotates points 0 to n right, with the last point wrapping to the front: with n =
    // 4, [a,b,c,d,e] becomes [e,a,b,c,d]. -1 rotates them left, and any other direction leaves the
    // data unchanged. Points above n are not touched.
    edit ([this, n, direction] {
        if (direction == 1)
        {
            const float lastValue = values[n];
            const float lastCurve = curves[n];

            for (int i = n; i > 0; --i)
            {
                values[i] = values[i - 1];
                curves[i] = curves[i - 1];
            }

            values[0] = lastValue;
            curves[0] = lastCurve;
        }
        else if (direction == -1)
        {
            const float firstValue = values[0];
            const float firstCurve = curves[0];

            for (int i = 0; i < n; ++i)
            {
                values[i] = values[i + 1];
                curves[i] = curves[i + 1];
            }

            values[n] = firstValue;
            curves[n] = firstCurve;
        }
    });

    // The handles are re-placed after the write, since their heights come from the new values.
    layoutHandles();
    repaint();
}

void ModTable::randomiseSteps()
{
    if (refreshing)
        return;

    edit ([this] {
        // Every point is rewritten, including those beyond numSteps, with values in 0..1 and
        // curves in -1..1.
        for (int i = 0; i < numPoints; ++i)
        {
            values[i] = random.nextFloat();
            curves[i] = random.nextFloat() * 2.0f - 1.0f;
        }
    });

    layoutHandles();
    repaint();
}

void ModTable::clearSteps()
{
    if (refreshing)
        return;

    edit ([this] {
        // Every point is reset to value 0 and a straight segment.
        for (int i = 0; i < numPoints; ++i)
        {
            values[i] = 0.0f;
            curves[i] = 0.0f;
        }
    });

    layoutHandles();
    repaint();
}

//==============================================================================================
ModTable::ModHandle::ModHandle()
{
    // The handle is drawn once into an image and lets clicks fall through to the table.
    setBufferedToImage (true);
    setInterceptsMouseClicks (false, false);
}

void ModTable::ModHandle::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setColour (juce::Colour (0xfff75709));
    // The fill is inset 2.5 px and the 2 px ring 3.5 px, and jmax keeps tiny handles from getting
    // negative sizes.
    g.fillEllipse (2.5f, 2.5f, juce::jmax (0.0f, w - 5.0f), juce::jmax (0.0f, h - 5.0f));
    g.setColour (juce::Colour (0xffc4c4c4));
    g.drawEllipse (3.5f, 3.5f, juce::jmax (0.0f, w - 7.0f), juce::jmax (0.0f, h - 7.0f), 2.0f);
}

ModTable::PositionMarker::PositionMarker() = default;

void ModTable::PositionMarker::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setColour (juce::Colour (0xfff75709));
    g.fillEllipse (0.0f, 0.0f, w, h);
    g.setColour (juce::Colour (0xffc4c4c4));
    // The 1 px outline is inset half a pixel so it lies inside the filled disc.
    g.drawEllipse (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 1.0f);
}
