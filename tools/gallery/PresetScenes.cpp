/*
 * Renders the preset parts of the editor to gallery shots: the preset bar at three UI scales with
 * its open menu, the save window in three states, and the about screen at three sizes. Each preset
 * scene first builds a SceneFolders, which fills a fresh temp folder with empty preset files and
 * points both preset environment variables at it for the scene's lifetime. The menus are painted
 * straight through the look-and-feel by menuSize and drawMenu, which walk the items the same way,
 * so the measured size and the drawn rows agree.
 */
#include "GalleryScene.h"

#include "editor/AboutScreen.h"
#include "editor/PresetControls.h"
#include "editor/SavePresetWindow.h"

#include <cstdlib>
#include <vector>

namespace
{
// Preset folders of the gallery's own, filled with empty files named like factory and user
// presets, pointed at through the environment while a scene runs.
struct SceneFolders
{
    SceneFolders()
    {
        // Clears any tree already at this path, so the scene sees exactly the entries listed below
        // and nothing more.
        root.deleteRecursively();
        for (const auto* path : { "factory/Essentials/70s Distortion.mrlx", "factory/Essentials/Clean Boost.mrlx",
                                  "factory/Essentials/Crunch Rhythm.mrlx", "factory/Fuzz/Wall of Fuzz.mrlx",
                                  "factory/Fuzz/Gated Fuzz.mrlx", "factory/Lo-Fi/Tape Warmth.mrlx", "factory/Movement",
                                  "user/Drums/Snare Crush.mrlx", "user/Old.Set/Pad Grit.mrlx", "user/My Lead.mrlx" })
        {
            const auto file = root.getChildFile (path);
            // Entries with the .mrlx extension become empty files, and the rest, such as
            // "factory/Movement", become empty folders; juce::File::create makes any missing
            // parent folders, so "Essentials" or "Old.Set" need no entry of their own.
            if (file.hasFileExtension ("mrlx"))
                file.create();
            else
                file.createDirectory();
        }

        // Each point call records the variable's present value before replacing it, and the
        // destructor restores every recorded pair.
        point ("ZOLT_FACTORY_PRESET_DIR", factory());
        point ("ZOLT_USER_PRESET_DIR", user());
    }

    ~SceneFolders()
    {
        // The folders the gallery was started with hold again for the scenes after this one.
        for (const auto& [name, value] : previous)
            if (value.isNotEmpty())
                setenv (name.toRawUTF8(), value.toRawUTF8(), 1);
            else
                unsetenv (name.toRawUTF8());
        // Removed only after the variables point back at their earlier folders.
        root.deleteRecursively();
    }

    void point (const char* name, const juce::File& folder)
    {
        // A variable that was unset is recorded as empty, so the destructor unsets it again; one
        // that was set to an empty string is also unset.
        previous.emplace_back (name, juce::SystemStats::getEnvironmentVariable (name, {}));
        setenv (name, folder.getFullPathName().toRawUTF8(), 1);
    }

    juce::File factory() const { return root.getChildFile ("factory"); }
    juce::File user() const { return root.getChildFile ("user"); }

    // One name and earlier value per point call, filled in the order the constructor calls point.
    std::vector<std::pair<juce::String, juce::String>> previous;
    // The millisecond counter gives each run its own folder name under the temp directory.
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("zolt-gallery-presets-" + juce::String (juce::Time::getMillisecondCounter()));
};

// The menu as the look-and-feel draws an open pop-up menu, without opening a window.
juce::Rectangle<int> menuSize (const juce::PopupMenu& menu, juce::LookAndFeel& lnf)
{
    // The width starts at a 120-pixel minimum, and the height starts at 8 pixels, 4 above the rows
    // and 4 below, matching the y of 4 where drawMenu starts its first row.
    int width = 120, height = 8;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        int w = 0, h = 0;
        lnf.getIdealPopupMenuItemSize (item.text, item.isSeparator, -1, w, h);
        // Each item needs its ideal width plus 24 pixels; an item measured at 150 makes the menu
        // 174 wide unless a wider item follows.
        width = juce::jmax (width, w + 24);
        height += h;
    }
    return { width, height };
}

void drawMenu (juce::Graphics& g, const juce::PopupMenu& menu, juce::Point<int> origin, juce::LookAndFeel& lnf)
{
    // Rows are measured again below with the same calls, so each row lands inside the size found
    // here.
    const auto size = menuSize (menu, lnf);
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (origin);
    // The background fills the whole clip area, so the menu keeps to its own.
    g.reduceClipRegion (size);
    lnf.drawPopupMenuBackground (g, size.getWidth(), size.getHeight());

    int y = 4;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        int w = 0, h = 0;
        lnf.getIdealPopupMenuItemSize (item.text, item.isSeparator, -1, w, h);
        const juce::Rectangle<int> area (0, y, size.getWidth(), h);

        if (item.isSectionHeader)
            lnf.drawPopupMenuSectionHeader (g, area, item.text);
        else
        {
            // JUCE shows a sub-menu without items inactive.
            const auto enabled = item.isEnabled && (item.subMenu == nullptr || item.subMenu->getNumItems() > 0);
            // Drawn never highlighted and with no custom text colour; a sub-menu gets its arrow
            // from the non-null sub-menu pointer.
            lnf.drawPopupMenuItem (g, area, item.isSeparator, enabled, false, item.isTicked, item.subMenu != nullptr,
                                   item.text, item.shortcutKeyDescription, item.image.get(), nullptr);
        }
        y += h;
    }
}

