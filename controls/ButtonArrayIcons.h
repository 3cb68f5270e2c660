#pragma once

// The selector icons in slot order: drive modes (0-7), distortion modes (8-22), tone modes
// (23-28) and LFO shapes (29-32). Modes that share a name share an image, and the drive mode
// "Mid+" shares the tone mode "Mid"'s. Every image is line art in #1A1A1D on a transparent ground,
// so IconButton can recolour it per state.
namespace ButtonArrayIcons
{
constexpr int numSlots = 33;

const char* svg (int slot);
int svgSize (int slot);
} // namespace ButtonArrayIcons
