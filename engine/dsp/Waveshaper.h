/*
 * A one-pole low-pass whose state passes through a tanh curve, the shaperCurve table or a blend of
 * the two at every sample, with separate slopes for positive and negative values to make the curve
 * asymmetric. setSampleRate clears the state and drops ready when the rate changes. setup then
 * derives the coefficient at the stored rate and sets ready again. Until then processSample
 * returns its input unchanged.
 */
#pragma once

#include "engine/dsp/LookupTables.h"
#include "engine/dsp/MathHelpers.h"

// One-pole low-pass whose feedback passes through a saturating curve: small signals see a plain
// low-pass at the cut-off, large ones are compressed inside the loop.
struct Waveshaper
{
    float inverseSampleRate = 1.0f / 48000.0f;
    float coefficient = 1.0f;
    float state = 0.0f;
    float positiveSlope = 1.0f, negativeSlope = 1.0f;
    float outputGain = 1.0f, inverseOutputGain = 1.0f;
    bool ready = false;

    void setSampleRate (float fs) noexcept
    {
        state = 0.0f;
        const auto inverse = 1.0f / fs;
        if (inverse != inverseSampleRate)
            ready = false;
        inverseSampleRate = inverse;
    }

    void setup (float newOutputGain, float asymmetry, float cutoff) noexcept
    {
        state = 0.0f;
        if (asymmetry > 0.0f)
        {
            positiveSlope = 1.0f + asymmetry;
            negativeSlope = 1.0f;
        }
        else
        {
            positiveSlope = 1.0f;
            negativeSlope = 1.0f + std::abs (asymmetry);
        }
        // Uses the stored rate, so a new rate has to go through setSampleRate before this call.
        coefficient = warpedOnePoleCoefficient (cutoff, 1.0f / inverseSampleRate);
        outputGain = newOutputGain;
        inverseOutputGain = 1.0f / newOutputGain;
        ready = true;
    }

    // blend 0: a pure tanh curve; blend 1: the shaperCurve knee.
    float processSample (float x, float blend) noexcept
    {
        if (! ready)
            return x;

        // The input is scaled down by the output gain and mixed with the previous state; with
        // coefficient 1 the state drops out entirely.
        const auto v = x * inverseOutputGain * coefficient + (1.0f - coefficient) * state;
        const auto slope = v > 0.0f ? positiveSlope : negativeSlope;
        const auto sign = v < 0.0f ? -1.0f : 1.0f;
        const auto u = v * slope;
        const auto t = std::tanh (u);

        // A |u| of 7.5 maps to position 999. From position shaperCurveSize - 1 on, the last table
        // entry is used with the sign of v.
        const auto position = safeClamp (std::abs (u) / 7.5f * 999.0f, 0.0f, 1000.0f);
        const auto i = (int) position;
        const auto table = i >= shaperCurveSize - 1
                             ? shaperCurve[shaperCurveSize - 1] * sign
                             : (shaperCurve[(size_t) i] + (shaperCurve[(size_t) i + 1] - shaperCurve[(size_t) i]) * (position - (float) i)) * sign;

        // Dividing by the slope keeps the small-signal gain at 1: for small u, tanh (u) is about u
        // = v * slope, and dividing by slope gives back v.
        state = (t + (table - t) * blend) / slope;
        return state * outputGain;
    }
};