struct EditorArea : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        // Something like the main panel under the overlays, so the veils show.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2a2e), 0.0f, 0.0f, juce::Colour (0xff0d0d0f), 0.0f,
                                                 (float) getHeight(), false));
        g.fillAll();
        g.setColour (juce::Colour (0xfff75709));
        // A 220-pixel ring centred in the area, drawn 6 pixels thick.
        g.drawEllipse (getLocalBounds().toFloat().withSizeKeepingCentre (220.0f, 220.0f), 6.0f);
    }
};
} // namespace

ZOLT_GALLERY_SCENE (PresetControls)
{
    SceneFolders folders;

    // Scale 0.5 gives a 274 x 16 bar and the shot name "factory-preset-x0.5"; scale 2 gives 1096 x
    // 64.
    for (const auto s : { 1.0f, 0.5f, 2.0f })
    {
        shots.setUiScale (s);
        PresetControls bar (shots.processor);
        bar.setCurrentPreset (folders.factory().getChildFile ("Essentials/70s Distortion.mrlx").getFullPathName(),
                              true);
        bar.setSize (juce::roundToInt (548.0f * s), juce::roundToInt (32.0f * s));
        shots.render ("factory-preset-x" + juce::String (s), bar);
    }
    // Later renders in this scene, and later scenes, expect scale 1 again.
    shots.setUiScale (1.0f);

    PresetControls bar (shots.processor);
    bar.setCurrentPreset (folders.factory().getChildFile ("Essentials/70s Distortion.mrlx").getFullPathName(), true);
    // Built from the scene's temp folders, so the factory and user entries are the ones
    // SceneFolders made.
    const auto menu = bar.buildPresetMenu();
    auto& lnf = juce::LookAndFeel::getDefaultLookAndFeel();

    juce::PopupMenu essentials;
    // If several sub-menus end in "Essentials" the last one wins; if none does, the sub-menu stays
    // empty and is drawn as the bare background.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text.endsWith ("Essentials"))
            essentials = *it.getItem().subMenu;

    const auto main = menuSize (menu, lnf);
    const auto sub = menuSize (essentials, lnf);
    // The extra 24 pixels of width are an 8-pixel left margin, an 8-pixel gap between the menus
    // and an 8-pixel right margin; the 16 of height are 8 above and 8 below.
    shots.draw ("menu", main.getWidth() + sub.getWidth() + 24, juce::jmax (main.getHeight(), sub.getHeight()) + 16,
                [&] (juce::Graphics& g)
                {
                    drawMenu (g, menu, { 8, 8 }, lnf);
                    // The sub-menu sits just right of the main menu and 60 pixels lower, beside
                    // its parent row.
                    drawMenu (g, essentials, { main.getWidth() + 16, 8 + 60 }, lnf);
                });
}

ZOLT_GALLERY_SCENE (SavePresetWindow)
{
    SceneFolders folders;

    for (const auto s : { 1.0f, 2.0f })
    {
        shots.setUiScale (s);
        EditorArea editor;
        SavePresetWindow window;
        editor.setSize (juce::roundToInt (548.0f * s), juce::roundToInt (653.0f * s));
        editor.addAndMakeVisible (window);
        window.setBounds (editor.getLocalBounds());

        // The int cast turns scale 1 into "-x1" rather than a decimal form.
        const auto suffix = "-x" + juce::String ((int) s);
        shots.render ("empty" + suffix, editor);

        // The same window is shown for an existing user preset, then asked about overwriting that
        // file, then shown a failure, so the three shots are three states of one window in turn.
        window.showForPreset (folders.user().getChildFile ("Drums/Snare Crush.mrlx").getFullPathName(), false);
        window.askToOverwrite (folders.user().getChildFile ("Drums/Snare Crush.mrlx"));
        shots.render ("overwrite-warning" + suffix, editor);

        window.showFailure ("a folder of that name is in the way");
        shots.render ("failure" + suffix, editor);
    }
    shots.setUiScale (1.0f);
}

ZOLT_GALLERY_SCENE (AboutScreen)
{
    for (const auto& [width, height, name] : std::initializer_list<std::tuple<int, int, const char*>> {
             { 1287, 653, "expanded" }, { 548, 653, "collapsed" }, { 1096, 1306, "collapsed-x2" } })
    {
        EditorArea editor;
        AboutScreen about;
        editor.setSize (width, height);
        // Added hidden, given the editor's full bounds, and only then made visible.
        editor.addChildComponent (about);
        about.setBounds (editor.getLocalBounds());
        about.setVisible (true);
        shots.render (name, editor);
    }
}
