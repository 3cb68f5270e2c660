#pragma once

#include "GalleryScene.h"

#include "engine/PluginProcessor.h"

#include <cmath>
#include <functional>

// Helpers for the scenes that render the editor's panels whole.
namespace gallery
{
inline void setParameter (juce::RangedAudioParameter& param, float value)
{
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

// Runs a scene at scale 1 and 2 with the shared look-and-feel at the same scale; the scene gets
// the scale and the suffix for its picture names.
inline void atScales (Shots& shots, const std::function<void (float, const juce::String&)>& scene)
{
    for (const auto s : { 1.0f, 2.0f })
    {
        shots.setUiScale (s);
        scene (s, "-x" + juce::String ((int) s));
    }

    shots.setUiScale (1.0f);
}

// The panels' displays drawn from real engine output: a processor of the scene's own plays a
// plucked, slightly detuned saw as a host would, and the scene reads the published values after
// every few blocks, as the editor's timer does.
inline void playPluck (SkervanAudioProcessor& processor, double seconds, const std::function<void()>& everyFrame)
{
    constexpr double rate = 48000.0;
    constexpr int block = 400; // about one editor frame at 120 Hz

    processor.setRateAndBufferSizeDetails (rate, block);
    processor.prepareToPlay (rate, block);

    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    double phaseA = 0.0, phaseB = 0.0;
    const int blocks = (int) (seconds * rate / block);

    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < block; ++i)
        {
            const auto t = (double) (b * block + i) / rate;
            const auto envelope = (float) std::exp (-3.0 * std::fmod (t, 0.5));
            phaseA = std::fmod (phaseA + 110.0 / rate, 1.0);
            phaseB = std::fmod (phaseB + 110.7 / rate, 1.0);
            const auto v = envelope * 0.25f * (float) (phaseA + phaseB - 1.0);
            buffer.setSample (0, i, v);
            buffer.setSample (1, i, v);
        }

        processor.processBlock (buffer, midi);

        if (everyFrame != nullptr)
            everyFrame();
    }
}

// Renders a panel bound to a processor of its own, at scale 1 and 2, after dressing its
// parameters and playing audio through it; feed hands the panel what the engine published after
// every frame. beforeLayout, when given, sets what the editor writes before sizing the panel.
template <typename Panel>
void renderPlaying (Shots& shots, const juce::String& state, juce::Point<int> designSize,
                    const std::function<void (PluginParameters&)>& dress,
                    const std::function<void (SkervanAudioProcessor&, Panel&)>& feed,
                    const std::function<void (Panel&, float)>& beforeLayout = nullptr)
{
    atScales (shots, [&] (float s, const juce::String& suffix) {
        SkervanAudioProcessor processor;
        Panel panel (processor.params);

        if (beforeLayout != nullptr)
            beforeLayout (panel, s);

        panel.setSize (juce::roundToInt ((float) designSize.x * s), juce::roundToInt ((float) designSize.y * s));

        if (dress != nullptr)
            dress (processor.params);

        playPluck (processor, 0.8, [&] { feed (processor, panel); });
        shots.render (state + suffix, panel);
    });
}
} // namespace gallery
