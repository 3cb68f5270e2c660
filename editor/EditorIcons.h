#pragma once

// The two small icons of the editor's top bar, as SVG text.
namespace EditorIcons
{
// Three rounded bars, 12 x 2 each, at y 0, 5 and 10.
inline constexpr const char* mainMenu =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="14" viewBox="0 0 13 14" fill="none">)"
    R"(<rect x="0" y="10" width="12" height="2" rx="1" fill="#AEAEAE"/>)"
    R"(<rect x="0" y="5" width="12" height="2" rx="1" fill="#AEAEAE"/>)"
    R"(<rect x="0" y="0" width="12" height="2" rx="1" fill="#AEAEAE"/>)"
    R"(</svg>)";

// An arrow pointing left, towards a bar at the right edge.
inline constexpr const char* collapse =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8" viewBox="0 0 12 8" fill="none">)"
    R"(<path d="M5.5 0.50001L1.5 4M1.5 4L5.5 7.50001M1.5 4L10 4M11.5 1.36914e-07L11.5 8" stroke="#CECECE"/>)"
    R"(</svg>)";
} // namespace EditorIcons
