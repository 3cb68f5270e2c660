#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();
    if (numChannels == 0 || numSamples == 0)
        return;

    if (! prepared)
    {
        buffer.clear();
        return;
    }

    updateChangedGroups();
    snapSmoothers = false;

    // A mono input feeds both channels.
    if (numChannels > 1 && getTotalNumInputChannels() == 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}
