/*
 * Builds the Modules page: three mode selectors under titles, and an info box that shows the
 * description of the module under the mouse. Each selector's hover callback passes its kind (0
 * drive, 1 distortion, 2 tone) to showModuleInfo, which reads the descriptions built once in the
 * constructor. resized scales the fonts by the page's width over its design width and splits the
 * page into a title row, selector columns and the info box.
 */
#include "editor/ModulesPage.h"

#include "editor/ModuleDescriptions.h"
#include "editor/PanelLayout.h"
#include "engine/parameters/ModeNames.h"

#include <cmath>

ModulesPage::ModulesPage (const PluginParameters& params)
    : moduleDescriptions (makeModuleDescriptions())
{
    driveModeSelector.setItems (driveModeNames);
    distortionModeSelector.setItems (distortionModeNames);
    toneModeSelector.setItems (toneModeNames);

    for (int kind = 0; kind < 3; ++kind)
    {
        auto& selector = *selectors[(size_t) kind];
        // Capturing the selector by reference holds because it is a member of this page and so
        // outlives its own callback.
        selector.onHover = [this, kind, &selector] { showModuleInfo (kind, selector); };
    }

    // The selector calls this only for a click on a module that is not lit, before it changes the
    // selection, so the new module starts from its mildest character; the host, presets and
    // state loads change the mode through the editor's attachment and never come here.
    auto* character = params.character;
    distortionModeSelector.onClick = [character] { character->setValueNotifyingHost (0.0f); };

    for (int i = 0; i < 3; ++i)
    {
        addAndMakeVisible (selectors[(size_t) i]);
        auto* title = titleLabels.add (new juce::Label());
        title->setJustificationType (juce::Justification::centred);
        title->setFont (juce::Font (18.0f, juce::Font::bold));
        title->setText (titles[i], juce::dontSendNotification);
        addAndMakeVisible (title);
    }

    // infoLabel and infoDisplay share one rectangle: infoLabel paints the box and its INFO:
    // prefix, and infoDisplay paints the text on top, its left border pushed past the prefix in
    // resized.
    infoLabel.setBorderSize ({ 8, 12, 8, 12 });
    infoLabel.setJustificationType (juce::Justification::topLeft);
    infoLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x94141416));
    infoLabel.setColour (juce::Label::outlineColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x21));
    addAndMakeVisible (infoLabel);

    infoDisplay.setJustificationType (juce::Justification::topLeft);
    addAndMakeVisible (infoDisplay);

    driveModeSelector.setTooltip ("DRIVE MODULE :  Select how the DRIVE knob behaves and effects the signal before "
                                  "it reaches the DISTORTION module.");
    distortionModeSelector.setTooltip ("DISTORTION MODULE :  Select the distortion algorithm. The character of the "
                                       "distortion can be modified on the SHAPE page via the CHARACTER knob.");
    toneModeSelector.setTooltip ("TONE MODULE :  Select how the TONE knob will behave.");
}

void ModulesPage::showModuleInfo (int kind, const ButtonArray& selector)
{
    const auto index = selector.getHoveredIndex();

    // Leaving a module keeps its description; hovering it again need not set the same text.
    if (index == -1 || (index == lastShownIndex && kind == lastShownKind))
        return;

    // Remembering the kind as well as the index keeps a hover over index 3 of another selector
    // from being skipped.
    lastShownIndex = index;
    lastShownKind = kind;
    // For example, kind 1 with index 3 shows the TUBE A text.
    infoDisplay.setText (moduleDescriptions[(size_t) kind][index], juce::sendNotification);
}

void ModulesPage::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // c is the scale: a width of 367 gives 0.5 and halves every font.
    const auto c = (float) w / designWidth;

    // With h = 582 this gives a 58-pixel title row, a 174-pixel info area and 350 pixels of
    // selectors; the jmin and jmax calls keep the parts within a tiny or zero height.
    const auto t = juce::jmin (h, h / 10);
    const auto m = juce::jmin (h - t, 3 * h / 10);
    const auto rowH = juce::jmax (0, h - t - m);

    const juce::Font infoFont (16.0f * c, juce::Font::bold);
    infoLabel.setFont (infoFont);
    infoDisplay.setFont (juce::Font (16.0f * c, juce::Font::plain));
    // Rounded up so the description never starts inside the prefix.
    const auto q = (int) std::ceil (infoFont.getStringWidthFloat ("INFO: "));
    infoDisplay.setBorderSize ({ 8, 12 + q, 8, 12 });

    // Columns take 2, 3 and 2 sevenths of the width: w = 734 gives 209, 314 and 209, and integer
    // division leaves 2 pixels at the right.
    const int weights[] { 2, 3, 2 };
    auto columns = juce::Rectangle<int> (0, 0, w, h);

    for (int i = 0; i < 3; ++i)
    {
        const auto column = panellayout::takeLeft (columns, weights[i] * w / 7);
        auto* title = titleLabels[i];
        title->setBounds (column.getX(), 0, column.getWidth(), t);
        title->setFont (juce::Font (18.0f * c, juce::Font::bold));

        auto* selector = selectors[(size_t) i];
        selector->setScale (c);
        // This leaves 2 pixels of gap on each side; jmax keeps a very narrow column from giving a
        // negative width.
        selector->setBounds (column.getX() + 2, t, juce::jmax (0, column.getWidth() - 4), rowH);
    }

    // The box covers the middle three fifths of the width and the middle half of the bottom area:
    // w = 734 and h = 582 place it at (146, 451), 442 x 88.
    const juce::Rectangle<int> info (w / 5, h - m + m / 4, juce::jmax (0, w - 2 * (w / 5)),
                                     juce::jmax (0, m - 2 * (m / 4)));
    infoLabel.setBounds (info);
    infoDisplay.setBounds (info);
}
