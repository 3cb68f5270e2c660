#pragma once

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/stat.h>

// Factory and user preset folders of a test's own, under a temporary root that also holds an
// "outside" folder, where nothing may ever be written. The environment points the product at
// them for the test's lifetime.
namespace presettest
{
struct PresetFolders
{
    PresetFolders()
    {
        factory.createDirectory();
        user.createDirectory();
        outside.createDirectory();
    }
    ~PresetFolders() { root.deleteRecursively(); }

    // A preset of this plug-in, written by the processor, at the path below the folder.
    juce::File preset (const juce::File& folder, const juce::String& path)
    {
        const auto file = folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.create();
        EXPECT_TRUE (writer.savePresetFile (file)) << path;
        return file;
    }

    juce::File brokenPreset (const juce::File& folder, const juce::String& path) const
    {
        const auto file = folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("not a preset");
        return file;
    }

    juce::File fifo (const juce::File& folder, const juce::String& path) const
    {
        const auto file = folder.getChildFile (path);
        EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
        return file;
    }

    // Every file and folder under the root, as paths relative to it.
    juce::StringArray everything() const
    {
        juce::StringArray paths;
        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories))
            paths.add (entry.getFile().getRelativePathFrom (root));
        paths.sort (false);
        return paths;
    }

    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("zolt-preset-test-" + juce::Uuid().toString());
    juce::File factory = root.getChildFile ("factory");
    juce::File user = root.getChildFile ("user");
    juce::File outside = root.getChildFile ("outside");
    test::ScopedEnv factoryEnv { "ZOLT_FACTORY_PRESET_DIR", factory.getFullPathName().toRawUTF8() };
    test::ScopedEnv userEnv { "ZOLT_USER_PRESET_DIR", user.getFullPathName().toRawUTF8() };
    SkervanAudioProcessor writer;
};

// Lets the text editors' change messages, which JUCE posts, arrive.
inline void settle()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// The menu's items as lines of text: "-" for a separator, "# " before a section header, and a
// sub-menu's items indented under it.
inline void describe (const juce::PopupMenu& menu, juce::StringArray& lines, const juce::String& indent = {})
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            lines.add (indent + "-");
        else if (item.isSectionHeader)
            lines.add (indent + "# " + item.text);
        else
            lines.add (indent + item.text);

        if (item.subMenu != nullptr)
            describe (*item.subMenu, lines, indent + "  ");
    }
}
} // namespace presettest
