#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::updateCleanupFilters() {}
