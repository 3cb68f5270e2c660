#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look-and-feel, installed as the process-wide default: its colours, the three
// embedded typefaces, the bar and knob sliders, buttons, combo boxes, the corner resizer and the
// tooltips. Font heights of boxes, menus, buttons and tooltips follow uiScale.
class MainLnF : public juce::LookAndFeel_V4
{
public:
    MainLnF();
    ~MainLnF() override;

    // Written by the editor before its children are laid out.
    float uiScale = 1.0f;

    juce::Typeface::Ptr regularTypeface;
    juce::Typeface::Ptr boldTypeface;
    juce::Typeface::Ptr condensedTypeface;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    juce::Font getPopupMenuFont() override;

    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void setRegularTypeface (juce::Typeface::Ptr);
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour) const;

    // The round knob (AltLnF draws the same) and the bar with its thumb centred at tx.
    static void drawRoundKnob (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float startAngle, float endAngle);
    static void drawBar (juce::Graphics&, float x, float y, float width, float height, float tx);
    static float barThumbDiameter (float height);
};
