#pragma once

#include "controls/AttachedCombo.h"
#include "controls/AttachedToggle.h"
#include "controls/FFTDisplay.h"
#include "controls/GradientBackground.h"
#include "controls/MainKnob.h"
#include "engine/parameters/PluginParameters.h"

#include <array>

// The second page: the input and output spectra over five sections of controls that shape the
// signal around the distortion: STEREO, GATE, INPUT EQ, CHARACTER and CLEANUP. The editor's
// timer refills fftDisplay and feeds feedbackKnob's modulation. Message thread only.
class ShapePage : public juce::Component
{
public:
    explicit ShapePage (const PluginParameters& params);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The EQ mode in short capitals (the shelf modes as the box names them, the makeup modes as
    // "+ MU"), which no item matches, so the box shows it with no item selected.
    static void updateEqModeText (juce::ComboBox* box, int mode);
    // Gains in dB on bipolar arcs in the shelf modes, band-edge frequencies in the filter modes.
    void updateEqKnobModes (int mode);

    AttachedToggle stereoModeToggle;
    AttachedToggle gateToggle;
    AttachedToggle feedbackGateToggle;
    AttachedCombo eqModeCombo;
    MainKnob balanceKnob;
    MainKnob thresholdKnob;
    MainKnob gateAmountKnob;
    MainKnob eqLowKnob;
    MainKnob eqHighKnob;
    MainKnob characterKnob;
    MainKnob feedbackKnob;
    MainKnob mudFreqKnob;
    MainKnob mudAmountKnob;
    MainKnob shrillFreqKnob;
    MainKnob shrillAmountKnob;
    FFTDisplay fftDisplay;
    GradientBackground fftBackground { juce::Colour (0xff0d0d0d), juce::Colour (0x7f0d0d0d) };
    juce::Label stereoTitle, gateTitle, eqTitle, characterTitle, cleanupTitle;
    std::array<MainKnob*, 11> knobs;
    std::array<juce::Label*, 5> sectionLabels;
    int sectionUnits[5] { 2, 2, 4, 3, 4 };
    int totalUnits = 15;
    float designWidth = 734.0f;
    float scale = 1.0f;

private:
    void placeToggle (AttachedToggle& toggle, juce::Point<int> centre);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapePage)
};
