/*
 * Tests the module selection page: the info text that follows hovering over the three selectors,
 * each module's description, the character reset when a new distortion module is clicked, and the
 * three-column layout. The hover and leave helpers only set a button's state, while click drives
 * the button's mouse handlers and then delivers the posted selection change. The bound fixture
 * attaches the distortion mode parameter to its selector, so parameter writes come through the
 * attachment.
 */
#include "EditorTestSupport.h"
#include "editor/ModulesPage.h"

#include <functional>

using editortest::PanelTest;

namespace
{
// This text shows until the first hover over any module.
const juce::String defaultInfo =
    "[Module Info]\nNo module selected. Hover over a module to display information about it.";

void hover (ButtonArray& selector, int index)
{
    selector.buttons[index]->setState (juce::Button::buttonOver);
}

void leave (ButtonArray& selector, int index)
{
    selector.buttons[index]->setState (juce::Button::buttonNormal);
}

// A click on the button as the mouse makes it: the button's own handlers, then the selection
// change that the selector posts.
void click (ButtonArray& selector, int index)
{
    auto& button = *selector.buttons[index];
    // The mouse handlers are called through a Component reference, where they are public.
    juce::Component& target = button;
    // The event lands at the button's centre, so the mouse-up falls inside the button and counts
    // as a click.
    const auto e = widgettest::mouseAt (button, button.getLocalBounds().getCentre().toFloat());
    target.mouseDown (e);
    target.mouseUp (e);
    widgettest::deliverMessages();
}
} // namespace

using ModulesPageTest = PanelTest;

TEST_F (ModulesPageTest, InfoShowsTheDefaultUntilTheFirstHoverAndKeepsTheLastDescription)
{
    ModulesPage page (params);
    page.setSize (734, 582);
    EXPECT_EQ (page.infoDisplay.getText(), defaultInfo);
    EXPECT_EQ (page.infoLabel.getText(), "INFO: ");

    // Only real text changes are counted, so showing the same description again must not count.
    int textChanges = 0;
    struct Counter : juce::Label::Listener
    {
        int& n;
        explicit Counter (int& count) : n (count) {}
        void labelTextChanged (juce::Label*) override { ++n; }
    } counter (textChanges);
    page.infoDisplay.addListener (&counter);

    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* heading;
        int changes;
    };

    // The count rises only for a new description; leaving, hovering the same module again and
    // pressing it all keep both the text and the count.
    const Step steps[] {
        { "hover Clip", [&] { hover (page.distortionModeSelector, 0); }, "TRANSISTOR CLIPPING\n", 1 },
        { "leave Clip", [&] { leave (page.distortionModeSelector, 0); }, "TRANSISTOR CLIPPING\n", 1 },
        { "hover Clip again", [&] { hover (page.distortionModeSelector, 0); }, "TRANSISTOR CLIPPING\n", 1 },
        { "drive 3", [&] { hover (page.driveModeSelector, 3); }, "HARSH\n", 2 },
        { "distortion 3", [&] { hover (page.distortionModeSelector, 3); }, "TUBE A\n", 3 },
        { "press distortion 3", [&] { page.distortionModeSelector.buttons[3]->setState (juce::Button::buttonDown); },
          "TUBE A\n", 3 },
        { "tone 5", [&] { hover (page.toneModeSelector, 5); }, "RESAMPLE\n", 4 },
        { "distortion 14", [&] { hover (page.distortionModeSelector, 14); }, "BROKEN VALVE\n", 5 },
    };

    for (const auto& step : steps)
    {
        step.act();
        EXPECT_TRUE (page.infoDisplay.getText().startsWith (step.heading)) << step.what;
        EXPECT_EQ (textChanges, step.changes) << step.what;
    }

    // The counter is a local declared after the page, so it is removed before it goes out of
    // scope.
    page.infoDisplay.removeListener (&counter);
}

TEST_F (ModulesPageTest, EveryModuleHasItsDescriptionUnderItsNameInCapitals)
{
    ModulesPage page (params);

    for (int kind = 0; kind < 3; ++kind)
    {
        auto& selector = *page.selectors[(size_t) kind];
        // Each of the three selectors has exactly one description per button.
        ASSERT_EQ (page.moduleDescriptions[(size_t) kind].size(), selector.buttons.size());

        for (int i = 0; i < selector.buttons.size(); ++i)
        {
            hover (selector, i);
            const auto text = page.infoDisplay.getText();
            EXPECT_EQ (text, page.moduleDescriptions[(size_t) kind][i]);
            EXPECT_TRUE (text.containsChar ('\n'));
            // The heading, everything before the first newline, must already be in capitals.
            EXPECT_EQ (text.upToFirstOccurrenceOf ("\n", false, false).toUpperCase(),
                       text.upToFirstOccurrenceOf ("\n", false, false));
        }
    }
}

// The page bound the way the editor binds it: the attachment, not the page, writes the mode.
struct ModulesPageBound : PanelTest
{
    ModulesPage page { params };
    // The attachment is built after the page it binds, following the member order.
    juce::ComboBoxParameterAttachment attachment { *params.distortionMode, page.distortionModeSelector };

    ModulesPageBound() { page.setSize (734, 582); }
};

