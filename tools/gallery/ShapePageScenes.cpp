/*
 * Renders the shape page while the processor plays, once at default settings and once with a
 * modulated filter and feedback setup. feedPage is handed to renderPlaying as the per-frame step,
 * copying the spectrum paths and the feedback knob's modulation range and value into the page.
 */
#include "PanelScenes.h"

#include "editor/ShapePage.h"

namespace
{
// What the editor's timer hands the page after each frame of audio.
void feedPage (SkervanAudioProcessor& processor, ShapePage& page)
{
    auto& fft = page.fftDisplay;
    processor.createSpectrumPaths (fft.spectrumPaths[0], fft.spectrumPaths[1], fft.getLocalBounds());
    fft.repaint();

    const auto& feedback = processor.feedbackModDisplay;
    page.feedbackKnob.setModulationRange (feedback.below, feedback.above);
    page.feedbackKnob.setModulationValue (feedback.current);
}

void renderPage (gallery::Shots& shots, const juce::String& state, const std::function<void (PluginParameters&)>& dress)
{
    // The page is rendered at 734 x 582.
    gallery::renderPlaying<ShapePage> (shots, state, { 734, 582 }, dress, feedPage);
}
} // namespace

ZOLT_GALLERY_SCENE (ShapePage)
{
    renderPage (shots, "defaults", nullptr);

    renderPage (shots, "filter-mu-modulated", [] (PluginParameters& params) {
        gallery::setParameter (*params.eqMode, 3.0f);
        gallery::setParameter (*params.eqLow, 30.0f);
        gallery::setParameter (*params.eqHigh, 75.0f);
        gallery::setParameter (*params.feedback, 35.0f);
        gallery::setParameter (*params.modLfoFb, 60.0f);
        // Normalised 1.0 sets both switches to the top of their ranges.
        params.stereoMode->setValueNotifyingHost (1.0f);
        params.feedbackGate->setValueNotifyingHost (1.0f);
    });
}
