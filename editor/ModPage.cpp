/*
 * Builds the Mod page. The upper half holds the three source pages in a tab container whose tab
 * bar is hidden. The lower half holds three scope buttons, which act as radio tabs, over a matrix
 * of modulation amounts with one row per destination and one column per source. Clicking a scope
 * switches the tab, and a connector line is drawn from the chosen scope up to the container.
 * updateScopes reads the processor's history write position once per call and refreshes each
 * scope's trace from it. resized first passes a width-based scale to the source pages, then lays
 * out the rows and the connector.
 */
#include "editor/ModPage.h"

#include "editor/PanelLayout.h"

namespace
{
const juce::Colour lineColour { 0x17c4c4c4 };

// Points the scope's trace at the processor's history ring and rebuilds it into the spare path.
// The scope repaints only when the trace or the ring's position moved: a stopped engine leaves
// its histories, and so the picture, as they are.
template <typename Scope>
void updateScope (Scope& scope, juce::Path& spare, SkervanAudioProcessor& processor, int length, int writeIndex,
                  int source)
{
    // This comparison must happen before the fields are overwritten; otherwise it would always
    // match.
    const bool samePosition = scope.historySize == length && scope.writeIndex == writeIndex;
    scope.historySize = length;
    scope.writeIndex = writeIndex;
    scope.lastIndex = length - 1;
    scope.lastIndexF = (float) (length - 1);
    processor.createModScopePath (spare, { 0, 0, scope.getWidth(), scope.getHeight() }, source);

    if (samePosition && spare == scope.path)
        return;

    // Swapping keeps two paths in rotation. The old trace becomes the spare for the next scope
    // instead of being copied.
    scope.path.swapWithPath (spare);
    scope.repaint();
}
} // namespace

ModPage::ModPage (const PluginParameters& params, SkervanAudioProcessor& p)
    : modAmountSliders { AttachedSlider (*params.modEnvDrive), AttachedSlider (*params.modEnvTone),
                         AttachedSlider (*params.modEnvFb),    AttachedSlider (*params.modEnvOut),
                         AttachedSlider (*params.modLfoDrive), AttachedSlider (*params.modLfoTone),
                         AttachedSlider (*params.modLfoFb),    AttachedSlider (*params.modLfoOut),
                         AttachedSlider (*params.modSeqDrive), AttachedSlider (*params.modSeqTone),
                         AttachedSlider (*params.modSeqFb),    AttachedSlider (*params.modSeqOut) },
      envPage (params),
      lfoPage (params),
      seqPage (params, p),
      processor (p)
{
    // The order is source-major: index s * numDestinations + d. So 0–3 are the envelope, 4–7 the
    // LFO and 8–11 the sequencer, matching the initialiser list.
    for (size_t i = 0; i < slidersInOrder.size(); ++i)
        slidersInOrder[i] = &modAmountSliders[i];

    // The page owns the source pages; the container only shows them.
    sourcePages.addTab ("Env", juce::Colours::transparentBlack, &envPage, false);
    sourcePages.addTab ("LFO", juce::Colours::transparentBlack, &lfoPage, false);
    sourcePages.addTab ("Seq", juce::Colours::transparentBlack, &seqPage, false);
    // With a zero-depth tab bar and no outline, the scope buttons below serve as the only tabs.
    sourcePages.setTabBarDepth (0);
    sourcePages.setOutline (0);
    addAndMakeVisible (sourcePages);

    const char* const scopeTexts[numSources] = { "ENV FOLLOWER", "LFO", "SEQUENCE" };
    // Only the first scope starts lit, matching the first tab, which the container shows first.
    sourceScopes[0].setToggleState (true, juce::dontSendNotification);

    for (int i = 0; i < numSources; ++i)
    {
        auto& scope = sourceScopes[i];
        scope.setButtonText (scopeTexts[i]);
        addAndMakeVisible (scope);
        scope.setRadioGroupId (1001);
        scope.onClick = [this, i] {
            // Switching with a notification lets the container show the new page. The repaint lets
            // paint rebuild the connector for the new selection.
            sourcePages.getTabbedButtonBar().setCurrentTabIndex (i, true);
            repaint();
        };
    }

    for (auto* label : rowLabels)
    {
        label->setJustificationType (juce::Justification::centredRight);
        addAndMakeVisible (label);
    }

    for (auto& slider : modAmountSliders)
        addAndMakeVisible (slider);

    for (auto& separator : columnSeparators)
    {
        separator.setFill (lineColour);
        addAndMakeVisible (separator);
    }

    sourceScopes[0].setTooltip ("ENVELOPE FOLLOWER :  Click to view the envelope follower controls.");
    sourceScopes[1].setTooltip ("LFO :  Click to view the LFO (Low Frequency Oscillator) controls.");
    sourceScopes[2].setTooltip ("SEQUENCER :  Click to view the step sequencer controls.");

    const char* const sourceNames[numSources] = { "Envelope", "LFO", "Sequencer" };
    const char* const destinationNames[numDestinations] = { "Drive", "Tone", "Feedback", "Output Level" };

    // Tooltips are assigned through the same source-major index the layout uses, so each slider's
    // text names its own cell.
    for (int s = 0; s < numSources; ++s)
        for (int d = 0; d < numDestinations; ++d)
            slidersInOrder[(size_t) (s * numDestinations + d)]->slider.setTooltip (
                juce::String (sourceNames[s]) + " -> " + destinationNames[d] + " modulation amount.");
}

int ModPage::selectedSource() const
{
    // The clamp keeps indexing in range even when the container reports no current tab (-1), which
    // maps to the first source.
    return juce::jlimit (0, numSources - 1, sourcePages.getCurrentTabIndex());
}

