/*
 * Checks the preset bar against real folders made for each test: how it scans factory and user
 * folders into per-category lists, how its popup menu marks the current preset, how a chosen or
 * stepped-to preset shows only once it has loaded, and how it lays out. Each test builds its
 * PresetFolders before the processor and the bar, so the environment already points the bar at the
 * test's folders when its constructor scans them. The lists are then read straight from the bar's
 * members. Menus are flattened to text lines by presettest::describe, so whole menus can be
 * compared line by line.
 */
#include "EditorTestSupport.h"
#include "PresetTestSupport.h"

#include "editor/PresetControls.h"

using presettest::PresetFolders;

namespace
{
// The mark the menu puts before the current preset and before its category, followed by a space;
// the menu tests look for it and count the lines that hold it.
const juce::String bullet = juce::String::fromUTF8 ("\xe2\x80\xa2") + " ";

// The category's presets, by name, in the bar's lists.
juce::StringArray presetsOf (const juce::StringArray& categoryNames, const juce::Array<int>& sizes,
                             const juce::StringArray& names, const juce::String& category)
{
    // The bar keeps every category's names in one flat list, in category order, with the counts in
    // sizes; start sums the counts of the categories before the one asked for. With categories {
    // top, Essentials } and sizes { 1, 2 }, Essentials covers names[1] and names[2].
    int start = 0;
    for (int c = 0; c < categoryNames.size(); ++c)
    {
        if (categoryNames[c] == category)
        {
            juce::StringArray result;
            for (int i = start; i < start + sizes[c]; ++i)
                result.add (names[i]);
            // Sorted because the order within a category follows the file system, which the tests
            // do not fix.
            result.sort (false);
            return result;
        }
        start += sizes[c];
    }
    // A name no real category could give, so asking for a missing category fails the comparison
    // instead of matching an empty one.
    return { "<no such category>" };
}

// Files are written in SetUp, after the folders member exists, and each test builds its bar
// afterwards so that the scan sees them.
struct ScanFixture : ::testing::Test
{
    void SetUp() override
    {
        folders.preset (folders.factory, "Loose.mrlx");
        folders.factory.getChildFile ("notes.txt").replaceWithText ("not a preset");
        // A named pipe with the preset extension, which must be listed nowhere; opening a FIFO for
        // reading blocks until there is a writer.
        folders.fifo (folders.factory, "Pipe.mrlx");
        essentials = folders.preset (folders.factory, "Essentials/70s Distortion.mrlx");
        folders.preset (folders.factory, "Essentials/Clean Boost.mrlx");
        folders.factory.getChildFile ("Empty").createDirectory();
        folders.preset (folders.factory, ".hidden/Secret.mrlx");
        folders.preset (folders.factory, "Old.Set/Vintage.mrlx");
        // Two levels down: Buried appears in no category's list and Deeper is no category, so only
        // one level of category folders counts.
        folders.preset (folders.factory, "Essentials/Deeper/Buried.mrlx");
        userLoose = folders.preset (folders.user, "Mine.mrlx");
        folders.preset (folders.user, "Drums/Kick.mrlx");
    }

    PresetFolders folders;
    juce::File essentials, userLoose;
};
} // namespace

TEST_F (ScanFixture, ListsRegularPresetFilesByCategoryFolder)
{
    SkervanAudioProcessor processor;
    PresetControls bar (processor);

    // Loose presets form the "top" category, which comes first; the other categories follow the
    // file system's order, hence the sort.
    ASSERT_EQ (bar.factoryCategoryNames[0], "top");
    auto categories = bar.factoryCategoryNames;
    categories.sort (false);
    EXPECT_EQ (categories, (juce::StringArray { ".hidden", "Empty", "Essentials", "Old.Set", "top" }));

    const auto of = [&bar] (const juce::String& c)
    { return presetsOf (bar.factoryCategoryNames, bar.factoryCategorySizes, bar.factoryNames, c); };
    EXPECT_EQ (of ("top"), juce::StringArray { "Loose" }); // no "notes.txt", no FIFO
    EXPECT_EQ (of ("Essentials"), (juce::StringArray { "70s Distortion", "Clean Boost" }));
    EXPECT_EQ (of ("Empty"), juce::StringArray());
    EXPECT_EQ (of (".hidden"), juce::StringArray { "Secret" });
    EXPECT_EQ (of ("Old.Set"), juce::StringArray { "Vintage" });

    // The paths and names lists run in step, one entry per preset, and so do the category names
    // and sizes.
    EXPECT_EQ (bar.factoryPaths.size(), bar.factoryNames.size());
    EXPECT_EQ (bar.factoryCategoryNames.size(), bar.factoryCategorySizes.size());
    for (int i = 0; i < bar.factoryPaths.size(); ++i)
        EXPECT_EQ (bar.factoryPaths[i].getFileNameWithoutExtension(), bar.factoryNames[i]);

    // Exact order with no sort: "top" leads and Drums is the only folder, so the file system's
    // order cannot change it.
    EXPECT_EQ (bar.userCategoryNames, (juce::StringArray { "top", "Drums" }));
    EXPECT_EQ (bar.userNames, (juce::StringArray { "Mine", "Kick" }));
}

