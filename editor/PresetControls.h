#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

// The preset strip across the top of the main panel: "PRESET: " and the current preset's name
// over a button that opens the preset menu, with "<" and ">" stepping through the current list.
// It scans the factory and the user preset folders (see PresetFolderScan) and loads through the
// processor; saving is only requested from here (onSaveRequested). Message thread only.
class PresetControls : public juce::Component
{
public:
    explicit PresetControls (SkervanAudioProcessor&);
    ~PresetControls() override;

    void resized() override;

    // Shows the preset; which list it belongs to follows the folder it lies in, and the flag
    // only decides for a file outside both folders.
    void setCurrentPreset (const juce::String& path, bool isFactory);
    void updatePresetLabel();

    void scanFactoryPresets();
    void scanUserPresets();

    // False when a load is already running or the file was not loaded.
    bool loadPreset (const juce::File&);

    void showPresetMenu();
    // The preset menu as showPresetMenu opens it, from the lists of the last scan.
    juce::PopupMenu buildPresetMenu();
    bool addPresetItems (juce::PopupMenu&, int& index, int end, bool factory);

    // The arrows: one step back (-1) or forward (+1) through the current list, past any preset
    // that does not load.
    void stepPreset (int direction);

    std::function<void()> onSaveRequested;

    juce::Label presetLabel { "Preset Label", "PRESET: " };
    juce::Label nameLabel { "Preset Name", "[Preset Name]" };
    juce::TextButton menuButton;
    juce::TextButton previousButton { "<" };
    juce::TextButton nextButton { ">" };

    float scale = 1.0f;
    static constexpr float designWidth = 548.0f;
    int currentIndex = 0;

    juce::Array<juce::File> factoryPaths;
    juce::File factoryPresetFolder;
    juce::StringArray factoryCategoryNames;
    juce::StringArray factoryNames;
    juce::Array<int> factoryCategorySizes;

    juce::Array<juce::File> userPaths;
    // Empty when the documents folder cannot be found: user presets are then off.
    juce::File userPresetFolder;
    juce::StringArray userCategoryNames;
    juce::StringArray userNames;
    juce::Array<int> userCategorySizes;

    juce::String currentPresetPath;
    juce::String currentPresetName;
    bool currentIsFactory = true;
    std::atomic<bool> loadIdle { true };

    SkervanAudioProcessor& processor;

private:
    int indexOfCurrentPreset() const;
    bool liesInFactoryFolder (const juce::File&) const;
    bool liesInUserFolder (const juce::File&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetControls)
};
