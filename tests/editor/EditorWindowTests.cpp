#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "ScopedEnv.h"
#include "editor/PluginEditor.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

// The editor window off-screen: its layout at the design sizes, its views, the saved state it opens
// with, its settings, its timer and its main menu.
namespace
{
struct EditorFixture : ::testing::Test
{
    // A home of this test's own, so that tests running side by side never share the settings file
    // (the settings live under the home's .config).
    EditorFixture() { settingsHome.createDirectory(); }

    ~EditorFixture() override
    {
        editor.reset();
        processor.reset();
        settingsHome.deleteRecursively();
    }

    juce::File settingsFile() const { return settingsHome.getChildFile (".config/Velmorinth/Zolt/Zolt.settings"); }

    void makeProcessor()
    {
        processor = std::make_unique<SkervanAudioProcessor>();
    }

    SkervanAudioProcessorEditor& open()
    {
        if (processor == nullptr)
            makeProcessor();
        editor = std::make_unique<SkervanAudioProcessorEditor> (*processor, processor->params);
        return *editor;
    }

    juce::File settingsHome = juce::File::createTempFile ("zolt-editor-settings");
    test::ScopedEnv home { "HOME", settingsHome.getFullPathName().toRawUTF8() };
    std::unique_ptr<SkervanAudioProcessor> processor;
    std::unique_ptr<SkervanAudioProcessorEditor> editor;
};

using editortest::findItem;
using Rect = juce::Rectangle<int>;

void click (juce::Button& button)
{
    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

std::vector<std::pair<juce::String, bool>> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<std::pair<juce::String, bool>> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace_back (it.getItem().text, it.getItem().isTicked);
    return items;
}
} // namespace

TEST_F (EditorFixture, LayoutAtTheDesignSizes)
{
    auto& e = open();
    ASSERT_EQ (e.getBounds(), Rect (0, 0, 1287, 653));

    EXPECT_EQ (e.mainControls.getBounds(), Rect (0, 32, 548, 591));
    EXPECT_EQ (e.pages.getBounds(), Rect (551, 32, 734, 582));
    EXPECT_EQ (e.tabButtons[0]->getBounds(), Rect (522, 32, 26, 97));
    EXPECT_EQ (e.tabButtons[1]->getBounds(), Rect (522, 117, 26, 87));
    EXPECT_EQ (e.tabButtons[2]->getBounds(), Rect (522, 192, 26, 77));
    EXPECT_EQ (e.mainMenuButton.getBounds(), Rect (4, 6, 27, 22));
    EXPECT_EQ (e.collapseButton.getBounds(), Rect (1256, 4, 27, 24));
    EXPECT_EQ (e.presetControls.getBounds(), Rect (0, 0, 548, 32));
    EXPECT_EQ (e.titleLabel.getBounds().getCentreX(), 551 + 734 / 2);
    EXPECT_EQ (e.aboutScreen.getBounds(), Rect (0, 0, 1287, 653));

    auto* constrainer = e.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (Rect (constrainer->getMinimumWidth(), constrainer->getMinimumHeight(), constrainer->getMaximumWidth(),
                     constrainer->getMaximumHeight()),
               Rect (858, 435, 2574, 1306));

    e.setSize (2574, 1306);
    EXPECT_FLOAT_EQ (e.uiScale, 2.0f);
    EXPECT_FLOAT_EQ (processor->editorScale.load(), 2.0f);
    EXPECT_EQ (e.mainControls.getY(), 64);
    EXPECT_EQ (e.mainControls.getHeight(), 1306 - 64 - 60);
    const Rect tabsAtScale2[] = { { 1044, 64, 52, 194 }, { 1044, 246, 52, 174 }, { 1044, 408, 52, 154 } };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (e.tabButtons[i]->getBounds(), tabsAtScale2[i]) << i;

    e.setExpanded (false, false);
    EXPECT_EQ (e.getBounds(), Rect (0, 0, 1096, 1306));
    EXPECT_EQ (Rect (constrainer->getMinimumWidth(), constrainer->getMinimumHeight(), constrainer->getMaximumWidth(),
                     constrainer->getMaximumHeight()),
               Rect (365, 435, 1096, 1306));
}