void ModPage::updateScopes()
{
    const int length = processor.historyLength;
    // The position is read once, so every scope in this pass draws from the same point in the
    // ring.
    const int writeIndex = processor.historyWriteIndex.load (std::memory_order_relaxed);

    for (int i = 0; i < numSources; ++i)
        updateScope (sourceScopes[i], spareTrace, processor, length, writeIndex, scopeSources[i]);

    const int tab = sourcePages.getCurrentTabIndex();

    // The sequencer's page has no scope.
    if (tab >= 2)
        return;

    if (tab == 1)
        updateScope (lfoPage.scope, spareTrace, processor, length, writeIndex, 1);
    else
        updateScope (envPage.scope, spareTrace, processor, length, writeIndex, 0);
}

void ModPage::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    // The scale is 1 when the page is exactly designWidth wide. The source pages need it before
    // their bounds are set.
    const float scale = (float) W / designWidth;

    envPage.setScale (scale);
    lfoPage.setScale (scale);
    seqPage.setScale (scale);

    sourcePages.setBounds (8, 8, juce::jmax (0, W - 16), juce::jmax (0, H / 2 - 16));

    // For H = 500: y1 = 274, r = 226, rowH = 100, matrixTop = 374 and matrixH = 126.
    const int y1 = H / 2 + juce::jmin (24, H - H / 2);
    const int r = juce::jmax (0, H - H / 2 - 24);
    const int a = juce::jmax (0, W - 20);
    const int rowH = juce::jmin (r, H / 5);
    const int matrixTop = y1 + rowH;
    const int matrixH = r - rowH;
    const int lw = a / 10;
    // For a = 780: lw = 78 for labels, and mw = 624 for the matrix after a tenth is kept free on
    // the right.
    const int mw = a - lw - juce::jmin (a - lw, a / 10);

    // Scope row.
    const int rowW = a - 2 * (a / 10);
    int cellX = 10 + lw;
    int rowLeft = rowW;

    for (auto& scope : sourceScopes)
    {
        // Each cell is a third of rowW. The remainder after two thirds is never below a third, so
        // all three scopes get equal widths, each inset 10 px per side.
        const int cellW = juce::jmin (rowLeft, rowW / 3);
        scope.font.setHeight (15.0f * scale);
        scope.setBounds (cellX + 10, y1 + rowH / 10, juce::jmax (0, cellW - 20), juce::jmax (0, rowH - 2 * (rowH / 10)));
        cellX += cellW;
        rowLeft -= cellW;
    }

    // Row labels and the matrix of amounts, one row per destination.
    const juce::Font labelFont (juce::jlimit (0.1f, 10000.0f, 16.0f * scale), juce::Font::bold);
    int rowY = matrixTop;
    int matrixLeft = matrixH;

    for (int d = 0; d < numDestinations; ++d)
    {
        // Each row is a quarter of the matrix height, capped by what is left. With matrixH = 126,
        // the rows are 31 px each.
        const int rowHeight = juce::jmin (matrixLeft, matrixH / 4);
        auto& label = *rowLabels[(size_t) d];
        label.setFont (labelFont);
        label.setSize (lw, 18);
        panellayout::fitIntoCell (label, { 10, rowY, lw, rowHeight }, juce::Justification::centred, lw, 18);

        int columnX = 10 + lw;
        int columnsLeft = mw;

        for (int s = 0; s < numSources; ++s)
        {
            const int columnW = juce::jmin (columnsLeft, mw / 3);
            // Each slider is inset 16 px on both sides within its source's column.
            slidersInOrder[(size_t) (s * numDestinations + d)]->setBounds (columnX + 16, rowY,
                                                                           juce::jmax (0, columnW - 32), rowHeight);
            columnX += columnW;
            columnsLeft -= columnW;
        }

        rowY += rowHeight;
        matrixLeft -= rowHeight;
    }

    for (int i = 0; i < numSources - 1; ++i)
    {
        const auto& left = sourceScopes[i];
        const auto& right = sourceScopes[i + 1];
        // Each separator runs midway between two adjacent scopes, from their top down to the
        // bottom of outputLabel.
        const int x = (left.getRight() + right.getX()) / 2;
        const int top = left.getY();
        columnSeparators[i].setRectangle (juce::Parallelogram<float> (
            juce::Rectangle<int> (x, top, 1, juce::jmax (0, outputLabel.getBottom() - top)).toFloat()));
    }

    // This runs last because the connector is built from the final scope and container bounds.
    updateConnector();
}

void ModPage::updateConnector()
{
    const int i = selectedSource();
    const auto& scope = sourceScopes[i];
    // All scopes are equally wide, so half of the first one's width centres the line on any of
    // them.
    const int x0 = scope.getX() + sourceScopes[0].getWidth() / 2;
    const int y0 = scope.getY();
    const auto container = sourcePages.getBounds();
    const int bottom = container.getBottom();

    connectorSource = i;
    connector.clear();
    connector.startNewSubPath ((float) x0, (float) y0);

    // The LFO scope is the middle one and goes straight up. The others rise halfway to the
    // container's bottom, cross to its centre, then rise to meet it.
    if (i == 1)
    {
        connector.lineTo ((float) x0, (float) bottom);
    }
    else
    {
        const int ym = (bottom + y0) / 2;
        const int xc = container.getCentreX();
        connector.lineTo ((float) x0, (float) ym);
        connector.lineTo ((float) xc, (float) ym);
        connector.lineTo ((float) xc, (float) bottom);
    }
}

void ModPage::paint (juce::Graphics& g)
{
    // The selection can change without a layout (a click, or the tab set from outside).
    if (connectorSource != selectedSource())
        updateConnector();

    g.setColour (lineColour);
    g.strokePath (connector, juce::PathStrokeType (1.0f));
}
