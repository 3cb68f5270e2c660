#pragma once

// Cycles (LFO) or steps (sequencer) per beat for each entry of lfoRateNames and seqRateNames.
// The triplet thirty-seconds are 9 per beat, not 12: saved sessions rely on that speed.

inline constexpr float lfoRateMultipliers[16] = { 0.125f, 1.0f / 6.0f, 0.25f, 0.5f, 2.0f / 3.0f, 1.0f,
                                                  4.0f / 3.0f, 1.5f, 2.0f, 8.0f / 3.0f, 3.0f, 4.0f,
                                                  16.0f / 3.0f, 6.0f, 8.0f, 9.0f };

inline constexpr float seqRateMultipliers[8] = { 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 9.0f };
