/*
 * Both state methods have empty bodies: nothing is saved or restored.
 */
#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void SkervanAudioProcessor::setStateInformation (const void*, int) {}
