#pragma once

// Fifth-order elliptic-type low-pass made of two all-pass branches, for the four-times
// oversampled distortion. Its pass-band gain is 2; the distortion stage accounts for it.
struct OversamplingFilter
{
    float x1 = 0.0f, x2 = 0.0f;
    float p1 = 0.0f, p2 = 0.0f;
    float q1 = 0.0f, q2 = 0.0f;
    float r1 = 0.0f;

    // Filters four consecutive samples in place.
    void processFrame (float* frame) noexcept
    {
        for (int n = 0; n < 4; ++n)
            frame[n] = processSample (frame[n]);
    }

    float processSample (float x) noexcept
    {
        const auto p = 0.7527685f * (x - p2) + 1.2981294f * (p1 - x1) + x2;
        const auto r = 0.44297165f * (r1 - p) + p1;
        const auto q = 0.36786968f * (x - q2) + 1.013067f * (q1 - x1) + x2;
        x2 = x1;
        x1 = x;
        p2 = p1;
        p1 = p;
        q2 = q1;
        q1 = q;
        r1 = r;
        return r + q;
    }

    void reset() noexcept
    {
        x1 = x2 = p1 = p2 = q1 = q2 = r1 = 0.0f;
    }
};
