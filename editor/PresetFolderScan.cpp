/*
 * Lists the preset files directly in a folder and in each folder directly within it, building the
 * flat, parallel lists that PresetControls turns into its menu.
 */
#include "editor/PresetFolderScan.h"

#include "engine/state/SafeXml.h"

namespace PresetFolderScan
{
juce::Array<juce::File> presetFilesIn (const juce::File& folder)
{
    juce::Array<juce::File> files;

    if (!folder.isDirectory())
        return files;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.mrlx", juce::File::findFiles))
        if (SafeXml::isRegularFile (entry.getFile()))
            files.add (entry.getFile());

    return files;
}

juce::Array<juce::File> categoryFoldersIn (const juce::File& folder)
{
    juce::Array<juce::File> folders;

    if (!folder.isDirectory())
        return folders;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        folders.add (entry.getFile());

    return folders;
}

Lists scan (const juce::File& folder)
{
    Lists lists;

    if (!folder.isDirectory())
        return lists;

    // Each category appends its size and then its files, so the running sum of categorySizes marks
    // where each category starts in paths and names.
    const auto addCategory = [&lists] (const juce::String& name, const juce::Array<juce::File>& files)
    {
        lists.categoryNames.add (name);
        lists.categorySizes.add (files.size());

        for (const auto& file : files)
        {
            lists.paths.add (file);
            lists.names.add (file.getFileNameWithoutExtension());
        }
    };

    // Top-level files come first, ahead of every category folder; a category folder with no
    // presets still adds a category of size 0.
    addCategory ("top", presetFilesIn (folder));

    for (const auto& category : categoryFoldersIn (folder))
        addCategory (category.getFileName(), presetFilesIn (category));

    return lists;
}
} // namespace PresetFolderScan
