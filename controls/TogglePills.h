#pragma once

// The two states of the pill switch, 25 x 15 units: a dark track with a grey knob at the left
// (off) or a red knob at the right (on).
namespace TogglePills
{
inline constexpr const char* offSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="25" height="15" viewBox="0 0 25 15" fill="none">)"
    R"(<rect x="0.5" y="0.5" width="24" height="14" rx="7" fill="#0D0D0D" fill-opacity="0.64" stroke="#333334"/>)"
    R"(<rect x="4" y="4" width="7" height="7" rx="3.5" fill="#333333" stroke="#6F6F70" stroke-width="2"/>)"
    R"(</svg>)";

inline constexpr const char* onSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="25" height="15" viewBox="0 0 25 15" fill="none">)"
    R"(<rect x="0.5" y="0.5" width="24" height="14" rx="7" fill="#0D0D0D" fill-opacity="0.64" stroke="#333334"/>)"
    R"(<rect x="14" y="4" width="7" height="7" rx="3.5" fill="#5A0E06" stroke="#DB1C09" stroke-width="2"/>)"
    R"(</svg>)";
} // namespace TogglePills
