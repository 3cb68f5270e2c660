// The distortion modes with memory inside the oversampled curve (waveshapers, filters, the delta
// modulator) and "Crush", which runs at the base rate.
#include "engine/stages/DistortionModes.h"
#include "engine/stages/FastKernels.h"
#include "engine/stages/StageMath.h"

namespace distortion
{
void processDiodes (SkervanAudioProcessor& p, float& left, float& right)
{
    const auto blend = p.characterAmount;
    auto* shapers = p.distortionShapers;
    runFrame (p, left, right, [=] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [] (float v) { return juce::jlimit (-30.0f, 40.0f, v); });
        fastkernel::shaperPair (shapers[0], shapers[1], frame.v[0], frame.v[1], 4, blend);
    });
}

void processBigFuzz (SkervanAudioProcessor& p, float& left, float& right)
{
    const auto midGain = p.bigFuzzMidGain;
    auto* shapers = p.distortionShapers;
    auto* filters = p.distortionFilters;
    runFrame (p, left, right, [=] (Frame& frame)
    {
        float* const l = frame.v[0];
        float* const r = frame.v[1];
        shapeAll (frame, 2.0f, [] (float v) { return v + 0.1f; });
        pairkernel::shaperPair (shapers[0], shapers[1], l, r, 4, 0.0f);
        Frame low1, low2;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4; ++k)
                low1.v[c][k] = frame.v[c][k] -= 0.08875f;
        pairkernel::biquadPair (filters[0], filters[1], low1.v[0], low1.v[1], 4);
        low2 = low1;
        pairkernel::biquadPair (filters[2], filters[3], low2.v[0], low2.v[1], 4);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4; ++k)
            {
                const auto high = frame.v[c][k] - low1.v[c][k];
                frame.v[c][k] = (low1.v[c][k] - low2.v[c][k]) * midGain + high + low2.v[c][k];
            }
        pairkernel::shaperPair (shapers[2], shapers[3], l, r, 4, 0.0f);
    });
}

void processMetal (SkervanAudioProcessor& p, float& left, float& right)
{
    auto* shapers = p.distortionShapers;
    auto* filters = p.distortionFilters;
    runFrame (p, left, right, [=] (Frame& frame)
    {
        float* const l = frame.v[0];
        float* const r = frame.v[1];
        shapeAll (frame, 2.0f, [] (float v) { return 8.0f * stagemath::polynomialClip<7> (v / 8.0f); });
        fastkernel::shaperPair (shapers[0], shapers[1], l, r, 4, 1.0f);
        pairkernel::biquadPair (filters[0], filters[1], l, r, 4);
        shapeAll (frame, 1.5f, [] (float v) { return v; });
        pairkernel::biquadPair (filters[2], filters[3], l, r, 4);
        pairkernel::biquadPair (filters[4], filters[5], l, r, 4);
        shapeAll (frame, 1.0f, [] (float v) { return stagemath::polynomialClip<3> (v); });
    });
}

void processCrush (SkervanAudioProcessor& p, float& left, float& right)
{
    // Divisions, not a reciprocal: the rounding below turns the last bit into a whole level.
    const auto divisor = 0.25f * p.driveGain + 0.75f;
    const auto levels = p.crushLevels;
    for (auto* x : { &left, &right })
    {
        // Beyond one level past full scale the result is clamped anyway; limiting first keeps the
        // whole-number conversion in range (and sends NaN to the bottom).
        const auto q = safeClamp (levels * (*x / divisor), -levels - 1.0f, levels + 1.0f);
        const auto whole = (float) (int) q; // halves round away from zero, as std::round does
        const auto fraction = q - whole;
        const auto rounded = whole + (fraction >= 0.5f ? 1.0f : (fraction <= -0.5f ? -1.0f : 0.0f));
        *x = safeClamp (rounded / levels, -1.0f, 1.0f);
    }
}

void processDeltaCrush (SkervanAudioProcessor& p, float& left, float& right)
{
    const auto divisor = 0.5f * p.driveGain + 0.5f;
    left = 0.5f * fastkernel::biquad (p.distortionFilters[0], left / divisor);
    right = 0.5f * fastkernel::biquad (p.distortionFilters[1], right / divisor);

    runFrame (p, left, right, [&p] (Frame& frame)
    {
        const auto halfLevels = 0.5f * p.crushLevels;
        const auto outputScale = 4.0f / p.crushLevels;
        auto* filters = p.distortionFilters;

        for (int k = 0; k < 4; ++k)
        {
            // One clock for both channels.
            if (p.deltaPhase >= 1.0f)
            {
                p.deltaPhase += p.deltaStep - 1.0f;
                for (int c = 0; c < 2; ++c)
                {
                    const auto u = safeClamp (2.0f * frame.v[c][k], -1.0f, 1.0f) * halfLevels;
                    const auto target = juce::jlimit (0, 127, (int) std::nearbyint (u) + 64);
                    auto& counter = p.deltaCounter[c];
                    const auto previous = counter;
                    counter = juce::jlimit (0, 127, target > counter ? counter + 1 : counter - 1);
                    p.deltaOutput[c] = juce::jlimit (-1.5f, 1.5f, (float) (previous - 64) * outputScale);
                }
            }
            else
            {
                p.deltaPhase += p.deltaStep;
            }

            for (int c = 0; c < 2; ++c)
                frame.v[c][k] = fastkernel::biquad (filters[4 + c], fastkernel::biquad (filters[6 + c], p.deltaOutput[c]));
        }
    });

    left = fastkernel::biquad (p.distortionFilters[2], left);
    right = fastkernel::biquad (p.distortionFilters[3], right);
}

void processTape (SkervanAudioProcessor& p, float& left, float& right)
{
    auto* filters = p.distortionFilters;
    float* const io[2] = { &left, &right };
    float lows[2];

    for (int c = 0; c < 2; ++c)
    {
        auto x = fastkernel::biquad (filters[c], 0.25f * *io[c]);
        x = 0.5f * fastkernel::biquad (filters[2 + c], x);
        x = 2.0f * stagemath::polynomialClip<3> (x);
        const auto low = fastkernel::biquad (filters[4 + c], x);
        *io[c] = x - low;
        lows[c] = 2.0f * stagemath::tanh (0.5f * low);
    }

    runFrame (p, left, right, [&] (Frame& frame)
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4; ++k)
                frame.v[c][k] = 3.0f * stagemath::tanh (2.0f * frame.v[c][k]) + lows[c];
        pairkernel::biquadPair (filters[6], filters[7], frame.v[0], frame.v[1], 4);
        pairkernel::biquadPair (filters[8], filters[9], frame.v[0], frame.v[1], 4);
        shapeAll (frame, 1.0f, [] (float v) { return stagemath::polynomialClip<7> (v); });
    });
}
} // namespace distortion
