/*
 * Builds the plug-in window from the processor's stored view state, lays it out on each resize,
 * and switches between the expanded and collapsed views. The constructor reads the OpenGL and
 * tooltip options from the settings file, and the view, scale and page from the processor. It then
 * calls setExpanded with force, which sets the limits and a size. resized derives the scale from
 * the height and writes it back, so a reopened window starts at the same size. Tab buttons, the
 * collapse button and setExpanded keep the shown page, the lit button and the stored view in step.
 */
#include "editor/PluginEditor.h"

#include "controls/SvgDrawable.h"
#include "editor/EditorIcons.h"
#include "editor/PresetSaving.h"
#include "editor/ScaledPicture.h"

#include <BinaryData.h>

namespace
{
// It lives as long as the loaded plug-in binary, so every editor reaches the same look-and-feel
// through it.
SharedLookAndFeel::Cache sharedLookAndFeelCache;

// A saved scale comes from a host chunk: anything outside the window's limits, or not a number,
// would overflow the layout arithmetic.
float usableScale (float saved)
{
    // A NaN or infinite value falls back to the design scale of 1; any other value is clamped to
    // the window's limits.
    if (! std::isfinite (saved))
        return 1.0f;

    return juce::jlimit ((float) SkervanAudioProcessor::minimumEditorScale, (float) SkervanAudioProcessor::maximumEditorScale, saved);
}

struct TabImages
{
    const char* normal;
    int normalSize;
    const char* over;
    int overSize;
    const char* down;
    int downSize;
};

// The entries are in page order (0 Modules, 1 Shape, 2 Mod), as are the tooltips below;
// buildTabButtons pairs each entry with the tab at the same index.
const TabImages tabImages[3] = {
    { BinaryData::modules_normal_png, BinaryData::modules_normal_pngSize, BinaryData::modules_hover_png,
      BinaryData::modules_hover_pngSize, BinaryData::modules_active_png, BinaryData::modules_active_pngSize },
    { BinaryData::shape_normal_png, BinaryData::shape_normal_pngSize, BinaryData::shape_hover_png,
      BinaryData::shape_hover_pngSize, BinaryData::shape_active_png, BinaryData::shape_active_pngSize },
    { BinaryData::mod_normal_png, BinaryData::mod_normal_pngSize, BinaryData::mod_hover_png,
      BinaryData::mod_hover_pngSize, BinaryData::mod_active_png, BinaryData::mod_active_pngSize },
};

const char* const tabTooltips[3] = {
    "MODULES :  Click to display the modular blocks for designing the distortion effect.",
    "SHAPE :  Click to display the additional controls for shaping the distortion effect.",
    "MOD :  Click to display the modulation sources and their assignment sliders.",
};
} // namespace

