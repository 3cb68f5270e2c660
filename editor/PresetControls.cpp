/*
 * Drives the preset strip: at construction it creates the user folder if needed, scans the factory
 * and user folders into parallel path, name and category-size lists, and shows the processor's
 * last preset. The current preset is held as a path plus a factory/user flag, and currentIndex is
 * its position in the matching list; that index is recomputed whenever the path, the flag or the
 * lists change. The arrows and the menu items load through loadPreset, whose atomic flag turns
 * away a load requested while another is running. The menu is rebuilt from the lists each time it
 * opens, after a fresh user scan, and every category after the first becomes a submenu.
 */
#include "editor/PresetControls.h"

#include "editor/PresetFolderScan.h"
#include "engine/state/SafeXml.h"
#include "platform/PlatformFolders.h"

namespace
{
const juce::String menuTooltip { "PRESET MENU :  click to open the present menu to save and load presets." };

juce::String currentMark()
{
    // Prefix for the current preset's menu item and for the submenu that holds it (see
    // addPresetItems and buildPresetMenu).
    return juce::String::fromUTF8 ("\xe2\x80\xa2") + " ";
}

// Copies a scan's four parallel lists into the caller's member lists, replacing whatever they
// held.
void assign (const PresetFolderScan::Lists& lists, juce::Array<juce::File>& paths, juce::StringArray& categoryNames,
             juce::StringArray& names, juce::Array<int>& categorySizes)
{
    paths = lists.paths;
    categoryNames = lists.categoryNames;
    names = lists.names;
    categorySizes = lists.categorySizes;
}
} // namespace

PresetControls::PresetControls (SkervanAudioProcessor& p) : processor (p)
{
    // These are starting sizes only; resized sets the real bounds from the component's width.
    presetLabel.setSize (100, 20);
    menuButton.setSize (100, 20);
    previousButton.setSize (20, 20);
    nextButton.setSize (20, 20);
    // The labels let clicks pass through, and resized gives them the same bounds as menuButton, so
    // a click anywhere on the name area opens the menu.
    presetLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setInterceptsMouseClicks (false, false);

    for (auto* child : { static_cast<juce::Component*> (&menuButton), static_cast<juce::Component*> (&presetLabel),
                         static_cast<juce::Component*> (&nameLabel), static_cast<juce::Component*> (&previousButton),
                         static_cast<juce::Component*> (&nextButton) })
        addAndMakeVisible (child);

    // Without a documents folder there is no user folder to make: creating "Velmorinth/Zolt/
    // Presets" relative to wherever the host runs would scatter presets.
    userPresetFolder = PlatformFolders::userPresetFolder();
    if (userPresetFolder != juce::File() && !userPresetFolder.isDirectory())
        userPresetFolder.createDirectory();

    // Both lists must be filled before setCurrentPreset runs, because it looks the preset up in
    // them to set currentIndex.
    scanFactoryPresets();
    scanUserPresets();

    const auto last = processor.getLastPreset();
    setCurrentPreset (last.file.getFullPathName(), last.isFactory);

    menuButton.onClick = [this] { showPresetMenu(); };
    previousButton.onClick = [this] { stepPreset (-1); };
    nextButton.onClick = [this] { stepPreset (1); };

    nextButton.setTooltip ("NEXT PRESET :  click to cycle to the next preset.");
    previousButton.setTooltip ("PREVIOUS PRESET :  click to cycle to the previous preset.");
    menuButton.setTooltip (menuTooltip);
    presetLabel.setTooltip (menuTooltip);
    nameLabel.setTooltip (menuTooltip);
}

PresetControls::~PresetControls() = default;

void PresetControls::setCurrentPreset (const juce::String& path, bool isFactory)
{
    currentPresetPath = path;

    // A preset file's own factory flag travels with copies of it; the folder it lies in does not.
    const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    // Example: a copy of a factory preset saved into the user folder lies in the user folder, so
    // it counts as a user preset even when isFactory is true.
    if (liesInFactoryFolder (file))
        currentIsFactory = true;
    else if (liesInUserFolder (file))
        currentIsFactory = false;
    else
        currentIsFactory = isFactory;

    updatePresetLabel();
}

void PresetControls::updatePresetLabel()
{
    const auto file = juce::File::isAbsolutePath (currentPresetPath) ? juce::File (currentPresetPath) : juce::File();
    currentPresetName = file.getFileNameWithoutExtension();
    nameLabel.setText (currentPresetName, juce::dontSendNotification);
    // A new path or flag can move the preset to a different position or off the list (-1), so the
    // index is looked up again.
    currentIndex = indexOfCurrentPreset();
}

int PresetControls::indexOfCurrentPreset() const
{
    if (!juce::File::isAbsolutePath (currentPresetPath))
        return -1;

    const juce::File current (currentPresetPath);
    // Only the list chosen by currentIsFactory is searched, so a path that appears only in the
    // other list gives -1.
    const auto& paths = currentIsFactory ? factoryPaths : userPaths;

    for (int i = 0; i < paths.size(); ++i)
        if (paths.getReference (i) == current)
            return i;

    return -1;
}

