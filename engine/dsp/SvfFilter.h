/*
 * Runs one trapezoidal filter a sample at a time. A set-up call (resonant, one-pole or shelf)
 * fixes the coefficients and the mode, then processSample updates the two integrator states and
 * stores its outputs in fields that the getters read. After a change of sample rate, another
 * set-up call must come before any sample is filtered. Saturation is on only while its threshold
 * is positive.
 */
#pragma once

#include "engine/dsp/MathHelpers.h"

// Trapezoidal state-variable filter: two-pole (resonant or shelf weights) or one-pole, with an
// optional tanh saturation of the band-pass state.
struct SvfFilter
{
    float state1 = 0.0f, state2 = 0.0f;
    float g = 0.0f;
    float h = 1.0f;
    // Two minus twice the resonance: clamped resonance 0 .. 0.96875 gives damping 2 down to
    // 0.0625, so the loop never loses all damping.
    float damping = 2.0f;
    float saturation = 4.0f;
    float sampleRate = 48000.0f;
    float inverseSampleRate = 1.0f / 48000.0f;
    float highGain = 0.0f, lowGain = 0.0f;
    float highpassOut = 0.0f, lowpassOut = 0.0f;
    float bandTimesDamping = 0.0f;
    float shelfOut = 0.0f;
    float lastInput = 0.0f;
    bool onePoleMode = false;
    bool ready = false;

    void setSampleRate (float fs) noexcept
    {
        // A new rate makes the stored g stale, so processSample stays silent until a set-up
        // recomputes it at this rate.
        if (fs != sampleRate)
            ready = false;
        sampleRate = fs;
        inverseSampleRate = 1.0f / fs;
        reset();
    }

    void setResonant (float frequency, float resonance, float saturationThreshold) noexcept
    {
        onePoleMode = false;
        saturation = saturationThreshold;
        g = std::tan (dspPi * clampFrequency (frequency) * inverseSampleRate);
        highGain = lowGain = 0.0f;
        damping = 2.0f * (1.0f - safeClamp (resonance, 0.0f, 0.96875f));
        h = 1.0f / (damping * g + 1.0f + g * g);
        ready = true;
    }

    void setOnePole (float frequency, float saturationThreshold) noexcept
    {
        onePoleMode = true;
        saturation = saturationThreshold;
        // Uses sampleRate directly, without clampFrequency, and leaves damping and h as they were;
        // only the one-pole branch runs afterwards.
        g = warpedOnePoleCoefficient (frequency, sampleRate);
        ready = true;
    }

    // Tilt around the frequency by gainDb - offsetDb. The frequency is held below Nyquist like
    // the resonant set-up: the 10-12 kHz shelves would otherwise blow up at 20-24 kHz rates.
    void setShelf (float frequency, float slope, float gainDb, float offsetDb) noexcept
    {
        onePoleMode = false;
        // Negative turns off the tanh in processSample.
        saturation = -1.0f;
        const auto b = (gainDb - offsetDb) * -0.5f;
        const auto d = levelFromDecibels (b);
        // highGain and lowGain are reciprocals, so the shelf tilts around the frequency: highGain
        // is d squared and lowGain is one over it.
        highGain = d * d;
        lowGain = 1.0f / highGain;
        const auto f = std::pow (2.0f, safeClamp (slope, 0.0f, 1.0f));
        g = std::tan (dspPi * clampFrequency (frequency) * inverseSampleRate);
        // Slope 0 gives f = 1 and the widest damping; slope 1 gives f = 2 and damping sqrt (2)
        // whatever the gains.
        damping = std::sqrt ((2.0f - f) / f * (lowGain + highGain) + 2.0f);
        ready = true;
        h = 1.0f / (damping * g + 1.0f + g * g);
    }

    void processSample (float x) noexcept
    {
        if (! ready)
            return;

        lastInput = x;

        if (onePoleMode)
        {
            const auto v = (x - state1) * g;
            const auto lp = v + state1;
            state1 = lp + v;
            // Only the output saturates; the state keeps the raw low-pass, and the high-pass is
            // taken from the saturated value.
            lowpassOut = saturation > 0.0f ? std::tanh (lp / saturation) * saturation : lp;
            bandTimesDamping = 0.0f;
            shelfOut = 0.0f;
            highpassOut = x - lowpassOut;
            return;
        }

        const auto hp = (x - (damping + g) * state1 - state2) * h;
        const auto bp = g * hp + state1;
        bandTimesDamping = bp * damping;
        // The saturated band value feeds both integrators, so the tanh limits the resonance inside
        // the loop.
        const auto bpSat = saturation > 0.0f ? std::tanh (bp / saturation) * saturation : bp;
        state1 = g * hp + bpSat;
        const auto lp = g * bpSat + state2;
        state2 = lp + g * bpSat;
        highpassOut = hp;
        lowpassOut = lp;
        shelfOut = hp * highGain + lp * lowGain + bandTimesDamping;
    }

    float getLowpass() const noexcept { return lowpassOut; }
    float getHighpass() const noexcept { return highpassOut; }
    float getShelfOutput() const noexcept { return shelfOut; }
    float getOutputTimesGain() const noexcept { return shelfOut * highGain; }
    float getOutputOverGain() const noexcept { return shelfOut * lowGain; }

    float getBell (float gainDb) const noexcept
    {
        // In one-pole mode bandTimesDamping is zero, so the bell returns the input unchanged.
        return lastInput + (levelFromDecibels (gainDb) - 1.0f) * bandTimesDamping;
    }

    void reset() noexcept
    {
        // bandTimesDamping and lastInput are kept, so getBell still reads the last sample's
        // values.
        state1 = state2 = highpassOut = lowpassOut = shelfOut = 0.0f;
    }

private:
    float clampFrequency (float f) const noexcept
    {
        // The upper limit keeps the tan argument below 0.49 pi, about 1.54, where it stays finite.
        return safeClamp (f, 0.01f, 0.49f * sampleRate);
    }
};
