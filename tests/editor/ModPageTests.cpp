/*
 * Tests the modulation page against a processor harness. It checks the twelve amount sliders bound
 * column by column, the layout at 734 and at 1468 wide, scope clicks switching the source tab, and
 * how updateScopes copies the processor's histories into the scopes and repaints them. The three
 * small source scopes always update, while a source page's own scope updates only when that page
 * shows. Tests that read histories run audio through the harness first.
 */
#include "PageTestSupport.h"

#include "ProcessorHarness.h"
#include "controls/ControlTestSupport.h"
#include "editor/ModPage.h"
#include "controls/WidgetTestSupport.h"

namespace
{
// Members are built in order: the harness and its processor come before the page, which takes both
// the processor's parameters and the processor itself.
struct ModPageTest : ::testing::Test
{
    test::Harness harness;
    SkervanAudioProcessor& processor = harness.processor;
    ModPage page { processor.params, processor };
};
} // namespace

TEST_F (ModPageTest, TheMatrixBindsTheTwelveAmountsColumnByColumn)
{
    // The ids run source by source (envelope, LFO, sequencer), each over drive, tone, feedback and
    // output, so a slider's index is column * 4 + row.
    const char* const ids[] = { "modEnvDrive", "modEnvTone", "modEnvFb", "modEnvOut",
                                "modLfoDrive", "modLfoTone", "modLfoFb", "modLfoOut",
                                "modSeqDrive", "modSeqTone", "modSeqFb", "modSeqOut" };
    const char* const tips[] = { "Envelope -> Drive modulation amount.",  "Envelope -> Tone modulation amount.",
                                 "Envelope -> Feedback modulation amount.", "Envelope -> Output Level modulation amount.",
                                 "LFO -> Drive modulation amount.",       "LFO -> Tone modulation amount.",
                                 "LFO -> Feedback modulation amount.",    "LFO -> Output Level modulation amount.",
                                 "Sequencer -> Drive modulation amount.", "Sequencer -> Tone modulation amount.",
                                 "Sequencer -> Feedback modulation amount.", "Sequencer -> Output Level modulation amount." };

    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE (ids[i]);
        // The ASSERT ends the test if the order table points elsewhere, since every later check
        // reads through the slider array.
        ASSERT_EQ (page.slidersInOrder[(size_t) i], &page.modAmountSliders[i]);
        auto& slider = page.modAmountSliders[i].slider;
        EXPECT_EQ (slider.getTooltip(), tips[i]);

        // Each slider moves with its own parameter only.
        harness.set (ids[i], 37.0f);
        EXPECT_NEAR (slider.getValue(), 37.0, 1e-3);
        // The parameter goes back to 0, so the next slider starts from a known state.
        harness.set (ids[i], 0.0f);
    }

    EXPECT_EQ (page.outputLabel.getName(), "outLbl");
    EXPECT_EQ (page.feedbackLabel.getText(), "FBACK");
    EXPECT_EQ (page.sourceScopes[2].getButtonText(), "SEQUENCE");
    EXPECT_EQ (page.sourceScopes[0].getTooltip(), "ENVELOPE FOLLOWER :  Click to view the envelope follower controls.");
}

