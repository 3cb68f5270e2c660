#pragma once

#include "controls/SharedLookAndFeel.h"
#include "controls/ToggleableTooltipWindow.h"
#include "editor/AboutScreen.h"
#include "editor/MainControls.h"
#include "editor/ModPage.h"
#include "editor/ModulesPage.h"
#include "editor/PresetControls.h"
#include "editor/SavePresetWindow.h"
#include "editor/ShapePage.h"
#include "editor/SoftwareRendererFallback.h"
#include "engine/PluginProcessor.h"

#include <juce_opengl/juce_opengl.h>

#include <memory>

// The plug-in's window: the main control panel on the left and, when expanded, one of three pages
// to its right, under a top bar (main menu, preset bar, title, collapse button) and over a bottom
// bar with the maker's logo. Everything scales with the window's height over the design height.
//
// Message thread only. The members are declared in the order they must be built: destruction runs
// the other way, so the tooltip window and the selector attachments go before the controls they
// serve, the shared look-and-feel after every control that draws with it, and the OpenGL context
// last but for the renderer that watches it.
class SkervanAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Timer
{
public:
    SkervanAudioProcessorEditor (SkervanAudioProcessor& processor, PluginParameters& params);
    ~SkervanAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Polls what the engine publishes and feeds the displays (see EditorTimer.cpp).
    void timerCallback() override;

    // Switches between the full window and the main panel alone. Without force, a view that is
    // already shown is left as it is and the choice is stored in the processor.
    void setExpanded (bool shouldBeExpanded, bool force);

    // The main menu, built afresh from the current options; showMainMenu shows it at its button.
    juce::PopupMenu createMainMenu();
    void showMainMenu();
    void showDocumentation();

    // The save window's SAVE button.
    void savePreset();

    // The page the window shows (0 Modules, 1 Shape, 2 Mod).
    int currentPage() const { return pages.getCurrentTabIndex(); }

    // Lets go of OpenGL when the context turns out to run on a software renderer.
    SoftwareRendererFallback softwareRendererFallback { *this, openGLContext };
    juce::OpenGLContext openGLContext;
    // Taken before any child is built and let go after the last one is gone: every child draws
    // with it, and the last editor to close destroys it.
    std::shared_ptr<SharedLookAndFeel> lookAndFeel;
    bool useOpenGL = false;
    SkervanAudioProcessor& audioProcessor;
    juce::PropertiesFile* settings = nullptr;

    const int fullWidth = 1287;
    const int collapsedWidth = 548;
    const int designHeight = 653;
    float uiScale = 1.0f;
    bool expanded = true;

    int waveformRateHz = 60;
    int meterRateHz = 60;
    int timerRateHz = 120;
    int meterTickCounter = 0, meterTickDivider = 0;
    int waveformTickCounter = 0, waveformTickDivider = 0;

    juce::DrawableImage background;
    // The backdrop as decoded; background shows it stretched to the window's scale.
    juce::Image backgroundImage;
    juce::DrawableImage grainOverlay;
    juce::Image grainImage;
    juce::Image grainShownImage;
    int grainImageWidth = 0;
    std::unique_ptr<juce::Drawable> logo;
    juce::Label titleLabel;

    SavePresetWindow savePresetWindow;
    PresetControls presetControls;
    MainControls mainControls;
    ModulesPage modulesPage;
    ShapePage shapePage;
    ModPage modPage;
    juce::TabbedComponent pages { juce::TabbedButtonBar::TabsAtLeft };

    juce::DrawableButton mainMenuButton { "Main Menu", juce::DrawableButton::ImageFitted };
    juce::DrawableButton collapseButton { "Collapse", juce::DrawableButton::ImageFitted };
    juce::OwnedArray<juce::ImageButton> tabButtons;
    float tabImageWidths[3] {};
    float tabImageHeights[3] {};

    std::unique_ptr<juce::ComboBoxParameterAttachment> modeAttachments[3];
    ToggleableTooltipWindow tooltipWindow;
    AboutScreen aboutScreen;

    // The radio group the tab buttons and the collapse button share.
    static constexpr int tabRadioGroup = 1138;

private:
    void buildTabButtons (int page);
    void layoutTopBar (int panelWidth, int top);
    void layoutTabButtons();

    // The timer's two groups.
    void updateWaveform();
    void updateMeters();
    void updateDriveRange();
    void updateOutputRange();
    void updateOutputValue();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkervanAudioProcessorEditor)
};
