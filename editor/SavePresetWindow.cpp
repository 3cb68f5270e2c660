/*
 * Builds the save dialog: a half-dark full overlay with a centred box holding a category combo
 * box, a name field, a save button and two message labels, of which at most one is shown. The
 * combo box lists the folders directly in the user preset folder with ids from 1, followed by an
 * "Add New..." entry; choosing that entry empties the box for typing. The overwrite warning and
 * pathToOverwrite together form the confirmation that savePreset checks: askToOverwrite arms it
 * for one file, and any edit, failure or reopening disarms it. Layout scales with the window's
 * width against designWidth.
 */
#include "editor/SavePresetWindow.h"

#include "controls/SvgDrawable.h"
#include "editor/EditorIcons.h"
#include "editor/PresetFolderScan.h"
#include "platform/PlatformFolders.h"

#include <BinaryData.h>

namespace
{
const juce::Colour warningColour { 0xffcd5c5c };

juce::Font boldFont (float height)
{
    return { juce::Font::getDefaultSansSerifFontName(), "Bold", height };
}
} // namespace

SavePresetWindow::SavePresetWindow()
{
    nameEditor.setInputRestrictions (maxNameLength);
    nameEditor.setTooltip ("PRESET NAME :  ");
    saveButton.setTooltip ("SAVE :  click here to save the preset.");
    closeButton.setTooltip ("CLOSE :  click to close the window.");
    categoryBox.setTooltip (
        "CATEGORY :  select a category to save the preset into, or create a new one by selecting ADD NEW...");

    overwriteWarning.setJustificationType (juce::Justification::centred);
    titleLabel.setJustificationType (juce::Justification::topLeft);
    categoryLabel.setJustificationType (juce::Justification::centredBottom);
    nameLabel.setJustificationType (juce::Justification::centredBottom);
    failureMessage.setJustificationType (juce::Justification::centred);

    background.setImage (
        juce::ImageFileFormat::loadFrom (BinaryData::save_window_png, BinaryData::save_window_pngSize));
    addAndMakeVisible (background);
    addAndMakeVisible (titleLabel);

    closeButton.setImages (drawableFromSvg (EditorIcons::closeCross).get());
    closeButton.setSize (20, 20);
    addAndMakeVisible (closeButton);

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (nameEditor);
    addAndMakeVisible (saveButton);

    // Editable, so a category can be typed as well as chosen.
    categoryBox.setEditableText (true);
    refreshCategories();
    addAndMakeVisible (categoryLabel);
    addAndMakeVisible (categoryBox);

    overwriteWarning.setColour (juce::Label::textColourId, warningColour);
    // Added hidden; only askToOverwrite and showFailure make them visible.
    addChildComponent (overwriteWarning);
    failureMessage.setColour (juce::Label::textColourId, warningColour);
    addChildComponent (failureMessage);

    closeButton.onClick = [this] { setVisible (false); };
    // Every change to the box clears the messages, so an overwrite confirmation never carries over
    // to a different category.
    categoryBox.onChange = [this]
    {
        clearMessages();

        // This is the id that refreshCategories gave "Add New..." for the current number of
        // categories.
        if (categoryBox.getSelectedId() == categoryNames.size() + addNewItemOffset)
        {
            categoryBox.grabKeyboardFocus();
            // The entry's own label is removed so the user types a new category into an empty
            // field.
            categoryBox.setText ({}, juce::dontSendNotification);
            categoryBox.showEditor();
        }
    };
    nameEditor.onTextChange = [this] { clearMessages(); };

    setSize (548, 653);
}

SavePresetWindow::~SavePresetWindow() = default;

void SavePresetWindow::askToOverwrite (const juce::File& file)
{
    failureMessage.setVisible (false);
    // The exact path is stored, so a second click confirms only if the name and category still
    // lead to the same file.
    pathToOverwrite = file.getFullPathName();
    overwriteWarning.setVisible (true);
}

bool SavePresetWindow::isOverwriteConfirmedFor (const juce::File& file) const
{
    // All three conditions must hold. Any edit calls clearMessages, which hides the warning and
    // clears the path, so the confirmation is withdrawn.
    return overwriteWarning.isVisible() && pathToOverwrite.isNotEmpty() && juce::File (pathToOverwrite) == file;
}

void SavePresetWindow::showFailure (const juce::String& reason)
{
    // A failure cancels a pending overwrite, so the next save asks again.
    overwriteWarning.setVisible (false);
    pathToOverwrite.clear();
    failureMessage.setText ("Error! Preset could not be saved. \n [" + reason + "]", juce::dontSendNotification);
    failureMessage.setVisible (true);
}

void SavePresetWindow::clearMessages()
{
    overwriteWarning.setVisible (false);
    pathToOverwrite.clear();
    failureMessage.setVisible (false);
}

