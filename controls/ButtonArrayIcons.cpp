/*
 * Maps each selector slot to an SVG image embedded as resource data, kept as a pointer and byte
 * size in one fixed table. svg and svgSize both index that table and answer nullptr and 0 for any
 * slot outside 0 to numSlots - 1.
 */
#include "controls/ButtonArrayIcons.h"

#include <BinaryData.h>

namespace
{
struct Icon
{
    const char* data;
    int size;
};

// Pastes the resource name into its paired data and size symbols, so each entry names its image
// only once.
#define ZOLT_ICON(name) Icon { BinaryData::name##_svg, BinaryData::name##_svgSize }

const Icon icons[ButtonArrayIcons::numSlots] {
    // drive
    ZOLT_ICON (boost), ZOLT_ICON (clean), ZOLT_ICON (mellow), ZOLT_ICON (harsh),
    ZOLT_ICON (rodent), ZOLT_ICON (mid), ZOLT_ICON (big_fuzz), ZOLT_ICON (metal),
    // distortion
    ZOLT_ICON (clip), ZOLT_ICON (console), ZOLT_ICON (fuzz_mix), ZOLT_ICON (tube_a),
    ZOLT_ICON (tube_b), ZOLT_ICON (tube_c), ZOLT_ICON (diodes), ZOLT_ICON (big_fuzz),
    ZOLT_ICON (metal), ZOLT_ICON (crush), ZOLT_ICON (delta_crush), ZOLT_ICON (tape),
    ZOLT_ICON (fold), ZOLT_ICON (octave_fuzz), ZOLT_ICON (broken_valve),
    // tone
    ZOLT_ICON (high_cut), ZOLT_ICON (low_cut), ZOLT_ICON (tilt), ZOLT_ICON (big_fuzz),
    ZOLT_ICON (mid), ZOLT_ICON (resample),
    // LFO shapes
    ZOLT_ICON (sine), ZOLT_ICON (triangle), ZOLT_ICON (saw), ZOLT_ICON (square),
};

#undef ZOLT_ICON
} // namespace

const char* ButtonArrayIcons::svg (int slot)
{
    // The range check comes first, so a negative or too large slot never reads the table.
    return slot >= 0 && slot < numSlots ? icons[slot].data : nullptr;
}

int ButtonArrayIcons::svgSize (int slot)
{
    return slot >= 0 && slot < numSlots ? icons[slot].size : 0;
}
