/*
 * Checks that the LFO page places its two columns, scope and knobs from its margin and gap, that
 * label fonts follow setScale, and that both shape selectors show their parameters. The layout is
 * fixed once at 718 x 500, and then only the scale changes, so the fonts must update without
 * another resize.
 */
#include "PageTestSupport.h"

#include "controls/ControlTestSupport.h"
#include "editor/LfoPage.h"

TEST (LfoPage, ColumnsMarginsAndFontsFollowThePage)
{
    LfoPage page (controltest::params());

    // At a page height of 500 the margin is 20 and the gap 10.
    page.setScale (1.0f);
    page.setBounds (0, 0, 718, 500);
    page.resized();

    EXPECT_EQ (page.shapeSelector.getX(), 20);
    EXPECT_EQ (page.lfoTitle.getBounds(), juce::Rectangle<int> (20, 38, 193, 20)) << "the LFO column is 203 less the gap";
    // The underline sits 5 inside each end of the title: 20 + 5 = 25, and 193 - 20 = 173 wide.
    EXPECT_EQ (page.titleUnderlines[0].getRectangle(),
               juce::Parallelogram<float> (juce::Rectangle<float> (25.0f, 77.0f, 173.0f, 1.0f)));
    EXPECT_EQ (page.shapeSelector.getBounds(), juce::Rectangle<int> (20, 82, 77, 398));
    // The shape selector (20 to 97) and the rate knob (97 to 213) share the title's span, so the
    // knob ends where the title does.
    EXPECT_EQ (page.rateKnob.getBounds(), juce::Rectangle<int> (97, 87, 116, 211));
    EXPECT_EQ (page.offsetKnob.getBounds(), juce::Rectangle<int> (97, 364, 116, 116));
    // The scope starts one gap after the LFO column: 213 + 10 = 223.
    EXPECT_EQ (page.scope.getBounds(), juce::Rectangle<int> (223, 20, 271, 230));
    EXPECT_EQ (page.ampModKnob.getBounds(), juce::Rectangle<int> (268, 390, 90, 90));
    EXPECT_EQ (page.freqModKnob.getBounds(), juce::Rectangle<int> (358, 389, 91, 91));
    EXPECT_EQ (page.modShapeSelector.getPosition(), juce::Point<int> (514, 82));
    EXPECT_EQ (page.modRateKnob.getRight(), 718 - 10) << "the LFO MOD column ends the gap inside the page";
    EXPECT_EQ (page.titleUnderlines[1].getRectangle(),
               juce::Parallelogram<float> (juce::Rectangle<float> (519.0f, 77.0f, 173.0f, 1.0f)));

    const struct
    {
        float scale;
        float rateFont, otherFont, titleFont;
    } cases[] = { { 1.0f, 13.0f, 15.0f, 18.0f }, { 2.0f, 26.0f, 30.0f, 36.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        page.setScale (c.scale);

        // Rate knob names are smaller than the other knob names, 13 against 15 at scale 1, and
        // both double at scale 2.
        for (auto* knob : { &page.rateKnob, &page.modRateKnob })
            EXPECT_FLOAT_EQ (knob->nameLabel.getFont().getHeight(), c.rateFont);

        for (auto* knob : { &page.offsetKnob, &page.modOffsetKnob, &page.ampModKnob, &page.freqModKnob })
            EXPECT_FLOAT_EQ (knob->nameLabel.getFont().getHeight(), c.otherFont);

        EXPECT_FLOAT_EQ (page.modTitle.getFont().getHeight(), c.titleFont);
        EXPECT_TRUE (page.lfoTitle.getFont().isBold());
        EXPECT_EQ (page.shapeSelector.buttons[0]->scale, c.scale);
    }

    // The scale goes back to 1 so that the degenerate-size check runs with the design fonts.
    page.setScale (1.0f);
    pagetest::expectSurvivesDegenerateSizes (page, { &page.lfoTitle, &page.modTitle, &page.offsetKnob,
                                                     &page.ampModKnob, &page.freqModKnob, &page.modOffsetKnob });
}

TEST (LfoPage, SelectorsFollowTheirShapeParameters)
{
    auto& params = controltest::params();
    LfoPage page (params);
    // The selectors must already show index 2 and index 3, so a shape value of 2.0 selects the
    // button at index 2.
    controltest::ScopedParameter shape (*params.lfoShape, 2.0f);
    controltest::ScopedParameter modShape (*params.lfoModShape, 3.0f);

    EXPECT_EQ (page.shapeSelector.getSelectedItemIndex(), 2);
    EXPECT_EQ (page.modShapeSelector.getSelectedItemIndex(), 3);
    EXPECT_EQ (page.shapeSelector.buttons[3]->getTooltip(), "SHAPE :  Select the shape of the LFO waveform.");
    EXPECT_TRUE (page.freqModKnob.knob.bipolar && page.offsetKnob.knob.bipolar && page.modOffsetKnob.knob.bipolar);
    EXPECT_FALSE (page.ampModKnob.knob.bipolar);
    EXPECT_EQ (page.ampModKnob.nameLabel.getText(), "AMP MOD");
}