TEST_F (ModPageTest, LayoutAtTheDesignWidthAndAtTwiceIt)
{
    // These are the expected positions at scale 1 and scale 2; the page height is 500 in both
    // cases.
    const struct
    {
        int width;
        int scopeX[3], scopeW, sliderX, sliderW, separatorX[2];
        float labelFont, scopeFont;
    } cases[] = {
        { 734, { 91, 281, 471 }, 170, 97, 158, { 271, 461 }, 16.0f, 15.0f },
        { 1468, { 164, 550, 936 }, 366, 170, 354, { 540, 926 }, 32.0f, 30.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        page.setBounds (0, 0, c.width, 500);
        page.resized();

        for (int i = 0; i < 3; ++i)
        {
            // Scopes step by their width plus 20: 91, 281 and 471 at 734 wide.
            EXPECT_EQ (page.sourceScopes[i].getX(), c.scopeX[i]);
            EXPECT_EQ (page.sourceScopes[i].getWidth(), c.scopeW);
            EXPECT_FLOAT_EQ (page.sourceScopes[i].font.getHeight(), c.scopeFont);
        }

        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 4; ++row)
            {
                const auto& slider = *page.slidersInOrder[(size_t) (column * 4 + row)];
                // Each slider sits 6 inside its column's scope on each side: 91 + 6 = 97, and 170
                // - 12 = 158.
                EXPECT_EQ (slider.getX(), c.sliderX + column * (c.scopeW + 20));
                EXPECT_EQ (slider.getWidth(), c.sliderW);
                EXPECT_EQ (slider.getY(), 374 + 31 * row) << "rows of 31 from below the scopes";
                EXPECT_EQ (slider.getHeight(), 31);
            }

        for (int i = 0; i < 2; ++i)
        {
            const auto line = page.columnSeparators[i].getRectangle().getBoundingBox();
            // Separators fall in the middle of the 20-pixel gap: 91 + 170 + 10 = 271.
            EXPECT_EQ (line.getX(), (float) c.separatorX[i]);
            EXPECT_EQ (line.getWidth(), 1.0f);
            EXPECT_EQ (line.getY(), (float) page.sourceScopes[i].getY());
            EXPECT_EQ (line.getBottom(), (float) page.outputLabel.getBottom());
        }

        EXPECT_FLOAT_EQ (page.driveLabel.getFont().getHeight(), c.labelFont);
        EXPECT_TRUE (page.driveLabel.getFont().isBold());
        // The row labels fill the margin left of the first scope, 10 in from each side (91 - 20 =
        // 71), and are centred in their 31-pixel row. Row 1 starts at 405, and (31 - 18) / 2 = 6
        // puts the label at 411.
        EXPECT_EQ (page.toneLabel.getBounds(), juce::Rectangle<int> (10, 411, c.width == 734 ? 71 : 144, 18));
        EXPECT_EQ (page.sourceScopes[0].getY(), 284);
        EXPECT_EQ (page.sourceScopes[0].getHeight(), 80);
        // The source pages fill the top 250 pixels with an 8-pixel inset.
        EXPECT_EQ (page.sourcePages.getBounds(), juce::Rectangle<int> (8, 8, c.width - 16, 250 - 16));
    }

    // After the 1468-wide case, the page has passed its scale of 2 on to the source pages.
    EXPECT_FLOAT_EQ (page.envPage.scale, 2.0f);
    EXPECT_FLOAT_EQ (page.seqPage.scale, 2.0f);
    pagetest::expectSurvivesDegenerateSizes (page, { &page.driveLabel, &page.outputLabel, &page.sourceScopes[1] });
}

TEST_F (ModPageTest, AScopeClickShowsItsSourcePage)
{
    page.setBounds (0, 0, 734, 500);
    EXPECT_EQ (page.sourcePages.getCurrentTabIndex(), 0);
    EXPECT_TRUE (page.sourceScopes[0].getToggleState());

    // The click is delivered through the message queue, so messages are pumped before the tab is
    // read. Only the clicked scope stays toggled on.
    page.sourceScopes[1].triggerClick();
    widgettest::deliverMessages();
    EXPECT_EQ (page.sourcePages.getCurrentTabIndex(), 1);
    EXPECT_EQ (page.sourcePages.getCurrentContentComponent(), &page.lfoPage);
    EXPECT_TRUE (page.sourceScopes[1].getToggleState());
    EXPECT_FALSE (page.sourceScopes[0].getToggleState());

    page.sourceScopes[2].triggerClick();
    widgettest::deliverMessages();
    EXPECT_EQ (page.sourcePages.getCurrentContentComponent(), &page.seqPage);
    EXPECT_FALSE (page.sourceScopes[1].getToggleState());
}

