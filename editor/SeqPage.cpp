/*
 * Builds the sequencer page. The step editor works directly on the processor's step values, curves
 * and in-use data, the two knobs are tied to the rate and length parameters, and the four icon
 * buttons call the editor's clear, randomise and shift methods. A listener on the Length knob
 * resizes the editor's steps on each change. resized lays out knobs, buttons and editor at the
 * scale that setScale stored.
 */
#include "editor/SeqPage.h"

#include "controls/SvgDrawable.h"
#include "editor/LfoPage.h"
#include "editor/PanelLayout.h"

namespace
{
// Line art in the buttons' on-content colour, which IconButton swaps for the colour of the
// button's state.
const char* const eraserSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="25" height="22" viewBox="0 0 25 22">
<g transform="rotate(-45 12.5 10)" fill="none" stroke="#1A1A1D" stroke-width="1.5" stroke-linejoin="round">
<rect x="4" y="6" width="17" height="8" rx="1.5" ry="1.5"/>
<line x1="10" y1="6" x2="10" y2="14"/>
</g>
<rect x="1" y="20.5" width="23" height="1" fill="#1A1A1D"/>
</svg>)svg";

const char* const dieSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="23" height="25" viewBox="0 0 23 25">
<path d="M11.5 1 L22 6.5 L22 18.5 L11.5 24 L1 18.5 L1 6.5 Z M1 6.5 L11.5 12 L22 6.5 M11.5 12 L11.5 24" fill="none" stroke="#1A1A1D" stroke-width="1.3" stroke-linejoin="round"/>
<circle cx="11.5" cy="6.5" r="1.4" fill="#1A1A1D"/>
<circle cx="4.2" cy="11.8" r="1.3" fill="#1A1A1D"/>
<circle cx="8.3" cy="18.7" r="1.3" fill="#1A1A1D"/>
<circle cx="14.1" cy="13.6" r="1.3" fill="#1A1A1D"/>
<circle cx="16.75" cy="15.25" r="1.3" fill="#1A1A1D"/>
<circle cx="19.4" cy="16.9" r="1.3" fill="#1A1A1D"/>
</svg>)svg";

const char* const arrowRightSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="25" height="15" viewBox="0 0 25 15">
<path d="M0.75 7.5 L24.25 7.5 M17.75 1 L24.25 7.5 L17.75 14" fill="none" stroke="#1A1A1D" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";

const char* const arrowLeftSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="25" height="15" viewBox="0 0 25 15">
<path d="M24.25 7.5 L0.75 7.5 M7.25 1 L0.75 7.5 L7.25 14" fill="none" stroke="#1A1A1D" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";
} // namespace

SeqPage::SeqPage (const PluginParameters& params, SkervanAudioProcessor& processor)
    : stepEditor (processor.seqValues, processor.seqCurves, processor.seqDataInUse),
      rateKnob (*params.seqRate),
      lengthKnob (*params.seqLength)
{
    // Paired with buttons by position: Clear gets the eraser, Random the die, Nudge- the left
    // arrow and Nudge+ the right arrow, so reordering either array swaps the icons.
    const char* const svgs[numButtons] = { eraserSvg, dieSvg, arrowLeftSvg, arrowRightSvg };

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = *buttons[(size_t) i];
        button.icon = drawableFromSvg (svgs[i]);
        // The SVGs are stroked in the on-content colour, so that is recorded as the icon's current
        // colour before any swap.
        button.lastIconColour = button.onContent;
        button.repaint();
    }

    rateKnob.setNameText ("Rate");
    lengthKnob.setNameText ("Length");

    for (auto* knob : { &rateKnob, &lengthKnob })
    {
        knob->setFontSize (16.0f);
        addAndMakeVisible (knob);
    }

    addAndMakeVisible (stepEditor);

    for (auto* button : buttons)
    {
        button->showText = false;
        button->setButtonText ({});
        button->offBackground = juce::Colour (0x75242426);
        button->repaint();
        button->setSize (100, 100);
        addAndMakeVisible (button);
    }

    rateKnob.knob.setTooltip (
        "RATE :  Sets the rate of the sequencer (i.e. how long it takes to get from one step to the next).");
    lengthKnob.knob.setTooltip ("LENGTH :  Sets the number of steps in the sequence.");
    clearButton.setTooltip ("CLEAR :  Sets all values in the sequence to 0.");
    randomButton.setTooltip ("RANDOM :  Randomizes all values in the sequence.");
    nudgeUpButton.setTooltip ("NUDGE +1 :  Moves all settings in the sequence forwards one step.");
    nudgeDownButton.setTooltip ("NUDGE -1 :  Moves all settings in the sequence backwards one step.");

    clearButton.onClick = [this] { stepEditor.clearSteps(); };
    randomButton.onClick = [this] { stepEditor.randomiseSteps(); };
    // Nudge+ shifts every step one place forwards, Nudge- one place back.
    nudgeUpButton.onClick = [this] { stepEditor.shiftSteps (1); };
    nudgeDownButton.onClick = [this] { stepEditor.shiftSteps (-1); };

    lengthKnob.knob.addListener (this);
    // The listener hears only later changes, so the step count is read once here from the knob's
    // rounded value (7.6 gives 8); only this first call passes true.
    stepEditor.setNumSteps (juce::roundToInt (lengthKnob.knob.getValue()), true);
}

