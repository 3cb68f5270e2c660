#pragma once

#include <cmath>
#include <cstdint>

namespace modmath
{
// std::round (halves away from zero) without the library call it is without SSE4.1: the same value
// for every input, the sign of a zero result included. Beyond 2^23 every float is whole already
// (NaN and infinity pass through as well).
inline float roundHalfAway (float x) noexcept
{
    if (! (std::abs (x) < 8388608.0f))
        return x;
    const auto whole = std::copysign ((float) (std::int32_t) x, x);
    const auto rest = x - whole; // exact
    return rest >= 0.5f ? whole + 1.0f : (rest <= -0.5f ? whole - 1.0f : whole);
}

inline double roundHalfAway (double x) noexcept
{
    if (! (std::abs (x) < 4503599627370496.0)) // 2^52
        return x;
    const auto whole = std::copysign ((double) (std::int64_t) x, x);
    const auto rest = x - whole;
    return rest >= 0.5 ? whole + 1.0 : (rest <= -0.5 ? whole - 1.0 : whole);
}
} // namespace modmath
