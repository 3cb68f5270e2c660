#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dialog in which the current sound is saved as a user preset: a box over the darkened main
// panel with a category box (the user's category folders and "Add New..."), the preset's name,
// "SAVE" and a close button. The saving itself is PresetSaving::savePreset, which the editor
// connects to saveButton. Message thread only.
class SavePresetWindow : public juce::Component
{
public:
    SavePresetWindow();
    ~SavePresetWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Fills in the preset's name and, for a user preset, its category, then shows the window.
    void showForPreset (const juce::String& path, bool isFactory);

    // Lists the folders of the user preset folder afresh.
    void refreshCategories();

    // The overwrite question, asked for one file: a second click confirms only that file.
    void askToOverwrite (const juce::File&);
    bool isOverwriteConfirmedFor (const juce::File&) const;

    // A save that failed: the reason stays in the window until the next edit or opening.
    void showFailure (const juce::String& reason);
    void clearMessages();

    juce::TextEditor nameEditor;
    juce::TextButton saveButton { "SAVE" };
    juce::DrawableButton closeButton { "Close", juce::DrawableButton::ImageFitted };
    juce::ComboBox categoryBox;
    // Each folder under its full name: a folder picked from the list is saved into as it stands.
    juce::StringArray categoryNames;
    juce::Label overwriteWarning { "Warning",
                                   "Warning! Preset already exists. Overwrite? \n [click save again to confirm]" };
    juce::Label titleLabel { "Save Preset", "SAVE PRESET" };
    juce::Label categoryLabel { "Category Label", "CATEGORY" };
    juce::Label nameLabel { "Name Label", "PRESET NAME" };
    juce::DrawableImage background;
    juce::Label failureMessage { "Failure" };

    static constexpr float designWidth = 548.0f;
    static constexpr int maxNameLength = 96;
    static constexpr int addNewItemOffset = 1001;

private:
    // The file the visible overwrite warning asks about.
    juce::String pathToOverwrite;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePresetWindow)
};