bool PresetControls::liesInFactoryFolder (const juce::File& file) const
{
    // An empty File means no factory folder was found, and then no file counts as lying in it.
    return factoryPresetFolder != juce::File() && file.isAChildOf (factoryPresetFolder);
}

bool PresetControls::liesInUserFolder (const juce::File& file) const
{
    return userPresetFolder != juce::File() && file.isAChildOf (userPresetFolder);
}

void PresetControls::scanFactoryPresets()
{
    factoryPresetFolder = PlatformFolders::factoryPresetFolder();
    // The lists are emptied before the early return, so a missing factory folder leaves them empty
    // rather than holding results from an earlier scan.
    factoryPaths.clearQuick();
    factoryCategoryNames.clearQuick();
    factoryNames.clearQuick();
    factoryCategorySizes.clearQuick();

    if (factoryPresetFolder == juce::File() || !factoryPresetFolder.exists())
        return;

    assign (PresetFolderScan::scan (factoryPresetFolder), factoryPaths, factoryCategoryNames, factoryNames,
            factoryCategorySizes);
}

void PresetControls::scanUserPresets()
{
    assign (PresetFolderScan::scan (userPresetFolder), userPaths, userCategoryNames, userNames, userCategorySizes);

    // The scan returns no categories only when the folder is not a directory. This placeholder
    // gives the user lists the same single "top" entry of size 0 that a scan of an existing but
    // empty folder produces.
    if (userCategoryNames.isEmpty())
    {
        userCategoryNames.add ("top");
        userCategorySizes.add (0);
    }

    // The lists may have moved under the current preset.
    currentIndex = indexOfCurrentPreset();
}

bool PresetControls::loadPreset (const juce::File& file)
{
    auto idle = true;
    // The swap succeeds only when loadIdle is true; a call made while it is false returns false
    // without touching the file.
    if (!loadIdle.compare_exchange_strong (idle, false))
        return false;

    // The isRegularFile check comes first, so a missing file, a folder or a special file never
    // reaches the processor.
    const auto loaded = SafeXml::isRegularFile (file) && processor.loadPresetFile (file);
    // Reset whatever the outcome, so a failed load does not block later ones.
    loadIdle.exchange (true);
    return loaded;
}

void PresetControls::stepPreset (int direction)
{
    // The arrows stay within the list of the current preset and never cross between factory and
    // user presets.
    const auto& paths = currentIsFactory ? factoryPaths : userPaths;
    const auto size = paths.size();
    if (size == 0)
        return;

    // Off the list (index -1), ">" starts at the first preset and "<" at the last.
    auto i = direction < 0 ? (currentIndex - 1 < 0 ? size - 1 : currentIndex - 1) : currentIndex + 1;

    // A preset that does not load is stepped over, so the arrows never stall on a broken file.
    for (int tries = 0; tries < size; ++tries)
    {
        // Brings i into 0..size-1 for either sign. With size 5, -1 becomes 4 and 5 becomes 0, so a
        // step forward from the last preset (index 4) wraps to the first. The loop tries each
        // preset at most once.
        i = ((i % size) + size) % size;
        if (loadPreset (paths.getReference (i)))
            return;
        // After a failed load, the step continues in the same direction from the preset that
        // failed.
        i += direction < 0 ? -1 : 1;
    }
}

bool PresetControls::addPresetItems (juce::PopupMenu& menu, int& index, int end, bool factory)
{
    // An empty range, such as a category of size 0, adds nothing and reports that it holds no
    // current preset.
    if (index >= end)
        return false;

    const auto& paths = factory ? factoryPaths : userPaths;
    const auto& names = factory ? factoryNames : userNames;
    auto holdsCurrent = false;

    // index is advanced through the caller's reference, so successive calls take consecutive
    // ranges of the flat lists.
    for (; index < end; ++index)
    {
        auto text = names[index];
        // Both the list and the position must match, because the factory and user lists share the
        // same index numbers.
        if (currentIsFactory == factory && index == currentIndex)
        {
            text = currentMark() + text;
            holdsCurrent = true;
        }

        const auto file = paths[index];
        menu.addItem (text, true, false,
                      [safe = juce::Component::SafePointer<PresetControls> (this), file, factory]
                      {
                          // A preset that did not load is not shown as the current one.
                          if (safe == nullptr || !safe->loadPreset (file))
                              return;
                          // The item's own list sets the flag directly; updatePresetLabel then
                          // finds the file's index in that list.
                          safe->currentPresetPath = file.getFullPathName();
                          safe->currentIsFactory = factory;
                          safe->updatePresetLabel();
                      });
    }

    return holdsCurrent;
}