SeqPage::~SeqPage()
{
    lengthKnob.knob.removeListener (this);
}

void SeqPage::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &lengthKnob.knob)
        stepEditor.setNumSteps (juce::roundToInt (slider->getValue()), false);
}

void SeqPage::setScale (float newScale)
{
    // Only the buttons take the scale at once; the knobs get it in resized, so a layout must
    // follow.
    scale = newScale;

    for (auto* button : buttons)
        button->scale = newScale;
}

void SeqPage::paint (juce::Graphics& g)
{
    LfoPage::paintPanel (g, getWidth(), getHeight(), backgroundColour);
}

void SeqPage::resized()
{
    for (auto* knob : { &rateKnob, &lengthKnob })
        knob->setScale (scale);

    const int W = getWidth();
    const int H = getHeight();
    // For W=600 and H=300, m=15 and the area is 570 by 284 at (15, 8).
    const int m = H / 20;
    auto area = juce::Rectangle<int> (m, 8, juce::jmax (0, W - 2 * m), juce::jmax (0, H - 16));
    const int ah = area.getHeight();

    // Each side column is a sixth of the full width, capped by what is left: W=600 gives 100
    // pixels per knob, leaving a centre column 370 wide.
    panellayout::fitIntoCell (rateKnob, area.removeFromLeft (juce::jmin (area.getWidth(), W / 6)), juce::Justification::centred,
                 100, 100);
    panellayout::fitIntoCell (lengthKnob, area.removeFromRight (juce::jmin (area.getWidth(), W / 6)), juce::Justification::centred,
                 100, 100);

    const int x0 = area.getX();
    const int mw = area.getWidth();
    // The button row is 18% of the page height, but never taller than the area: H=300 gives 54.
    const int rh = juce::jmin (ah, H * 18 / 100);
    // The buttons share the middle half of the centre column: mw=370 gives bw=370-2*92=186,
    // starting 92 pixels in.
    const int bw = mw - 2 * (mw / 4);
    auto row = juce::Rectangle<int> (x0 + mw / 4, 8, bw, rh);

    for (auto* button : buttons)
    {
        // Each cell is a quarter of bw (46 for bw=186), filled left to right in array order.
        const auto cell = row.removeFromLeft (juce::jmin (row.getWidth(), bw / 4));
        const juce::Rectangle<int> inner (cell.getX() + 2, 10, juce::jmax (0, cell.getWidth() - 4),
                                          juce::jmax (0, rh - 4));
        panellayout::fitIntoCell (*button, inner, juce::Justification::centredBottom, 100, 100);
    }

    // The editor fills the centre column below the buttons, 8 pixels in at each side: rh=54 and
    // ah=284 put it at y=68, 218 high.
    stepEditor.setBounds (x0 + 8, rh + 14, juce::jmax (0, mw - 16), juce::jmax (0, ah - rh - 12));
}
