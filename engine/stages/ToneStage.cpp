#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::setupToneMode() {}
void SkervanAudioProcessor::updateToneFilters() {}
void SkervanAudioProcessor::processToneStage (float&, float&) {}
