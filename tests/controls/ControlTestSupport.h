#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Off-screen helpers for the control tests: one processor whose parameters controls bind to,
// synthetic mouse events and pixel sampling of snapshots.
namespace controltest
{
inline SkervanAudioProcessor& processor()
{
    static SkervanAudioProcessor shared;
    return shared;
}

inline PluginParameters& params() { return processor().params; }

// Sets a parameter in its own units and back to its default when the scope ends.
struct ScopedParameter
{
    ScopedParameter (juce::RangedAudioParameter& p, float value) : param (p)
    {
        param.setValueNotifyingHost (param.convertTo0to1 (value));
    }

    ~ScopedParameter() { param.setValueNotifyingHost (param.getDefaultValue()); }

    juce::RangedAudioParameter& param;
};

inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition,
                                    bool shift)
{
    const auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier
                                          | (shift ? juce::ModifierKeys::shiftModifier : 0));
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                             downPosition, now, 1, position != downPosition);
}

// Paints the component and its children into a transparent picture of its size.
inline juce::Image snapshot (juce::Component& c, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, true);
    return image;
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

inline bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}
} // namespace controltest
