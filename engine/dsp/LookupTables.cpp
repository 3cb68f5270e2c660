/*
 * Fills the shared constant tables when the library loads: the waveshaper's knee from tanh of a
 * saturating exponential, and cos and sin over 256 steps of a turn, rounded to five decimals.
 */
#include "engine/dsp/LookupTables.h"

#include <cmath>

namespace
{
std::array<float, shaperCurveSize> makeShaperCurve()
{
    std::array<float, shaperCurveSize> table {};
    // Entry 0 is tanh(0) = 0; by i = 1000 the argument nears 0.5 * (1 - e^-15), just under 0.5.
    for (int i = 0; i < shaperCurveSize; ++i)
        table[(size_t) i] = (float) std::tanh (0.5 * (1.0 - std::exp (-15.0 * i / 1001.0)));
    return table;
}

std::array<float, unitCircleSize> makeUnitCircle (bool sine)
{
    std::array<float, unitCircleSize> table {};
    for (int i = 0; i < unitCircleSize; ++i)
    {
        const auto angle = 2.0 * 3.14159265358979323846 * i / unitCircleSize;
        const auto v = sine ? std::sin (angle) : std::cos (angle);
        // For example, at i = 64 the cosine of a quarter turn comes out as exactly 0.
        table[(size_t) i] = (float) (std::round (v * 1.0e5) / 1.0e5);
    }
    return table;
}
} // namespace

const std::array<float, shaperCurveSize> shaperCurve = makeShaperCurve();

const std::array<float, 16> consoleCurve = { 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                             1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f, 0.5f };

const std::array<float, unitCircleSize> unitCircleCos = makeUnitCircle (false);
const std::array<float, unitCircleSize> unitCircleSin = makeUnitCircle (true);
