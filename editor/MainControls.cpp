/*
 * Builds the editor's left panel and places it in rows. The constructor creates each control and
 * binds it to its parameter, either through an attachment or through the control's own
 * constructor, and connects the display to the DRIVE knob. resized divides the height into
 * twentieths: 2 for the logo, 8 for DRIVE, 5 for the knob row, 2 for the gain sliders and the
 * remainder for the output mode. It then gives the display the DRIVE knob's centre and radius, so
 * the glow follows the knob at any size. The destructor detaches the display from the knob.
 */
#include "editor/MainControls.h"

#include "controls/SvgDrawable.h"
#include "editor/PanelLayout.h"

#include <BinaryData.h>

namespace
{
// The invert-phase sign: a ring crossed by a diagonal stroke, drawn by the stroke alone.
const char* const phaseOffSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" width="16" height="16">)"
    R"(<circle cx="7.78" cy="7.78" r="4" fill="none" stroke="#6E6E70" stroke-width="1.5"/>)"
    R"(<line x1="3.18" y1="12.37" x2="12.37" y2="3.18" fill="none" stroke="#6E6E70" stroke-width="1.5")"
    R"( stroke-linecap="round"/></svg>)";

const char* const phaseOnSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" width="16" height="16">)"
    R"(<circle cx="7.78" cy="7.78" r="4" fill="none" stroke="#CECECE" stroke-width="1.5"/>)"
    R"(<line x1="3.18" y1="12.37" x2="12.37" y2="3.18" fill="none" stroke="#CECECE" stroke-width="1.5")"
    R"( stroke-linecap="round"/></svg>)";

void setTip (juce::SettableTooltipClient& client, const char* text)
{
    // Passing the text through CharPointer_UTF8 makes it read as UTF-8, not in the platform's
    // default char encoding.
    client.setTooltip (juce::String (juce::CharPointer_UTF8 (text)));
}
} // namespace

MainControls::MainLogo::MainLogo()
    : drawable (juce::Drawable::createFromImageData (BinaryData::Product_Logo_svg, BinaryData::Product_Logo_svgSize))
{
    // The effect draws the shadow around the logo. Buffering to an image caches the shadowed
    // result, so the shadow is not recomputed on every repaint.
    shadow.setShadowProperties (juce::DropShadow (juce::Colour (0xff000000), 8, { 0, 0 }));
    setComponentEffect (&shadow);

    // The drawable is null if the image data does not parse. The logo then shows nothing, and
    // resized skips it.
    if (drawable != nullptr)
        addAndMakeVisible (*drawable);

    setBufferedToImage (true);
}

MainControls::MainLogo::~MainLogo()
{
    // The shadow is a member and is destroyed before the Component base, so the base must not keep
    // pointing at it.
    setComponentEffect (nullptr);
}

