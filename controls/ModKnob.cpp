/*
 * Draws the modulation knob and forwards its mouse presses and drags, together with fineDrag and
 * the two drag distances, to FineDrag. resized derives every painted area and the arc thickness
 * from the component's largest centred square. paint uses those areas to layer the disc, an
 * outline ring, the value arc, a dot at the arc's start, the modulation overlay while
 * showModulation is set, and the white value dot last.
 */
#include "controls/ModKnob.h"

#include "controls/FineDrag.h"

namespace
{
// The inner proportion of a ring of width `band` in a circle of radius `radius`; a circle too
// small for the ring (knobs of 16 px or less have no radius left) gets a full pie instead of a
// division by zero.
float ringProportion (float radius, float band)
{
    // For example a radius of 10 with a band of 3 gives 0.7, and any band wider than the radius
    // clamps to 0.
    if (radius <= 0.0f)
        return 0.0f;

    return juce::jlimit (0.0f, 1.0f, (radius - band) / radius);
}

void fillDot (juce::Graphics& g, float t, float r, float angle, float cx, float cy)
{
    juce::Path dot;
    // The dot of diameter t is placed at distance r above the origin, so rotation turns it around
    // the centre.
    dot.addEllipse (-t / 2.0f, -r, t, t);
    g.fillPath (dot, juce::AffineTransform::rotation (angle).translated (cx, cy));
}
} // namespace

void ModKnob::mouseDown (const juce::MouseEvent& e)
{
    FineDrag::mouseDown (*this, fineDrag, dragPixels, fineDragPixels, e);
}

void ModKnob::mouseDrag (const juce::MouseEvent& e)
{
    FineDrag::mouseDrag (*this, fineDrag, dragPixels, fineDragPixels, e);
}

void ModKnob::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto side = juce::jmin (w, h);
    const juce::Rectangle<float> square ((w - side) / 2.0f, (h - side) / 2.0f, side, side);

    // A square of referenceDiameter gives a sizeScale of 1, and half that gives 0.625. Thickness
    // follows the scale but never drops below 2 px.
    sizeScale = side / referenceDiameter * 0.75f + 0.25f;
    arcThickness = juce::jmax (2.0f, 3.0f * sizeScale);

    knobArea = square.reduced (6.0f);
    // The edges are rounded separately, so the width is the difference of the rounded edges rather
    // than a rounded width.
    knobBounds = { juce::roundToInt (knobArea.getX()), juce::roundToInt (knobArea.getY()),
                   juce::roundToInt (knobArea.getRight()) - juce::roundToInt (knobArea.getX()),
                   juce::roundToInt (knobArea.getBottom()) - juce::roundToInt (knobArea.getY()) };
    innerArea = knobArea.reduced (2.0f);
}

void ModKnob::paint (juce::Graphics& g)
{
    const auto params = getRotaryParameters();
    const auto start = params.startAngleRadians;
    const auto span = params.endAngleRadians - params.startAngleRadians;
    const auto t = arcThickness;
    const auto r = innerArea.getWidth() / 2.0f;
    const auto centre = knobBounds.toFloat().getCentre();

    const auto p = (float) valueToProportionOfLength (getValue());
    const auto valueAngle = start + p * span;
    // A bipolar arc starts at the top. 2π is the top in JUCE's clockwise-from-twelve angles, and
    // it is used rather than 0 so that it lies between start and end angles set around 2π.
    const auto arcStart = bipolar ? juce::MathConstants<float>::twoPi : start;

    g.setColour (discColour);
    g.fillEllipse (knobArea);

    g.setColour (juce::Colour (0xff282828));
    g.drawEllipse (innerArea.reduced (t / 2.0f), 1.0f);

    g.setColour (valueArcColour);

    // An arc of zero length, or a knob with no radius left, draws no pie.
    if (valueAngle != arcStart && r > 0.0f)
    {
        juce::Path arc;
        arc.addPieSegment (innerArea, arcStart, valueAngle, ringProportion (r, t));
        g.fillPath (arc);
    }

    fillDot (g, t, r, arcStart, centre.x, centre.y);

    if (showModulation)
    {
        g.setColour (juce::Colours::lightgrey.withAlpha ((juce::uint8) 0x80));
        // modValue is a proportion from 0 to 1, turned into an angle like the slider's own value.
        fillDot (g, t, r, start + modValue * span, centre.x, centre.y);

        // The range ring sits 1.5 px thick just inside the value ring, and its inset is capped at
        // the centre for tiny knobs.
        const auto rangeArea = innerArea.reduced (juce::jmin (innerArea.getWidth() / 2.0f, t + 1.5f));
        const auto half = rangeArea.getWidth() / 2.0f;

        if (half > 0.0f && modRangeEnd != modRangeStart)
        {
            juce::Path range;
            range.addPieSegment (rangeArea, start + modRangeStart * span, start + modRangeEnd * span,
                                 ringProportion (half, 1.5f));
            g.setColour (modRangeColour);
            g.fillPath (range);
        }
    }

    // The value dot is drawn last so it stays visible on top of the modulation marks.
    g.setColour (juce::Colours::white);
    fillDot (g, t, r, valueAngle, centre.x, centre.y);
}
