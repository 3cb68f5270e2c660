#pragma once

#include <juce_core/juce_core.h>

// What a preset folder holds: its own preset files form the category "top", and each folder
// directly below it is a category of its own, named after the folder as it stands. Deeper folders
// are not searched, hidden ones count like others, and the file system's listing order is kept.
// Only regular files are taken, so a FIFO or a device named like a preset never reaches a loader.
namespace PresetFolderScan
{
// Parallel lists: paths[k] and names[k] describe one file; categoryNames[c] and categorySizes[c]
// one category, whose presets follow those of the categories before it.
struct Lists
{
    juce::Array<juce::File> paths;
    juce::StringArray categoryNames;
    juce::StringArray names;
    juce::Array<int> categorySizes;
};

// Empty lists when the folder does not exist.
Lists scan (const juce::File& folder);

// The regular ".mrlx" files directly in the folder.
juce::Array<juce::File> presetFilesIn (const juce::File& folder);

// The folders directly in the folder, hidden ones included.
juce::Array<juce::File> categoryFoldersIn (const juce::File& folder);
} // namespace PresetFolderScan
