/*
 * Sets the editor's colours and fonts and draws its controls. The constructor fills in the colour
 * table. getTypefaceForFont maps each font to one of three typeface pointers and falls back to the
 * base class when that pointer is null. Font heights are multiplied by uiScale. Vertical-drag
 * rotary sliders draw as round knobs; horizontal-drag rotary and linear horizontal sliders draw as
 * bars through drawBar. getTooltipBounds and drawTooltip both build their text with
 * layoutTooltipText, so a tooltip's box is measured from the same layout that is drawn into it.
 */
#include "controls/MainLnF.h"

MainLnF::MainLnF()
{
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xa30d0d0d));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xa30d0d0d));
    setColour (juce::ComboBox::textColourId, juce::Colour (0xffa4a4a4));
    setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffa4a4a4));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xe6000000));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0x80555555));
    setColour (juce::Label::textColourId, juce::Colour (0xffa4a4a4));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xffa4a4a4));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xf00e0d0d));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa4a4a4));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xf00e0d0d));
    setColour (juce::TextEditor::textColourId, juce::Colour (0xffa4a4a4));
}

MainLnF::~MainLnF()
{
    // Releases the three reference-counted typefaces here in the destructor body, before the base
    // look-and-feel is destroyed.
    condensedTypeface = nullptr;
    boldTypeface = nullptr;
    regularTypeface = nullptr;
}

juce::Typeface::Ptr MainLnF::getTypefaceForFont (const juce::Font& font)
{
    juce::Typeface::Ptr face;

    // "tall" is a name only this function maps; it selects the condensed face whatever the font's
    // other flags are. Otherwise boldness picks between the bold and regular faces.
    if (font.getTypefaceName() == "tall")
        face = condensedTypeface;
    else if (font.isBold())
        face = boldTypeface;
    else
        face = regularTypeface;

    // A font resource that failed to load must not leave text without a face: JUCE's own
    // default then draws it.
    if (face == nullptr)
    {
        auto fallback = font;

        // The base class cannot resolve "tall", so the copy asks for the default sans-serif family
        // instead, keeping the font's height and style.
        if (fallback.getTypefaceName() == "tall")
            fallback.setTypefaceName (juce::Font::getDefaultSansSerifFontName());

        return juce::LookAndFeel_V4::getTypefaceForFont (fallback);
    }

    return face;
}

void MainLnF::setRegularTypeface (juce::Typeface::Ptr face)
{
    regularTypeface = face;
    // Also registers the face as the look-and-feel's default sans-serif typeface, so fonts that
    // reach the base class's lookup get it too.
    setDefaultSansSerifTypeface (face);
}

juce::TextLayout MainLnF::layoutTooltipText (const juce::String& text, juce::Colour colour) const
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centredLeft);
    // The text height follows uiScale, for example 22.5 px at a scale of 1.5, while the 300 px
    // wrap width below stays fixed.
    s.append (text, juce::Font (15.0f * uiScale), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (s, 300.0f);
    return layout;
}

void MainLnF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                    bool isHighlighted, bool isDown)
{
    constexpr float corner = 2.0f;
    // Half-pixel insets put the 1 px outline on pixel centres; for an 80 px wide button the box
    // spans 0.5 to 79.5. jmax keeps a zero-sized button from giving a negative size.
    const juce::Rectangle<float> bounds (0.5f, 0.5f,
                                         (float) juce::jmax (0, button.getWidth() - 1),
                                         (float) juce::jmax (0, button.getHeight() - 1));

    // Keyboard focus raises the saturation, and a disabled button is drawn at half alpha.
    auto base = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                    .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // A press shifts the colour further than a hover does, and a press wins when both flags are
    // set.
    if (isDown)
        base = base.contrasting (0.2f);
    else if (isHighlighted)
        base = base.contrasting (0.05f);

    g.setColour (base);
    g.fillRoundedRectangle (bounds, corner);
    // The outline is looked up through the button, so a colour set on that button overrides the
    // ComboBox outline colour set in the constructor.
    g.setColour (button.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (bounds, corner, 1.0f);
}

juce::Font MainLnF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The height is three quarters of the button's height, capped at 17 px times uiScale: a 20 px
    // button gets 15, and a 30 px button at scale 1 gets 17.
    return juce::Font (juce::jmin ((float) buttonHeight * 0.75f, 17.0f * uiScale));
}

juce::Font MainLnF::getPopupMenuFont()
{
    return juce::Font (15.0f * uiScale);
}

juce::Font MainLnF::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (15.0f * uiScale);
}

void MainLnF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Combo box text is always shown in upper case. dontSendNotification keeps this rewrite from
    // reaching the label's listeners.
    label.setText (label.getText().toUpperCase(), juce::dontSendNotification);
    label.setBounds (1, 1, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void MainLnF::drawRoundKnob (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                             float startAngle, float endAngle)
{
    // The radius is half the smaller side, in integer division, minus 4: an 83 by 83 area gives 41
    // - 4 = 37.
    const auto r = (float) (juce::jmin (width / 2, height / 2) - 4);
    const auto cx = (float) x + (float) width * 0.5f;
    const auto cy = (float) y + (float) height * 0.5f;
    const auto angle = startAngle + sliderPos * (endAngle - startAngle);

    g.setColour (juce::Colour (0x17ffffff));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    g.setColour (juce::Colour (0x12ffffff));
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.0f);

    // The dot's diameter is a quarter of the radius. It is built 3 px inside the top of the rim
    // around the origin, so rotating by angle and then translating to the centre swings it around
    // the knob.
    const auto d = r / 4.0f;
    juce::Path dot;
    dot.addEllipse (-d / 2.0f, 3.0f - r, d, d);
    g.setColour (juce::Colours::lightgrey);
    g.fillPath (dot, juce::AffineTransform::rotation (angle).translated (cx, cy));
}

