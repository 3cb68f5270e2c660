#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::updateEqFilters() {}
