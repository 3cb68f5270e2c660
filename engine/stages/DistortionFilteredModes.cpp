// The distortion modes with memory inside the oversampled curve (waveshapers, filters, the delta
// modulator) and "Crush", which runs at the base rate.
#include "engine/vectorised/FrameKneeShaper.h"
#include "engine/vectorised/PipelinedPairs.h"
#include "engine/vectorised/CurveKernels.h"
#include "engine/stages/DistortionModes.h"

namespace distortion
{
using namespace vectormath;

StereoPair diodes (SkervanAudioProcessor& p, StereoPair x)
{
    const auto blend = p.characterAmount;
    auto& shaper = p.distortionShapers[0];
    if (! shaper.design.ready)
    {
        runFrame (p, x, [] (Frame& frame) { shapeAll (frame, 2.0f, [] (StereoPair v) { return stereo::limit (-30.0f, 40.0f, v); }); });
        return x;
    }

    runFrame (p, x, [&] (Frame& frame)
    {
        // The limit and the shaper's input scaling, two sub-samples at a time; then the four
        // steps of the loop with its state in a register.
        shapeAll (frame, 2.0f, [&shaper] (StereoPair v) { return shaper.scaledInput (stereo::limit (-30.0f, 40.0f, v)); });
        shaper.processScaled (frame.v, blend);
    });
    return x;
}

namespace
{
// A first-order low-pass pair in its one-pole form: its result x * 0 + y * 1 is y exactly (y is
// never -0 there, and x is finite where it comes from a tanh), so the lean step leaves it out.
// The pair's dry and wet gains are 0 and 1 only when its design was ready when they were taken
// (else they are 1 and 0), so they tell readiness too.
bool isPlainLowpass (const BiquadPair& f) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    const auto gains = _mm_and_ps (_mm_cmpeq_ps (f.wet.v, _mm_set1_ps (1.0f)), _mm_cmpeq_ps (f.dry.v, _mm_setzero_ps()));
    return f.design.onePoleMode && (_mm_movemask_ps (gains) & 3) == 3;
#else
    return f.design.onePoleMode && f.wet.l == 1.0f && f.wet.r == 1.0f && f.dry.l == 0.0f && f.dry.r == 0.0f;
#endif
}

forcedinline StereoPair onePoleLowpass (StereoPair x, StereoPair b0, StereoPair& y1) noexcept
{
    const auto v = (x - y1) * b0;
    const auto y = v + y1;
    y1 = v + y;
    return y;
}
} // namespace

StereoPair bigFuzz (SkervanAudioProcessor& p, StereoPair x)
{
    const auto midGain = p.bigFuzzMidGain;
    auto& s = p.distortionShapers;
    auto& f = p.distortionFilters;

    if (s[0].isPlainTanh() && s[1].isPlainTanh() && isPlainLowpass (f[0]) && isPlainLowpass (f[1]))
    {
        runFrame (p, x, [&] (Frame& frame)
        {
            const auto c0 = s[0].inputCoefficient(), k0 = s[0].keepCoefficient();
            const auto c1 = s[1].inputCoefficient(), k1 = s[1].keepCoefficient();
            const auto b0 = f[0].b0, b1 = f[1].b0;
            // Local copies of the states, which stay in registers.
            auto state0 = s[0].state, state1 = s[1].state, y0 = f[0].y1, y1 = f[1].y1;

            // What the second shaper takes in, scaled by its input coefficient, from the first
            // shaper's new state.
            const auto feed = [&] (StereoPair shaper0)
            {
                const auto shaped = shaper0 - 0.08875f;
                const auto low1 = onePoleLowpass (shaped, b0, y0);
                const auto low2 = onePoleLowpass (low1, b1, y1);
                const auto high = shaped - low1;
                return ((low1 - low2) * midGain + high + low2) * c1;
            };

            // Each shaper's loop on its own: the second shaper's step k waits only for its own
            // step k - 1 and for the first one's step k, which runs ahead. (Packing the two into
            // one register, a step apart, takes a third fewer instructions but chains every step
            // of the one to a step of the other, and the sample takes longer.)
            for (auto& v : frame.v)
            {
                state0 = curvekernels::tanhRational ((2.0f * v + 0.1f) * c0 + k0 * state0);
                state1 = curvekernels::tanhRational (feed (state0) + k1 * state1);
                v = state1;
            }
            s[0].state = state0;
            s[1].state = state1;
            f[0].y1 = y0;
            f[1].y1 = y1;
        });
        return x;
    }

    runFrame (p, x, [&] (Frame& frame)
    {
        for (auto& v : frame.v)
        {
            const auto shaped = s[0].process (2.0f * v + 0.1f, 0.0f) - 0.08875f;
            const auto low1 = f[0].process (shaped);
            const auto low2 = f[1].process (low1);
            const auto high = shaped - low1;
            v = s[1].process ((low1 - low2) * midGain + high + low2, 0.0f);
        }
    });
    return x;
}

