#pragma once

#include <juce_core/juce_core.h>

#include <array>

// What the info box says about each module: the module's name in capitals, a line break and the
// description, in the order of the drive (0), distortion (1) and tone (2) mode names.
std::array<juce::StringArray, 3> makeModuleDescriptions();
