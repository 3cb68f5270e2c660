#pragma once

#include <cstdint>
#include <vector>

// Reads what the X server shows of a window, its embedded children included: the picture a user
// of the host sees. Kept apart from JUCE, whose names clash with Xlib's macros.
namespace WindowCapture
{
struct Pixels
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb; // row by row, opaque
};

// JUCE's windows expect a window manager to have named the standard window properties; a bare
// virtual display has none. Names them, on a connection kept open for the life of the process
// (the server forgets its names when its last client leaves). Call before JUCE opens the display.
void nameWindowManagerProperties();

// The window is an X window id (a JUCE peer's native handle). Empty when there is no display or
// the window cannot be read.
Pixels capture (unsigned long window);
} // namespace WindowCapture