template <typename Vector>
StereoPair metal (SkervanAudioProcessor& p, StereoPair x)
{
    auto& shaper = p.distortionShapers[0];
    auto& f = p.distortionFilters;
    runFrame (p, x, [&] (Frame& frame)
    {
        shapeAll<Vector> (frame, 2.0f, [] (Vector v) { return 8.0f * stereo::polynomialClip<7> (v / 8.0f); });
        FrameKneeShaper knee;
        knee.load (shaper);
        pipelined::runChainOfThree (frame.v, knee, f[0], 1.5f, f[1], f[2]);
        knee.store (shaper);
        shapeAll<Vector> (frame, 1.0f, [] (Vector v) { return stereo::polynomialClip<3> (v); });
    });
    return x;
}

#define ZOLT_BUILD_METAL(Vector) template StereoPair metal<Vector> (SkervanAudioProcessor&, StereoPair);
ZOLT_FOR_EACH_CURVE_VECTOR (ZOLT_BUILD_METAL)
#undef ZOLT_BUILD_METAL

StereoPair crush (SkervanAudioProcessor& p, StereoPair x)
{
    // Divisions, not a reciprocal: the rounding below turns the last bit into a whole level.
    const auto divisor = 0.25f * p.driveGain + 0.75f;
    const auto levels = p.crushLevels;
    // Beyond one level past full scale the result is clamped anyway; limiting first keeps the
    // whole-number conversion in range (and sends NaN to the bottom).
    const auto q = stereo::clamp (levels * (x / divisor), -levels - 1.0f, levels + 1.0f);
    const StereoPair whole ((float) (int) q.left(), (float) (int) q.right()); // halves round away from zero, as std::round does
    const auto fraction = q - whole;
    const auto step = select (fraction >= both (0.5f), both (1.0f), select (fraction <= both (-0.5f), both (-1.0f), StereoPair()));
    return stereo::clamp ((whole + step) / levels, -1.0f, 1.0f);
}

StereoPair deltaCrush (SkervanAudioProcessor& p, StereoPair x)
{
    auto& f = p.distortionFilters;
    const auto divisor = 0.5f * p.driveGain + 0.5f;
    x = 0.5f * f[0].process (x / divisor);

    runFrame (p, x, [&p, &f] (Frame& frame)
    {
        const auto halfLevels = 0.5f * p.crushLevels;
        const auto outputScale = 4.0f / p.crushLevels;
        StereoPair output (p.deltaOutput[0], p.deltaOutput[1]);

        for (auto& v : frame.v)
        {
            // One clock for both channels.
            if (p.deltaPhase >= 1.0f)
            {
                p.deltaPhase += p.deltaStep - 1.0f;
                const float in[2] = { v.left(), v.right() };
                for (int c = 0; c < 2; ++c)
                {
                    const auto u = safeClamp (2.0f * in[c], -1.0f, 1.0f) * halfLevels;
                    const auto target = juce::jlimit (0, 127, (int) std::nearbyint (u) + 64);
                    auto& counter = p.deltaCounter[c];
                    const auto previous = counter;
                    counter = juce::jlimit (0, 127, target > counter ? counter + 1 : counter - 1);
                    p.deltaOutput[c] = juce::jlimit (-1.5f, 1.5f, (float) (previous - 64) * outputScale);
                }
                output = StereoPair (p.deltaOutput[0], p.deltaOutput[1]);
            }
            else
            {
                p.deltaPhase += p.deltaStep;
            }

            v = f[2].process (f[3].process (output));
        }
    });

    return f[1].process (x);
}

StereoPair tape (SkervanAudioProcessor& p, StereoPair x)
{
    auto& f = p.distortionFilters;
    x = 0.5f * f[1].process (f[0].process (0.25f * x));
    x = 2.0f * stereo::polynomialClip<3> (x);
    const auto low = f[2].process (x);
    x = x - low;
    const auto lows = perChannel (2.0f * stereo::tanh (0.5f * low));

    runFrame (p, x, [&] (Frame& frame)
    {
        shapeAll (frame, 2.0f, [lows] (StereoPair v) { return 3.0f * vectormath::tanh (v) + lows; });
        pipelined::runTwoPoleThenOnePole (f[3], f[4], frame.v);
        shapeAll (frame, 1.0f, [] (StereoPair v) { return stereo::polynomialClip<7> (v); });
    });
    return x;
}
} // namespace distortion
