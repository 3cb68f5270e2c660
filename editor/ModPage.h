#pragma once

#include "controls/AttachedSlider.h"
#include "controls/ScopeWithButton.h"
#include "editor/EnvFollowPage.h"
#include "editor/LfoPage.h"
#include "editor/SeqPage.h"
#include "engine/PluginProcessor.h"

#include <array>

// The Mod page: above, the page of one modulation source (envelope follower, LFO or sequencer);
// below, the three sources' histories, which double as the switch between the source pages, and
// under each the four amounts by which that source moves drive, tone, feedback and output.
// While it shows, the editor's timer calls updateScopes at its meter rate. Message thread only.
class ModPage : public juce::Component
{
public:
    ModPage (const PluginParameters& params, SkervanAudioProcessor& processor);

    void paint (juce::Graphics&) override;
    void resized() override;

    // Redraws the three source scopes and the visible source page's scope from the processor's
    // modulation histories, which the audio thread keeps writing meanwhile; a scope whose trace
    // did not move is left as it is.
    void updateScopes();

    static constexpr int numSources = 3;
    static constexpr int numDestinations = 4;

    // Column by column: the envelope's four amounts, then the LFO's, then the sequencer's.
    AttachedSlider modAmountSliders[numSources * numDestinations];
    EnvFollowPage envPage;
    LfoPage lfoPage;
    SeqPage seqPage;
    SkervanAudioProcessor& processor;
    juce::TabbedComponent sourcePages { juce::TabbedButtonBar::TabsAtTop };
    ScopeWithButton sourceScopes[numSources];
    int scopeSources[numSources] { 0, 1, 2 };
    std::array<AttachedSlider*, numSources * numDestinations> slidersInOrder {};
    juce::Label driveLabel { "driveLbl", "DRIVE" };
    juce::Label toneLabel { "toneLbl", "TONE" };
    juce::Label feedbackLabel { "fbkLbl", "FBACK" };
    juce::Label outputLabel { "outLbl", "OUT" };
    std::array<juce::Label*, numDestinations> rowLabels { &driveLabel, &toneLabel, &feedbackLabel, &outputLabel };
    juce::DrawableRectangle columnSeparators[numSources - 1];
    float designWidth = 734.0f;

private:
    // The source whose page shows: no current tab counts as the envelope's.
    int selectedSource() const;

    // Builds the line from the selected source's scope up to its page. It changes only with the
    // layout or the selection, while the page repaints at the meter rate.
    void updateConnector();

    juce::Path connector;
    int connectorSource = -1;
    // Where updateScopes builds each trace before comparing it with the one shown.
    juce::Path spareTrace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModPage)
};
