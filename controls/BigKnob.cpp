/*
 * Paints the drive knob's moving parts over the scale that BigKnobBG draws. These are a value
 * ring, a thinner inset ring for the modulation range, a pointer at displayValue and a short dark
 * index at the slider value, then the name and a rolling value column whose neighbours shrink and
 * fade. resized derives sizeScale and the highlight gradient from the component's size, and paint
 * reads both. Mouse presses and drags go to FineDrag with the fineDrag flag and the two drag
 * lengths.
 */
#include "controls/BigKnob.h"
#include "controls/BigKnobBG.h"

#include "controls/FineDrag.h"

namespace
{
void fillRotated (juce::Graphics& g, juce::Rectangle<float> r, float angle, float cx, float cy)
{
    juce::Path p;
    p.addRectangle (r);
    g.fillPath (p, juce::AffineTransform::rotation (angle).translated (cx, cy));
}

void fillRing (juce::Graphics& g, juce::Rectangle<float> area, float from, float to)
{
    // An empty area or a zero span gives no segment, so nothing is drawn; for example, at value 0
    // the value ring is skipped.
    if (area.isEmpty() || from == to)
        return;

    juce::Path p;
    // An inner proportion of 0.93 leaves a ring 7 % of the radius thick.
    p.addPieSegment (area, from, to, 0.93f);
    g.fillPath (p);
}
} // namespace

BigKnob::BigKnob()
{
    setSize (156, 156);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setTextValueSuffix ("%");

    // Both fonts start from the same typeface, and only the name gets extra kerning.
    nameFont = juce::Font ("tall", 20.0f, juce::Font::plain);
    valueFont = nameFont;
    nameFont.setExtraKerningFactor (0.1f);
}

void BigKnob::mouseDown (const juce::MouseEvent& e)
{
    FineDrag::mouseDown (*this, fineDrag, dragPixels, fineDragPixels, e);
}

void BigKnob::mouseDrag (const juce::MouseEvent& e)
{
    FineDrag::mouseDrag (*this, fineDrag, dragPixels, fineDragPixels, e);
}

void BigKnob::resized()
{
    const auto h = (float) getHeight();
    // All drawing sizes scale against the 156 px design width.
    sizeScale = (float) getWidth() / referenceSize;
    nameFont.setHeight (20.0f * sizeScale);
    valueFont.setHeight (20.0f * sizeScale);

    // The gradient spans a band 49.5 px tall at scale 1, centred vertically. It is transparent at
    // both edges and half opaque from 0.4 to 0.6, so the value row is brightest and the neighbour
    // rows fade out.
    const auto band = 18.0f * 2.75f * sizeScale;
    const auto top = (h - band) / 2.0f;
    const juce::Colour clear (0x00cecece);

    highlight = juce::ColourGradient (clear, 0.0f, top + band, clear, 0.0f, top, false);
    highlight.addColour (0.25, juce::Colour (0x40cecece));
    highlight.addColour (0.4, juce::Colour (0x80cecece));
    highlight.addColour (0.6, juce::Colour (0x80cecece));
    highlight.addColour (0.75, juce::Colour (0x40cecece));
}

std::vector<std::pair<int, int>> BigKnob::rollingNeighbours (int n)
{
    std::vector<std::pair<int, int>> numbers;

    // For example, n = 1 gives (−1, 0), (1, 2) and (2, 3); row −2 would hold −1, which is below
    // the 0 limit, so it is left out.
    for (int k = 0; k < 2; ++k)
    {
        if (n - 1 - k >= 0)
            numbers.emplace_back (-(k + 1), n - 1 - k);

        if (n + 1 + k <= 100)
            numbers.emplace_back (k + 1, n + 1 + k);
    }

    return numbers;
}

void BigKnob::paint (juce::Graphics& g)
{
    const auto rotary = getRotaryParameters();
    const auto start = (double) rotary.startAngleRadians;
    const auto span = (double) rotary.endAngleRadians - start;
    // The proportion comes through valueToProportionOfLength, so a skewed range still maps evenly
    // onto the arc.
    const auto p = valueToProportionOfLength (getValue());
    const auto valueAngle = (float) (start + p * span);
    const auto angleOf = [&] (float q) { return (float) (start + (double) q * span); };

    const auto w = getWidth();
    const auto h = getHeight();
    // An inset of 7, against the background's 4, keeps the rings inside the scale's disc.
    const auto square = bigKnobSquare (w, h, 7);
    const auto x0 = square.getX();
    const auto y0 = square.getY();
    const auto W = square.getWidth();
    const auto H = square.getHeight();
    const juce::Rectangle<int> A (x0, y0, W, H);
    const auto r = (float) (W / 2);
    const auto cx = (float) (x0 + W / 2);
    const auto cy = (float) (y0 + H / 2);

    g.setColour (juce::Colour (0xc0db1c09));
    fillRing (g, A.toFloat(), (float) start, valueAngle);

    // The modulation ring is inset by a twentieth of the width on each side, so it sits inside the
    // value ring.
    const auto k = W / 20;
    g.setColour (juce::Colour (0xc0f75709));
    fillRing (g, juce::Rectangle<int> (x0 + k, y0 + k, juce::jmax (0, W - 2 * k), juce::jmax (0, H - 2 * k)).toFloat(),
              angleOf (modRangeStart), angleOf (modRangeEnd));

    const auto L = 0.33f * r;
    g.setColour (juce::Colour (0xffcecece));
    // The pointer at displayValue runs from the rim inward for a third of the radius.
    fillRotated (g, { -1.0f, -r, 2.0f, L }, angleOf (displayValue), cx, cy);

    const auto B = A.reduced (juce::roundToInt (L));
    g.setColour (juce::Colour (0xff454545));
    // The dark index at the slider's own value sits at the edge of B, the square reduced by the
    // pointer length.
    fillRotated (g, { -sizeScale, -(float) B.getWidth() / 2.0f, 2.0f * sizeScale, 9.0f * sizeScale }, valueAngle, cx, cy);

    const auto C = B.reduced (juce::roundToInt (10.0f * sizeScale));

    g.setFont (nameFont);
    g.setColour (juce::Colour (0x80000000));
    // The name is drawn 2 px lower in translucent black first, as a shadow under the light text.
    g.drawText (getName(), C.getX(), C.getY() + 2, C.getWidth(), juce::jmax (0, C.getHeight() - 2),
                juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xffcecece));
    g.drawText (getName(), C, juce::Justification::centredLeft, true);

    const auto n = juce::roundToInt (getValue());
    g.setGradientFill (highlight);
    g.setFont (valueFont);
    g.drawText (juce::String (n), C, juce::Justification::centredRight, false);

    const auto S = juce::roundToInt (14.0f * sizeScale);

    for (const auto& [row, number] : rollingNeighbours (n))
    {
        const auto step = std::abs (row) - 1;
        auto font = valueFont;
        font.setHeight (juce::jmax (0.1f, valueFont.getHeight() - 4.0f * (float) (step + 1)));
        g.setFont (font);

        // At sizeScale 1, S is 14, so rows ±1 sit 14 px from the value and rows ±2 sit 26 px away.
        // The fonts shrink from 20 to 16 and 12, and rows ±2 also move 1 px left.
        const auto dy = row < 0 ? -S * (step + 1) + 2 * step : S * (step + 1) - 2 * step;
        g.drawText (juce::String (number), C.getX() - 1 - step, C.getY() + dy, C.getWidth(), C.getHeight(),
                    juce::Justification::centredRight, false);
    }
}
