/*
 * Builds the LFO page and lays it out in three columns. The constructor binds six knobs and two
 * shape selectors to their parameters and sets their names, bipolar flags, fonts and tooltips.
 * resized splits the inner area 3:4:3 across its width: the LFO column on the left, the scope over
 * the two modulation amounts in the middle, and the LFO MOD column on the right. Both side columns
 * share one layout helper. paint draws only the gradient panel, through the static paintPanel that
 * other pages also call.
 */
#include "editor/LfoPage.h"

#include "editor/PanelLayout.h"
#include "engine/parameters/ModeNames.h"

namespace
{
const juce::Colour underlineColour { 0x30c4c4c4 };
} // namespace

LfoPage::LfoPage (const PluginParameters& params)
    : rateKnob (*params.lfoRate),
      offsetKnob (*params.lfoOffset),
      ampModKnob (*params.lfoAmpMod),
      freqModKnob (*params.lfoFreqMod),
      modRateKnob (*params.lfoModRate),
      modOffsetKnob (*params.lfoModOffset)
{
    rateKnob.setNameText ("Rate");
    offsetKnob.setNameText ("Offset");
    modRateKnob.setNameText ("Rate");
    modOffsetKnob.setNameText ("Offset");
    ampModKnob.setNameText ("Amp Mod");
    freqModKnob.setNameText ("Freq Mod");

    // These three knobs are bipolar. The repaint makes the changed flag show at once rather than
    // waiting for the first value change.
    for (auto* knob : { &freqModKnob, &offsetKnob, &modOffsetKnob })
    {
        knob->knob.bipolar = true;
        knob->knob.repaint();
    }

    // Both selectors use the same shape names, so the LFO and the mod LFO offer identical choices.
    for (auto* selector : { &shapeSelector, &modShapeSelector })
    {
        selector->setItems (lfoShapeNames);
        addAndMakeVisible (selector);
    }

    // The two rate knobs keep MainKnob's smaller font: their names share the column with the
    // shape selector.
    for (auto* knob : { &offsetKnob, &modOffsetKnob, &ampModKnob, &freqModKnob })
        knob->setFontSize (15.0f);

    for (auto* knob : { &rateKnob, &modRateKnob, &offsetKnob, &modOffsetKnob, &ampModKnob, &freqModKnob })
        addAndMakeVisible (knob);

    lfoTitle.setText ("LFO", juce::dontSendNotification);
    modTitle.setText ("LFO MOD", juce::dontSendNotification);

    for (auto* title : { &lfoTitle, &modTitle })
    {
        title->setSize (50, 20);
        addAndMakeVisible (title);
    }

    // The attachment selects the parameter's current item as soon as it is built, so the selectors
    // must already hold their items by this point.
    shapeAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (*params.lfoShape, shapeSelector);
    modShapeAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (*params.lfoModShape, modShapeSelector);

    addAndMakeVisible (scope);

    for (auto& line : titleUnderlines)
    {
        line.setFill (underlineColour);
        addAndMakeVisible (line);
    }

    shapeSelector.setTooltip ("SHAPE :  Select the shape of the LFO waveform.");
    rateKnob.knob.setTooltip ("RATE :  Sets the rate of the LFO.");
    offsetKnob.knob.setTooltip ("OFFSET :  Sets the phase offset for the LFO.");
    modShapeSelector.setTooltip ("SHAPE :  Select the shape of the Mod LFO waveform.");
    modRateKnob.knob.setTooltip ("RATE :  Sets the rate of the Mod LFO.");
    modOffsetKnob.knob.setTooltip ("OFFSET :  Sets the phase offset for the Mod LFO.");
    ampModKnob.knob.setTooltip (
        "AMPLITUDE MODULATION :  Controls how much the mod LFO will modulate the amplitude of the main LFO.");
    freqModKnob.knob.setTooltip (
        "FREQUENCY MODULATION :  Controls how much the mod LFO will modulate the rate of the main LFO.");
}

void LfoPage::setScale (float newScale)
{
    scale = newScale;
    shapeSelector.setScale (newScale);
    modShapeSelector.setScale (newScale);

    for (auto* knob : { &rateKnob, &modRateKnob, &offsetKnob, &modOffsetKnob, &ampModKnob, &freqModKnob })
        knob->setScale (newScale);

    // The height is clamped so that a zero or negative scale still gives a valid font. For
    // example, a scale of 0.5 gives a 9-point bold title.
    const juce::Font titleFont (juce::jlimit (0.1f, 10000.0f, 18.0f * newScale), juce::Font::bold);

    for (auto* title : { &lfoTitle, &modTitle })
        title->setFont (titleFont);
}

