/*
 * Builds the Shape page. The constructor ties every control to its parameter and styles the five
 * section titles in sectionLabels order. The EQ mode parameter drives both the EQ knobs' display
 * and the combo's text: once at construction, then through the box's onChange. resized scales
 * everything by width over designWidth, puts the spectrum in the top half and splits the bottom
 * half into five columns weighted by sectionUnits. paint repeats that column arithmetic to draw
 * the section separators and the lines joining each cleanup amount knob to its frequency knob.
 */
#include "editor/ShapePage.h"

#include "editor/PanelLayout.h"

namespace
{
const juce::Colour separatorColour { 0x24c4c4c4 };
} // namespace

ShapePage::ShapePage (const PluginParameters& params)
    : stereoModeToggle (*params.stereoMode),
      gateToggle (*params.gateEnabled),
      feedbackGateToggle (*params.feedbackGate),
      eqModeCombo (*params.eqMode),
      balanceKnob (*params.stereoBalance),
      thresholdKnob (*params.gateTheshold),
      gateAmountKnob (*params.gateAmount),
      eqLowKnob (*params.eqLow),
      eqHighKnob (*params.eqHigh),
      characterKnob (*params.character),
      feedbackKnob (*params.feedback),
      mudFreqKnob (*params.mudFreq),
      mudAmountKnob (*params.mudAmount),
      shrillFreqKnob (*params.shrillFreq),
      shrillAmountKnob (*params.shrillAmount),
      knobs { &balanceKnob,    &thresholdKnob, &gateAmountKnob, &eqLowKnob,      &eqHighKnob,      &characterKnob,
              &feedbackKnob,   &mudFreqKnob,   &mudAmountKnob,  &shrillFreqKnob, &shrillAmountKnob },
      sectionLabels { &stereoTitle, &gateTitle, &eqTitle, &characterTitle, &cleanupTitle }
{
    thresholdKnob.setNameText ("Threshold");
    gateAmountKnob.setNameText ("Amount");
    eqLowKnob.setNameText ("Low");
    eqHighKnob.setNameText ("High");
    mudAmountKnob.setNameText ("Mud");
    mudFreqKnob.setNameText ("Freq.");
    shrillAmountKnob.setNameText ("Shrill");
    shrillFreqKnob.setNameText ("Freq.");

    // The gate switch sits in its section's title row, which names it already.
    gateToggle.setLabelText ({}, false);
    stereoModeToggle.setLabelText ("M/S", true);
    feedbackGateToggle.setLabelText ("GATE", true);

    // Feedback shows the modulation the editor's timer feeds it; feedback and balance draw bipolar
    // arcs, and the fields are set directly, so each knob is repainted.
    feedbackKnob.knob.showModulation = true;
    feedbackKnob.knob.bipolar = true;
    feedbackKnob.knob.repaint();
    balanceKnob.knob.bipolar = true;
    balanceKnob.knob.repaint();

    // Same order as sectionLabels, which resized also uses as the columns' left-to-right order.
    const char* titleTexts[] { "STEREO", "GATE", "INPUT EQ", "CHARACTER", "CLEANUP" };

    for (size_t i = 0; i < sectionLabels.size(); ++i)
    {
        auto* title = sectionLabels[i];
        title->setText (titleTexts[i], juce::dontSendNotification);
        title->setFont (juce::Font (16.0f, juce::Font::bold));
        title->setColour (juce::Label::textColourId, juce::Colour (0xffcecece));
        title->setColour (juce::Label::backgroundColourId, juce::Colour (0xa3161618));

        if (title == &gateTitle)
        {
            // The left-aligned text with a 10-pixel left border leaves the right half of the row
            // free for the gate switch that resized centres there.
            title->setBorderSize ({ 1, 10, 1, 1 });
            title->setJustificationType (juce::Justification::centredLeft);
        }
        else
        {
            title->setJustificationType (juce::Justification::centred);
        }

        addAndMakeVisible (title);
    }

    for (auto* knob : knobs)
        addAndMakeVisible (knob);

    addAndMakeVisible (stereoModeToggle);
    addAndMakeVisible (gateToggle);
    addAndMakeVisible (feedbackGateToggle);
    addAndMakeVisible (eqModeCombo);

    fftBackground.outlineColour = juce::Colour (0x40000000);
    fftBackground.cornerSize = 2.0f;
    fftBackground.drawOutline = true;
    addAndMakeVisible (fftBackground);
    addAndMakeVisible (fftDisplay);

    eqModeCombo.fontSize = 14.0f;
    if (eqModeCombo.isVisible())
        eqModeCombo.resized();

    auto& eqMode = *params.eqMode;
    const auto mode = eqMode.getIndex();
    // Set from the parameter's current mode so the page opens showing the stored mode before any
    // change arrives.
    updateEqKnobModes (mode);
    updateEqModeText (&eqModeCombo.box, mode);

    // Runs after the combo's attachment has taken the user's pick into the parameter, and when
    // the attachment follows a change from the host, a preset or a state load.
    auto* box = &eqModeCombo.box;
    box->onChange = [this, box, &eqMode] {
        // Read from the parameter, not the box, because updateEqModeText replaces the box's text
        // with one that matches no item.
        const auto newMode = eqMode.getIndex();
        updateEqModeText (box, newMode);
        updateEqKnobModes (newMode);
    };

    stereoModeToggle.button.setTooltip ("STEREO MODE :  Toggle between Left/Right mode or Mid/Side mode for stereo "
                                        "processing.");
    gateToggle.button.setTooltip ("GATE :  Toggle the input signal gate on or off.");
    feedbackGateToggle.button.setTooltip ("FB GATE :  Toggle the feedback signal gate on or off. This uses the same "
                                          "threshold and amount settings as the main input gate.");
    eqModeCombo.box.setTooltip ("INPUT EQ MODE :  Selects the input EQ mode. Refer to the user manual for more "
                                "information on each mode.");
    balanceKnob.knob.setTooltip ("STEREO BALANCE :  When in Left/Right mode this acts as a panning control; when in "
                                 "Mid/Side mode this blends between the middle signal (left) and the side signal "
                                 "(right)");
    thresholdKnob.knob.setTooltip ("THRESHOLD :  Sets the level at which the gate will open and close.");
    gateAmountKnob.knob.setTooltip ("AMOUNT :  Controls the intensity of the gate. At lower settings it will act "
                                    "like an expander.");
    eqLowKnob.knob.setTooltip ("LOW :  Controls the low frequencies of the input EQ.");
    eqHighKnob.knob.setTooltip ("HIGH :  Controls the high frequencies of the input EQ.");
    characterKnob.knob.setTooltip ("CHARACTER :  Changes the character of the distortion. Depending on the selected "
                                   "distortion module, this can be subtle or extreme. Refer to the manual for more "
                                   "information.");
    feedbackKnob.knob.setTooltip ("FEEDBACK :  Controls the amount of signal fed from the effects output back to its "
                                  "input.");
    mudFreqKnob.knob.setTooltip ("MUD FREQUENCY :  Sets the central frequency of the mud (low end) cleanup.");
    mudAmountKnob.knob.setTooltip ("MUD CLEANUP AMOUNT :  Sets the amount of low end cleanup.");
    shrillFreqKnob.knob.setTooltip ("SHRILL FREQUENCY :  Sets the central frequency of the shrill (high end) "
                                    "cleanup.");
    shrillAmountKnob.knob.setTooltip ("SHRILL CLEANUP AMOUNT :  Sets the amount of high end cleanup.");
}

