#pragma once

#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Off-screen helpers for the panel tests: a processor of the test's own, whose parameters the
// panels bind to, so no test sees another's parameter changes.
namespace editortest
{
struct PanelTest : ::testing::Test
{
    SkervanAudioProcessor processor;
    PluginParameters& params = processor.params;

    // Sets a parameter in its own units, as host automation would.
    static void set (juce::RangedAudioParameter& p, float value) { p.setValueNotifyingHost (p.convertTo0to1 (value)); }
};

// Lets asynchronous notifications (button clicks, combo-box changes) arrive.
inline void deliverMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

// Paints the component with its children into a picture of its size.
inline juce::Image snapshot (juce::Component& c, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, true);
    return image;
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// The most opaque pixel of the image, and how many pixels are not transparent.
inline juce::Colour strongestPixel (const juce::Image& image, int* count = nullptr)
{
    juce::Colour best (0x00000000);
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            n += p.getAlpha() > 0 ? 1 : 0;
            if (p.getAlpha() > best.getAlpha())
                best = p;
        }
    if (count != nullptr)
        *count = n;
    return best;
}
} // namespace editortest