TEST_F (EditorFixture, ViewsAndPagesAreStoredInTheProcessor)
{
    makeProcessor();
    processor->editorExpanded = false;
    processor->editorPage = 1;
    auto& e = open();

    EXPECT_EQ (e.getBounds(), Rect (0, 0, 548, 653));
    EXPECT_FALSE (e.pages.isVisible());
    EXPECT_FALSE (e.collapseButton.isVisible());
    for (auto* button : e.tabButtons)
    {
        EXPECT_TRUE (button->isVisible());
        EXPECT_FALSE (button->getToggleState());
    }

    // A tab clicked while collapsed expands on its page and keeps the scale.
    click (*e.tabButtons[2]);
    EXPECT_EQ (e.getBounds(), Rect (0, 0, 1287, 653));
    EXPECT_EQ (e.currentPage(), 2);
    EXPECT_TRUE (e.tabButtons[2]->getToggleState());
    EXPECT_TRUE (processor->editorExpanded.load());
    EXPECT_EQ (processor->editorPage.load(), 2);

    // Collapsing turns every tab off and keeps the page.
    click (e.collapseButton);
    EXPECT_EQ (e.getBounds(), Rect (0, 0, 548, 653));
    EXPECT_FALSE (processor->editorExpanded.load());
    EXPECT_EQ (processor->editorPage.load(), 2);
    for (auto* button : e.tabButtons)
        EXPECT_FALSE (button->getToggleState());

    // The same view without force changes nothing.
    e.setSize (730, 870);
    e.setExpanded (false, false);
    EXPECT_EQ (e.getBounds(), Rect (0, 0, 730, 870));

    // A new editor comes back collapsed on the same page at the stored scale.
    editor.reset();
    auto& reopened = open();
    EXPECT_EQ (reopened.getHeight(), 870);
    EXPECT_FALSE (reopened.expanded);
    EXPECT_EQ (reopened.currentPage(), 2);
}

TEST_F (EditorFixture, SavedScalesOutsideTheLimitsOpenAtAValidSize)
{
    struct Case
    {
        float saved;
        int page;
        int width, height;
    };
    const Case cases[] = {
        { 1.0e9f, 2, 2574, 1306 },
        { -3.0f, -4, 857, 435 }, // the smallest scale, 435 / 653, rounds the width down
        { std::numeric_limits<float>::quiet_NaN(), 9, 1287, 653 },
        { std::numeric_limits<float>::infinity(), 1, 1287, 653 },
    };

    for (const auto& c : cases)
    {
        editor.reset();
        processor.reset();
        makeProcessor();
        processor->editorScale = c.saved;
        processor->editorPage = c.page;
        auto& e = open();
        EXPECT_EQ (e.getBounds(), Rect (0, 0, c.width, c.height)) << c.saved;
        EXPECT_GE (e.currentPage(), 0);
        EXPECT_LE (e.currentPage(), 2);
        EXPECT_TRUE (std::isfinite (processor->editorScale.load()));
    }
}

TEST_F (EditorFixture, SettingsFileDecidesTooltipsAndGraphics)
{
    struct Case
    {
        const char* name;
        const char* contents; // null: no file
        bool useOpenGL, tipsHidden;
    };
    const Case cases[] = {
        { "missing", nullptr, true, false },
        { "unparsable", "this is not XML <<<", false, false },
        { "tips hidden",
          "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"tipsHidden\" val=\"1\"/><VALUE name=\"useGL\" val=\"0\"/></PROPERTIES>",
          false, true },
    };

    for (const auto& c : cases)
    {
        editor.reset();
        processor.reset();
        settingsFile().deleteFile();
        if (c.contents != nullptr)
        {
            settingsFile().getParentDirectory().createDirectory();
            settingsFile().replaceWithText (c.contents);
        }

        auto& e = open();
        EXPECT_EQ (e.useOpenGL, c.useOpenGL) << c.name;
        EXPECT_EQ (e.tooltipWindow.tipsHidden, c.tipsHidden) << c.name;
        EXPECT_EQ (e.openGLContext.getTargetComponent() != nullptr, c.useOpenGL) << c.name;
    }
}