TEST_F (ModPageTest, UpdateScopesReadsTheHistoriesOfARun)
{
    // A fast LFO and one second of audio give the histories something to trace.
    harness.set ("lfoRate", 8.0f);
    harness.run (1.0);
    page.setBounds (0, 0, 734, 500);

    // Tab 2 shows the sequencer, whose own scope is not checked here; tab -1 shows no page and
    // counts as the envelope.
    const struct
    {
        int tab;
        bool envUpdated, lfoUpdated;
    } cases[] = { { 2, false, false }, { 1, false, true }, { -1, true, false }, { 0, true, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tab);

        for (auto* scope : { &page.envPage.scope, &page.lfoPage.scope })
        {
            // A size of 150 and an empty path mark a scope that updateScopes did not touch.
            scope->historySize = 150;
            scope->path.clear();
        }

        page.sourcePages.setCurrentTabIndex (c.tab);
        page.updateScopes();

        for (auto& scope : page.sourceScopes)
        {
            // Each source scope takes the full 3000-sample history, with last index 2999, the
            // processor's write index and a drawn length of 150.
            EXPECT_EQ (scope.historySize, 3000);
            EXPECT_EQ (scope.writeIndex, processor.historyWriteIndex.load());
            EXPECT_EQ (scope.lastIndex, 2999);
            EXPECT_FLOAT_EQ (scope.lastIndexF, 2999.0f);
            EXPECT_EQ (scope.historyLength, 150);
            EXPECT_FALSE (scope.path.isEmpty());
        }

        EXPECT_EQ (page.envPage.scope.historySize, c.envUpdated ? 3000 : 150);
        EXPECT_EQ (page.lfoPage.scope.historySize, c.lfoUpdated ? 3000 : 150);
        EXPECT_EQ (page.lfoPage.scope.path.isEmpty(), ! c.lfoUpdated);

        // The connector is drawn for the page that shows (none counts as the envelope's).
        EXPECT_NO_FATAL_FAILURE (controltest::snapshot (page));
    }
}

TEST_F (ModPageTest, AScopeRepaintsOnlyWhenItsHistoryMoved)
{
    harness.set ("lfoRate", 8.0f);
    harness.run (0.5);
    page.setBounds (0, 0, 734, 500);
    page.sourcePages.setCurrentTabIndex (1);

    // The LFO page's scope plus the three source scopes give four components whose repaints are
    // counted.
    std::vector<juce::Component*> scopes { &page.lfoPage.scope };
    for (auto& scope : page.sourceScopes)
        scopes.push_back (&scope);

    std::vector<widgettest::RepaintSpy*> spies;
    for (auto* scope : scopes)
    {
        // The component owns its cached image, so only raw pointers are kept here. Repaints of
        // hidden components are dropped, which is why each scope is made visible.
        spies.push_back (new widgettest::RepaintSpy());
        scope->setCachedComponentImage (spies.back());
        scope->setVisible (true);
    }

    const auto repainted = [&]
    {
        int n = 0;
        for (auto* spy : spies)
        {
            // A scope counts once however many areas it dirtied, and clearing readies the next
            // count.
            n += spy->areas.isEmpty() ? 0 : 1;
            spy->areas.clear();
        }
        return n;
    };

    page.updateScopes();
    // Tab 1 shows the LFO page, so its scope joins the three source scopes.
    EXPECT_EQ (repainted(), 4) << "the first traces";

    // The transport stopped: no block moves the histories.
    for (int tick = 0; tick < 3; ++tick)
        page.updateScopes();
    EXPECT_EQ (repainted(), 0);

    // Another short run moves the write index, so every scope repaints again.
    harness.run (0.05);
    page.updateScopes();
    EXPECT_EQ (repainted(), 4);
}
