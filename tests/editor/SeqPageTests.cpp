/*
 * Drives a SeqPage, built on the panel test fixture's parameters and processor, and checks how its
 * length knob, icon buttons and step editor act on the processor's sequence point arrays. Most
 * tests fill every point with numbered values, change the length or click buttons, then compare
 * the arrays through one flat copy of values and curves. The last test pins names, icon shapes and
 * the layout at scale 1, then checks the page at degenerate sizes.
 */
#include "EditorTestSupport.h"
#include "PageTestSupport.h"

#include "editor/SeqPage.h"
#include "controls/WidgetTestSupport.h"

#include <array>

namespace
{
struct SeqPageTest : editortest::PanelTest
{
    SeqPage page { params, processor };

    void setLength (float steps) { set (*params.seqLength, steps); }

    void click (IconButton& button)
    {
        // triggerClick only posts the click, so the queued messages must be delivered before a
        // test reads the arrays, or it would still see the old values.
        button.triggerClick();
        widgettest::deliverMessages();
    }

    // Point i gets value i/20 and curve -i/20.
    void numberSteps()
    {
        for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
        {
            // Distinct numbers let a test tell which old point ended up where: point 4, for
            // example, holds 0.2 and curve -0.2.
            processor.seqValues[i] = (float) i / 20.0f;
            processor.seqCurves[i] = -(float) i / 20.0f;
        }
    }

    std::array<float, 34> steps() const
    {
        // Values fill slots 0..16 and curves 17..33, so a single array comparison covers both and
        // a cleared sequence equals the all-zero array.
        std::array<float, 34> all {};
        std::copy (std::begin (processor.seqValues), std::end (processor.seqValues), all.begin());
        std::copy (std::begin (processor.seqCurves), std::end (processor.seqCurves), all.begin() + 17);
        return all;
    }
};
} // namespace

TEST_F (SeqPageTest, TheStepCountFollowsTheLengthKnobAndKeepsEveryValue)
{
    setLength (16.0f);
    numberSteps();
    const auto before = steps();

    // Eight steps leave handle 9 hidden. Going back to 16 shows handle 16 again, one handle per
    // point with the end included, and finds every stored value unchanged.
    setLength (8.0f);
    EXPECT_EQ (page.stepEditor.numSteps, 8);
    EXPECT_FALSE (page.stepEditor.handles[9]->isVisible());

    setLength (16.0f);
    EXPECT_EQ (page.stepEditor.numSteps, 16);
    EXPECT_TRUE (page.stepEditor.handles[16]->isVisible());
    EXPECT_EQ (steps(), before);
}

TEST_F (SeqPageTest, ClearAndRandomChangeAllSeventeenPoints)
{
    // Even with a length of 4, random must change all seventeen points. Each must land in range
    // and differ from its numbered value, and at most one may be zero by chance.
    setLength (4.0f);
    numberSteps();
    click (page.randomButton);

    int zeros = 0;

    for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
    {
        EXPECT_TRUE (processor.seqValues[i] >= 0.0f && processor.seqValues[i] < 1.0f) << i;
        EXPECT_TRUE (processor.seqCurves[i] >= -1.0f && processor.seqCurves[i] < 1.0f) << i;
        EXPECT_NE (processor.seqValues[i], (float) i / 20.0f) << i;
        zeros += processor.seqValues[i] == 0.0f ? 1 : 0;
    }

    EXPECT_LT (zeros, 2);

    click (page.clearButton);
    EXPECT_EQ (steps(), (std::array<float, 34> {}));
}

