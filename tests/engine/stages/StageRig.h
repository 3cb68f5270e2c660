#pragma once

#include <gtest/gtest.h>

#include "ProcessorHarness.h"

// A prepared processor whose stages are driven directly: modes and amounts are written into the
// cached values and the stage's own set-up and update run, as the control tick would run them.
namespace stagetest
{
struct StageRig
{
    explicit StageRig (double rate = 48000.0) : host (rate, 512) {}

    void drive (int mode, float amount)
    {
        p.currentDriveMode = mode;
        p.driveAmount = amount;
        p.setupDriveMode();
        p.updateDriveFilters();
    }

    // Compensation off unless asked for: the curve's own output.
    void distortion (int mode, float character, int gainReduction = 0)
    {
        p.characterAmount = character;
        p.currentDistortionMode = mode;
        p.setupDistortionMode();
        p.updateDistortionFilters();
        p.gainReductionInUse = gainReduction;
        p.updateGainCompensation();
    }

    void tone (int mode, float amount)
    {
        p.currentToneMode = mode;
        p.toneAmount = amount;
        p.setupToneMode();
        p.updateToneFilters();
    }

    // Runs the distortion stage on the same value in both channels; returns the left result.
    float distort (float x)
    {
        auto l = x, r = x;
        p.processDistortionStage (l, r);
        return l;
    }

    test::Harness host;
    SkervanAudioProcessor& p = host.processor;
};

// Magnitude of one frequency in a signal (a single DFT bin).
inline double toneLevel (const std::vector<float>& signal, double hz, double rate)
{
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto w = juce::MathConstants<double>::twoPi * hz * (double) i / rate;
        re += signal[i] * std::cos (w);
        im += signal[i] * std::sin (w);
    }
    return 2.0 * std::hypot (re, im) / (double) signal.size();
}

// The warped one-pole coefficient the filters use for a cut-off.
inline float onePoleFor (double hz, double rate)
{
    const auto t = std::tan (juce::jmin (juce::MathConstants<double>::pi * hz / rate, 1.50845));
    return (float) (t / (1.0 + t));
}

inline double noteToHz (double note) { return 8.1758 * std::pow (2.0, note / 12.0); }
} // namespace stagetest
