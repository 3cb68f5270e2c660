#pragma once

#include <atomic>

// What the editor shows of one modulation destination: the modulation range below and above
// the knob's value (written by the modulation-depth update) and the block average of the
// modulated value (written by the audio callback).
struct ModDisplayValues
{
    std::atomic<float> below { 0.0f };
    std::atomic<float> above { 0.0f };
    std::atomic<float> current { 0.0f };
};
