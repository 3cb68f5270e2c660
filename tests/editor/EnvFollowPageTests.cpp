#include "PageTestSupport.h"

#include "controls/ControlTestSupport.h"
#include "editor/EnvFollowPage.h"

TEST (EnvFollowPage, ScopeOverThreeKnobsWithAGapThatFollowsTheScale)
{
    EnvFollowPage page (controltest::params());

    EXPECT_TRUE (page.gainKnob.knob.bipolar);
    EXPECT_FALSE (page.attackKnob.knob.bipolar);
    EXPECT_EQ (page.gainKnob.nameLabel.getText(), "GAIN");
    EXPECT_EQ (page.releaseKnob.nameLabel.getText(), "RELEASE");
    EXPECT_EQ (page.background.topColour, juce::Colour (0xbf0d0d0d));
    EXPECT_EQ (page.background.bottomColour, juce::Colour (0x330d0d0d));

    // The page as the Mod page holds it at the design width: 718 x 250.
    const struct
    {
        float scale;
        int gap;
        float font;
    } cases[] = { { 1.0f, 10, 15.0f }, { 2.0f, 20, 30.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        page.setScale (c.scale);
        page.setBounds (0, 0, 718, 250);
        page.resized();

        // m 12, c 89: the area is (101, 12, 516, 226), the scope its top 4/7.
        EXPECT_EQ (page.scope.getBounds(), juce::Rectangle<int> (101, 12, 516, 129));

        // The knob row is 388 wide in cells of 129; the knobs are as high as the row.
        const int rowTop = page.scope.getBottom() + c.gap;
        const int side = 12 + 226 - rowTop;
        EXPECT_EQ (page.gainKnob.getBounds(), juce::Rectangle<int> (165 + (129 - side) / 2, rowTop, side, side));
        EXPECT_EQ (page.releaseKnob.getY(), rowTop);
        EXPECT_FLOAT_EQ (page.attackKnob.nameLabel.getFont().getHeight(), c.font);
    }

    EXPECT_EQ (page.background.getBounds(), page.getLocalBounds());
    pagetest::expectSurvivesDegenerateSizes (page, { &page.gainKnob, &page.attackKnob, &page.releaseKnob });
}
