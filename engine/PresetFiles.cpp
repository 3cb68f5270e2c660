/*
 * Gives loadStartupPreset an empty body, so calling it loads nothing.
 */
#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::loadStartupPreset() {}
