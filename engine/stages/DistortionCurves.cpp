// The distortion modes whose curves have no memory of their own (the envelope, bias or feedback
// they use is formed once per sample at the base rate).
#include "engine/stages/DistortionModes.h"
#include "engine/stages/FastKernels.h"
#include "engine/stages/StageMath.h"

#include <juce_dsp/juce_dsp.h>

namespace distortion
{
namespace
{
constexpr float ln5 = 1.60943791243f;

inline float softClipValue (float x) noexcept { return x / (std::fabs (x) + 1.0f); }

// Table read with linear interpolation; the position is already clamped to the table.
template <size_t N>
inline float interpolate (const std::array<float, N>& table, float position) noexcept
{
    const auto i = (size_t) position;
    return table[i] + (table[i + 1] - table[i]) * (position - (float) i);
}

// "Console" and "Tube A" boost the negative half before the curve and undo it afterwards.
inline float negativeBoost (float x, float character) noexcept
{
    return x < 0.0f ? 1.0f + 3.0f * character : 1.0f;
}
} // namespace

void processClip (SkervanAudioProcessor& p, float& left, float& right)
{
    const auto low = 0.6f * p.characterAmount - 0.8f;
    runFrame (p, left, right, [low] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [low] (float v) { return stagemath::select (v < low, low, stagemath::select (v < 0.8f, v, 0.8f)); });
    });
}

void processConsole (SkervanAudioProcessor& p, float& left, float& right)
{
    const float gains[2] = { negativeBoost (left, p.characterAmount), negativeBoost (right, p.characterAmount) };
    float* const io[2] = { &left, &right };
    float openings[2]; // the envelope above 0 opens a dead band at the bottom of the positive half

    for (int c = 0; c < 2; ++c)
    {
        *io[c] *= gains[c];
        auto& e = p.distortionEnvelope[c];
        e += ((std::fabs (*io[c]) - 3.0f) * 0.5f - e) * p.distortionEnvelopeCoefficient;
        openings[c] = e > 0.0f ? e : 0.0f;
    }

    runFrame (p, left, right, [&openings] (Frame& frame)
    {
        shapeInOrder (frame, 2.0f, [&openings] (float v, int c)
        {
            if (v < -1.0f)
                return -1.0f;
            if (v > 0.0f)
                return interpolate (consoleCurve, safeClamp (v + 1.0f - openings[c], 0.0f, 14.0f));
            return v;
        });
    });

    left /= gains[0];
    right /= gains[1];
}

void processFuzzMix (SkervanAudioProcessor& p, float& left, float& right)
{
    const auto coefficient = p.distortionEnvelopeCoefficient;
    const auto openness = 1.0f - p.characterAmount;
    float* const io[2] = { &left, &right };

    for (int c = 0; c < 2; ++c)
    {
        auto& x = *io[c];
        auto& e = p.distortionEnvelope[c];
        const auto level = std::fabs (x);
        e = level >= e ? level : e + (level - e) * coefficient;

        const auto g = juce::jmax (1.0f, openness * e);
        x = g > 1.0f ? x / g - std::log (g) / ln5 : x;
        if (x < -2.0f)
            x = (-2.0f - x) * 10.0f - 2.0f;
        x *= 0.5f;
    }

    runFrame (p, left, right, [] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [] (float v) { return stagemath::tanhLanes (1.5f * stagemath::polynomialClip<5> (v)); });
    });
}

void processTubeA (SkervanAudioProcessor& p, float& left, float& right)
{
    const float gains[2] = { negativeBoost (left, p.characterAmount), negativeBoost (right, p.characterAmount) };
    left *= gains[0];
    right *= gains[1];

    runFrame (p, left, right, [] (Frame& frame)
    {
        shapeInOrder (frame, 2.0f, [] (float v, int)
        {
            return interpolate (tubeTransferCurve, safeClamp (302.0f - 38.23f * v, 0.0f, 3666.0f));
        });
    });

    left /= gains[0];
    right /= gains[1];
}

void processTubeB (SkervanAudioProcessor& p, float& left, float& right)
{
    left = fastkernel::biquad (p.distortionFilters[0], left);
    right = fastkernel::biquad (p.distortionFilters[1], right);

    const auto c = p.characterAmount;
    runFrame (p, left, right, [c] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [c] (float v)
        {
            const auto half = 0.5f * v;
            const auto blend = 0.5f * (stagemath::tanhLanes (2.0f * v) + stagemath::tanhLanes (half * half * half));
            const auto positive = (1.0f - c) * blend + c * stagemath::tanhLanes (1.5f * v) / 1.5f;
            const auto negative = stagemath::polynomialClip<3> (0.67f * v);
            return stagemath::select (v > 0.0f, positive, negative);
        });
    });
}

