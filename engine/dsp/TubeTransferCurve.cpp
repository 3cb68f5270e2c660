#include "engine/dsp/LookupTables.h"

#include <cmath>
#include <vector>

// The tube curve is known by a set of measured points; between them it is a monotone cubic
// Hermite interpolation (Fritsch-Butland tangents), which cannot overshoot, so the curve stays
// monotone and keeps its flat top, its sharp bend near -2.4 and its slow negative tail.
namespace
{
constexpr double inputScale = 38.23;
constexpr int zeroIndex = 302;
constexpr int flatTopEnd = 162;     // entries 0 .. 162 are the saturated top
constexpr float topValue = 1.0201304f;
constexpr double slopeAtZero = 1.0045;

struct Anchor
{
    int index;
    double value;
};

// Ordered by index, i.e. from high inputs down to low ones.
const Anchor anchors[] = {
    { 162, topValue },   { 200, 1.019936 },   { 220, 1.017792 },   { 240, 0.9949416 },
    { 250, 0.9497316 },  { 260, 0.8580046 },  { 270, 0.7137862 },  { 280, 0.5245155 },
    { 290, 0.3010068 },  { 302, 0.0 },        { 308, -0.1606672 }, { 320, -0.4973738 },
    { 340, -1.091293 },  { 360, -1.710747 },  { 380, -2.342577 },  { 390, -2.588243 },
    { 400, -2.666422 },  { 450, -2.799383 },  { 500, -2.880428 },  { 700, -3.136758 },
    { 1000, -3.468274 }, { 1500, -3.930473 }, { 2000, -4.244040 }, { 2500, -4.424515 },
    { 3000, -4.529640 }, { 3500, -4.596190 }, { 3666, -4.613070 },
};

double inputAt (int index)
{
    return (zeroIndex - index) / inputScale;
}

std::array<float, tubeTransferCurveSize> makeTubeTransferCurve()
{
    // Work in ascending input order.
    std::vector<double> x, y;
    for (auto it = std::rbegin (anchors); it != std::rend (anchors); ++it)
    {
        x.push_back (inputAt (it->index));
        y.push_back (it->value);
    }

    const auto n = x.size();
    std::vector<double> h (n - 1), secant (n - 1), tangent (n, 0.0);
    for (size_t k = 0; k + 1 < n; ++k)
    {
        h[k] = x[k + 1] - x[k];
        secant[k] = (y[k + 1] - y[k]) / h[k];
    }

    // Weighted harmonic mean of the neighbouring secants: stays within 3 x each secant.
    for (size_t k = 1; k + 1 < n; ++k)
    {
        const auto s0 = secant[k - 1];
        const auto s1 = secant[k];
        if (s0 * s1 > 0.0)
            tangent[k] = 3.0 * (h[k - 1] + h[k]) / ((2.0 * h[k] + h[k - 1]) / s0 + (h[k] + 2.0 * h[k - 1]) / s1);
    }

    // Ends: the slow tail continues its last secant's trend at half of it; the top is flat.
    tangent[0] = 0.5 * secant[0];
    tangent[n - 1] = 0.0;

    for (size_t k = 0; k < n; ++k)
        if (std::abs (x[k]) < 1.0e-12)
            tangent[k] = slopeAtZero;

    std::array<float, tubeTransferCurveSize> table {};
    size_t segment = 0;
    for (int i = tubeTransferCurveSize - 2; i >= 0; --i)
    {
        if (i <= flatTopEnd)
        {
            table[(size_t) i] = topValue;
            continue;
        }

        const auto xi = inputAt (i);
        while (segment + 2 < n && xi > x[segment + 1])
            ++segment;

        const auto t = (xi - x[segment]) / h[segment];
        const auto t2 = t * t;
        const auto t3 = t2 * t;
        const auto value = (2.0 * t3 - 3.0 * t2 + 1.0) * y[segment]
                         + (t3 - 2.0 * t2 + t) * h[segment] * tangent[segment]
                         + (-2.0 * t3 + 3.0 * t2) * y[segment + 1]
                         + (t3 - t2) * h[segment] * tangent[segment + 1];
        table[(size_t) i] = (float) value;
    }

    // The last interval is flat so that interpolating up to index 3666 stays on the curve.
    table[tubeTransferCurveSize - 1] = table[tubeTransferCurveSize - 2];
    return table;
}
} // namespace

const std::array<float, tubeTransferCurveSize> tubeTransferCurve = makeTubeTransferCurve();
