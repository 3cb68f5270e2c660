// The curves' functions on eight lanes against the same functions on StereoPair's four: each lane
// does the same operations in the same order, so in a build without fused multiply-adds (as the
// tests are built) the bits must match.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "engine/dsp/LookupTables.h"
#include "engine/vectorised/CurveKernels.h"

#if ZOLT_HAS_FRAME_VECTOR
namespace
{
// Values across every piece of the curves, with signed zeros, the edges of the pieces, huge
// values and non-finite ones.
std::vector<float> testValues()
{
    std::vector<float> values { 0.0f, -0.0f, 0.0625f, -0.0625f, 0.625f, -0.625f, 1.0f, -1.0f, 7.9f, -7.9f, 1.0e4f, -3.0e5f,
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(), 1.0e-30f };
    for (int i = 0; i < 400; ++i)
        values.push_back (12.0f * std::sin (0.37f * (float) i) * std::sin (0.011f * (float) i));
    while (values.size() % 8 != 0)
        values.push_back (0.5f);
    return values;
}

std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

// f on eight values at a time against f on four at a time, bit for bit (any NaN matches any NaN).
template <typename Function>
void expectSameBits (const char* name, Function&& f)
{
    const auto values = testValues();
    for (size_t i = 0; i < values.size(); i += 8)
    {
        FrameVector eight;
        std::memcpy (&eight.v, values.data() + i, sizeof (eight.v));
        const FrameVector shaped = f (eight);
        float wide[8];
        std::memcpy (wide, &shaped.v, sizeof (wide));

        for (size_t half = 0; half < 2; ++half)
        {
            const StereoPair four (_mm_loadu_ps (values.data() + i + 4 * half));
            const StereoPair pairShaped = f (four);
            float narrow[4];
            _mm_storeu_ps (narrow, pairShaped.v);
            for (size_t k = 0; k < 4; ++k)
            {
                const auto a = wide[4 * half + k], b = narrow[k];
                if (std::isnan (a) && std::isnan (b))
                    continue;
                ASSERT_EQ (bitsOf (a), bitsOf (b)) << name << " at " << values[i + 4 * half + k] << ": " << a << " against " << b;
            }
        }
    }
}
} // namespace

TEST (FrameVector, CurvesGiveTheBitsOfThePairCurves)
{
    using namespace vectormath;
    expectSameBits ("tanhRational", [] (auto v) { return vectormath::tanhRational (v); });
    expectSameBits ("shaper tanhRational", [] (auto v) { return curvekernels::tanhRational (v); });
    expectSameBits ("polynomialClip 3", [] (auto v) { return stereo::polynomialClip<3> (v); });
    expectSameBits ("polynomialClip 7", [] (auto v) { return stereo::polynomialClip<7> (v); });
    expectSameBits ("shaper polynomialClip 5", [] (auto v) { return curvekernels::polynomialClip<5> (v); });
    expectSameBits ("softClip", [] (auto v) { return softClip (v); });
    expectSameBits ("sinLanes", [] (auto v)
    {
        // Only where the fast form applies; the callers take the library beyond it.
        return sinLanes (stereo::clamp (v, -fastmath::sinReductionLimit, fastmath::sinReductionLimit));
    });
    expectSameBits ("asinLanes", [] (auto v) { return asinLanes (v); });
    expectSameBits ("clamp", [] (auto v) { return stereo::clamp (v, -0.5f, 2.0f); });
    expectSameBits ("limit", [] (auto v) { return stereo::limit (-30.0f, 40.0f, v); });
    expectSameBits ("min and max", [] (auto v)
    {
        using Vector = decltype (v);
        return min (Vector::both (3.0f), max (Vector::both (-2.0f), v));
    });
    expectSameBits ("abs and select", [] (auto v)
    {
        using Vector = decltype (v);
        return select (v < Vector(), abs (v) * 2.0f, v - 1.0f);
    });
    expectSameBits ("interpolate", [] (auto v) { return interpolate (consoleCurve, stereo::clamp (v + 1.0f, 0.0f, 14.0f)); });
    expectSameBits ("replaceLanes", [] (auto v)
    {
        using Vector = decltype (v);
        return replaceLanes (v, abs (v) > Vector::both (5.0f), v, [] (float x) { return std::sin (x); });
    });
}

TEST (FrameVector, MasksAndPerChannelValues)
{
    using namespace vectormath;
    const auto x = FrameVector (FrameVector::Values { -1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f });
    EXPECT_TRUE (anyLane (x < FrameVector()));
    EXPECT_FALSE (anyLane (x > FrameVector::both (8.0f)));
    EXPECT_TRUE (anyLane (inverse (x < FrameVector::both (8.0f))));

    const auto spread = perChannel<FrameVector> (StereoPair (0.25f, -0.5f));
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (spread.v[k], k % 2 == 0 ? 0.25f : -0.5f) << "lane " << k;

    const StereoPair pairs[4] = { { 1.0f, 2.0f }, { 3.0f, 4.0f }, { 5.0f, 6.0f }, { 7.0f, 8.0f } };
    const auto packed = framevector::pack (pairs);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (packed.v[k], (float) (k + 1));
    StereoPair back[4];
    framevector::unpack (packed, back);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (back[k].left(), pairs[k].left());
        EXPECT_EQ (back[k].right(), pairs[k].right());
    }
}
#endif
