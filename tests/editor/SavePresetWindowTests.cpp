/*
 * Tests the save window together with PresetSaving::savePreset. The save takes the window's
 * category and name, refuses unsafe targets and those outside the user folder, asks before
 * overwriting, writes the preset and makes it the bar's current user preset. The fixture declares
 * the folders first, so the processor, bar and window are built after the environment points at
 * the test folders. Saves are checked by diffing every path under the temporary root before and
 * after, so any stray file, folder or leftover fails the test. Disk failures are produced in a
 * forked child under a file size limit, which leaves the parent's files there to inspect.
 */
#include "PresetTestSupport.h"

#include "editor/PresetControls.h"
#include "editor/PresetSaving.h"
#include "editor/SavePresetWindow.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using presettest::PresetFolders;

namespace
{
// The window and the bar as the editor holds them, over test folders.
struct SaveFixture : ::testing::Test
{
    // Fills both fields without change notifications, then runs the save.
    bool save (const juce::String& category, const juce::String& name)
    {
        window.categoryBox.setText (category, juce::dontSendNotification);
        window.nameEditor.setText (name, false);
        return PresetSaving::savePreset (window, bar, processor);
    }

    // Saves whatever the fields hold; a second call right after an overwrite question confirms it.
    bool clickSave() { return PresetSaving::savePreset (window, bar, processor); }