TEST_F (SeqPageTest, NudgeTurnsThePointsOfTheCurrentLengthOnly)
{
    // Length 4 covers points 0..4, which turn as a ring: nudge up moves point 4 to point 0 (value
    // 0.2) and shifts the others on by one, nudge down turns them back the other way, and points
    // 5..16 keep i/20.
    setLength (4.0f);

    const struct
    {
        IconButton& button;
        std::array<int, 5> first; // which old point lands on points 0..4
    } cases[] = { { page.nudgeUpButton, { 4, 0, 1, 2, 3 } }, { page.nudgeDownButton, { 1, 2, 3, 4, 0 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button.getName());
        numberSteps();
        click (c.button);

        for (int i = 0; i < 5; ++i)
        {
            EXPECT_FLOAT_EQ (processor.seqValues[i], (float) c.first[(size_t) i] / 20.0f) << i;
            EXPECT_FLOAT_EQ (processor.seqCurves[i], -(float) c.first[(size_t) i] / 20.0f) << i;
        }

        for (int i = 5; i < SkervanAudioProcessor::numSeqPoints; ++i)
            EXPECT_FLOAT_EQ (processor.seqValues[i], (float) i / 20.0f) << i;
    }
}

TEST_F (SeqPageTest, TheButtonsDoNothingWhileTheStepEditorRefreshes)
{
    numberSteps();
    const auto before = steps();
    // While the flag is set every button is ignored. Clearing the flag and clicking clear again
    // shows that the block came from the flag alone.
    page.stepEditor.refreshing = true;

    for (auto* button : page.buttons)
        click (*button);

    EXPECT_EQ (steps(), before);
    page.stepEditor.refreshing = false;
    click (page.clearButton);
    EXPECT_EQ (steps(), (std::array<float, 34> {}));
}

TEST_F (SeqPageTest, KnobsButtonsAndStepEditorLayOutInTheirCells)
{
    EXPECT_EQ (page.buttons[0]->getName(), "Clear");
    EXPECT_EQ (page.buttons[2]->getName(), "Nudge-");
    EXPECT_EQ (page.nudgeUpButton.getTooltip(), "NUDGE +1 :  Moves all settings in the sequence forwards one step.");
    EXPECT_FLOAT_EQ (page.lengthKnob.nameLabel.getFont().getHeight(), 16.0f);

    // Each icon is line art of its own size.
    const struct
    {
        IconButton& button;
        float width, height;
    } icons[] = { { page.clearButton, 25, 22 }, { page.randomButton, 23, 25 }, { page.nudgeDownButton, 25, 15 },
                  { page.nudgeUpButton, 25, 15 } };

    for (const auto& icon : icons)
    {
        SCOPED_TRACE (icon.button.getName());
        ASSERT_NE (icon.button.icon, nullptr);
        const auto bounds = icon.button.icon->getDrawableBounds();
        // Each icon must stay inside its nominal size, with 0.1 of slack for stroke rounding, and
        // cover more than 60% of its area, so a shrunken or misplaced drawing fails.
        EXPECT_TRUE (juce::Rectangle<float> (0, 0, icon.width, icon.height).expanded (0.1f).contains (bounds)) << bounds.toString();
        EXPECT_GT (bounds.getWidth() * bounds.getHeight(), 0.6f * icon.width * icon.height) << bounds.toString();
        EXPECT_FALSE (icon.button.showText);
    }

    page.setScale (1.0f);
    page.setBounds (0, 0, 718, 250);
    page.resized();

    EXPECT_EQ (page.rateKnob.getBounds(), juce::Rectangle<int> (12, 65, 119, 119));
    EXPECT_EQ (page.lengthKnob.getBounds(), juce::Rectangle<int> (587, 65, 119, 119));
    EXPECT_EQ (page.clearButton.getBounds(), juce::Rectangle<int> (253, 10, 41, 41));
    // Buttons sit 57 px apart, so nudge up, fourth in the row, starts at 253 + 171 = 424.
    EXPECT_EQ (page.nudgeUpButton.getBounds(), juce::Rectangle<int> (253 + 3 * 57, 10, 41, 41));
    EXPECT_EQ (page.stepEditor.getBounds(), juce::Rectangle<int> (139, 59, 440, 177));

    page.setScale (2.0f);
    EXPECT_EQ (page.randomButton.scale, 2.0f);

    pagetest::expectSurvivesDegenerateSizes (
        page, { &page.rateKnob, &page.lengthKnob, &page.clearButton, &page.nudgeUpButton, &page.stepEditor });
}