TEST_F (ScanFixture, MenuMarksTheCurrentPresetAndItsCategoryOnly)
{
    SkervanAudioProcessor processor;
    PresetControls bar (processor);
    // The assertion checks that the Essentials file was found in one of the bar's lists.
    bar.setCurrentPreset (essentials.getFullPathName(), true);
    ASSERT_GE (bar.currentIndex, 0);

    juce::StringArray lines;
    presettest::describe (bar.buildPresetMenu(), lines);

    // The fixed head of the menu, then the factory section, with the loose preset ahead of the
    // category sub-menus.
    EXPECT_EQ (lines.strings.getFirst(), "# Presets");
    EXPECT_EQ (lines[1], "Save");
    EXPECT_EQ (lines[2], "Reload");
    EXPECT_EQ (lines[3], "-");
    EXPECT_EQ (lines[4], "# Factory");
    EXPECT_EQ (lines[5], "Loose");
    EXPECT_TRUE (lines.contains (bullet + "Essentials"));
    EXPECT_TRUE (lines.contains ("  " + bullet + "70s Distortion"));
    EXPECT_TRUE (lines.contains ("  Clean Boost"));
    EXPECT_TRUE (lines.contains ("Empty"));
    EXPECT_TRUE (lines.contains ("Old.Set"));
    EXPECT_EQ (lines.strings.getLast(), "Show in folder");

    const auto user = lines.indexOf ("# User");
    ASSERT_GT (user, 0);
    EXPECT_EQ (lines[user - 1], "-");
    EXPECT_EQ (lines[user + 1], "Mine"); // index 0 of the user list, as the factory's "Loose": no mark
    EXPECT_EQ (lines[user + 2], "Drums");
    EXPECT_EQ (lines[user + 3], "  Kick");

    // Exactly two marks, on the Essentials sub-menu and its 70s Distortion, with none anywhere in
    // the user section.
    int marks = 0;
    for (const auto& line : lines)
        marks += line.contains (bullet) ? 1 : 0;
    EXPECT_EQ (marks, 2);
}

TEST (PresetControls, MenuWithoutPresetsSaysSoForTheFactoryOnly)
{
    PresetFolders folders;
    // With no factory folder at all, the factory section says so, while the empty user section
    // shows only its header.
    folders.factory.deleteRecursively();
    SkervanAudioProcessor processor;
    PresetControls bar (processor);

    juce::StringArray lines;
    presettest::describe (bar.buildPresetMenu(), lines);
    EXPECT_EQ (lines, (juce::StringArray { "# Presets", "Save", "Reload", "-", "# Factory", "Presets Not Found", "-",
                                           "# User", "Show in folder" }));
}

TEST_F (ScanFixture, AChosenPresetIsShownOnlyOnceItHasLoaded)
{
    const auto broken = folders.brokenPreset (folders.user, "Drums/Broken.mrlx");
    SkervanAudioProcessor processor;
    PresetControls bar (processor);
    bar.setCurrentPreset (essentials.getFullPathName(), true);
    // The menu is built once, before either click, so each item's action has to carry its own
    // file.
    const auto menu = bar.buildPresetMenu();

    // A file that is not a preset: the label and the factory flag keep the earlier preset.
    editortest::findItem (menu, "Broken")->action();
    EXPECT_EQ (bar.nameLabel.getText(), "70s Distortion");
    EXPECT_TRUE (bar.currentIsFactory);

    editortest::findItem (menu, "Kick")->action();
    EXPECT_EQ (bar.nameLabel.getText(), "Kick");
    EXPECT_FALSE (bar.currentIsFactory);
    // The processor's record of the last preset comes only from the load that succeeded.
    EXPECT_EQ (processor.getLastPreset().file, folders.user.getChildFile ("Drums/Kick.mrlx"));
    juce::ignoreUnused (broken);
}

