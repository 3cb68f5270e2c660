/*
 * Defines the per-sample loop's waveform and spectrum feeds as calls that ignore their samples.
 */
#include "engine/PluginProcessor.h"

void SkervanAudioProcessor::captureWaveformSample (float) {}
void SkervanAudioProcessor::pushSpectrumSamples (float, float) {}