void ShapePage::updateEqModeText (juce::ComboBox* box, int mode)
{
    if (box == nullptr)
        return;

    // Odd modes get fixed makeup names: mode 1 gives "SHELF + MU", any other odd mode "FILTER +
    // MU". Even modes keep the box's own text, upper-cased.
    const auto text = (mode % 2 != 0) ? juce::String (mode == 1 ? "SHELF + MU" : "FILTER + MU")
                                      : box->getText().toUpperCase();
    // Sent without notification, so the onChange that calls this is not re-entered.
    box->setText (text, juce::dontSendNotification);
}

void ShapePage::updateEqKnobModes (int mode)
{
    for (auto* knob : { &eqLowKnob, &eqHighKnob })
    {
        knob->knob.bipolar = mode < 2;
        knob->knob.repaint();
    }

    // Pairs of modes share value texts: modes 0 and 1 give b=0, so Low shows text mode 0 and High
    // 1; modes 2 and 3 give 2 and 3. A mode of 4 or more gives text modes above 3, which switches
    // custom value text off.
    const auto b = (mode / 2) * 2;
    const auto setTextMode = [] (MainKnob& knob, int textMode) {
        knob.valueTextMode = textMode;
        knob.useCustomValueText = textMode >= 0 && textMode <= 3;
        knob.updateValueText();
    };
    setTextMode (eqLowKnob, b);
    setTextMode (eqHighKnob, b + 1);
}

