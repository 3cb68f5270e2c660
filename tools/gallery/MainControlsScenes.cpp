/*
 * Pictures the editor's MainControls panel in three parameter setups at scale 1 and 2. renderPanel
 * hands renderPlaying the 548×591 design size, a step that sets the panel and display scales, and
 * feedPanel. After every played block, feedPanel copies meter peaks, modulation ranges, the
 * waveform and the output level from the processor into the panel, so the pictures show live
 * displays.
 */
#include "GalleryScene.h"
#include "PanelScenes.h"

#include "editor/MainControls.h"

namespace
{
// What the editor's timer hands the panel after each frame of audio.
void feedPanel (SkervanAudioProcessor& processor, MainControls& panel)
{
    const auto& peaks = processor.meterPeaks;
    panel.inputGainSlider.setMeterLevels (peaks[0].load(), peaks[1].load());
    panel.outputGainSlider.setMeterLevels (peaks[2].load(), peaks[3].load());
    // Marks the peaks as read once the panel has taken them.
    processor.meterPeaksRead.store (true);

    panel.toneKnob.setModulationRange (processor.toneModDisplay.below, processor.toneModDisplay.above);
    panel.toneKnob.setModulationValue (processor.toneModDisplay.current);

    auto& drive = panel.driveKnob;
    const auto p = (float) drive.valueToProportionOfLength (drive.getValue());
    // The modulation range is centred on the knob's current proportion and clamped to 0..1. For
    // example, at 0.8 with below 0.3 and above 0.4, the range runs from 0.5 to 1.0, clamped from
    // 1.2.
    drive.modRangeStart = juce::jlimit (0.0f, 1.0f, p - processor.driveModDisplay.below.load());
    drive.modRangeEnd = juce::jlimit (0.0f, 1.0f, p + processor.driveModDisplay.above.load());
    drive.modRangeDirty = false;
    drive.displayValue = processor.driveModDisplay.current;

    auto& display = panel.mainDisplay;
    processor.createWaveformPath (display.trail[0], display.radius, display.centre);
    const auto& meter = panel.outputGainSlider.meter;
    const auto x = juce::jlimit (0.0f, 1.0f, (meter.levelLeft + meter.levelRight) * 0.5f);
    // The level is shaped as 1 − (1 − x)² and averaged with the previous level. For example, x =
    // 0.5 gives 0.75, and averaging with a previous 0 gives 0.375.
    display.outputLevel = (1.0f - (1.0f - x) * (1.0f - x) + display.outputLevel) * 0.5f;

    // The display moves its trail outward on every paint.
    juce::Image scratch (juce::Image::ARGB, juce::jmax (1, display.getWidth()), juce::jmax (1, display.getHeight()),
                         true);
    juce::Graphics g (scratch);
    // The scratch image is thrown away; painting it only advances the display's trail once per
    // frame.
    display.paint (g);
}

void renderPanel (gallery::Shots& shots, const juce::String& state,
                  const std::function<void (PluginParameters&)>& dress)
{
    gallery::renderPlaying<MainControls> (shots, state, { 548, 591 }, dress, feedPanel,
                                          [] (MainControls& panel, float s) {
                                              panel.scale = s;
                                              panel.mainDisplay.scale = s;
                                          });
}
} // namespace

ZOLT_GALLERY_SCENE (MainControls)
{
    // A null dress leaves every parameter at its default.
    renderPanel (shots, "defaults", nullptr);

    renderPanel (shots, "drive-100-modulated", [] (PluginParameters& params) {
        gallery::setParameter (*params.drive, 100.0f);
        gallery::setParameter (*params.modLfoDrive, -60.0f);
        gallery::setParameter (*params.modEnvTone, 50.0f);
        gallery::setParameter (*params.modLfoOut, -40.0f);
    });

    renderPanel (shots, "phase-on-soft-clip", [] (PluginParameters& params) {
        // The phase parameter is set through its normalised value of 1.0 directly, not through
        // setParameter.
        params.phase->setValueNotifyingHost (1.0f);
        gallery::setParameter (*params.outputMode, 2.0f);
    });
}