TEST_F (ModulesPageBound, ClickingAnotherDistortionModuleResetsTheCharacterAndNothingElseDoes)
{
    auto& mode = *params.distortionMode;
    auto& character = *params.character;

    struct Case
    {
        const char* what;
        std::function<void (ModulesPageBound&)> act;
        int modeAfter;
        float characterAfter;
    };

    // Every case starts from mode 0 and character 60. Only a click on an unlit module resets the
    // character to 0; clicking the lit module, a host write and a state load all leave it alone.
    // The state load restores the saved 12 and 60 over the 0 and 30 set after saving.
    const Case cases[] {
        { "click an unlit module", [] (ModulesPageBound& f) { click (f.page.distortionModeSelector, 9); }, 9, 0.0f },
        { "click the lit module", [] (ModulesPageBound& f) { click (f.page.distortionModeSelector, 0); }, 0, 60.0f },
        { "host automation", [] (ModulesPageBound& f) { set (*f.params.distortionMode, 5.0f); }, 5, 60.0f },
        { "state load",
          [] (ModulesPageBound& f) {
              juce::MemoryBlock state;
              set (*f.params.distortionMode, 12.0f);
              set (*f.params.character, 60.0f);
              f.processor.getStateInformation (state);
              set (*f.params.distortionMode, 0.0f);
              set (*f.params.character, 30.0f);
              f.processor.setStateInformation (state.getData(), (int) state.getSize());
          },
          12, 60.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        set (mode, 0.0f);
        set (character, 60.0f);
        c.act (*this);
        widgettest::deliverMessages();
        EXPECT_EQ (mode.getIndex(), c.modeAfter);
        EXPECT_FLOAT_EQ (character.get(), c.characterAfter);
        // The lit button follows the mode whichever way the mode changed.
        EXPECT_TRUE (page.distortionModeSelector.buttons[c.modeAfter]->getToggleState());
    }
}

TEST_F (ModulesPageBound, TheCharacterIsZeroBeforeTheModeChanges)
{
    struct Watch : juce::AudioProcessorParameter::Listener
    {
        PluginParameters& params;
        std::vector<float> characterWhenModeChanged;
        explicit Watch (PluginParameters& p) : params (p) {}
        // The character is recorded at each mode change. A single 0 shows that the reset lands
        // before the mode is written and that one click writes the mode once.
        void parameterValueChanged (int, float) override
        {
            characterWhenModeChanged.push_back (params.character->get());
        }
        void parameterGestureChanged (int, bool) override {}
    } watch (params);

    // The character starts non-zero, so a recorded 0 can only come from the reset.
    set (*params.character, 40.0f);
    params.distortionMode->addListener (&watch);
    click (page.distortionModeSelector, 4);
    params.distortionMode->removeListener (&watch);

    EXPECT_EQ (watch.characterWhenModeChanged, std::vector<float> { 0.0f });
}

TEST_F (ModulesPageTest, LaysOutThreeColumnsByTheirWeights)
{
    ModulesPage page (params);

    for (const float s : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (s);
        page.setSize ((int) (734 * s), (int) (582 * s));
        const auto h = page.getHeight();
        // The title row is a tenth of the height and the bottom area three tenths; at a height of
        // 582 that gives 58 and 174.
        const auto t = h / 10, m = 3 * h / 10;
        // Each column's share truncates by itself; what is left over stays at the right.
        const int widths[] { s == 1.0f ? 209 : 419, s == 1.0f ? 314 : 629, s == 1.0f ? 209 : 419 };
        // The widths match shares of 2/7, 3/7 and 2/7: 734 * 2 / 7 = 209.7 truncates to 209, and
        // 209 + 314 + 209 = 732 leaves 2 pixels.
        int x = 0;

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (page.titleLabels[i]->getBounds(), juce::Rectangle<int> (x, 0, widths[i], t));
            EXPECT_FLOAT_EQ (page.titleLabels[i]->getFont().getHeight(), 18.0f * s);
            // Selectors sit 2 in from each column edge, between the title row and the bottom area.
            EXPECT_EQ (page.selectors[(size_t) i]->getBounds(),
                       juce::Rectangle<int> (x + 2, t, widths[i] - 4, h - t - m));
            EXPECT_FLOAT_EQ (page.selectors[(size_t) i]->scale, s);
            x += widths[i];
        }

        EXPECT_FLOAT_EQ (page.infoLabel.getFont().getHeight(), 16.0f * s);
        EXPECT_FLOAT_EQ (page.infoDisplay.getFont().getHeight(), 16.0f * s);
        EXPECT_EQ (page.infoDisplay.getBounds(), page.infoLabel.getBounds());
        // The display's left border must exceed 12 plus 30 per unit of scale.
        EXPECT_GT (page.infoDisplay.getBorderSize().getLeft(), 12 + (int) (30 * s));
    }

    page.setSize (734, 582);
    // The info area is inset 146 at each side and 43 above and below within the bottom 174: y =
    // 582 - 174 + 43 = 451, and the height is 174 - 86 = 88.
    EXPECT_EQ (page.infoLabel.getBounds(), juce::Rectangle<int> (146, 582 - 174 + 43, 734 - 292, 174 - 86));
}