    PresetFolders folders;
    SkervanAudioProcessor processor;
    PresetControls bar { processor };
    SavePresetWindow window;
};

// A file counts as this plug-in's preset when it parses as XML whose pluginID attribute is "Zolt".
bool isPreset (const juce::File& file)
{
    auto xml = juce::XmlDocument::parse (file);
    return xml != nullptr && xml->getStringAttribute ("pluginID") == "Zolt";
}

// Runs the body in a child process whose files may not grow past the limit, as under a quota or a
// full disk: the write that reaches it is cut short. Returns the body's result as the child's
// exit code, or -1 when the child died or took longer than ten seconds.
int inChildWithFileSizeLimit (rlim_t limit, const std::function<int()>& body)
{
    // fork copies the whole process, fixture included, so the body acts on the child's own window
    // and bar, and the parent's objects keep their state.
    const auto child = ::fork();
    if (child == 0)
    {
        // Ignored, the signal lets the write fail with EFBIG instead of ending the process.
        ::signal (SIGXFSZ, SIG_IGN);
        // Soft and hard limits alike. _exit skips destructors, so the child's copy of
        // PresetFolders never deletes the shared temporary root; 100 reports that the limit could
        // not be set.
        const rlimit small { limit, limit };
        ::_exit (::setrlimit (RLIMIT_FSIZE, &small) == 0 ? body() : 100);
    }

    int status = 0;
    // Polls every 10 ms; after 1000 polls, about ten seconds, the child is killed and reaped.
    for (int waited = 0; ::waitpid (child, &status, WNOHANG) == 0; ++waited)
    {
        if (waited == 1000)
        {
            ::kill (child, SIGKILL);
            ::waitpid (child, &status, 0);
            return -1;
        }
        juce::Thread::sleep (10);
    }
    // Only the low eight bits of an exit code survive, which is enough for the bodies' small
    // bitmasks.
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
} // namespace

TEST_F (SaveFixture, SavesOnlyIntoTheUserFolderOrACategoryDirectlyInIt)
{
    // A category that is a link out of the user folder.
    folders.outside.getChildFile ("Escape").createDirectory();
    // The link is made at user/Linked and points to outside/Escape, so it lists as a category even
    // though writing through it would leave the user folder.
    ASSERT_TRUE (
        folders.outside.getChildFile ("Escape").createSymbolicLink (folders.user.getChildFile ("Linked"), false));
    window.refreshCategories();
    ASSERT_TRUE (window.categoryNames.contains ("Linked"));

    struct Case
    {
        juce::String category, name;
        const char* written; // relative to the user folder, nullptr for nothing
    };

    // Dots, slashes and colons are dropped from both parts, so "x.y" / "a/b:c.d" becomes
    // xy/abcd.mrlx. Names left empty, leading tildes, device names in any case, a trailing space,
    // a tab, 300 characters and the linked category all write nothing.
    for (const auto& c :
         { Case { "Drums", "My Preset", "Drums/My Preset.mrlx" }, Case { "", "x", "x.mrlx" },
           Case { "x.y", "a/b:c.d", "xy/abcd.mrlx" }, Case { "", "", nullptr }, Case { "", "\"*/:<>?\\|.", nullptr },
           Case { "~", "x", nullptr }, Case { "~root", "x", nullptr }, Case { "", "~x", nullptr },
           Case { "NUL", "x", nullptr }, Case { "", "com7", nullptr }, Case { "LPT1", "x", nullptr },
           Case { "COM0", "x", nullptr }, Case { "", "conout$", nullptr },
           Case { "", juce::String (juce::CharPointer_UTF8 ("LPT\xc2\xb2")), nullptr },
           Case { "Drums ", "x", nullptr }, Case { "Tab\tbed", "x", nullptr },
           Case { "", juce::String::repeatedString ("n", 300), nullptr }, Case { "Linked", "x", nullptr } })
    {
        // Only the first 20 characters of the name, to keep the 300-character case's trace short.
        SCOPED_TRACE (("\"" + c.category + "\" / \"" + c.name.substring (0, 20) + "\"").toStdString());
        const auto before = folders.everything();
        window.setVisible (true);
        window.clearMessages();

        const auto saved = save (c.category, c.name);
        // The paths that are new, less the category folders that accepted cases create on the way.
        auto added = folders.everything();
        for (const auto& path : before)
            added.removeString (path);
        added.removeString ("user/Drums"); // the first case's new category folder
        added.removeString ("user/xy");

        if (c.written != nullptr)
        {
            EXPECT_TRUE (saved);
            EXPECT_EQ (added, juce::StringArray (juce::String ("user/") + c.written));
            EXPECT_TRUE (isPreset (folders.user.getChildFile (c.written)));
            // A successful save closes the window.
            EXPECT_FALSE (window.isVisible());
        }
        else
        {
            EXPECT_FALSE (saved);
            EXPECT_EQ (added, juce::StringArray());
            EXPECT_TRUE (window.isVisible());
            // Only an empty name says nothing.
            EXPECT_EQ (window.failureMessage.isVisible(), c.name.removeCharacters ("\"*/:<>?\\|.").isNotEmpty());
        }
    }

    // The linked folder outside the user folder received nothing.
    EXPECT_EQ (folders.outside.getChildFile ("Escape").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    // Neither a file nor a folder named x appeared under "~" as juce::File resolves it.
    EXPECT_FALSE (juce::File ("~").getChildFile ("x.mrlx").exists());
    EXPECT_FALSE (juce::File ("~").getChildFile ("x").exists());
}

TEST_F (SaveFixture, ASavedPresetBecomesTheBarsCurrentUserPreset)
{
    ASSERT_TRUE (save ("Drums", "My Preset"));
    const auto file = folders.user.getChildFile ("Drums/My Preset.mrlx");

    // The save refreshes the window's category list with the folder it created.
    EXPECT_TRUE (window.categoryNames.contains ("Drums"));
    EXPECT_EQ (bar.currentPresetPath, file.getFullPathName());
    EXPECT_FALSE (bar.currentIsFactory);
    EXPECT_EQ (bar.nameLabel.getText(), "My Preset");
    // The bar's user list holds the new file at its current index, so the list was rescanned.
    EXPECT_EQ (bar.userPaths[bar.currentIndex], file);
}

TEST_F (SaveFixture, OverwritingAsksOnceForThatVeryFile)
{
    const auto existing = folders.user.getChildFile ("Keep.mrlx");
    const auto other = folders.user.getChildFile ("Other.mrlx");
    // Plain text, so any overwrite would show up as changed bytes.
    existing.replaceWithText ("old bytes");
    other.replaceWithText ("other bytes");

    // The first save over an existing file only asks.
    EXPECT_FALSE (save ("", "Keep"));
    EXPECT_TRUE (window.overwriteWarning.isVisible());
    EXPECT_EQ (existing.loadFileAsString(), "old bytes");

    // Editing the name or the category re-arms the question.
    window.nameEditor.setText ("Kee", true);
    // Change messages are posted, so settle lets them reach the window before the check that the
    // question was withdrawn.
    window.nameEditor.setText ("Keep", true);
    presettest::settle();
    EXPECT_FALSE (window.overwriteWarning.isVisible());
    EXPECT_FALSE (clickSave());
    EXPECT_TRUE (window.overwriteWarning.isVisible());
    // categoryNames.size() + 1001 is the id of the "Add New..." item after the categories; it is
    // 1001 here, where the user folder holds no category folders. Choosing it empties the box and
    // withdraws the question.
    window.categoryBox.setSelectedId (window.categoryNames.size() + 1001, juce::sendNotificationSync);
    EXPECT_FALSE (window.overwriteWarning.isVisible());
    EXPECT_EQ (window.categoryBox.getText(), "");
    EXPECT_FALSE (clickSave());
    EXPECT_EQ (existing.loadFileAsString(), "old bytes");

    // A confirmation belongs to the file that was asked about.
    window.nameEditor.setText ("Other", false);
    // The name changed without notification, but the earlier question was about Keep.mrlx, so this
    // click asks afresh instead of writing Other.mrlx.
    EXPECT_FALSE (clickSave());
    EXPECT_EQ (other.loadFileAsString(), "other bytes");
    EXPECT_TRUE (window.overwriteWarning.isVisible());

    // A second click in a row for the same file overwrites it, and only it.
    EXPECT_TRUE (clickSave());
    EXPECT_TRUE (isPreset (other));
    EXPECT_FALSE (window.overwriteWarning.isVisible());
    EXPECT_EQ (existing.loadFileAsString(), "old bytes");
}

TEST_F (SaveFixture, AFailedSaveSaysSoAndChangesNothing)
{
    folders.user.getChildFile ("Taken.mrlx").createDirectory();        // a folder in the way
    folders.user.getChildFile ("NotAFolder").replaceWithText ("file"); // a category that cannot be made
    // A factory preset is current, so the checks can see that a failed save leaves the bar's
    // preset and flag alone.
    bar.setCurrentPreset (folders.factory.getChildFile ("Essentials/70s Distortion.mrlx").getFullPathName(), true);
    const auto before = folders.everything();

    for (const auto& [category, name] :
         std::initializer_list<std::pair<juce::String, juce::String>> { { "", "Taken" }, { "NotAFolder", "x" } })
    {
        SCOPED_TRACE (category + "/" + name);
        window.setVisible (true);
        EXPECT_FALSE (save (category, name));
        EXPECT_TRUE (window.isVisible());
        EXPECT_TRUE (window.failureMessage.isVisible());
        EXPECT_FALSE (window.overwriteWarning.isVisible());
        // Nothing was added or removed under the root.
        EXPECT_EQ (folders.everything(), before);
        EXPECT_EQ (bar.nameLabel.getText(), "70s Distortion");
        EXPECT_TRUE (bar.currentIsFactory);
    }

    // A notifying edit, once delivered, hides the failure message.
    window.nameEditor.setText ("y", true);
    presettest::settle();
    EXPECT_FALSE (window.failureMessage.isVisible());

    // Without a documents folder there is no user folder to save into.
    bar.userPresetFolder = juce::File();
    EXPECT_FALSE (save ("", "x"));
    EXPECT_TRUE (window.failureMessage.isVisible());
    EXPECT_FALSE (folders.user.getChildFile ("x.mrlx").exists());
}

TEST_F (SaveFixture, BytesThatDoNotAllReachTheDiskFailTheSave)
{
    // A real preset, written before any limit applies.
    const auto earlier = folders.preset (folders.user, "Keep.mrlx");
    juce::MemoryBlock earlierBytes;
    ASSERT_TRUE (earlier.loadFileAsData (earlierBytes));
    const rlim_t limit = 1024;
    ASSERT_GT (earlierBytes.getSize(), limit); // a preset is several times larger
    const auto before = folders.everything();

    // Over an earlier preset (the first click asks, the second confirms) and under a new name.
    for (const auto* name : { "Keep", "New" })
    {
        SCOPED_TRACE (name);
        window.setVisible (true);
        window.clearMessages();

        // The body's result is a bitmask: 1 when saved, 2 when no failure message shows, 4 when
        // the window closed. So 0 means refused, reported and still open, while -1 or 100 fail the
        // check as well.
        const auto outcome = inChildWithFileSizeLimit (limit,
                                                       [&]
                                                       {
                                                           // For Keep the first click asks, so a second one
                                                           // confirms and attempts the write.
                                                           auto saved = save ("", name);
                                                           if (window.overwriteWarning.isVisible())
                                                               saved = clickSave();
                                                           return (saved ? 1 : 0)
                                                                  | (window.failureMessage.isVisible() ? 0 : 2)
                                                                  | (window.isVisible() ? 0 : 4);
                                                       });
        // Not saved, the window still open and saying so.
        EXPECT_EQ (outcome, 0);
        juce::MemoryBlock now;
        earlier.loadFileAsData (now);
        // The earlier preset's bytes are unchanged.
        EXPECT_TRUE (now == earlierBytes) << now.getSize() << " bytes where there were " << earlierBytes.getSize();
        // No temporary file, no empty new preset.
        EXPECT_EQ (folders.everything().joinIntoString (", ").toStdString(), before.joinIntoString (", ").toStdString());
    }

    // Without the limit the same saves go through.
    EXPECT_TRUE (save ("", "New"));
    // The parent's window never saw the child's question, so Keep asks here and the next click
    // confirms.
    EXPECT_FALSE (save ("", "Keep"));
    EXPECT_TRUE (clickSave());
    EXPECT_TRUE (isPreset (earlier));
}

TEST (PresetSaving, WindowsDeviceNamesAreRefused)
{
    // Builds the names from UTF-8 bytes so that the non-ASCII digits arrive as single characters.
    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };

    // Whatever the case, with or without an extension; the superscript digits too.
    for (const auto& name : { utf8 ("CON"), utf8 ("prn"), utf8 ("Aux.txt"), utf8 ("NUL.tar.gz"), utf8 ("COM1"),
                              utf8 ("com9.x"), utf8 ("LPT5"), utf8 ("COM0"), utf8 ("lpt0.mrlx"), utf8 ("CONIN$"),
                              utf8 ("conout$.txt"), utf8 ("COM\xc2\xb9"), utf8 ("com\xc2\xb2.txt"),
                              utf8 ("LPT\xc2\xb3"), utf8 ("lpt\xc2\xb9"), utf8 ("Con .txt") })
        EXPECT_FALSE (PresetSaving::isSafeFileName (name)) << name;

    // Names that only look like one. Superscript four and up name no port.
    for (const auto& name : { utf8 ("COM10"), utf8 ("COM"), utf8 ("CONSOLE"), utf8 ("CONIN"), utf8 ("NULL"),
                              utf8 ("AUXILIARY"), utf8 ("LPT\xe2\x81\xb4"), utf8 ("COM\xc2\xb9" "0"), utf8 ("xCOM1"),
                              utf8 ("CONOUT$x") })
        EXPECT_TRUE (PresetSaving::isSafeFileName (name)) << name;
}

TEST_F (SaveFixture, CategoriesKeepTheirFullNames)
{
    // A dotted folder name must reach both the list and the save whole.
    folders.user.getChildFile ("Old.Set").createDirectory();
    folders.user.getChildFile ("Bass").createDirectory();
    folders.user.getChildFile ("Keys").createDirectory();
    window.refreshCategories();

    auto names = window.categoryNames;
    names.sort (false);
    EXPECT_EQ (names, (juce::StringArray { "Bass", "Keys", "Old.Set" }));
    // Category items take ids from 1 in list order, and "Add New..." follows at 1001 plus the
    // category count: 1004 at position 3 here.
    EXPECT_EQ (window.categoryBox.getItemId (3), 1004);
    EXPECT_EQ (window.categoryBox.getItemText (3), "Add New...");

    // Selects by id, index + 1, without notification.
    window.categoryBox.setSelectedId (window.categoryNames.indexOf ("Old.Set") + 1, juce::dontSendNotification);
    window.nameEditor.setText ("Pad", false);
    ASSERT_TRUE (clickSave());
    EXPECT_TRUE (isPreset (folders.user.getChildFile ("Old.Set/Pad.mrlx")));
    EXPECT_FALSE (folders.user.getChildFile ("OldSet").exists());
    EXPECT_FALSE (folders.user.getChildFile ("Old").exists());
}

TEST_F (SaveFixture, OpeningForAPresetFillsInWhereItLies)
{
    const auto drums = folders.preset (folders.user, "Drums/Snare.mrlx");
    const auto loose = folders.preset (folders.user, "Loose.mrlx");
    window.refreshCategories();
    // Set by hand, to check that opening the window hides a stale question.
    window.overwriteWarning.setVisible (true);

    window.showForPreset (drums.getFullPathName(), false);
    EXPECT_TRUE (window.isVisible());
    EXPECT_FALSE (window.overwriteWarning.isVisible());
    EXPECT_EQ (window.nameEditor.getText(), "Snare");
    EXPECT_EQ (window.categoryBox.getText(), "Drums");

    // For a factory preset only the name is taken; the category box keeps Drums from the previous
    // opening.
    window.showForPreset (folders.factory.getChildFile ("Essentials/70s Distortion.mrlx").getFullPathName(), true);
    EXPECT_EQ (window.nameEditor.getText(), "70s Distortion");
    EXPECT_EQ (window.categoryBox.getText(), "Drums");

    // A preset at the top of the user folder saves back in place.
    window.showForPreset (loose.getFullPathName(), false);
    EXPECT_EQ (window.categoryBox.getText(), "");
    // Saving back in place over the existing file still asks first.
    EXPECT_FALSE (clickSave());
    EXPECT_TRUE (clickSave());
    // The empty category means the top of the user folder, not the category shown before.
    EXPECT_FALSE (folders.user.getChildFile ("Drums/Loose.mrlx").exists());
}

TEST_F (SaveFixture, TheNameTakesAtMost96Characters)
{
    window.nameEditor.setText ({}, false);
    // Inserted at the caret, the way typing enters text, 120 characters leave 96.
    window.nameEditor.insertTextAtCaret (juce::String::repeatedString ("n", 120));
    EXPECT_EQ (window.nameEditor.getText().length(), 96);
}

TEST (SavePresetWindow, LayoutFollowsTheWidthButTheCloseButtonStaysSmall)
{
    PresetFolders folders;
    SavePresetWindow window;

    struct Case
    {
        int width, height;
        juce::Rectangle<int> box, close, save;
    };

    // Doubling the window doubles the box and the save button, while the close button stays 20 by
    // 20 near the box's right edge: 396 + 20 = 416 is 8 short of 424, and 812 + 20 = 832 is 16
    // short of 848.
    for (const auto& c : { Case { 548, 653, { 124, 215, 300, 222 }, { 396, 220, 20, 20 }, { 224, 350, 100, 20 } },
                           Case { 1096, 1306, { 248, 431, 600, 444 }, { 812, 451, 20, 20 }, { 448, 701, 200, 40 } } })
    {
        SCOPED_TRACE (c.width);
        window.setSize (c.width, c.height);
        EXPECT_EQ (window.titleLabel.getBounds(), c.box);
        // The background drawable fills exactly the box.
        EXPECT_EQ (window.background.getBoundingBox().getBoundingBox(), c.box.toFloat());
        EXPECT_EQ (window.closeButton.getBounds(), c.close);
        EXPECT_EQ (window.saveButton.getBounds(), c.save);
        // The warning's strip is 4 pixels short (of 66 per scale unit): it shrinks keeping its shape.
        EXPECT_EQ (window.overwriteWarning.getBottom(), c.box.getBottom());
        // Integer division: 653 / 653 * 66 = 66 and 1306 / 653 * 66 = 132.
        EXPECT_LT (window.overwriteWarning.getHeight(), c.height / 653 * 66);
    }

    EXPECT_EQ (window.overwriteWarning.getText(),
               "Warning! Preset already exists. Overwrite? \n [click save again to confirm]");
    EXPECT_EQ (window.overwriteWarning.findColour (juce::Label::textColourId), juce::Colour (0xffcd5c5c));
    EXPECT_FALSE (window.background.getImage().isNull());
    // The image keeps its own 300 by 202 size after the window has been resized.
    EXPECT_EQ (window.background.getImage().getWidth(), 300);
    EXPECT_EQ (window.background.getImage().getHeight(), 202);
}
