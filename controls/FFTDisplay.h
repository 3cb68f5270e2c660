#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// The input and output spectra of the Shape page: two closed shapes along the bottom edge, each
// stroked and filled with a vertical gradient of its colour. The editor timer refills the paths;
// the output spectrum is drawn over the input. Message thread only.
class FFTDisplay : public juce::Component
{
public:
    FFTDisplay();

    void paint (juce::Graphics&) override;
    void resized() override;

    // What the editor timer calls after refilling the paths: repaints the rows the spectra left
    // and the rows they reach, across the whole width. Above the higher of them nothing changes.
    void repaintChanges();
    // Those rows for the paths as they are now, in this component's coordinates.
    juce::Rectangle<int> spectrumArea() const;

    std::array<juce::Path, 2> spectrumPaths;   // 0 input, 1 output
    std::array<juce::Colour, 2> colours { juce::Colour (0xfff75709), juce::Colour (0xffdb1c09) };
    juce::PathStrokeType strokeType { 1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt };
    std::array<juce::ColourGradient, 2> strokeGradients;
    std::array<juce::ColourGradient, 2> fillGradients;

private:
    juce::Rectangle<int> paintedArea; // spectrumArea as the last paint drew it; message thread only

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTDisplay)
};
