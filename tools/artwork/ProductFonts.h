#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <iostream>

// The product's own typefaces, read from the font files in resources/, so the pictures look the
// same on every machine whatever fonts it has installed.
namespace artwork
{
// The checkout's resources/ folder: the first one found above the working folder or above the
// generator itself, which is run from the checkout as well as from the build folder.
inline juce::File resourceFolder()
{
    for (auto start : { juce::File::getCurrentWorkingDirectory(),
                        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory() })
        for (auto folder = start; ! folder.isRoot(); folder = folder.getParentDirectory())
            if (folder.getChildFile ("resources/Roboto-Regular.ttf").existsAsFile())
                return folder.getChildFile ("resources");

    return {};
}

// A picture drawn in some other font would be wrong without anyone noticing, so a missing font
// stops the generator.
inline juce::Font productFont (const juce::String& fileName, float height)
{
    const auto file = resourceFolder().getChildFile (fileName);
    juce::MemoryBlock bytes;
    juce::Typeface::Ptr typeface;

    if (file.loadFileAsData (bytes) && ! bytes.isEmpty())
        typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());

    if (typeface == nullptr)
    {
        std::cerr << "cannot read the font " << file.getFullPathName() << "\n";
        std::exit (1);
    }

    return juce::Font (typeface).withHeight (height);
}
} // namespace artwork
