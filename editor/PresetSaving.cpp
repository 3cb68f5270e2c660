#include "editor/PresetSaving.h"

#include "editor/PresetControls.h"
#include "editor/SavePresetWindow.h"
#include "engine/PluginProcessor.h"
#include "engine/state/SafeFileWrite.h"
#include "platform/PlatformFolders.h"

namespace
{
constexpr int maxFileNameLength = 128;

bool isDeviceName (const juce::String& text)
{
    // Windows opens the device for any of these names, whatever the extension.
    const auto stem = text.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;

    // The ports take any digit, the superscript one, two and three included.
    const auto digit = stem.getLastCharacter();
    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT")) &&
           ((digit >= '0' && digit <= '9') || digit == 0xb9 || digit == 0xb2 || digit == 0xb3);
}

// The folder itself or a folder directly in it, once every link is followed.
bool isUserFolderOrCategory (const juce::File& resolved, const juce::File& resolvedUserFolder)
{
    return resolved == resolvedUserFolder || resolved.getParentDirectory() == resolvedUserFolder;
}
} // namespace

namespace PresetSaving
{
juce::String withoutForbiddenCharacters (const juce::String& text)
{
    return text.removeCharacters ("\"*/:<>?\\|.");
}

bool isSafeFileName (const juce::String& text)
{
    if (text.isEmpty() || text.length() > maxFileNameLength || text.startsWithChar ('~'))
        return false;

    for (auto p = text.getCharPointer(); !p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    }

    const auto last = text.getLastCharacter();
    if (last == '.' || juce::CharacterFunctions::isWhitespace (last))
        return false;

    return !isDeviceName (text);
}

Target presetFileFor (const juce::File& userFolder, const juce::StringArray& listedCategories,
                      const juce::String& categoryText, const juce::String& nameText)
{
    const auto name = withoutForbiddenCharacters (nameText);
    if (name.isEmpty())
        return {};

    if (userFolder == juce::File())
        return { {}, "no folder for user presets" };

    // A listed folder keeps its name ("Old.Set" stays "Old.Set"); only typed text is cleaned.
    const auto listed = categoryText.isNotEmpty() && listedCategories.contains (categoryText);
    const auto category = listed ? categoryText : withoutForbiddenCharacters (categoryText);

    if (category.isNotEmpty() && !isSafeFileName (category))
        return { {}, "the category cannot be used as a folder name" };

    if (!isSafeFileName (name))
        return { {}, "the name cannot be used as a file name" };

    const auto folder = category.isEmpty() ? userFolder : userFolder.getChildFile (category);
    const auto file = folder.getChildFile (name + ".mrlx");
    const auto resolvedUserFolder = PlatformFolders::resolveLinks (userFolder);

    auto inside = isUserFolderOrCategory (PlatformFolders::resolveLinks (folder), resolvedUserFolder);

    // A link in the file's place, dangling or not, could lead anywhere.
    if (file.isSymbolicLink())
        inside = inside && file.exists() &&
                 isUserFolderOrCategory (PlatformFolders::resolveLinks (file).getParentDirectory(), resolvedUserFolder);

    if (!inside)
        return { {}, "the folder lies outside the user presets" };

    return { file, {} };
}

bool savePreset (SavePresetWindow& window, PresetControls& bar, SkervanAudioProcessor& processor)
{
    const auto target = presetFileFor (bar.userPresetFolder, window.categoryNames, window.categoryBox.getText(),
                                       window.nameEditor.getText());
    const auto& file = target.file;

    if (file == juce::File())
    {
        if (target.problem.isNotEmpty())
            window.showFailure (target.problem);
        return false;
    }

    const auto folder = file.getParentDirectory();
    auto createdFolder = false;

    if (file.exists())
    {
        if (file.isDirectory())
        {
            window.showFailure ("a folder of that name is in the way");
            return false;
        }

        if (!window.isOverwriteConfirmedFor (file))
        {
            window.askToOverwrite (file);
            return false;
        }
    }
    else
    {
        createdFolder = !folder.exists();

        if (!folder.createDirectory() || !folder.isDirectory())
        {
            window.showFailure ("the category folder could not be created");
            return false;
        }

        if (!SafeFileWrite::createEmptyFile (file, bar.userPresetFolder))
        {
            if (createdFolder)
                folder.deleteFile();
            window.showFailure ("the file could not be created");
            return false;
        }
    }

    // Both steps write into the folder as it is found then, and only when it still lies where
    // presetFileFor checked it: a link swapped in meanwhile is refused, not followed.
    if (!processor.savePresetFile (file, bar.userPresetFolder))
    {
        // The processor removes the empty file it was handed; a folder made for it goes too.
        if (createdFolder)
            folder.deleteFile();
        window.showFailure ("the file could not be written");
        return false;
    }

    bar.scanUserPresets();
    window.refreshCategories();
    bar.currentPresetPath = file.getFullPathName();
    bar.currentIsFactory = false;
    bar.updatePresetLabel();
    window.clearMessages();
    window.setVisible (false);
    return true;
}
} // namespace PresetSaving
