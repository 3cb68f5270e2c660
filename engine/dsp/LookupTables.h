#pragma once

#include <array>

// Constant tables shared by every instance, filled once when the library loads.

constexpr int shaperCurveSize = 1001;
constexpr int tubeTransferCurveSize = 3668;
constexpr int unitCircleSize = 256;

// tanh (0.5 * (1 - e^(-15 i / 1001))): the waveshaper's soft knee, read by linear interpolation.
extern const std::array<float, shaperCurveSize> shaperCurve;

// A triode-like transfer curve; entry i is the output for the input (302 - i) / 38.23.
extern const std::array<float, tubeTransferCurveSize> tubeTransferCurve;

extern const std::array<float, 16> consoleCurve;

// cos and sin of 2 pi i / 256, rounded to five decimals.
extern const std::array<float, unitCircleSize> unitCircleCos;
extern const std::array<float, unitCircleSize> unitCircleSin;
