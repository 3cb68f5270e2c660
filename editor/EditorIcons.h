#pragma once

// The small icons of the editor's top bar and of the save window, as SVG text.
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

// The save window's close button: two rounded bars crossing in a 10 x 10 box.
inline constexpr const char* closeCross =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)svg"
    R"svg(<rect x="0" y="8.48535" width="12" height="2" rx="1" transform="rotate(-45 0 8.48535)" fill="#CECECE"/>)svg"
    R"svg(<rect x="8.48535" y="9.89941" width="12" height="2" rx="1" transform="rotate(-135 8.48535 9.89941)" fill="#CECECE"/>)svg"
    R"svg(</svg>)svg";
} // namespace EditorIcons