void processTubeC (SkervanAudioProcessor& p, float& left, float& right)
{
    using Fast = juce::dsp::FastMathApproximations;
    const auto depth = 0.8f - 0.8f * p.characterAmount;
    float* const io[2] = { &left, &right };

    for (int c = 0; c < 2; ++c)
    {
        auto b = Fast::tanh (juce::jlimit (-5.0f, 5.0f, *io[c] + 5.0f));
        b = fastkernel::biquad (p.distortionFilters[c], b);
        b = Fast::tanh (b);
        b = fastkernel::biquad (p.distortionFilters[2 + c], b);
        p.distortionEnvelope[c] = depth * b;
    }

    const float bias[2] = { p.distortionEnvelope[0], p.distortionEnvelope[1] };
    runFrame (p, left, right, [&bias] (Frame& frame)
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4; ++k)
            {
                auto v = 2.0f * frame.v[c][k] + 0.2f;
                const auto shaped = 0.5f * stagemath::tanhLanes (2.0f * stagemath::tanhLanes (v));
                v = stagemath::select (v >= 0.0f, shaped, v);
                frame.v[c][k] = stagemath::polynomialClip<3> (v - 0.0983686f + bias[c]);
            }
    });

    left -= stagemath::polynomialClip<3> (bias[0]);
    right -= stagemath::polynomialClip<3> (bias[1]);
}

void processFold (SkervanAudioProcessor& p, float& left, float& right)
{
    const auto c = p.characterAmount;
    const auto h = 0.5f * c;

    runFrame (p, left, right, [c, h] (Frame& frame)
    {
        float* values = &frame.v[0][0];
        float arguments[8];
        for (int i = 0; i < 8; ++i)
        {
            const auto v = 2.0f * values[i];
            arguments[i] = (1.0f - h) * softClipValue (v) + h * v;
            values[i] = stagemath::sinLanes (arguments[i]);
        }

        // Arguments this large only come from extreme drive; the library reduces them exactly.
        for (int i = 0; i < 8; ++i)
            if (! (std::fabs (arguments[i]) < stagemath::sinReductionLimit))
                values[i] = std::sin (arguments[i]);

        for (int i = 0; i < 8; ++i)
            values[i] = c * values[i] + (1.0f - c) * stagemath::asinLanes (values[i]) / 1.5f;
    });
}

void processOctaveFuzz (SkervanAudioProcessor& p, float& left, float& right)
{
    // The weight only changes with the character; the logarithm need not run every sample.
    if (p.characterAmount != p.octaveWeightCharacter)
    {
        p.octaveWeightCharacter = p.characterAmount;
        p.octaveWeight = 0.5f * std::log10 (10.0f - 9.0f * p.characterAmount) + 0.25f;
    }

    const auto w = p.octaveWeight;
    runFrame (p, left, right, [w] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [w] (float v)
        {
            const auto rectified = 8.0f * stagemath::tanhLanes (std::fabs (v) * 0.125f);
            const auto direct = 4.0f * stagemath::tanhLanes (v * 0.25f);
            return stagemath::tanhLanes (w * rectified + direct);
        });
    });
}

void processBrokenValve (SkervanAudioProcessor& p, float& left, float& right)
{
    const auto feedbackWeight = 0.5f - 1.5f * p.characterAmount;
    float* const io[2] = { &left, &right };

    for (int c = 0; c < 2; ++c)
    {
        const auto filtered = fastkernel::biquad (p.distortionFilters[2 + c], fastkernel::biquad (p.distortionFilters[c], p.valveFeedback[c]));
        p.valveFeedback[c] = filtered;
        *io[c] += std::fabs (filtered) * feedbackWeight;
    }

    runFrame (p, left, right, [] (Frame& frame)
    {
        shapeAll (frame, 4.0f, [] (float v)
        {
            const auto half = 0.5f * v;
            const auto negative = 0.5f * (2.0f * v / (std::fabs (2.0f * v) + 1.0f) + stagemath::tanhLanes (half * half * half));
            const auto bend = 1.5f * stagemath::tanhLanes ((v - 7.5f) / 1.5f);
            const auto turnDown = stagemath::select (v > 7.5f, bend, 0.0f);
            const auto positive = softClipValue (v) - turnDown;
            return stagemath::select (v < 0.0f, negative, positive);
        });
    });

    p.valveFeedback[0] = left;
    p.valveFeedback[1] = right;
}
} // namespace distortion