juce::PopupMenu PresetControls::buildPresetMenu()
{
    juce::PopupMenu menu;
    // The menu draws with the strip's look and feel.
    menu.setLookAndFeel (&getLookAndFeel());

    menu.addSectionHeader ("Presets");
    menu.addItem ("Save", true, false,
                  [action = onSaveRequested]
                  {
                      if (action)
                          action();
                  });
    menu.addItem ("Reload", true, false,
                  [safe = juce::Component::SafePointer<PresetControls> (this)]
                  {
                      // Reload reads the strip's current path at the moment of the click and calls
                      // the processor directly, not through loadPreset.
                      if (safe != nullptr && juce::File::isAbsolutePath (safe->currentPresetPath))
                          if (const juce::File file (safe->currentPresetPath); SafeXml::isRegularFile (file))
                              safe->processor.loadPresetFile (file);
                  });
    menu.addSeparator();

    // end grows by each category's size, and index continues from where addPresetItems left it.
    // With sizes {2, 3}, the top level shows items 0-1 and the second category's submenu shows
    // items 2-4.
    const auto addSection = [this, &menu] (bool factory)
    {
        const auto& sizes = factory ? factoryCategorySizes : userCategorySizes;
        const auto& categoryNames = factory ? factoryCategoryNames : userCategoryNames;
        int index = 0;
        // Category 0 ("top" from the scan) goes straight into the menu, not into a submenu.
        int end = sizes.isEmpty() ? 0 : sizes[0];
        addPresetItems (menu, index, end, factory);

        for (int c = 1; c < categoryNames.size(); ++c)
        {
            // A category name with no matching size counts as size 0 and gives an empty submenu.
            end += c < sizes.size() ? sizes[c] : 0;
            juce::PopupMenu category;
            const auto holdsCurrent = addPresetItems (category, index, end, factory);
            // The submenu's title carries the mark when the submenu contains the current preset.
            menu.addSubMenu ((holdsCurrent ? currentMark() : juce::String()) + categoryNames[c], category);
        }
    };

    menu.addSectionHeader ("Factory");
    if (factoryPaths.isEmpty())
        menu.addItem ("Presets Not Found", true, false, [] {});
    else
        addSection (true);
    menu.addSeparator();

    menu.addSectionHeader ("User");
    // With no user presets, the User section holds only "Show in folder".
    if (!userPaths.isEmpty())
        addSection (false);

    menu.addItem ("Show in folder", true, false,
                  [folder = userPresetFolder]
                  {
                      if (folder != juce::File() && folder.isDirectory())
                          PlatformFolders::openFolderInFileBrowser (folder);
                  });
    return menu;
}

void PresetControls::showPresetMenu()
{
    // The user lists are rescanned so that files added on disk since the last scan appear in the
    // menu; the factory lists are not rescanned here.
    scanUserPresets();
    // The menu opens asynchronously; the item lambdas do the work, and this callback only
    // dismisses any menus still open.
    buildPresetMenu().showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (&menuButton),
        juce::ModalCallbackFunction::forComponent (
            +[] (int, juce::TextButton*) { juce::PopupMenu::dismissAllActiveMenus(); }, &menuButton));
}

void PresetControls::resized()
{
    // Every size scales from the designWidth layout; a component half the design width gives s =
    // 0.5.
    const auto s = (float) getWidth() / designWidth;
    scale = s;

    // v is the vertical margin (1 to 4) and h the horizontal margin (at most 150). At design width
    // with height 28: s = 1, v = 4, h = 150, innerWidth = 248 and innerHeight = 20. The label area
    // is then 208 wide and centred, with a 20 by 20 arrow on each side.
    const auto v = juce::jlimit (1, 4, juce::roundToInt (4.0f * s));
    const auto h = juce::jmin (150, juce::roundToInt (150.0f * s));
    const auto innerWidth = juce::jmax (0, getWidth() - 2 * h);
    const auto innerHeight = juce::jmax (0, getHeight() - 2 * v);

    const auto centre = juce::Point<int> (h + innerWidth / 2, v + innerHeight / 2);
    const auto labelArea =
        juce::Rectangle<int> (juce::jmax (0, innerWidth - 2 * innerHeight), innerHeight).withCentre (centre);

    for (auto* c : { static_cast<juce::Component*> (&presetLabel), static_cast<juce::Component*> (&nameLabel),
                     static_cast<juce::Component*> (&menuButton) })
        c->setBounds (labelArea);

    previousButton.setBounds (labelArea.getX() - innerHeight, labelArea.getY(), innerHeight, innerHeight);
    nextButton.setBounds (labelArea.getRight(), labelArea.getY(), innerHeight, innerHeight);

    const juce::Font labelFont (12.0f * s);
    presetLabel.setFont (labelFont);
    nameLabel.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), "Bold", 16.0f * s));

    // The name is indented by the width of "PRESET: " plus a scaled gap, so it reads after the
    // presetLabel text drawn in the same bounds.
    const auto left = (int) std::ceil (labelFont.getStringWidthFloat ("PRESET: ")) + juce::roundToInt (7.0f * s);
    nameLabel.setBorderSize ({ 2, left, 2, 2 });
}