void ShapePage::placeToggle (AttachedToggle& toggle, juce::Point<int> centre)
{
    // Resized only when the scale changes, to 50 pixels times the scale (75 at scale 1.5); the
    // centre is set on every layout.
    if (toggle.scale != scale)
    {
        toggle.scale = scale;
        const auto s50 = juce::roundToInt (50.0f * scale);
        toggle.setSize (s50, s50);
    }

    toggle.setCentrePosition (centre);
}

void ShapePage::resized()
{
    using namespace panellayout;

    const auto W = getWidth();
    const auto H = getHeight();
    scale = (float) W / designWidth;

    const juce::Rectangle<int> spectrum (8, 12, juce::jmax (0, W - 16), juce::jmax (0, H / 2 - 24));
    // Both share the spectrum's bounds; the background was added first, so it lies under the
    // display.
    fftBackground.setBounds (spectrum);
    fftDisplay.setBounds (spectrum);

    // H - H/2 keeps the odd pixel of an odd height in the lower half: H=401 gives y=208 and a
    // height of 185.
    auto area = juce::Rectangle<int> (2, H / 2 + 8, juce::jmax (0, W - 4), juce::jmax (0, H - H / 2 - 16));
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    // Clamped so that a zero width, and so a zero scale, still gives the font a positive height.
    const juce::Font titleFont (juce::jlimit (0.1f, 10000.0f, 16.0f * scale), juce::Font::bold);
    const auto t = (h * 3) / 25;
    std::array<juce::Rectangle<int>, 5> bodies;

    for (size_t i = 0; i < bodies.size(); ++i)
    {
        // Widths are truncated column by column: w=730 gives 97, 97, 194, 146 and 194, 728 in all.
        auto column = takeLeft (area, w * sectionUnits[i] / totalUnits);
        sectionLabels[i]->setFont (titleFont);
        sectionLabels[i]->setBounds (takeTop (column, t));
        bodies[i] = column.reduced (4);
    }

    for (auto* knob : knobs)
        knob->setScale (scale);

    // All columns share one height, so half the first body splits the rows in every section.
    const auto half = bodies[0].getHeight() / 2;
    const auto r9 = juce::roundToInt (9.0f * scale);

    {
        auto body = bodies[0];
        placeToggle (stereoModeToggle, { body.getX() + 5 + (body.getWidth() - 10) / 2,
                                         body.getY() + 5 + (half - 10) / 2 });
        takeTop (body, half);
        balanceKnob.setBounds (body);
    }
    {
        auto body = bodies[1];
        thresholdKnob.setBounds (takeTop (body, half));
        gateAmountKnob.setBounds (body);

        const auto l = gateTitle.getBounds();
        // Centred in the right half of the gate title row: a title at x=100 and 97 wide gives a
        // centre x of 100+48+24=172.
        placeToggle (gateToggle, { l.getX() + l.getWidth() / 2 + (l.getWidth() - l.getWidth() / 2) / 2,
                                   l.getY() + l.getHeight() / 2 });
    }
    {
        auto body = bodies[2];
        const auto bodyW = body.getWidth();
        const auto bodyH = body.getHeight();
        // The knobs take the bottom half, or the whole body if it is shorter. The combo fills the
        // rest, inset by a sixth of the body's width and an eighth of its full height.
        auto knobRow = body.removeFromBottom (juce::jmin (bodyH, half));
        eqLowKnob.setBounds (takeLeft (knobRow, bodyW / 2));
        eqHighKnob.setBounds (knobRow);
        eqModeCombo.scale = scale;
        eqModeCombo.setBounds (body.reduced (bodyW / 6, bodyH / 8));
    }
    {
        auto body = bodies[3];
        // The left third holds the feedback gate switch, centred across it and raised r9 above the
        // middle of its top half; feedback and character stack in the other two thirds.
        const auto toggleColumn = takeLeft (body, body.getWidth() / 3);
        const auto toggleY = toggleColumn.getY() + juce::jmin (toggleColumn.getHeight(), half) / 2 - r9;
        placeToggle (feedbackGateToggle, { toggleColumn.getX() + toggleColumn.getWidth() / 2, toggleY });
        feedbackKnob.setBounds (takeTop (body, half));
        characterKnob.setBounds (body);
    }
    {
        auto body = bodies[4];
        // Amounts sit on the left and frequencies on the right, mud above shrill, so each row
        // pairs an amount with its frequency for the connectors drawn in paint.
        auto left = takeLeft (body, body.getWidth() / 2);
        mudAmountKnob.setBounds (takeTop (left, half));
        shrillAmountKnob.setBounds (left);
        mudFreqKnob.setBounds (takeTop (body, half));
        shrillFreqKnob.setBounds (body);
    }
}

