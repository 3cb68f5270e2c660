#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::setupToneMode() {}
void SkervanAudioProcessor::updateToneFilters() {}
