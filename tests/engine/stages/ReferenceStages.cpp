/*
 * Plain reference for the drive, tone and distortion stages, worked out one channel at a time.
 * Drive and Tone copy the processor's left/right filter pairs into scalar filters on their first
 * call, then step only those copies. distortion takes the pairs' set-ups again at every sample but
 * keeps its own signal state in DistortionFilters. Most distortion modes shape their value inside
 * frame: each channel is zero-stuffed to four sub-samples, upsampled, shaped, downsampled, and the
 * last sub-sample is kept. The processor's envelopes, phases, counters and feedback values are
 * read and written directly.
 */
#include "ReferenceStages.h"
#include "engine/dsp/ChannelFilterSteps.h"

#include <juce_dsp/juce_dsp.h>

namespace reference
{
namespace
{
// Channel c's value of a pair (0 left, 1 right).
float laneOf (StereoPair v, int c) { return c == 0 ? v.left() : v.right(); }

// One channel of a pair as a plain scalar filter: the pair's set-up and that channel's state.
SvfFilter channelOf (const SvfPair& pair, int c)
{
    // One lane picker serves every state member, so both channels start from the pair's state for
    // their own side.
    const auto lane = [c] (StereoPair v) { return laneOf (v, c); };
    // Copying the design gives the set-up; the lines below then overwrite the state members with
    // this channel's values.
    auto f = pair.design;
    f.state1 = lane (pair.state1);
    f.state2 = lane (pair.state2);
    f.highpassOut = lane (pair.highpassOut);
    f.lowpassOut = lane (pair.lowpassOut);
    f.bandTimesDamping = lane (pair.bandTimesDamping);
    f.shelfOut = lane (pair.shelfOut);
    f.lastInput = lane (pair.lastInput);
    return f;
}

// Same as the SvfFilter version, for the biquad's four state members.
Biquad channelOf (const BiquadPair& pair, int c)
{
    const auto lane = [c] (StereoPair v) { return laneOf (v, c); };
    auto b = pair.design;
    b.x1 = lane (pair.x1);
    b.x2 = lane (pair.x2);
    b.y1 = lane (pair.y1);
    b.y2 = lane (pair.y2);
    return b;
}

// Pair j, channel c sits at f[2j + c]. run steps that filter in place and returns it, so a chain
// can read any output of the filter just stepped.
float driveChannel (const SkervanAudioProcessor& p, SvfFilter* filters, int c, float x)
{
    auto* f = filters;
    const auto g = p.driveGain;
    auto run = [&] (int pair, float in) -> SvfFilter& { f[2 * pair + c].processSample (in); return f[2 * pair + c]; };

    switch (p.currentDriveMode)
    {
        case 0: return g * x;
        case 1: return g * run (2, run (1, run (0, x).getLowpass()).getOutputOverGain()).getHighpass();
        case 2: return g * run (0, x).getLowpass();
        case 3: return g * run (0, x).getHighpass();
        case 4:
        {
            // The bell's gain grows with the drive amount: 1 at amount 0, 6.25 at amount 1.
            const auto v = run (3, run (2, run (1, run (0, x).getHighpass()).getHighpass()).getLowpass()).getBell (1.0f + 5.25f * p.driveAmount);
            return run (4, v).getOutputOverGain();
        }
        case 5:
        {
            const auto h = run (0, x).getHighpass();
            const auto low = run (1, h).getLowpass();
            // f[2 + c] is pair 1, already stepped on the line above, so pair 2 takes this sample's
            // highpass. Swapping the two lines would feed it the previous sample's value.
            auto& band = run (2, f[2 + c].getHighpass());
            // At g = 1 all three weights are about 1 (the last is 1/3 + 0.667 = 1.0003).
            return low * (0.125f * g + 0.875f) + band.getLowpass() * g + band.getHighpass() * (g / 3.0f + 0.667f);
        }
        case 6:
        {
            const auto v = run (1, run (0, x).getHighpass()).getOutputTimesGain();
            const auto high = run (2, v).getHighpass();
            // f[4 + c] is pair 2, stepped just above; split is pair 3.
            auto& split = run (3, f[4 + c].getLowpass());
            return g * split.getHighpass() + split.getLowpass() + high;
        }
        case 7:
        {
            const auto v = run (2, run (1, run (0, x).getHighpass()).getBell (4.5f)).getLowpass();
            const auto high = run (3, v).getHighpass();
            // f[6 + c] is pair 3, stepped on the line above.
            auto& split = run (4, f[6 + c].getLowpass());
            return g * split.getHighpass() + split.getLowpass() + high;
        }
        // Unknown modes return the input without the drive gain.
        default: return x;
    }
}

float toneChannel (const SkervanAudioProcessor& p, SvfFilter* filters, Biquad* b, float* hold, int c, float x, bool clockTicked)
{
    auto& filter = filters[c];
    const auto t = p.toneAmount;

    switch (p.currentToneMode)
    {
        case 0: filter.processSample (x); return filter.getLowpass();
        case 1: filter.processSample (x); return filter.getHighpass();
        // The shelf output is cut by |12t − 6| dB: about 0.501 at t = 0 or 1, unchanged at t =
        // 0.5.
        case 2: filter.processSample (x); return filter.getShelfOutput() * std::pow (10.0f, -std::abs (12.0f * t - 6.0f) / 20.0f);
        case 3:
        {
            // m is 0 at t = 0, 0.675 at t = 0.5 and 0.9 at t = 1.
            const auto m = 0.9f * (1.0f - (1.0f - t) * (1.0f - t));
            filter.processSample (x);
            const auto v = filter.getOutputTimesGain();
            const auto a = b[c].processSample (v);
            const auto bb = b[2 + c].processSample (v);
            const auto low = 1.5f * (3.0f * a + bb) + 0.33f * (v - bb);
            const auto high = 1.5f * (v - b[4 + c].processSample (v));
            // 3·tanh(y/3) leaves small values almost unchanged and limits the output to ±3.
            return 3.0f * std::tanh (((1.0f - m) * low + m * high) / 3.0f);
        }
        case 4: return 3.0f * std::tanh (b[c].processSample (x) / 3.0f);
        case 5:
        {
            filter.processSample (x);
            const auto v = b[c].processSample (filter.getLowpass());
            // The held value changes only on a tick, but the filters still step at every sample.
            if (clockTicked)
                hold[c] = v;
            return b[4 + c].processSample (b[2 + c].processSample (hold[c]));
        }
        default: return x;
    }
}

// The four-times frame, channel by channel; `curve` (channel, sub-sample, value) shapes each value,
// `perSubSample` runs first at every sub-sample (the delta modulator's shared clock).
template <typename Curve, typename Shared>
void frame (DistortionFilters& own, float& left, float& right, float factor, Curve&& curve, Shared&& perSubSample)
{
    // Only the first sub-sample carries the input; the other three are zeros before upsampling.
    float v[2][4] = { { left, 0.0f, 0.0f, 0.0f }, { right, 0.0f, 0.0f, 0.0f } };
    own.upsamplers[0].processFrame (v[0]);
    own.upsamplers[1].processFrame (v[1]);
    for (int k = 0; k < 4; ++k)
    {
        // The shared step runs before the curve, so it sees sub-sample k upsampled but not yet
        // shaped.
        perSubSample (k, v);
        for (int c = 0; c < 2; ++c)
            v[c][k] = curve (c, factor * v[c][k]);
    }
    own.downsamplers[0].processFrame (v[0]);
    own.downsamplers[1].processFrame (v[1]);
    // The stage's output is the last of the four downsampled sub-samples, halved.
    left = 0.5f * v[0][3];
    right = 0.5f * v[1][3];
}

template <typename Curve>
void frame (DistortionFilters& own, float& left, float& right, float factor, Curve&& curve)
{
    // Modes without a clock pass a shared step that does nothing.
    frame (own, left, right, factor, curve, [] (int, float (&)[2][4]) {});
}

// The set-up (not the signal state) of a pair's design, for one channel's own filter.
void takeSetUp (const Biquad& design, Biquad& b)
{
    channelstep::copySetUp (design, b);
}

void takeSetUp (const Waveshaper& design, Waveshaper& w)
{
    // The state is saved and put back, so taking the design keeps this channel's signal state.
    const auto state = w.state;
    w = design;
    w.state = state;
}

template <size_t N>
float interpolate (const std::array<float, N>& table, float position)
{
    // This reads entries i and i + 1, so position must stay below the table's last index. For
    // example, 2.25 gives table[2] + 0.25·(table[3] − table[2]).
    const auto i = (int) std::floor (position);
    return table[(size_t) i] + (table[(size_t) i + 1] - table[(size_t) i]) * (position - (float) i);
}
} // namespace

void Drive::operator() (SkervanAudioProcessor& p, float& left, float& right)
{
    // The copies are taken only once. Later set-up changes on the processor's pairs never reach
    // them.
    if (! started)
    {
        // Entry k comes from pair k / 2 on channel k % 2: five pairs give ten filters.
        for (int k = 0; k < 10; ++k)
            filters[k] = channelOf (p.driveFilters[k / 2], k % 2);
        started = true;
    }
    left = driveChannel (p, filters, 0, left);
    right = driveChannel (p, filters, 1, right);
}

void Tone::operator() (SkervanAudioProcessor& p, float& left, float& right)
{
    if (! started)
    {
        for (int c = 0; c < 2; ++c)
        {
            filters[c] = channelOf (p.toneFilters, c);
            hold[c] = laneOf (p.resampleHold, c);
        }
        for (int k = 0; k < 6; ++k)
            biquads[k] = channelOf (p.toneBiquads[k / 2], k % 2);
        started = true;
    }

    auto ticked = false;
    // The phase moves only in mode 5. Subtracting 1 on a tick carries the remainder: phase 1.2
    // with step 0.3 ticks and becomes 0.5. Both channels share this one tick.
    if (p.currentToneMode == 5)
    {
        ticked = p.resamplePhase >= 1.0f;
        p.resamplePhase += ticked ? p.resampleStep - 1.0f : p.resampleStep;
    }
    left = toneChannel (p, filters, biquads, hold, 0, left, ticked);
    right = toneChannel (p, filters, biquads, hold, 1, right, ticked);
}

void distortion (SkervanAudioProcessor& p, DistortionFilters& own, float& left, float& right)
{
    using Fast = juce::dsp::FastMathApproximations;
    const auto C = p.characterAmount;
    const auto G = p.driveGain;
    float* io[2] = { &left, &right };
    auto* f = own.filters;
    auto* s = own.shapers;
    // The set-ups are taken at every sample, so a change such as a new character takes effect at
    // once, while the state stays in own.
    for (int k = 0; k < 10; ++k)
        takeSetUp (p.distortionFilters[k / 2].design, f[k]);
    for (int k = 0; k < 4; ++k)
        takeSetUp (p.distortionShapers[k / 2].design, s[k]);

    switch (p.currentDistortionMode)
    {
        case 0:
            // A hard clip between 0.6C − 0.8 (−0.8 at C = 0, −0.2 at C = 1) and 0.8.
            frame (own, left, right, 2.0f, [&] (int, float v) { return v < 0.6f * C - 0.8f ? 0.6f * C - 0.8f : std::min (0.8f, v); });
            break;
        case 1:
        case 3:
        {
            float g[2];
            for (int c = 0; c < 2; ++c)
            {
                // The gain is picked from the sign before the frame and divided back out after it.
                // Negative inputs get 4 at C = 1.
                g[c] = *io[c] < 0.0f ? 1.0f + 3.0f * C : 1.0f;
                *io[c] *= g[c];
                auto& e = p.distortionEnvelope[c];
                if (p.currentDistortionMode == 1)
                    e = e + ((std::abs (*io[c]) - 3.0f) * 0.5f - e) * p.distortionEnvelopeCoefficient;
            }
            if (p.currentDistortionMode == 1)
                frame (own, left, right, 2.0f, [&] (int c, float v)
                {
                    if (v < -1.0f)
                        return -1.0f;
                    if (v > 0.0f)
                        return interpolate (consoleCurve, safeClamp (v + 1.0f - std::max (p.distortionEnvelope[c], 0.0f), 0.0f, 14.0f));
                    return v;
                });
            else
                frame (own, left, right, 2.0f, [&] (int, float v) { return interpolate (tubeTransferCurve, safeClamp (302.0f - 38.23f * v, 0.0f, 3666.0f)); });
            left /= g[0];
            right /= g[1];
            break;
        }
        case 2:
            for (int c = 0; c < 2; ++c)
            {
                auto& x = *io[c];
                auto& e = p.distortionEnvelope[c];
                // The envelope jumps up at once and falls back by the coefficient.
                e = std::abs (x) >= e ? std::abs (x) : e + (std::abs (x) - e) * p.distortionEnvelopeCoefficient;
                // g is at least 1. At C = 1 it stays 1, so the log term vanishes.
                const auto g = std::max (1.0f, (1.0f - C) * e);
                // log(g)/log 5 is a base-5 logarithm: g = 5 subtracts 1.
                x = x / g - std::log (g) / std::log (5.0f);
                if (x < -2.0f)
                    x = (-2.0f - x) * 10.0f - 2.0f;
                x = 0.5f * x;
            }
            frame (own, left, right, 2.0f, [&] (int, float v) { return std::tanh (1.5f * polynomialClip (v, 5.0f)); });
            break;
        case 4:
            left = f[0].processSample (left);
            right = f[1].processSample (right);
            frame (own, left, right, 2.0f, [&] (int, float v)
            {
                return v > 0.0f ? (1.0f - C) * tanhBlend (v, true) + C * std::tanh (1.5f * v) / 1.5f : polynomialClip (0.67f * v, 3.0f);
            });
            break;
        case 5:
            for (int c = 0; c < 2; ++c)
            {
                // The +5 offset maps inputs from −10 to 0 onto the tanh's [−5, 5] range.
                auto b = Fast::tanh (juce::jlimit (-5.0f, 5.0f, *io[c] + 5.0f));
                b = Fast::tanh (f[c].processSample (b));
                // The envelope is scaled by 0.8(1 − C), so it is 0 at C = 1. It is added inside
                // the curve, and its clipped value is taken off again after the frame.
                p.distortionEnvelope[c] = (0.8f - 0.8f * C) * f[2 + c].processSample (b);
            }
            frame (own, left, right, 2.0f, [&] (int c, float v)
            {
                v = v + 0.2f;
                if (v >= 0.0f)
                    v = 0.5f * std::tanh (2.0f * std::tanh (v));
                return polynomialClip (v - 0.0983686f + p.distortionEnvelope[c], 3.0f);
            });
            left -= polynomialClip (p.distortionEnvelope[0], 3.0f);
            right -= polynomialClip (p.distortionEnvelope[1], 3.0f);
            break;
        case 6:
            // The shaper's input is limited to [−30, 40].
            frame (own, left, right, 2.0f, [&] (int c, float v) { return s[c].processSample (juce::jlimit (-30.0f, 40.0f, v), C); });
            break;
        case 7:
            frame (own, left, right, 2.0f, [&] (int c, float v)
            {
                v = s[c].processSample (v + 0.1f, 0.0f) - 0.08875f;
                const auto l1 = f[c].processSample (v);
                const auto l2 = f[2 + c].processSample (l1);
                // (l1 − l2) + (v − l1) + l2 = v, so with a mid gain of 1 the three bands add back
                // to v.
                return s[2 + c].processSample ((l1 - l2) * p.bigFuzzMidGain + (v - l1) + l2, 0.0f);
            });
            break;
        case 8:
            frame (own, left, right, 2.0f, [&] (int c, float v)
            {
                v = s[c].processSample (8.0f * polynomialClip (v / 8.0f, 7.0f), 1.0f);
                v = f[4 + c].processSample (f[2 + c].processSample (1.5f * f[c].processSample (v)));
                return polynomialClip (v, 3.0f);
            });
            break;
        case 9:
            for (auto* x : io)
                *x = juce::jlimit (-1.0f, 1.0f, std::round (p.crushLevels * (*x / (0.25f * G + 0.75f))) / p.crushLevels);
            break;
        case 10:
            for (int c = 0; c < 2; ++c)
                *io[c] = 0.5f * f[c].processSample (*io[c] / (0.5f * G + 0.5f));
            // The curve ignores its input: every sub-sample outputs the modulator's filtered
            // deltaOutput. Only the shared step reads the upsampled value.
            frame (own, left, right, 2.0f, [&] (int c, float) { return f[4 + c].processSample (f[6 + c].processSample (p.deltaOutput[c])); },
                   [&] (int k, float (&v)[2][4])
                   {
                       // The clock advances by deltaStep per sub-sample and ticks once it reaches
                       // 1, carrying the remainder.
                       if (p.deltaPhase < 1.0f)
                       {
                           p.deltaPhase += p.deltaStep;
                           return;
                       }
                       p.deltaPhase = p.deltaPhase + p.deltaStep - 1.0f;
                       for (int c = 0; c < 2; ++c)
                       {
                           const auto u = juce::jlimit (-1.0f, 1.0f, 2.0f * v[c][k]) * 0.5f * p.crushLevels;
                           const auto target = juce::jlimit (0, 127, (int) std::nearbyint (u) + 64);
                           const auto previous = p.deltaCounter[c];
                           // The counter moves one count toward the target on each tick. When the
                           // two are equal it steps down.
                           p.deltaCounter[c] = juce::jlimit (0, 127, p.deltaCounter[c] + (target > p.deltaCounter[c] ? 1 : -1));
                           // The output uses the count from before this step, so it lags the
                           // counter by one tick.
                           p.deltaOutput[c] = juce::jlimit (-1.5f, 1.5f, 4.0f * (float) (previous - 64) / p.crushLevels);
                       }
                   });
            left = f[2].processSample (left);
            right = f[3].processSample (right);
            break;
        case 11:
        {
            float low[2];
            for (int c = 0; c < 2; ++c)
            {
                auto x = f[c].processSample (0.25f * *io[c]);
                x = 0.5f * f[2 + c].processSample (x);
                x = 2.0f * polynomialClip (x, 3.0f);
                const auto l = f[4 + c].processSample (x);
                *io[c] = x - l;
                // The low band is split off before the frame and softly limited to ±2; the curve
                // adds it back.
                low[c] = 2.0f * std::tanh (0.5f * l);
            }
            frame (own, left, right, 2.0f, [&] (int c, float v)
            {
                v = 3.0f * std::tanh (v) + low[c];
                return polynomialClip (f[8 + c].processSample (f[6 + c].processSample (v)), 7.0f);
            });
            break;
        }
        case 12:
        {
            const auto h = 0.5f * C;
            frame (own, left, right, 2.0f, [&] (int, float v)
            {
                v = std::sin ((1.0f - h) * softClip (v) + h * v);
                // At C = 0 the output is asin(v)/1.5; at C = 1 it is v.
                return C * v + (1.0f - C) * std::asin (v) / 1.5f;
            });
            break;
        }
        case 13:
        {
            // w is 0.75 at C = 0 and 0.25 at C = 1.
            const auto w = 0.5f * std::log10 (10.0f - 9.0f * C) + 0.25f;
            frame (own, left, right, 2.0f, [&] (int, float v)
            {
                // The |v| term adds the same amount for both signs, so the curve is not symmetric.
                return std::tanh (w * 8.0f * std::tanh (std::abs (v) / 8.0f) + 4.0f * std::tanh (v / 4.0f));
            });
            break;
        }
        case 14:
            for (int c = 0; c < 2; ++c)
            {
                // The last output, stored below, passes through two filters. It is added with
                // weight 0.5 − 1.5C: +0.5 at C = 0, −1 at C = 1.
                p.valveFeedback[c] = f[2 + c].processSample (f[c].processSample (p.valveFeedback[c]));
                *io[c] += std::abs (p.valveFeedback[c]) * (0.5f - 1.5f * C);
            }
            frame (own, left, right, 4.0f, [&] (int, float v)
            {
                if (v < 0.0f)
                    return tanhBlend (v, false);
                // Above 7.5 an extra tanh-shaped amount, at most 1.5, is taken off.
                return softClip (v) - (v > 7.5f ? 1.5f * std::tanh ((v - 7.5f) / 1.5f) : 0.0f);
            });
            p.valveFeedback[0] = left;
            p.valveFeedback[1] = right;
            break;
        default:
            break;
    }

    // The compensation applies in every mode, the default included.
    left *= p.gainCompensation;
    right *= p.gainCompensation;
}
} // namespace reference
