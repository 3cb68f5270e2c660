#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/ControlTestSupport.h"
#include "engine/PluginProcessor.h"
#include "controls/WidgetTestSupport.h"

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

// The most opaque pixel of the image.
inline juce::Colour strongestPixel (const juce::Image& image)
{
    juce::Colour best (0x00000000);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);
    return best;
}

// The item of the menu or its sub-menus with this text.
inline const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}
} // namespace editortest
