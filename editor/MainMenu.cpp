#include "editor/PluginEditor.h"

#include "platform/PlatformFolders.h"

// The main menu: the two sound options that travel with the processor's state, the two per-user
// settings, the size reset, the documentation and the about screen. Each item carries its own
// action; the actions run after the menu has closed, so they hold a safe pointer and do nothing
// once the editor is gone.

namespace
{
using EditorPointer = juce::Component::SafePointer<SkervanAudioProcessorEditor>;

juce::PopupMenu::Item item (const juce::String& text, bool ticked, std::function<void()> action)
{
    juce::PopupMenu::Item result (text);
    result.itemID = -1;
    result.isTicked = ticked;
    result.action = std::move (action);
    return result;
}

// The option first and the flag second, so the audio callback that sees the flag also sees the
// new option.
template <typename Option, typename Value>
std::function<void()> setOption (EditorPointer editor, Option SkervanAudioProcessor::*option, Value value)
{
    return [editor, option, value]
    {
        if (editor == nullptr)
            return;

        auto& processor = editor->audioProcessor;
        (processor.*option).exchange (value);
        processor.optionsChanged.exchange (true);
    };
}
} // namespace

juce::PopupMenu SkervanAudioProcessorEditor::createMainMenu()
{
    const EditorPointer editor (this);
    auto& processor = audioProcessor;

    juce::PopupMenu feedbackMute;
    const auto muted = processor.muteFeedbackSetting.load();
    feedbackMute.addItem (item ("Never", ! muted, setOption (editor, &SkervanAudioProcessor::muteFeedbackSetting, false)));
    feedbackMute.addItem (item ("When Transport Stopped", muted, setOption (editor, &SkervanAudioProcessor::muteFeedbackSetting, true)));

    juce::PopupMenu gainReduction;
    const auto reduction = processor.gainReductionSetting.load();
    const char* const reductionNames[] = { "Off", "Original", "Strong" };
    for (int mode = 0; mode < 3; ++mode)
        gainReduction.addItem (item (reductionNames[mode], reduction == mode,
                                     setOption (editor, &SkervanAudioProcessor::gainReductionSetting, mode)));

    juce::PopupMenu menu;
    menu.addSubMenu ("Feedback Mute", feedbackMute);
    menu.addSubMenu ("Gain Reduction Mode", gainReduction);

    const auto hidden = tooltipWindow.tipsHidden;
    menu.addItem (item (hidden ? "Show Tooltips" : "Hide Tooltips", false, [editor, hidden]
    {
        if (editor == nullptr)
            return;

        editor->tooltipWindow.tipsHidden = ! hidden;
        editor->settings->setValue ("tipsHidden", ! hidden);
    }));

    menu.addItem (item (useOpenGL ? "Use CPU Graphics (requires restart)" : "Use OpenGL Graphics (requires restart)", false, [editor]
    {
        if (editor == nullptr)
            return;

        // Only the next editor renders differently: the running one keeps its context.
        editor->useOpenGL = ! editor->useOpenGL;
        editor->settings->setValue ("useGL", editor->useOpenGL);
    }));

    menu.addItem (item ("Reset Size", false, [editor]
    {
        if (editor != nullptr)
            editor->setSize (editor->expanded ? editor->fullWidth : editor->collapsedWidth, editor->designHeight);
    }));

    menu.addItem (item ("Show Documentation", false, [editor]
    {
        if (editor != nullptr)
            editor->showDocumentation();
    }));

    menu.addItem (item ("About", false, [editor]
    {
        if (editor != nullptr)
            editor->aboutScreen.setVisible (true);
    }));

    return menu;
}

static void closeMenus (int, juce::DrawableButton* button)
{
    if (button != nullptr)
        juce::PopupMenu::dismissAllActiveMenus();
}

void SkervanAudioProcessorEditor::showMainMenu()
{
    createMainMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&mainMenuButton),
                                    juce::ModalCallbackFunction::forComponent (closeMenus, &mainMenuButton));
}

void SkervanAudioProcessorEditor::showDocumentation()
{
    const auto folder = PlatformFolders::documentationFolder();

    if (folder.isDirectory())
        PlatformFolders::openFolderInFileBrowser (folder);
}
