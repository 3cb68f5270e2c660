#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::updateCleanupFilters() {}
void SkervanAudioProcessor::processPostEq (float&, float&) {}
void SkervanAudioProcessor::processOutputStage (float&, float&, float, float) {}
void SkervanAudioProcessor::runLimiterPass (juce::AudioBuffer<float>&, int) {}
