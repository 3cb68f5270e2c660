#include "GalleryScene.h"
#include "PanelScenes.h"

#include "editor/ModPage.h"

#include <cmath>
#include <functional>

namespace
{
// A processor that has played a few seconds of plucked notes with every source modulating, so
// that its histories hold real traces of the envelope, the LFO and the sequencer.
struct PlayedProcessor
{
    PlayedProcessor()
    {
        gallery::Playback playback (processor, 512);

        const std::pair<const char*, float> settings[] = {
            { "modEnvDrive", 60.0f }, { "modEnvTone", -30.0f }, { "modLfoTone", 45.0f }, { "modLfoFb", -20.0f },
            { "modSeqDrive", 35.0f }, { "modSeqOut", -50.0f },  { "envGain", 6.0f },    { "lfoRate", 5.0f },
            { "lfoShape", 1.0f },     { "lfoAmpMod", 30.0f },   { "seqLength", 8.0f },  { "seqRate", 2.0f },
        };

        for (const auto& [id, value] : settings)
            if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor.apvts.getParameter (id)))
                p->setValueNotifyingHost (p->convertTo0to1 (value));

        processor.seqDataInUse.write ([this] {
            const float steps[] = { 0.9f, 0.2f, 0.6f, 0.35f, 1.0f, 0.1f, 0.75f, 0.45f, 0.9f };

            for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
            {
                processor.seqValues[i] = steps[i % 9];
                processor.seqCurves[i] = i % 3 == 0 ? 0.6f : (i % 3 == 1 ? -0.4f : 0.0f);
            }
        });

        // Notes every half second, each a decaying pair of partials.
        playback.play (3.0, [] (double t) {
            const double sinceNote = std::fmod (t, 0.5);
            const double hz = (int) (t / 0.5) % 2 == 0 ? 110.0 : 146.8;
            const double tone = std::sin (juce::MathConstants<double>::twoPi * hz * t)
                                + 0.4 * std::sin (juce::MathConstants<double>::twoPi * 2.0 * hz * t);
            return (float) (0.5 * std::exp (-6.0 * sinceNote) * tone);
        });
    }

    SkervanAudioProcessor processor;
};

// The page area of the editor at scale 1, and the source container within it.
constexpr int pageWidth = 734;
constexpr int pageHeight = 582;

// Pictures of a source page at the size the Mod page gives it, with its history (if it has one)
// as the Mod page draws it; afterLayout places what the editor's timer would.
template <typename Page>
void renderSourcePage (gallery::Shots& shots, Page& page, SkervanAudioProcessor& processor, ModScope* scope, int source,
                       const std::function<void()>& afterLayout = {})
{
    for (const float scale : { 1.0f, 2.0f })
    {
        shots.setUiScale (scale);
        page.setScale (scale);
        page.setBounds (0, 0, (int) ((float) pageWidth * scale) - 16, (int) ((float) pageHeight * scale) / 2 - 16);
        page.resized();

        if (scope != nullptr)
        {
            scope->historySize = processor.historyLength;
            scope->writeIndex = processor.historyWriteIndex.load();
            scope->lastIndex = processor.historyLength - 1;
            scope->lastIndexF = (float) (processor.historyLength - 1);
            processor.createModScopePath (scope->path, scope->getLocalBounds(), source);
        }

        if (afterLayout)
            afterLayout();

        shots.render (scale > 1.0f ? "scale2" : "scale1", page);
    }

    shots.setUiScale (1.0f);
}
} // namespace

ZOLT_GALLERY_SCENE (ModPage)
{
    PlayedProcessor played;
    auto& processor = played.processor;
    ModPage page (processor.params, processor);

    for (const int tab : { 0, 1, 2 })
    {
        page.sourceScopes[tab].setToggleState (true, juce::dontSendNotification);
        page.sourcePages.setCurrentTabIndex (tab);

        for (const float scale : { 1.0f, 2.0f })
        {
            shots.setUiScale (scale);
            page.setBounds (0, 0, (int) ((float) pageWidth * scale), (int) ((float) pageHeight * scale));
            page.resized();
            page.seqPage.stepEditor.setPlayPosition (processor.seqPosition.load());
            page.seqPage.stepEditor.timerCallback();
            page.updateScopes();
            shots.render (juce::String (tab == 0 ? "env" : (tab == 1 ? "lfo" : "seq")) + (scale > 1.0f ? "-scale2" : "-scale1"),
                          page);
        }
    }

    shots.setUiScale (1.0f);
}

ZOLT_GALLERY_SCENE (EnvFollowPage)
{
    PlayedProcessor played;
    EnvFollowPage page (played.processor.params);
    renderSourcePage (shots, page, played.processor, &page.scope, 0);
}

ZOLT_GALLERY_SCENE (LfoPage)
{
    PlayedProcessor played;
    LfoPage page (played.processor.params);
    renderSourcePage (shots, page, played.processor, &page.scope, 1);
}

ZOLT_GALLERY_SCENE (SeqPage)
{
    PlayedProcessor played;
    SeqPage page (played.processor.params, played.processor);
    renderSourcePage (shots, page, played.processor, nullptr, 2, [&] {
        page.stepEditor.setPlayPosition (played.processor.seqPosition.load());
        page.stepEditor.timerCallback();
    });
}