// On a software renderer the open editor lets go of OpenGL and draws with CPU graphics; the setting
// and the menu stay, so the same setting uses a graphics card where there is one.
TEST_F (EditorFixture, SoftwareOpenGLFallsBackToCpuGraphics)
{
    for (const auto& [renderer, keepsOpenGL] : std::initializer_list<std::pair<const char*, bool>> {
             { "llvmpipe (LLVM 15.0.6, 256 bits)", false }, { "NVIDIA GeForce RTX 3060/PCIe/SSE2", true } })
    {
        SCOPED_TRACE (renderer);
        editor.reset();
        auto& e = open();
        ASSERT_TRUE (e.useOpenGL); // no settings file: the default asks for OpenGL

        e.softwareRendererFallback.rendererFound (renderer);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        EXPECT_EQ (e.openGLContext.getTargetComponent() != nullptr, keepsOpenGL);
        EXPECT_TRUE (e.useOpenGL);
        EXPECT_TRUE (e.settings->getBoolValue ("useGL", true));
        EXPECT_NE (findItem (e.createMainMenu(), "Use CPU Graphics (requires restart)"), nullptr);
    }

    // A report that arrives after the editor has closed does nothing.
    auto& e = open();
    e.softwareRendererFallback.rendererFound ("softpipe");
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

TEST_F (EditorFixture, TimerRunsBothGroupsOnEverySecondTick)
{
    auto& e = open();
    e.stopTimer();

    // Each meter run marks the peaks read; the waveform run moves the output level.
    const bool expected[] = { true, false, true, false, true };
    for (const auto runs : expected)
    {
        processor->meterPeaksRead = false;
        e.timerCallback();
        EXPECT_EQ (processor->meterPeaksRead.load(), runs);
    }

    // A loaded state is handled on the next tick that runs the meter group.
    processor->newStateLoaded = true;
    e.timerCallback();
    EXPECT_TRUE (processor->newStateLoaded.load());
    e.timerCallback();
    EXPECT_FALSE (processor->newStateLoaded.load());
}

TEST_F (EditorFixture, TimerMapsThePublishedValues)
{
    auto& e = open();
    e.stopTimer();
    auto tick = [&e]
    {
        e.meterTickCounter = 0;
        e.waveformTickCounter = 0;
        e.timerCallback();
    };

    auto& drive = e.mainControls.driveKnob;
    drive.setValue (drive.proportionOfLengthToValue (0.8), juce::dontSendNotification);
    processor->driveModDisplay.below = 0.3f;
    processor->driveModDisplay.above = 0.5f;
    tick();
    EXPECT_NEAR (drive.modRangeStart, 0.5f, 1.0e-6f);
    EXPECT_FLOAT_EQ (drive.modRangeEnd, 1.0f);
    EXPECT_FALSE (drive.modRangeDirty);

    auto& overlay = e.mainControls.outputGainSlider.modDisplay;
    const std::pair<float, float> outputs[] = { { 0.0f, 0.0f }, { 100.0f, 1.0f }, { 1.0f, overlay.range.convertTo0to1 (0.0f) } };
    for (const auto& [gain, shown] : outputs)
    {
        processor->outputModDisplay.current = gain;
        tick();
        EXPECT_NEAR (overlay.modValue, shown, 1.0e-6f) << gain;
    }

    // The Shape page's work waits until that page is on screen in the expanded window.
    e.pages.setCurrentTabIndex (1, false);
    e.setExpanded (false, false);
    processor->feedbackModDisplay.below = 0.25f;
    processor->feedbackModDisplay.above = 0.25f;
    tick();
    EXPECT_TRUE (e.shapePage.fftDisplay.spectrumPaths[0].isEmpty());
    EXPECT_TRUE (e.shapePage.feedbackKnob.modRangeDirty);

    e.setExpanded (true, false);
    tick();
    EXPECT_FALSE (e.shapePage.feedbackKnob.modRangeDirty);

    // The play position is the sequencer's step over the step count, clamped.
    e.pages.setCurrentTabIndex (2, false);
    processor->seqPosition = 20.0f;
    tick();
    EXPECT_FLOAT_EQ (e.modPage.seqPage.stepEditor.playPosition, 1.0f);
}

TEST_F (EditorFixture, MainMenuItemsAndActions)
{
    makeProcessor();
    processor->gainReductionSetting = 1;
    auto& e = open();

    auto menu = e.createMainMenu();
    const std::vector<std::pair<juce::String, bool>> expected = {
        { "Feedback Mute", false },
        { "Never", true },
        { "When Transport Stopped", false },
        { "Gain Reduction Mode", false },
        { "Off", false },
        { "Original", true },
        { "Strong", false },
        { "Hide Tooltips", false },
        { "Use CPU Graphics (requires restart)", false },
        { "Reset Size", false },
        { "Show Documentation", false },
        { "About", false },
    };
    std::vector<std::pair<juce::String, bool>> all;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        all.emplace_back (it.getItem().text, it.getItem().isTicked);
    EXPECT_EQ (all, expected);
    EXPECT_EQ (itemsOf (menu).size(), 7u);

    // An option raises the flag even when it is already the one chosen.
    for (const auto* text : { "Original", "Strong" })
    {
        processor->optionsChanged = false;
        findItem (menu, text)->action();
        EXPECT_TRUE (processor->optionsChanged.load()) << text;
    }
    EXPECT_EQ (processor->gainReductionSetting.load(), 2);
    findItem (menu, "When Transport Stopped")->action();
    EXPECT_TRUE (processor->muteFeedbackSetting.load());

    findItem (menu, "Hide Tooltips")->action();
    EXPECT_TRUE (e.tooltipWindow.tipsHidden);
    EXPECT_TRUE (e.settings->getBoolValue ("tipsHidden", false));
    findItem (menu, "Use CPU Graphics (requires restart)")->action();
    EXPECT_FALSE (e.useOpenGL);
    EXPECT_FALSE (e.settings->getBoolValue ("useGL", true));
    EXPECT_NE (e.openGLContext.getTargetComponent(), nullptr); // the running editor keeps its context

    auto reopened = e.createMainMenu();
    EXPECT_NE (findItem (reopened, "Show Tooltips"), nullptr);
    EXPECT_NE (findItem (reopened, "Use OpenGL Graphics (requires restart)"), nullptr);

    e.setExpanded (false, false);
    e.setSize (1096, 1306);
    findItem (reopened, "Reset Size")->action();
    EXPECT_EQ (e.getBounds(), Rect (0, 0, 548, 653));
    EXPECT_FLOAT_EQ (e.uiScale, 1.0f);
    EXPECT_FALSE (e.expanded);

    findItem (reopened, "About")->action();
    EXPECT_TRUE (e.aboutScreen.isVisible());

    // An action chosen after its editor closed does nothing.
    auto late = e.createMainMenu();
    editor.reset();
    processor->optionsChanged = false;
    findItem (late, "Off")->action();
    findItem (late, "Reset Size")->action();
    EXPECT_FALSE (processor->optionsChanged.load());
}

namespace
{
void collectKnobs (juce::Component& c, std::vector<MainKnob*>& knobs)
{
    if (auto* knob = dynamic_cast<MainKnob*> (&c))
        knobs.push_back (knob);
    else
        for (auto* child : c.getChildren())
            collectKnobs (*child, knobs);
}

bool shownIn (const juce::Component* c, const juce::Component& top)
{
    for (; c != nullptr && c != &top; c = c->getParentComponent())
        if (! c->isVisible())
            return false;
    return true;
}

// The label's text width over the room its borders leave, laid out as JUCE's label draws it: above
// 1 the text is narrowed, and from 1 / 0.7 on it is cut short with "...".
float overflow (const juce::Label& label)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (label.getFont(), label.getText().trim(), 0.0f, 0.0f);
    const auto n = glyphs.getNumGlyphs();
    const auto width = n > 0 ? glyphs.getGlyph (n - 1).getRight() - glyphs.getGlyph (0).getLeft() : 0.0f;
    const auto room = (float) label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
    return width <= 0.0f ? 0.0f : (room > 0.0f ? width / room : std::numeric_limits<float>::infinity());
}
} // namespace

