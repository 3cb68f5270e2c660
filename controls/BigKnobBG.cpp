/*
 * Paints the static scale under the drive knob inside the bigKnobSquare of inset 4. It draws a
 * radially shaded dark disc, a ring of ticks, and a raised inner disc with a light outline. It
 * reads only its own size and the two tick fields, so the tick count and interval can change
 * without touching the knob.
 */
#include "controls/BigKnobBG.h"

void BigKnobBG::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto square = bigKnobSquare (w, h, 4);
    const auto x0 = square.getX();
    const auto y0 = square.getY();
    const auto W = (float) square.getWidth();
    const auto H = (float) square.getHeight();
    const auto cx = (float) x0 + W / 2.0f;
    const auto cy = (float) y0 + H / 2.0f;

    juce::ColourGradient disc (juce::Colour (0xa30d0d0d), cx, cy, juce::Colour (0xa3070707), cx, (float) y0, true);
    disc.addColour (0.75, juce::Colour (0xa30d0d0d));
    g.setGradientFill (disc);
    g.fillEllipse ((float) x0, (float) y0, W, H);

    const auto R = juce::jmax (0.0f, W - 4.0f) / 2.0f;
    const auto L = 0.275f * R;
    g.setColour (juce::Colour (0x80353535));

    // A scale of fewer than two ticks has no steps to spread over, and an interval below one
    // would divide by zero: one tick sits at the start, every tick counts as major.
    const auto pi = juce::MathConstants<float>::pi;
    const auto step = numTicks > 1 ? 1.6f * pi / (float) (numTicks - 1) : 0.0f;
    const auto interval = juce::jmax (1, majorTickInterval);

    for (int i = 0; i < numTicks; ++i)
    {
        // The ticks span 1.6π, starting at angle 1.2π. With 71 ticks the step is 1.6π / 70, and
        // ticks 0, 5, ..., 70 are the 15 long ones.
        const auto angle = (float) i * step + 1.2f * pi;
        // Major ticks reach 0.275 of the radius inward, and minor ticks are two thirds as long.
        const auto length = i % interval == 0 ? L : 0.667f * L;
        juce::Path tick;
        tick.addRectangle (-0.75f, -R, 1.5f, length);
        g.fillPath (tick, juce::AffineTransform::rotation (angle).translated (cx, cy));
    }

    const auto q = 0.33f * R;
    // The inner disc is inset by 2 px plus a third of the radius on each side.
    const juce::Rectangle<float> D ((float) x0 + 2.0f + q, (float) y0 + 2.0f + q,
                                    juce::jmax (0.0f, W - 4.0f - 2.0f * q), juce::jmax (0.0f, H - 4.0f - 2.0f * q));

    // The inner disc is lighter at the top than at the bottom, with the gradient stretched 10 px
    // past each edge.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff313135), cx, D.getY() - 10.0f,
                                             juce::Colour (0xff202023), cx, D.getBottom() + 10.0f, false));
    g.fillEllipse (D);

    g.setColour (juce::Colour (0xff353535));
    g.drawEllipse (D.getX() + 1.0f, D.getY() + 1.0f, juce::jmax (0.0f, D.getWidth() - 2.0f),
                   juce::jmax (0.0f, D.getHeight() - 2.0f), 1.5f);
}