void ShapePage::paint (juce::Graphics& g)
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto x = 2;
    // Recomputed from the size rather than read from the children: for H=400 the strip starts at
    // 210 and is 180 high.
    const auto y = (H - H / 2) + 10;
    const auto w = juce::jmax (0, W - 4);
    const auto h = juce::jmax (0, H / 2 - 20);

    const auto t = juce::jmin (h, (h * 3) / 25);
    const auto r = h - t;
    // Separators cover the middle three-fifths of the title row, and the body below it less a
    // twentieth at each end.
    const juce::Range<int> titleStrip (y + t / 5, y + t - t / 5);
    const juce::Range<int> bodyStrip (y + t + r / 20, y + h - r / 20);

    g.setColour (separatorColour);

    // Each section's share of the width, truncated term by term like the columns themselves.
    auto separatorX = x;

    for (size_t i = 0; i + 1 < 5; ++i)
    {
        separatorX += w * sectionUnits[i] / totalUnits;

        for (const auto& strip : { bodyStrip, titleStrip })
            if (strip.getLength() > 0)
                g.fillRect (separatorX, strip.getStart(), 1, strip.getLength());
    }

    const auto r7 = juce::roundToInt (7.0f * scale);
    const std::pair<const MainKnob*, const MainKnob*> connectors[] { { &shrillAmountKnob, &shrillFreqKnob },
                                                                     { &mudAmountKnob, &mudFreqKnob } };

    for (const auto& [amount, frequency] : connectors)
    {
        // Runs from 5 pixels inside the amount knob's right edge to 5 pixels inside the frequency
        // knob's left edge, r7 above the frequency knob's centre. An amount ending at 300 and a
        // frequency starting at 300 give a line from 295, 10 wide; none is drawn when the length
        // would be zero or less.
        const auto from = amount->getRight() - 5;
        const auto to = frequency->getX() + 5;

        if (to > from)
            g.fillRect (from, frequency->getY() + frequency->getHeight() / 2 - r7, to - from, 1);
    }
}
