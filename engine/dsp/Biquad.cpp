/*
 * Sets the filter's coefficients for pass, peak, shelf and notch shapes at a clamped frequency,
 * and marks the filter ready. wetGain and dryGain weight the filtered and the input signal: peaks
 * and shelves add gain − 1 times a band-pass, low-pass or high-pass onto the unchanged input.
 */
#include "engine/dsp/Biquad.h"

void Biquad::setFilter (float frequency, float q, int order, bool lowpass) noexcept
{
    const auto f = clampFrequency (frequency);
    wetGain = 1.0f;
    dryGain = 0.0f;
    ready = true;

    if (order == 1)
    {
        onePoleMode = true;
        b1 = b2 = a1 = a2 = 0.0f;
        b0 = warpedOnePoleCoefficient (f, 1.0f / inverseSampleRate);
        if (! lowpass)
        {
            // x minus the low-pass.
            wetGain = -1.0f;
            dryGain = 1.0f;
        }
        return;
    }

    const auto w = 2.0f * dspPi * f * inverseSampleRate;
    const auto s = std::sin (w) * 2.0f / safeClamp (q, 0.1f, 20.0f);
    const auto c = 0.5f * (1.0f - s) / (1.0f + s);
    const auto d = (float) ((double) std::cos (w) * (double) (c + 0.5f));
    a1 = -2.0f * d;
    a2 = 2.0f * c;

    // The b sum and 1 + a1 + a2 both equal 2 (c + 0.5 − d), so the low-pass has unity gain at DC;
    // the high-pass likewise has unity gain at Nyquist.
    if (lowpass)
    {
        b1 = c + 0.5f - d;
        b0 = b2 = b1 / 2.0f;
    }
    else
    {
        b1 = -(c + 0.5f + d);
        b0 = b2 = (c + 0.5f + d) / 2.0f;
    }
}

void Biquad::setPeak (float frequency, float bandwidth, float gainDb) noexcept
{
    const auto f = clampFrequency (frequency);
    onePoleMode = false;
    ready = true;
    b1 = 0.0f;
    dryGain = 1.0f;
    const auto w = 2.0f * dspPi * f * inverseSampleRate;
    const auto gain = levelFromDecibels (gainDb);
    // Dividing by gain + 1 makes larger boosts narrow the band.
    const auto t = std::tan (w / (2.0f * (f / maxFrequency + bandwidth))) * 4.0f / (gain + 1.0f);
    const auto c = 0.5f * (1.0f - t) / (1.0f + t);
    b0 = 0.5f - c;
    b2 = -(0.5f - c);
    a1 = -2.0f * std::cos (w) * (c + 0.5f);
    a2 = 2.0f * c;
    // The band-pass has unity gain at the centre, so the centre gets gain; at 0 dB, wetGain is 0.
    wetGain = gain - 1.0f;
}

void Biquad::setFirstOrderShelf (float frequency, float gainDb, bool lowShelf) noexcept
{
    const auto f = clampFrequency (frequency);
    ready = true;
    dryGain = 1.0f;
    b2 = a2 = 0.0f;
    const auto gain = std::pow (10.0f, gainDb / 20.0f);
    wetGain = gain - 1.0f;
    auto m = (gain + 1.0f) * 0.25f;
    if (lowShelf)
        m = 1.0f / m;
    const auto t = std::tan (dspPi * f * inverseSampleRate) * m;
    const auto c = (1.0f - t) / (1.0f + t);
    a1 = -c;

    // A low-pass with unity DC gain here, and a high-pass with unity Nyquist gain below.
    if (lowShelf)
    {
        b0 = b1 = (1.0f - c) / 2.0f;
    }
    else
    {
        b0 = (1.0f + c) / 2.0f;
        b1 = -(1.0f + c) / 2.0f;
    }
}

void Biquad::setNotch (float frequency, float q) noexcept
{
    const auto f = clampFrequency (frequency);
    ready = true;
    wetGain = 1.0f;
    dryGain = 0.0f;
    const auto k = std::tan (dspPi * f * inverseSampleRate);
    const auto k2 = k * k;
    // DC passes at unity, since both sums equal 4 q k² / d; f itself is nulled.
    const auto d = k2 * q + k + q;
    b0 = b2 = (k2 + 1.0f) * q / d;
    b1 = a1 = 2.0f * q * (k2 - 1.0f) / d;
    a2 = (k2 * q - k + q) / d;
}
