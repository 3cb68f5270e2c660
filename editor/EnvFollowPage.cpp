/*
 * Builds the envelope follower page: a framed background, the scope, and gain, attack and release
 * knobs bound to their parameters. The scope sits on top and the knobs form a row beneath it.
 * setScale stores the scale that resized reads for the gap under the scope, so it must run before
 * layout for that gap to match.
 */
#include "editor/EnvFollowPage.h"

#include "editor/PanelLayout.h"

EnvFollowPage::EnvFollowPage (const PluginParameters& params)
    : gainKnob (*params.envGain), attackKnob (*params.envAttack), releaseKnob (*params.envRelease)
{
    background.outlineColour = juce::Colours::white.withAlpha ((juce::uint8) 0x21);
    background.cornerSize = 0.0f;
    background.drawOutline = true;
    addAndMakeVisible (background);
    addAndMakeVisible (scope);

    gainKnob.setNameText ("Gain");
    attackKnob.setNameText ("Attack");
    releaseKnob.setNameText ("Release");
    // Gain is drawn bipolar.
    gainKnob.knob.bipolar = true;
    gainKnob.knob.repaint();

    for (auto* knob : { &gainKnob, &attackKnob, &releaseKnob })
    {
        knob->setFontSize (15.0f);
        addAndMakeVisible (knob);
    }

    gainKnob.knob.setTooltip ("GAIN :  Sets the gain applied to the envelope follower signal.");
    attackKnob.knob.setTooltip (
        "ATTACK :  Sets the time it takes for the envelope follower to react to increases in input signal level.");
    releaseKnob.knob.setTooltip (
        "RELEASE :  Sets the time it takes for the envelope follower to react to drops in input signal level.");
}

void EnvFollowPage::setScale (float newScale)
{
    scale = newScale;

    for (auto* knob : { &gainKnob, &attackKnob, &releaseKnob })
        knob->setScale (newScale);
}

void EnvFollowPage::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    background.setBounds (0, 0, W, H);

    // m is a twentieth of the height and c an eighth of the width. At 400 x 200, m is 10, c is 50
    // and the area is 280 x 180.
    const int m = H / 20;
    const int c = W / 8;
    auto area = juce::Rectangle<int> (m + c, m, juce::jmax (0, W - 2 * m - 2 * c), juce::jmax (0, H - 2 * m));
    const int aw = area.getWidth();
    const int ah = area.getHeight();

    // The scope takes four sevenths of the area's height: 102 of 180.
    scope.setBounds (area.removeFromTop (juce::jmin (ah, ah * 4 / 7)));
    area.removeFromTop (juce::jmin (area.getHeight(), juce::roundToInt (10.0f * scale)));
    // The row is narrowed per side by an eighth of the area width, capped at half what is left:
    // 280 gives 35 per side and a 210 px row.
    area.reduce (juce::jmin (aw / 8, area.getWidth() / 2), 0);

    const int kw = area.getWidth();
    // The first two cells take a third each and release gets the rest, absorbing the rounding: 211
    // gives 70, 70 and 71.
    const auto gainCell = area.removeFromLeft (kw / 3);
    const auto attackCell = area.removeFromLeft (kw / 3);

    panellayout::fitIntoCell (gainKnob, gainCell, juce::Justification::centred, 100, 100);
    panellayout::fitIntoCell (attackKnob, attackCell, juce::Justification::centred, 100, 100);
    panellayout::fitIntoCell (releaseKnob, area, juce::Justification::centred, 100, 100);
}