SkervanAudioProcessorEditor::SkervanAudioProcessorEditor (SkervanAudioProcessor& p, PluginParameters& params)
    : juce::AudioProcessorEditor (p),
      lookAndFeel (SharedLookAndFeel::getInstance (sharedLookAndFeelCache)),
      audioProcessor (p),
      presetControls (p),
      mainControls (params),
      modulesPage (params),
      shapePage (params),
      modPage (params, p)
{
    // paint covers the whole window with opaque black, so the host's side need not paint under it.
    setOpaque (true);

    settings = &audioProcessor.settingsFile;

    // Without a usable settings file, useOpenGL keeps false and OpenGL stays off.
    if (settings->isValidFile())
    {
        tooltipWindow.tipsHidden = settings->getBoolValue ("tipsHidden", false);
        useOpenGL = settings->getBoolValue ("useGL", true);
    }

    if (useOpenGL)
    {
        openGLContext.setRenderer (&softwareRendererFallback);
        openGLContext.attachTo (*getTopLevelComponent());
    }
    else
        openGLContext.detach();

    expanded = audioProcessor.editorExpanded.load();
    uiScale = usableScale (audioProcessor.editorScale.load());
    // A stored page outside 0 to 2 is clamped, so it cannot select a missing tab.
    const auto page = juce::jlimit (0, 2, audioProcessor.editorPage.load());

    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize);
    background.setImage (backgroundImage);
    addAndMakeVisible (background);

    // createFromImageData returns null for data it cannot parse; the window then runs without a
    // logo, and resized checks for it.
    logo = juce::Drawable::createFromImageData (BinaryData::Maker_Logo_svg, (size_t) BinaryData::Maker_Logo_svgSize);
    if (logo != nullptr)
        addAndMakeVisible (*logo);

    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff828282));
    titleLabel.setText ("ZOLT  |  SKERVAN", juce::dontSendNotification);
    addChildComponent (titleLabel);

    addAndMakeVisible (mainControls);

    // Each attachment keeps a selector and its mode parameter in step in both directions.
    modeAttachments[0] = std::make_unique<juce::ComboBoxParameterAttachment> (*params.driveMode, modulesPage.driveModeSelector);
    modeAttachments[1] = std::make_unique<juce::ComboBoxParameterAttachment> (*params.distortionMode, modulesPage.distortionModeSelector);
    modeAttachments[2] = std::make_unique<juce::ComboBoxParameterAttachment> (*params.toneMode, modulesPage.toneModeSelector);

    pages.addTab ("Modules", juce::Colours::transparentBlack, &modulesPage, false);
    pages.addTab ("Shape", juce::Colours::transparentBlack, &shapePage, false);
    pages.addTab ("Mod", juce::Colours::transparentBlack, &modPage, false);
    // A tab bar depth of 0 hides the built-in tabs; the image buttons built next switch the pages
    // instead.
    pages.setTabBarDepth (0);
    pages.setOutline (0);
    pages.setCurrentTabIndex (page, false);
    addAndMakeVisible (pages);

    buildTabButtons (page);

    collapseButton.setImages (drawableFromSvg (EditorIcons::collapse).get());
    // Because it toggles within the tabs' radio group, a collapse click clears whichever tab
    // button was lit.
    collapseButton.setClickingTogglesState (true);
    collapseButton.setRadioGroupId (tabRadioGroup);
    collapseButton.setSize (16, 12);
    collapseButton.onClick = [this] { setExpanded (false, false); };
    addAndMakeVisible (collapseButton);

    addAndMakeVisible (presetControls);
    addChildComponent (savePresetWindow);
    // The save window opens for the processor's last preset: its full path and whether it is a
    // factory preset.
    presetControls.onSaveRequested = [this]
    {
        const auto last = audioProcessor.getLastPreset();
        savePresetWindow.showForPreset (last.file.getFullPathName(), last.isFactory);
    };
    savePresetWindow.saveButton.onClick = [this] { savePreset(); };

    mainMenuButton.setImages (drawableFromSvg (EditorIcons::mainMenu).get());
    addAndMakeVisible (mainMenuButton);
    mainMenuButton.onClick = [this] { showMainMenu(); };

    // Decoded once per opening and not through the image cache, so the picture lives only as long
    // as the window that shows it.
    grainImage = juce::ImageFileFormat::loadFrom (BinaryData::grain_overlay_png, (size_t) BinaryData::grain_overlay_pngSize);
    grainShownImage = grainImage;
    // The width is 0 for an image that failed to decode, so resized never clips it.
    grainImageWidth = grainImage.isValid() ? grainImage.getWidth() : 0;
    grainOverlay.setImage (grainShownImage);
    grainOverlay.setInterceptsMouseClicks (false, false);
    // The picture's own opacity, not the component's alpha: an alpha below 1 would paint every
    // repainted region through a transparency layer first.
    grainOverlay.setOpacity (0.085f);
    addAndMakeVisible (grainOverlay);

    addChildComponent (aboutScreen);

    collapseButton.setTooltip ("MINIMIZE :  Click to reduce the interface to just the main controls.");
    for (int i = 0; i < tabButtons.size(); ++i)
        tabButtons[i]->setTooltip (tabTooltips[i]);

    // Both dividers are 120 / 60 = 2, so meters and waveforms refresh on every second tick.
    meterTickDivider = timerRateHz / meterRateHz;
    waveformTickDivider = timerRateHz / waveformRateHz;
    // startTimer takes a period in milliseconds: 1000 / 120 = 8 ms. A rate below 1 would divide by
    // zero, so it leaves the timer off.
    if (timerRateHz < 1)
        stopTimer();
    else
        startTimer (1000 / timerRateHz);

    setResizable (true, true);
    // force applies the restored view's visibility, limits and size even though expanded already
    // holds that view.
    setExpanded (expanded, true);
}

