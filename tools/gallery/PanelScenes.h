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

// Real engine output for the displays: a processor of the scene's own, prepared at 48 kHz in
// blocks of the given size, plays a sound as a host would.
struct Playback
{
    static constexpr double rate = 48000.0;

    Playback (SkervanAudioProcessor& p, int blockSize) : processor (p), block (blockSize)
    {
        processor.setRateAndBufferSizeDetails (rate, block);
        processor.prepareToPlay (rate, block);
    }

    // Whole blocks until the time has passed; soundAt gives the sample at a time in seconds, and
    // everyBlock, when given, reads what the engine published, as the editor's timer does.
    void play (double seconds, const std::function<float (double)>& soundAt,
               const std::function<void()>& everyBlock = nullptr)
    {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        const int total = (int) (seconds * rate);

        for (int start = 0; start < total; start += block)
        {
            for (int i = 0; i < block; ++i)
            {
                const auto v = soundAt ((double) (start + i) / rate);
                buffer.setSample (0, i, v);
                buffer.setSample (1, i, v);
            }

            processor.processBlock (buffer, midi);

            if (everyBlock != nullptr)
                everyBlock();
        }
    }

    SkervanAudioProcessor& processor;
    const int block;
};

// The panels' displays: a plucked, slightly detuned saw, in blocks of about one editor frame at
// 120 Hz, read after every block.
inline void playPluck (SkervanAudioProcessor& processor, double seconds, const std::function<void()>& everyFrame)
{
    Playback (processor, 400).play (
        seconds,
        [phaseA = 0.0, phaseB = 0.0] (double t) mutable {
            const auto envelope = (float) std::exp (-3.0 * std::fmod (t, 0.5));
            phaseA = std::fmod (phaseA + 110.0 / Playback::rate, 1.0);
            phaseB = std::fmod (phaseB + 110.7 / Playback::rate, 1.0);
            return envelope * 0.25f * (float) (phaseA + phaseB - 1.0);
        },
        everyFrame);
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