// At the smallest and the largest window every knob's value and unit show whole, narrowed by a
// tenth at most, over the whole range of the knob, on every page and source page.
TEST_F (EditorFixture, KnobValuesFitAtTheSmallestAndLargestScale)
{
    auto& e = open();

    for (const auto& [width, height] : { std::pair { 858, 435 }, std::pair { 2574, 1306 } })
    {
        e.setSize (width, height);
        ASSERT_EQ (e.getHeight(), height);
        std::set<MainKnob*> checked;

        for (const auto [page, source] : { std::pair { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 } })
        {
            e.pages.setCurrentTabIndex (page);
            e.modPage.sourcePages.setCurrentTabIndex (source);
            std::vector<MainKnob*> knobs;
            collectKnobs (e, knobs);

            for (auto* knob : knobs)
            {
                if (! shownIn (knob, e) || ! checked.insert (knob).second)
                    continue;

                for (int i = 0; i <= 100; ++i)
                {
                    knob->knob.setValue (knob->knob.proportionOfLengthToValue (i / 100.0), juce::dontSendNotification);
                    knob->updateValueText();

                    for (const auto* label : { &knob->valueLabel, &knob->unitLabel })
                        ASSERT_LE (overflow (*label), 1.0f / 0.9f + 1.0e-4f)
                            << height << " px, page " << page << "." << source << ", " << knob->name << ": \""
                            << label->getText() << "\" in " << label->getBounds().toString();
                }
            }
        }

        // The ones that showed "..." in the smallest window at their defaults are among them.
        EXPECT_EQ (checked.count (&e.modPage.envPage.releaseKnob), 1u);
        EXPECT_EQ (checked.count (&e.modPage.lfoPage.ampModKnob), 1u);
        EXPECT_GE (checked.size(), 25u);
    }
}

TEST_F (EditorFixture, GrainOverlayTakesNoClicks)
{
    auto& e = open();
    bool clicks = true, childClicks = true;
    e.grainOverlay.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    EXPECT_FLOAT_EQ (e.grainOverlay.getOpacity(), 0.085f);

    // What lies under any point of a tab button is the button, not the grain.
    e.setVisible (true);
    const auto centre = e.tabButtons[1]->getBounds().getCentre();
    EXPECT_EQ (e.getComponentAt (centre), e.tabButtons[1]);

    // The collapsed window shows the grain clipped to its width, not scaled.
    e.setExpanded (false, false);
    EXPECT_EQ (e.grainShownImage.getWidth(), 548);
}