void LfoPage::paintPanel (juce::Graphics& g, int width, int height, juce::Colour colour)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // The gradient is radial and centred half a panel height above the top edge, and it reaches
    // its faint colour 5 px below the bottom edge. For h = 200 that radius is 305.
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.75f), w / 2.0f, -h / 2.0f, colour.withAlpha (0.2f),
                                             w / 2.0f, h + 5.0f, true));
    g.fillRect (0, 0, width, height);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x21));
    // A 1 px outline inset by one pixel. jmax keeps the size from going negative when the panel is
    // narrower than 2 px.
    g.drawRect (1, 1, juce::jmax (0, width - 2), juce::jmax (0, height - 2), 1);
}

void LfoPage::paint (juce::Graphics& g)
{
    paintPanel (g, getWidth(), getHeight(), backgroundColour);
}

void LfoPage::placeUnderline (juce::DrawableRectangle& line, int x, int y, int length)
{
    // The underline is always 1 px tall, and a negative length is clamped to zero.
    line.setRectangle (juce::Parallelogram<float> (juce::Rectangle<int> (x, y, juce::jmax (0, length), 1).toFloat()));
}

void LfoPage::layoutColumn (juce::Rectangle<int> column, ButtonArray& selector, MainKnob& rate, MainKnob& offset)
{
    // The margins take at most what is left, so a very short column ends up with empty bounds
    // instead of negative ones.
    column.removeFromTop (juce::jmin (5, column.getHeight()));
    const int width = column.getWidth();
    // The selector takes the left 2/5 of the column at full remaining height. Rate and offset
    // share the rest. For a 200x260 column: selector 80x255, then a 120x250 strip, of which rate
    // takes 134 px (7/13) and offset is fitted square into the bottom 120x116.
    selector.setBounds (column.removeFromLeft (juce::jmin (width, 2 * width / 5)));

    column.removeFromTop (juce::jmin (5, column.getHeight()));
    const int r = column.getHeight();
    rate.setBounds (column.removeFromTop (juce::jmin (r, 7 * r / 13)));
    panellayout::fitIntoCell (offset, column, juce::Justification::centredBottom, 100, 100);
}

void LfoPage::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    // The margin and gap follow the height. For W = 800 and H = 250: m = 10 and g = 5, so the area
    // is 780x230. That splits into lw = 234, mw = 312 and rw = 234, with t = titleH = 28.
    const int m = H / 25;
    const int g = H / 50;
    const juce::Rectangle<int> area (m, m, juce::jmax (0, W - 2 * m), juce::jmax (0, H - 2 * m));
    const int aw = area.getWidth();
    const int ah = area.getHeight();

    const int lw = juce::jmin (aw, 3 * aw / 10);
    const int mw = juce::jmin (aw - lw, 4 * aw / 10);
    const int rw = aw - lw - mw;
    const int t = ah / 8;
    const int titleH = juce::jmin (ah, t);
    const int bl = lfoTitle.getBorderSize().getLeft();
    // The titles keep the proportions of their first size: fitted from the height they have,
    // one layout in a low page would shrink them for good.
    constexpr int titleShapeH = 20;

    // LFO column.
    const int lw2 = lw - juce::jmin (lw, g);
    // Both underlines use this length, taken from the LFO column, so they match. They are inset by
    // four of the title's left borders.
    const int lineLength = lw2 - 4 * bl;
    lfoTitle.setSize (lw2, titleShapeH);
    panellayout::fitIntoCell (lfoTitle, { m, m, lw2, titleH }, juce::Justification::centred, lw2, titleShapeH);
    // The underline sits at the bottom of the title cell, starting at the label's text inset.
    placeUnderline (titleUnderlines[0], m + bl, m + t, lineLength);
    layoutColumn ({ m, m + titleH, lw2, ah - titleH }, shapeSelector, rateKnob, offsetKnob);

    // LFO MOD column, shifted right by the gap so that it ends the gap inside the page's edge.
    const int x = m + lw + mw + g + juce::jmin (rw, g);
    const int w = rw - juce::jmin (rw, g);
    modTitle.setSize (w, titleShapeH);
    panellayout::fitIntoCell (modTitle, { x, m, w, titleH }, juce::Justification::centred, w, titleShapeH);
    placeUnderline (titleUnderlines[1], x + bl, m + t, lineLength);
    layoutColumn ({ x, m + titleH, w, ah - titleH }, modShapeSelector, modRateKnob, modOffsetKnob);

    // Middle column: the history over the two modulation amounts.
    auto middle = juce::Rectangle<int> (m + lw, m, mw, ah);
    scope.setBounds (middle.removeFromTop (juce::jmin (ah, ah / 2)));
    // The inset is a sixth of the column on each side, capped at half the width. With mw = 312,
    // each knob cell is 104 px wide.
    middle.reduce (juce::jmin (mw / 6, middle.getWidth() / 2), 0);
    const auto ampCell = middle.removeFromLeft (middle.getWidth() / 2);
    panellayout::fitIntoCell (ampModKnob, ampCell, juce::Justification::centredBottom, 100, 100);
    panellayout::fitIntoCell (freqModKnob, middle, juce::Justification::centredBottom, 100, 100);
}
