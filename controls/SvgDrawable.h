#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>

// A drawable from SVG text held in the code as a C string (the icons and switch pictures).
inline std::unique_ptr<juce::Drawable> drawableFromSvg (const char* svg)
{
    return juce::Drawable::createFromImageData (svg, std::strlen (svg));
}