TEST_F (ScanFixture, TheListFollowsTheFolderAPresetLiesIn)
{
    SkervanAudioProcessor processor;
    PresetControls bar (processor);

    bar.setCurrentPreset (userLoose.getFullPathName(), true);
    EXPECT_FALSE (bar.currentIsFactory);
    // Mine is the first entry of the user list.
    EXPECT_EQ (bar.currentIndex, 0);

    // The list is picked by the folder the file lies in, whatever the second argument says, as the
    // two calls above show in both directions.
    bar.setCurrentPreset (essentials.getFullPathName(), false);
    EXPECT_TRUE (bar.currentIsFactory);

    // A file outside both folders belongs to neither list.
    bar.setCurrentPreset (folders.outside.getChildFile ("Stray.mrlx").getFullPathName(), false);
    EXPECT_FALSE (bar.currentIsFactory);
    EXPECT_EQ (bar.currentIndex, -1);
}

TEST_F (ScanFixture, ARescanFindsTheCurrentPresetAgain)
{
    SkervanAudioProcessor processor;
    PresetControls bar (processor);
    const auto kick = folders.user.getChildFile ("Drums/Kick.mrlx");
    bar.setCurrentPreset (kick.getFullPathName(), false);
    // Index 1 because the top category's Mine comes before Drums' Kick.
    ASSERT_EQ (bar.currentIndex, 1);

    userLoose.deleteFile();
    // With Mine gone, the rescan moves Kick to index 0 and the bar finds the current path again in
    // the new list.
    bar.scanUserPresets();
    EXPECT_EQ (bar.currentIndex, 0);
    EXPECT_EQ (bar.userPaths[bar.currentIndex], kick);
}

TEST (PresetControls, ArrowsWrapOverTheListAndStepPastBrokenPresets)
{
    PresetFolders folders;
    for (const auto* name : { "A", "B", "C", "D" })
        folders.preset (folders.user, juce::String (name) + ".mrlx");

    SkervanAudioProcessor processor;
    PresetControls bar (processor);
    // A copy taken before any case runs; the bar is never rescanned here, so these indices match
    // its list throughout.
    const auto paths = bar.userPaths; // the file system's order
    ASSERT_EQ (paths.size(), 4);
    const auto last = paths.size() - 1;

    struct Case
    {
        const char* what;
        int current; // index in the list, -1 for a preset outside it
        int direction;
        int broken;   // index of a file made unreadable first, -1 for none
        int expected; // index loaded
    };

    for (const auto& c :
         { Case { "next from the first", 0, 1, -1, 1 }, Case { "next from the last", last, 1, -1, 0 },
           Case { "previous from the first", 0, -1, -1, last }, Case { "next from outside", -1, 1, -1, 0 },
           Case { "previous from outside", -1, -1, -1, last }, Case { "next over a broken one", 0, 1, 1, 2 },
           Case { "previous over a broken one", 0, -1, last, last - 1 } })
    {
        SCOPED_TRACE (c.what);
        if (c.broken >= 0)
            paths[c.broken].replaceWithText ("broken");

        // -1 stands for a file outside the user folder: from there next starts at the first entry
        // and previous at the last.
        const auto current = c.current >= 0 ? paths[c.current] : folders.outside.getChildFile ("Elsewhere.mrlx");
        bar.setCurrentPreset (current.getFullPathName(), false);
        // Clears the record so that the check sees only what the arrow loaded.
        processor.setLastPreset ({}, false);

        (c.direction > 0 ? bar.nextButton : bar.previousButton).onClick();
        EXPECT_EQ (processor.getLastPreset().file, paths[c.expected]);

        // Writes a valid preset back under the same name, so the next case again starts with four
        // good files.
        if (c.broken >= 0)
            folders.preset (folders.user, paths[c.broken].getFileName());
    }
}