void MainControls::MainLogo::resized()
{
    // An empty component would give a degenerate scale transform, so fitting waits until there is
    // a real size.
    if (drawable != nullptr && getWidth() > 0 && getHeight() > 0)
        drawable->setTransformToFit (getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}

MainControls::MainControls (const PluginParameters& params)
    : toneKnob (*params.tone),
      movementKnob (*params.movement),
      mixKnob (*params.mix),
      knobRow { &movementKnob, &toneKnob, &mixKnob },
      inputGainSlider (*params.inputGain),
      outputGainSlider (*params.outputGain),
      outputModeCombo (*params.outputMode),
      invertPhaseButton ("Invert Phase", juce::DrawableButton::ImageStretched)
{
    driveKnobBG.numTicks = 71;
    driveKnobBG.majorTickInterval = 5;
    // The scale is static, so caching it keeps it from being redrawn along with the knob. The 156
    // px size holds only until resized fits it to the DRIVE row.
    driveKnobBG.setBufferedToImage (true);
    driveKnobBG.setSize (156, 156);

    addAndMakeVisible (mainDisplay);
    addAndMakeVisible (logo);

    driveKnob.setName ("DRIVE");
    addAndMakeVisible (driveKnobBG);
    addAndMakeVisible (driveKnob);

    // Listening first lets the attachment's initial value reach the display, so the glow starts
    // at the current drive instead of at none.
    driveKnob.addListener (&mainDisplay);
    driveAttachment = std::make_unique<juce::SliderParameterAttachment> (*params.drive, driveKnob);

    phaseOffIcon = drawableFromSvg (phaseOffSvg);
    phaseOnIcon = drawableFromSvg (phaseOnSvg);
    // The off icon is the normal image and the on icon is shown while toggled. The attachment
    // drives the toggle state from the phase parameter.
    invertPhaseButton.setImages (phaseOffIcon.get(), nullptr, nullptr, nullptr, phaseOnIcon.get());
    // The icon alone shows the state: the button's default would fill a square behind the lit icon.
    invertPhaseButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    invertPhaseButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    invertPhaseButton.setClickingTogglesState (true);
    phaseAttachment = std::make_unique<juce::ButtonParameterAttachment> (*params.phase, invertPhaseButton);
    // This size holds only until the first layout, which sets it to 12 px times the scale.
    invertPhaseButton.setSize (13, 13);

    for (auto* knob : knobRow)
    {
        knob->setFontSize (16.0f);
        addAndMakeVisible (knob);
    }

    toneKnob.knob.showModulation = true;

    outputGainSlider.showModulation = true;
    outputGainSlider.modDisplay.setVisible (true);

    // Runs after the box's listeners, the parameter attachment among them, so the parameter has
    // its new value before the text loses its item.
    auto& box = outputModeCombo.box;
    // The chosen item's text is upper-cased without a notification, so this handler does not fire
    // again.
    box.onChange = [&box] { box.setText (box.getText().toUpperCase(), juce::dontSendNotification); };
    outputModeCombo.setSize (190, 30);

    addAndMakeVisible (inputGainSlider);
    addAndMakeVisible (outputGainSlider);
    addAndMakeVisible (outputModeCombo);
    addAndMakeVisible (invertPhaseButton);

    setTip (driveKnob, "DRIVE :  turn up to increase input gain and change the input tone based on the DRIVE MODULE "
                       "selection.");
    setTip (toneKnob.knob, "TONE :  changes the timbre of the output signal based on the TONE MODULE selection.");
    setTip (movementKnob.knob, "MOVEMENT :  controls the global modulation amount (go to the Mod page for individual "
                               "settings).");
    setTip (mixKnob.knob, "MIX :  blends between the clean input signal and the distorted signal.");
    setTip (invertPhaseButton, "INVERT PHASE :  flips the phase of the distorted signal.");
    setTip (inputGainSlider.slider, "INPUT GAIN :  sets the level of the signal before it reaches the effect.");
    setTip (outputGainSlider.slider, "OUTPUT GAIN :  controls the level of the signal leaving the effect.");
    setTip (outputModeCombo.box, "OUTPUT LEVELLING MODE :  select how the final signal should be treated before it "
                                 "leaves the plugin. You can select between clipping, limiting, or no processing "
                                 "(THROUGH)");
}

MainControls::~MainControls()
{
    // The display goes before the knob it listens to.
    driveKnob.removeListener (&mainDisplay);
}

void MainControls::resized()
{
    using namespace panellayout;

    const auto s = scale;
    // The rows leave 10 px at each side. For a height of 600: r1 = 60, r2 = 240, r3 = 150, r4 =
    // 60, and R = 90 remains for the output mode.
    const auto W = juce::jmax (0, getWidth() - 20);
    const auto H = juce::jmax (0, getHeight());

    auto rows = juce::Rectangle<int> (10, 0, W, H);
    const auto r1 = takeTop (rows, 2 * H / 20).getHeight();
    const auto r2 = takeTop (rows, 8 * H / 20).getHeight();
    const auto r3 = takeTop (rows, 5 * H / 20).getHeight();
    const auto r4 = takeTop (rows, 2 * H / 20).getHeight();
    const auto R = rows.getHeight();

    // The logo's top is pushed down by H/40 plus 8 px, and its height leaves 8 px above and below
    // within the logo row.
    logo.setBounds (10, H / 40 + 8, W, juce::jmax (0, r1 - 16));

    // DRIVE loses 11% of its row at top and bottom. With r2 = 240, k = 26, giving a 188 px tall
    // area. The scale and the knob are fitted to the same square so they stay concentric.
    const auto k = 22 * r2 / 200;
    const juce::Rectangle<int> driveArea (10, r1 + k, W, juce::jmax (0, r2 - 2 * k));
    fitSquare (driveKnobBG, driveArea);
    fitSquare (driveKnob, driveArea);

    const auto knobBounds = driveKnob.getBounds();
    mainDisplay.centre = { knobBounds.getX() + knobBounds.getWidth() / 2,
                           knobBounds.getY() + knobBounds.getHeight() / 2 };
    // The display spans the whole panel. The centre and radius tell it where the knob sits within
    // that.
    mainDisplay.radius = (float) knobBounds.getHeight() * 0.5f;
    mainDisplay.setBounds (0, 0, getWidth(), getHeight());

    const auto m = W / 12;
    const auto K = juce::jmax (0, r3);
    // The row height is shrunk twice by a twentieth, so 150 becomes 143 and then 136. Each knob
    // gets a third of the row, which is inset by W/12 on each side.
    const auto K1 = K - K / 20;
    const auto K2 = K1 - K1 / 20;
    auto row = juce::Rectangle<int> (10 + m, r1 + r2, W - 2 * m, K2);
    const auto cell = (W - 2 * m) / 3;

    for (auto* knob : knobRow)
    {
        knob->setScale (s);
        fitSquare (*knob, takeLeft (row, cell));

        // The outer knobs sit higher than the middle one.
        if (knob != &toneKnob)
            knob->setTopLeftPosition (knob->getX(), knob->getY() - knob->getHeight() / 4);
    }

    const auto d = juce::roundToInt (12.0f * s);
    // The toggle is 12 px times the scale. It is placed from the mix knob's bottom-right corner:
    // 30 px times the scale left of its right edge and 40 px times the scale above its bottom.
    invertPhaseButton.setBounds (mixKnob.getRight() - juce::roundToInt (30.0f * s),
                                 mixKnob.getBottom() - juce::roundToInt (40.0f * s), d, d);

    inputGainSlider.setScale (s);
    outputGainSlider.setScale (s);

    const auto X = juce::jmax (0, W - 30);
    const auto b = 2 * X / 5;
    const auto sliderY = r1 + r2 + r3;
    const auto inputW = juce::jmin (X, b);
    inputGainSlider.setBounds (25, sliderY, inputW, juce::jmax (0, r4));
    const auto outputW = juce::jmin (X - inputW, b);
    // Each slider gets up to 2/5 of X. Input starts at x = 25, and output is right-aligned to end
    // at 25 + X. For W = 300, X = 270 and b = 108, so input spans 25 to 133 and output spans 187
    // to 295.
    outputGainSlider.setBounds (25 + X - outputW, sliderY, outputW, juce::jmax (0, r4));

    outputModeCombo.scale = s;
    outputModeCombo.setBounds (10, r1 + r2 + r3 + r4, W, R);
}