float MainLnF::barThumbDiameter (float height)
{
    // The thumb fills the bar's height up to 13 px.
    return juce::jmin (height, 13.0f);
}

void MainLnF::drawBar (juce::Graphics& g, float x, float y, float width, float height, float tx)
{
    const auto cx = x + width * 0.5f;
    const auto cy = y + height * 0.5f;
    const auto d = barThumbDiameter (height);

    g.setColour (juce::Colour (0xf00e0d0d));
    g.fillRoundedRectangle (x, cy - 3.5f, width, 7.0f, 3.0f);

    g.setColour (juce::Colour (0xfff75709));
    // The coloured fill runs from the bar's centre to the thumb on either side. jmin and abs
    // handle a thumb left of centre: cx = 100 and tx = 60 give a rectangle from 60 that is 40
    // wide.
    g.fillRect (juce::jmin (tx, cx), cy - 1.5f, std::abs (tx - cx), 3.0f);

    g.setColour (juce::Colour (0x2ec4c4c4));
    g.drawEllipse (tx - d / 2.0f, cy - d / 2.0f, d, d, 1.0f);

    // The solid core is inset 3 px on each side of the outlined ring: a 13 px thumb has a 7 px
    // core. jmax stops a very short bar from giving a negative size.
    const auto core = juce::jmax (0.0f, d - 6.0f);
    g.setColour (juce::Colour (0xffc4c4c4));
    g.fillEllipse (tx - d / 2.0f + 3.0f, cy - d / 2.0f + 3.0f, core, core);
}

void MainLnF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float startAngle, float endAngle, juce::Slider& slider)
{
    switch (slider.getSliderStyle())
    {
        case juce::Slider::RotaryVerticalDrag:
            drawRoundKnob (g, x, y, width, height, sliderPos, startAngle, endAngle);
            break;

        case juce::Slider::RotaryHorizontalDrag:
        {
            // The thumb is measured from the slider's own left edge: these sliders have no text box.
            const auto d = barThumbDiameter ((float) height);
            // sliderPos from 0 to 1 maps the thumb's centre from d/2 to width - d/2, so the thumb
            // never crosses an end. Width 200 and height 20 give d = 13, so a position of 0.5
            // gives 187 * 0.5 + 6.5 = 100.
            drawBar (g, (float) x, (float) y, (float) width, (float) height, ((float) width - d) * sliderPos + d / 2.0f);
            break;
        }

        // Other rotary styles are left blank.
        default:
            break;
    }
}

void MainLnF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float,
                                float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Only horizontal linear sliders are drawn; the passed-in positions are ignored in favour of
    // the slider's own mapping of its current value.
    if (style != juce::Slider::LinearHorizontal)
        return;

    const auto tx = slider.getPositionOfValue (slider.getValue());
    drawBar (g, (float) x, (float) y, (float) width, (float) height, tx);
}

void MainLnF::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const auto fw = (float) w;
    const auto fh = (float) h;
    // The strokes are 7.5% of the smaller side thick.
    const auto thickness = (float) juce::jmin (w, h) * 0.075f;
    g.setColour (juce::Colour (0xffa4a4a4));

    // Four diagonals run from the bottom edge to the right edge, starting at 0, 0.3, 0.6 and 0.9
    // of each side. The +1 carries each line past the corner, so i = 0 spans the whole diagonal.
    for (int i = 0; i < 4; ++i)
    {
        const auto c = 0.3f * (float) i;
        g.drawLine (fw * c, fh + 1.0f, fw + 1.0f, fh * c, thickness);
    }
}

juce::Rectangle<int> MainLnF::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                juce::Rectangle<int> parentArea)
{
    // The colour does not change the measured size, so any colour serves for measuring.
    const auto layout = layoutTooltipText (tipText, juce::Colours::black);
    // The padding is 24 px across and 16 px down around the text, which drawTooltip draws from x =
    // 8.
    const auto w = (int) (layout.getWidth() + 24.0f);
    const auto h = (int) (layout.getHeight() + 16.0f);

    const auto centreX = parentArea.getX() + parentArea.getWidth() / 2;
    const auto centreY = parentArea.getY() + parentArea.getHeight() / 2;

    // The box opens on the side of the cursor away from the parent area's centre. It sits 12 px
    // left of a cursor in the right half or 24 px right of one in the left half, and 6 px above or
    // below.
    const auto x = screenPos.x > centreX ? screenPos.x - (w + 12) : screenPos.x + 24;
    const auto y = screenPos.y > centreY ? screenPos.y - (h + 6) : screenPos.y + 6;

    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void MainLnF::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // A 1 px frame is drawn inset by one pixel over the fill, with jmax guarding tiny windows.
    g.fillAll (juce::Colour (0xff141416));
    g.setColour (juce::Colour (0x21ffffff));
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (0, width - 2), (float) juce::jmax (0, height - 2)), 1.0f);

    // The layout is rebuilt with the same text and uiScale that getTooltipBounds measured, so the
    // text fits the box it was given.
    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, juce::Rectangle<float> (8.0f, 0.0f, (float) width, (float) height));
}
