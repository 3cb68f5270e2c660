#pragma once

#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>

// Listens to the parameters of one group. It only raises that group's change flag (through its
// callback); the audio callback recomputes the group's cached values at the next block.
class ParameterListener : public juce::AudioProcessorValueTreeState::Listener
{
public:
    ~ParameterListener() override = default;

    void parameterChanged (const juce::String&, float) override
    {
        if (callback)
            callback();
    }

    std::function<void()> callback;
};
