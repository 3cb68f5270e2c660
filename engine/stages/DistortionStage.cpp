#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::setupDistortionMode() {}
void SkervanAudioProcessor::updateDistortionFilters() {}
void SkervanAudioProcessor::updateGainCompensation() {}
void SkervanAudioProcessor::processDistortionStage (float&, float&) {}
