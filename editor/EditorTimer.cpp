#include "editor/PluginEditor.h"

// The only path from the engine to the window: every value here is one the audio thread
// publishes in an atomic. Each write into a control repaints it only when the value changed, so
// an idle engine costs no repaints besides the displays that animate; the waveform trail, too,
// stops repainting once its rings have settled.

namespace
{
float clampUnit (float x) { return x < 0.0f ? 0.0f : juce::jmin (x, 1.0f); }

// The DRIVE knob and the output overlay keep their range the same way; either repaints only when
// the range moved, or when it has never been shown.
template <typename RangeDisplay>
void showRange (RangeDisplay& display, float start, float end)
{
    if (start != display.modRangeStart || end != display.modRangeEnd || display.modRangeDirty)
    {
        display.modRangeStart = start;
        display.modRangeEnd = end;
        display.modRangeDirty = false;
        display.repaint();
    }
}
} // namespace

void SkervanAudioProcessorEditor::timerCallback()
{
    if (waveformTickCounter == 0)
        updateWaveform();

    waveformTickCounter = (waveformTickCounter + 1) % juce::jmax (1, waveformTickDivider);

    if (meterTickCounter == 0)
        updateMeters();

    meterTickCounter = (meterTickCounter + 1) % juce::jmax (1, meterTickDivider);
}

void SkervanAudioProcessorEditor::updateWaveform()
{
    auto& display = mainControls.mainDisplay;
    audioProcessor.createWaveformPath (display.trail[0], display.radius, display.centre);

    const auto& meter = mainControls.outputGainSlider.meter;
    const auto x = clampUnit ((meter.levelLeft + meter.levelRight) * 0.5f);
    display.outputLevel = (1.0f - (1.0f - x) * (1.0f - x) + display.outputLevel) * 0.5f;
    display.repaintChanges();
}

void SkervanAudioProcessorEditor::updateMeters()
{
    auto& stepEditor = modPage.seqPage.stepEditor;

    if (audioProcessor.newStateLoaded.load() && audioProcessor.newStateLoaded.exchange (false))
    {
        stepEditor.refreshing = true;
        stepEditor.layoutHandles();
        stepEditor.repaint();
        stepEditor.refreshing = false;

        // Read after the flag, so the path is the one the new state brought.
        const auto last = audioProcessor.getLastPreset();
        presetControls.setCurrentPreset (last.file.getFullPathName(), last.isFactory);
    }

    auto& peaks = audioProcessor.meterPeaks;
    mainControls.inputGainSlider.setMeterLevels (peaks[0].load(), peaks[1].load());
    mainControls.outputGainSlider.setMeterLevels (peaks[2].load(), peaks[3].load());
    audioProcessor.meterPeaksRead.exchange (true);

    auto& tone = mainControls.toneKnob;
    tone.setModulationRange (audioProcessor.toneModDisplay.below.load(), audioProcessor.toneModDisplay.above.load());

    updateDriveRange();
    updateOutputRange();
    tone.setModulationValue (audioProcessor.toneModDisplay.current.load());

    auto& drive = mainControls.driveKnob;
    const auto driveValue = audioProcessor.driveModDisplay.current.load();
    if (driveValue != drive.displayValue)
    {
        drive.displayValue = driveValue;
        drive.repaint();
    }

    updateOutputValue();

    if (! expanded)
        return;

    if (currentPage() == 1)
    {
        auto& feedback = shapePage.feedbackKnob;
        feedback.setModulationRange (audioProcessor.feedbackModDisplay.below.load(), audioProcessor.feedbackModDisplay.above.load());
        feedback.setModulationValue (audioProcessor.feedbackModDisplay.current.load());

        auto& spectrum = shapePage.fftDisplay;
        if (audioProcessor.createSpectrumPaths (spectrum.spectrumPaths[0], spectrum.spectrumPaths[1], spectrum.getBounds()))
            spectrum.repaintChanges();
    }
    else if (currentPage() == 2)
    {
        modPage.updateScopes();
        stepEditor.setPlayPosition (audioProcessor.seqPosition.load());
    }
}

void SkervanAudioProcessorEditor::updateDriveRange()
{
    auto& drive = mainControls.driveKnob;
    const auto p = (float) drive.valueToProportionOfLength (drive.getValue());
    const auto start = juce::jlimit (0.0f, 1.0f, p - audioProcessor.driveModDisplay.below.load());
    const auto end = juce::jlimit (0.0f, 1.0f, p + audioProcessor.driveModDisplay.above.load());
    showRange (drive, start, end);
}

void SkervanAudioProcessorEditor::updateOutputRange()
{
    auto& output = mainControls.outputGainSlider;
    if (! output.showModulation)
        return;

    auto& overlay = output.modDisplay;
    const auto& display = audioProcessor.outputModDisplay;
    const auto value = (float) output.slider.getValue();
    const auto lo = juce::jlimit (-60.0f, 12.0f, value - display.below.load());
    const auto hi = juce::jlimit (-60.0f, 12.0f, value + display.above.load());
    showRange (overlay, overlay.range.convertTo0to1 (lo), overlay.range.convertTo0to1 (hi));
}

void SkervanAudioProcessorEditor::updateOutputValue()
{
    auto& output = mainControls.outputGainSlider;
    if (! output.showModulation)
        return;

    auto& overlay = output.modDisplay;
    const auto gain = audioProcessor.outputModDisplay.current.load();
    auto db = gain > 0.0f ? juce::jmax (20.0f * std::log10 (gain), -100.0f) : -60.0f;
    db = juce::jlimit (-60.0f, 12.0f, db);
    const auto m = overlay.range.convertTo0to1 (db);

    if (m != overlay.modValue)
    {
        overlay.modValue = m;
        overlay.repaint();
    }
}
