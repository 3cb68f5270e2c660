#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::setupDriveMode() {}
void SkervanAudioProcessor::updateDriveFilters() {}
void SkervanAudioProcessor::processDriveStage (float&, float&) {}