SkervanAudioProcessorEditor::~SkervanAudioProcessorEditor()
{
    // This stops callbacks before the members they use are destroyed, and closes any popup menu
    // still open.
    stopTimer();
    juce::PopupMenu::dismissAllActiveMenus();
}

void SkervanAudioProcessorEditor::buildTabButtons (int page)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto& source = tabImages[i];
        const auto normal = juce::ImageCache::getFromMemory (source.normal, source.normalSize);
        const auto over = juce::ImageCache::getFromMemory (source.over, source.overSize);
        const auto down = juce::ImageCache::getFromMemory (source.down, source.downSize);
        // A picture that fails to decode gives a zero size, and layoutTabButtons then makes its
        // button empty.
        tabImageWidths[i] = normal.isValid() ? (float) normal.getWidth() : 0.0f;
        tabImageHeights[i] = normal.isValid() ? (float) normal.getHeight() : 0.0f;

        auto* button = tabButtons.add (new juce::ImageButton());
        button->setClickingTogglesState (true);
        button->setRadioGroupId (tabRadioGroup);
        button->setImages (true, true, true,
                           normal, 1.0f, juce::Colours::transparentBlack,
                           over, 1.0f, juce::Colours::transparentBlack,
                           down, 1.0f, juce::Colours::transparentBlack, 0.0f);
        // The click expands the window first so the pages are visible, then switches the page and
        // records it for the next opening.
        button->onClick = [this, i]
        {
            setExpanded (true, false);
            pages.getTabbedButtonBar().setCurrentTabIndex (i, true);
            audioProcessor.editorPage.store (i);
        };

        // A tab is lit only while expanded: a collapsed window shows no lit tab, which matches
        // what a collapse click leaves.
        if (i == page && expanded)
            button->setToggleState (true, juce::dontSendNotification);

        addAndMakeVisible (button);
    }
}

void SkervanAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void SkervanAudioProcessorEditor::setExpanded (bool shouldBeExpanded, bool force)
{
    if (shouldBeExpanded == expanded && ! force)
        return;

    expanded = shouldBeExpanded;
    // Only user choices are stored; the constructor's forced call replays the choice already
    // stored.
    if (! force)
        audioProcessor.editorExpanded.store (expanded);

    // collapseButton's visibility stands for the whole expanded set, so these blocks run only when
    // the view's controls must change, or when forced.
    if (expanded && (! collapseButton.isVisible() || force))
    {
        collapseButton.setVisible (true);
        pages.setVisible (true);
        titleLabel.setVisible (true);
    }
    else if (! expanded && (collapseButton.isVisible() || force))
    {
        collapseButton.setVisible (false);
        pages.setVisible (false);
        titleLabel.setVisible (false);
    }

    // The size follows from the scale the window has now; the limits below may resize the window
    // on their way and so move uiScale.
    const auto width = expanded ? fullWidth : collapsedWidth;
    const auto scale = uiScale;

    // The limits and the aspect ratio first, so the size set below is never clamped against the
    // other view's limits.
    setResizeLimits (2 * width / 3, 2 * designHeight / 3, 2 * width, 2 * designHeight);
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio (juce::jmax (0.0, (double) width / (double) designHeight));

    // Collapsed at scale 1.5, this asks for 822 x 980; resized then derives the scale back from
    // the height.
    setSize (juce::roundToInt ((float) width * scale), juce::roundToInt ((float) designHeight * scale));
}

void SkervanAudioProcessorEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The height alone sets the scale because the aspect ratio is fixed: a height of 980 gives s
    // of about 1.5.
    const auto s = (float) h / (float) designHeight;
    const auto round = [] (float v) { return juce::roundToInt (v); };

    uiScale = s;
    lookAndFeel->lookAndFeel.uiScale = s;
    audioProcessor.editorScale.store (s);

    // The backdrop's area is as wide as the full window at this scale, even when the window is
    // collapsed.
    ScaledPicture::show (background, backgroundImage, { 0.0f, 0.0f, (float) fullWidth * s, (float) h },
                         getLocalBounds());

    // When the grain image is wider than the window, only its top-left w x h part is shown;
    // otherwise the whole image is given the window's area.
    grainShownImage = grainImageWidth > w ? grainImage.getClippedImage ({ 0, 0, w, h }) : grainImage;
    ScaledPicture::show (grainOverlay, grainShownImage, { 0.0f, 0.0f, (float) w, (float) h }, getLocalBounds());

    aboutScreen.setBounds (0, 0, w, h);

    // At s = 1 this gives a 32-pixel top bar, a 30-pixel bottom bar and 591 pixels between; the
    // jmin calls keep both bars within a very short window.
    const auto top = juce::jmin (h, round (32.0f * s));
    const auto bottom = juce::jmin (h - top, round (30.0f * s));
    const auto mid = h - top - bottom;

    // The logo area is inset by 5 scaled pixels at the bottom bar's top and bottom; an empty area
    // is skipped, and the logo keeps its last transform.
    const juce::Rectangle<float> logoArea (0.0f, (float) (h - bottom) + 5.0f * s, (float) w, (float) bottom - 10.0f * s);
    if (logo != nullptr && ! logoArea.isEmpty())
        logo->setTransformToFit (logoArea, juce::RectanglePlacement::centred);

    mainControls.scale = s;
    mainControls.mainDisplay.scale = s;

    if (expanded)
    {
        // The main panel gets its share of the full width: a width of 1287 gives 548, the
        // collapsed width.
        const auto mainWidth = juce::jmin (w, (w * collapsedWidth) / fullWidth);
        mainControls.setBounds (0, top, mainWidth, mid);
        savePresetWindow.setBounds (0, top, mainWidth, mid);
        // The pages start 3 scaled pixels right of the panel and keep their design size of 734 x
        // 582 times the scale.
        pages.setBounds (mainWidth + (int) (3.0f * s), top, (int) (734.0f * s), (int) (582.0f * s));
        layoutTopBar (mainWidth, top);

        const auto margin = round (4.0f * s);
        juce::Rectangle<int> topRight (mainWidth, 0, w - mainWidth, top);
        // The collapse button takes up to 35 scaled pixels at the right of the top bar, inset by
        // the margin; the title gets what remains.
        collapseButton.setBounds (topRight.removeFromRight (juce::jmin (w - mainWidth, round (35.0f * s)))
                                      .reduced (margin));

        titleLabel.setFont (juce::Font ("tall", juce::jlimit (0.1f, 10000.0f, 16.0f * s), juce::Font::bold)
                                .withExtraKerningFactor (0.125f));
        titleLabel.setBounds (topRight);
        titleLabel.setCentrePosition (pages.getX() + pages.getWidth() / 2, titleLabel.getBounds().getCentreY());
    }
    else
    {
        mainControls.setBounds (0, top, w, mid);
        savePresetWindow.setBounds (0, top, w, mid);
        layoutTopBar (w, top);
    }

    layoutTabButtons();
}

void SkervanAudioProcessorEditor::layoutTopBar (int panelWidth, int top)
{
    const auto s = uiScale;
    presetControls.setBounds (0, 0, panelWidth, top);

    const auto margin = juce::roundToInt (4.0f * s);
    // At s = 1 the menu button's area is 35 x 30 from y = 2, reduced by 4 on each side to 27 x 22
    // at (4, 6).
    auto area = juce::Rectangle<int> (0, 0, panelWidth, top).removeFromLeft (juce::jmin (panelWidth, juce::roundToInt (35.0f * s)));
    area.removeFromTop (juce::jmin (top, juce::roundToInt (2.0f * s)));
    mainMenuButton.setBounds (area.reduced (margin));
}

void SkervanAudioProcessorEditor::layoutTabButtons()
{
    auto y = mainControls.getY();

    for (int i = 0; i < tabButtons.size(); ++i)
    {
        auto* button = tabButtons[i];
        button->setSize (juce::roundToInt (uiScale * tabImageWidths[i]), juce::roundToInt (uiScale * tabImageHeights[i]));
        button->setTopLeftPosition (mainControls.getRight() - button->getWidth(), y);
        // Each next button starts 12 unscaled pixels above the previous one's bottom, so the tabs
        // overlap.
        y += button->getHeight() - 12;
    }
}

void SkervanAudioProcessorEditor::savePreset()
{
    PresetSaving::savePreset (savePresetWindow, presetControls, audioProcessor);
}
