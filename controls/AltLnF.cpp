/*
 * Draws a level slider's gain handle as an 8 px outlined marker with a light 2 px centre bar. This
 * covers horizontal linear sliders and rotary sliders that use horizontal drag, while
 * vertical-drag rotaries get MainLnF's round knob instead.
 */
#include "controls/AltLnF.h"

#include "controls/MainLnF.h"

void AltLnF::drawMarker (juce::Graphics& g, float m, int height)
{
    g.setColour (juce::Colour (0x80808080));
    g.drawRect (juce::Rectangle<float> (m, 0.0f, 8.0f, (float) height), 1.0f);
    g.setColour (juce::Colour (0xffc4c4c4));
    // The bar sits 3 px in from each side and edge, and jmax keeps its height at 0 for heights
    // under 6.
    g.fillRect (juce::Rectangle<float> (m + 3.0f, 3.0f, 2.0f, (float) juce::jmax (0, height - 6)));
}

void AltLnF::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float, float, float,
                               juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::LinearHorizontal)
        return;

    const auto p = slider.getPositionOfValue (slider.getValue());
    // Subtracting 4 centres the 8 px marker on the value's pixel position.
    const auto m = juce::roundToInt (p) - 4;
    g.setColour (juce::Colour (0x80808080));
    g.drawRect (juce::Rectangle<float> ((float) m, 0.0f, 8.0f, (float) height), 1.0f);
    g.setColour (juce::Colour (0xffc4c4c4));
    g.fillRect (m + 3, 3, 2, juce::jmax (0, height - 6));
}

void AltLnF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float startAngle, float endAngle, juce::Slider& slider)
{
    switch (slider.getSliderStyle())
    {
        case juce::Slider::RotaryVerticalDrag:
            MainLnF::drawRoundKnob (g, x, y, width, height, sliderPos, startAngle, endAngle);
            break;

        case juce::Slider::RotaryHorizontalDrag:
            // Spreading over width − 8 keeps the marker inside the slider: sliderPos 0 puts its
            // left edge at 0, and 1 puts its right edge at width.
            drawMarker (g, (float) (width - 8) * sliderPos, height);
            break;

        default:
            break;
    }
}