void SavePresetWindow::showForPreset (const juce::String& path, bool isFactory)
{
    clearMessages();

    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    nameEditor.setText (file.getFileNameWithoutExtension(), true);

    // For a factory preset or a relative path, only the name is filled and the box keeps what it
    // last showed.
    if (!isFactory && file != juce::File())
    {
        // A user preset in a listed category selects that category's id (its index + 1); a preset
        // in an unlisted folder leaves the box unchanged.
        const auto folder = file.getParentDirectory();
        const auto userFolder = PlatformFolders::userPresetFolder();

        // A preset at the top of the user folder saves there again, whatever the box last showed.
        if (userFolder != juce::File() && folder == userFolder)
            categoryBox.setText ({}, juce::dontSendNotification);
        else if (const auto k = categoryNames.indexOf (folder.getFileName()); k >= 0)
            categoryBox.setSelectedId (k + 1, juce::dontSendNotification);
    }

    setVisible (true);
    nameEditor.grabKeyboardFocus();
}

void SavePresetWindow::refreshCategories()
{
    // Cleared without notification, so onChange does not run while the list is rebuilt.
    categoryBox.clear (juce::dontSendNotification);
    categoryNames.clearQuick();

    // A missing user folder gives no categories, because categoryFoldersIn returns nothing for a
    // non-directory.
    for (const auto& folder : PresetFolderScan::categoryFoldersIn (PlatformFolders::userPresetFolder()))
        categoryNames.add (folder.getFileName());

    // Ids start at 1 because a ComboBox uses 0 for no selection.
    for (int k = 0; k < categoryNames.size(); ++k)
        categoryBox.addItem (categoryNames[k], k + 1);

    categoryBox.addItem ("Add New...", categoryNames.size() + addNewItemOffset);
}

void SavePresetWindow::paint (juce::Graphics& g)
{
    // Covers the whole component, outside the box too, with half-transparent black.
    g.fillAll (juce::Colours::black.withAlpha (0.5f));
}

void SavePresetWindow::resized()
{
    // Every nominal size is multiplied by this ratio; at a ratio of 0.5 the 300 by 222 box becomes
    // 150 by 111.
    const auto a = (float) getWidth() / designWidth;
    const auto nearest = [a] (float v) { return juce::roundToInt (v * a); };

    const auto boxWidth = nearest (300.0f);
    const auto boxHeight = nearest (222.0f);
    auto box =
        juce::Rectangle<int> (getWidth() / 2 - boxWidth / 2, getHeight() / 2 - boxHeight / 2, boxWidth, boxHeight);

    background.setBoundingBox (box.toFloat());

    titleLabel.setBounds (box);
    titleLabel.setBorderSize ({ nearest (5.0f), nearest (8.0f), 0, 0 });
    titleLabel.setFont (boldFont (16.0f * a));

    // strip cuts rows off the top of box in turn and never takes more than is left, so the order
    // of the calls below sets the vertical order of the rows.
    const auto strip = [&box] (int height) { return box.removeFromTop (juce::jmin (height, box.getHeight())); };
    // place gives a component its scaled size, then fits it inside its row; it only shrinks the
    // component when the row is smaller.
    const auto place = [] (juce::Component& c, int width, int height, juce::Rectangle<int> area,
                           juce::Justification justification = juce::Justification::centred)
    {
        c.setSize (width, height);
        c.setBoundsToFit (area, justification, true);
    };

    // The close button stays 20 by 20 at every scale, right-aligned in the title row.
    closeButton.setSize (20, 20);
    closeButton.setBoundsToFit (strip (nearest (30.0f)).withTrimmedRight (nearest (8.0f)),
                                juce::Justification::centredRight, true);

    place (categoryLabel, nearest (200.0f), nearest (20.0f), strip (nearest (20.0f)));
    categoryLabel.setFont (boldFont (14.0f * a));
    place (categoryBox, nearest (200.0f), nearest (20.0f), strip (nearest (30.0f)));
    place (nameLabel, nearest (200.0f), nearest (20.0f), strip (nearest (20.0f)));
    nameLabel.setFont (boldFont (14.0f * a));
    place (nameEditor, nearest (200.0f), nearest (20.0f), strip (nearest (30.0f)));
    nameEditor.applyFontToAllText (juce::Font (14.0f * a));
    place (saveButton, nearest (100.0f), nearest (20.0f), strip (nearest (30.0f)));

    const auto messageArea = strip (nearest (66.0f));
    // Both messages share one area; the methods above keep at most one of them visible.
    for (auto* message : { &overwriteWarning, &failureMessage })
    {
        place (*message, nearest (275.0f), nearest (66.0f), messageArea);
        message->setFont (juce::Font (13.0f * a));
    }
}