TEST (PresetControls, ArrowsDoNothingOnAnEmptyOrAllBrokenList)
{
    PresetFolders folders;
    SkervanAudioProcessor processor;
    PresetControls bar (processor);
    // The user folder is empty here, so both arrows have nothing to load.
    bar.setCurrentPreset (folders.user.getChildFile ("Gone.mrlx").getFullPathName(), false);
    processor.setLastPreset ({}, false);

    bar.nextButton.onClick();
    bar.previousButton.onClick();
    EXPECT_EQ (processor.getLastPreset().file, juce::File());

    folders.brokenPreset (folders.user, "X.mrlx");
    folders.brokenPreset (folders.user, "Y.mrlx");
    bar.scanUserPresets();
    bar.nextButton.onClick(); // tries each once, then gives up
    EXPECT_EQ (processor.getLastPreset().file, juce::File());
    // After giving up, the bar's loadIdle flag reads true.
    EXPECT_TRUE (bar.loadIdle.load());
}

TEST (PresetControls, LayoutFollowsTheWidth)
{
    PresetFolders folders;
    SkervanAudioProcessor processor;
    PresetControls bar (processor);

    struct Case
    {
        int width, height;
        juce::Rectangle<int> labels, previous, next;
    };

    // At 548 by 32 the arrows are 24-pixel squares (the height less 8) on either side of the
    // 200-wide label strip. At 274 by 16 every figure halves. At 1096 by 64 the arrows grow to 56,
    // but the previous arrow still starts at 150, so the labels take the extra width, 684.
    for (const auto& c : { Case { 548, 32, { 174, 4, 200, 24 }, { 150, 4, 24, 24 }, { 374, 4, 24, 24 } },
                           Case { 274, 16, { 87, 2, 100, 12 }, { 75, 2, 12, 12 }, { 187, 2, 12, 12 } },
                           Case { 1096, 64, { 206, 4, 684, 56 }, { 150, 4, 56, 56 }, { 890, 4, 56, 56 } } })
    {
        SCOPED_TRACE (c.width);
        bar.setSize (c.width, c.height);
        EXPECT_EQ (bar.presetLabel.getBounds(), c.labels);
        EXPECT_EQ (bar.nameLabel.getBounds(), c.labels);
        EXPECT_EQ (bar.menuButton.getBounds(), c.labels);
        EXPECT_EQ (bar.previousButton.getBounds(), c.previous);
        EXPECT_EQ (bar.nextButton.getBounds(), c.next);
        // The font height scales with the width from 16 at 548: 8 at 274, 32 at 1096.
        EXPECT_FLOAT_EQ (bar.nameLabel.getFont().getHeight(), 16.0f * (float) c.width / 548.0f);
        // The name label's left border leaves room for the preset label's "PRESET: " text, drawn
        // within the same bounds.
        EXPECT_GT (bar.nameLabel.getBorderSize().getLeft(),
                   (int) bar.presetLabel.getFont().getStringWidthFloat ("PRESET: "));
    }

    // Clicks on either label reach the menu button under them.
    bar.setSize (548, 32);
    // getComponentAt finds nothing in a component that is not visible, so the bar is shown first.
    bar.setVisible (true);
    EXPECT_EQ (bar.getComponentAt (180, 16), &bar.menuButton);
    EXPECT_EQ (bar.getComponentAt (360, 16), &bar.menuButton);
}

TEST (PresetControls, TooltipsAreTheProductsOwn)
{
    PresetFolders folders;
    SkervanAudioProcessor processor;
    PresetControls bar (processor);
    // One tooltip text is shared by the menu button and by both labels that lie over it.
    const juce::String menu = "PRESET MENU :  click to open the present menu to save and load presets.";
    EXPECT_EQ (bar.menuButton.getTooltip(), menu);
    EXPECT_EQ (bar.presetLabel.getTooltip(), menu);
    EXPECT_EQ (bar.nameLabel.getTooltip(), menu);
    EXPECT_EQ (bar.nextButton.getTooltip(), "NEXT PRESET :  click to cycle to the next preset.");
    EXPECT_EQ (bar.previousButton.getTooltip(), "PREVIOUS PRESET :  click to cycle to the previous preset.");
}
