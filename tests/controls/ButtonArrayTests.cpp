/*
 * Checks ButtonArray, a combo box shown as a grid of radio buttons. It covers the cell layout per
 * type and size, the captions, icons and tooltips on each button, hover reporting, and how the
 * array works with a ComboBoxParameterAttachment on the processor's distortion mode. makeArray
 * fills each array with the name list that namesFor picks for its type. The bound tests show that
 * a parameter change lights a button at once, while a click reaches the parameter only after
 * pending messages are delivered.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "controls/ButtonArray.h"
#include "engine/parameters/ModeNames.h"
#include "engine/PluginProcessor.h"

namespace
{
const juce::StringArray& namesFor (int type)
{
    // Any type without a list, such as 7, gets this empty list and so no items.
    static const juce::StringArray none;
    switch (type)
    {
        case 0: return driveModeNames;
        case 1: return distortionModeNames;
        case 2: return toneModeNames;
        case 3:
        case 4: return lfoShapeNames;
        default: return none;
    }
}

struct GridCase
{
    // cellW and cellH are the grid pitch. Each button is inset 4 on every side, so its size is the
    // cell less 8, held at zero or more.
    int type, width, height, buttons, cellW, cellH;
};

// Buttons fill the cells row by row with a 4-pixel gap on every side of every cell.
const GridCase grids[] {
    { 0, 200, 500, 8, 100, 100 },  { 1, 300, 500, 15, 100, 100 }, { 2, 250, 400, 6, 125, 80 },
    { 3, 90, 360, 4, 90, 90 },     { 4, 61, 203, 4, 61, 50 },      { 1, 20, 30, 15, 6, 6 },
    { 7, 100, 100, 0, 100, 100 },
};

std::unique_ptr<ButtonArray> makeArray (int type)
{
    auto array = std::make_unique<ButtonArray> (type);
    array->setItems (namesFor (type));
    return array;
}

struct ButtonArrayBound : ::testing::Test
{
    SkervanAudioProcessor processor;
    juce::AudioParameterChoice& distortion = *processor.params.distortionMode;

    void setChoice (int index)
    {
        distortion.setValueNotifyingHost (distortion.convertTo0to1 ((float) index));
    }
};
} // namespace

TEST (ButtonArray, GridBoundsPerTypeAndSize)
{
    // Type 1 at 300 × 500 gives 3 columns and 5 rows of 100. At 20 × 30 its cells are 6 × 6, so
    // the buttons shrink to 0 × 0 rather than a negative size. Type 4 at 203 high gets cells of
    // 50, which is 203 / 4 rounded down.
    for (const auto& c : grids)
    {
        SCOPED_TRACE ("type " + std::to_string (c.type) + " at " + std::to_string (c.width) + "x" + std::to_string (c.height));
        auto array = makeArray (c.type);
        array->setBounds (0, 0, c.width, c.height);
        ASSERT_EQ (array->buttons.size(), c.buttons);

        for (int i = 0; i < c.buttons; ++i)
        {
            // The column count comes from the array itself, so this checks that buttons fill row
            // by row, not how many columns there are.
            const int row = i / array->columns, column = i % array->columns;
            EXPECT_EQ (array->buttons[i]->getBounds(),
                       juce::Rectangle<int> (column * c.cellW + 4, row * c.cellH + 4, juce::jmax (0, c.cellW - 8),
                                             juce::jmax (0, c.cellH - 8)))
                << "button " << i;
        }
    }

    auto distortion = makeArray (1);
    distortion->setBounds (0, 0, 300, 500);
    // The last distortion button, index 14, sits in row 4 and column 2: 2 * 100 + 4 = 204 and 4 *
    // 100 + 4 = 404.
    EXPECT_EQ (distortion->buttons[14]->getBounds(), juce::Rectangle<int> (204, 404, 92, 92));

    auto drive = makeArray (0);
    drive->setBounds (0, 0, 200, 500);
    // Eight buttons in two columns fill four rows, and the last one ends at 300 + 4 + 92 = 396.
    EXPECT_LT (drive->buttons.getLast()->getBottom(), 400) << "the fifth row stays empty";
}

TEST (ButtonArray, ScaleSetsTheCaptionFontAndTheButtonScale)
{
    auto array = makeArray (0);
    array->setScale (1.5f);
    array->setBounds (0, 0, 200, 500);

    for (auto* b : array->buttons)
    {
        EXPECT_FLOAT_EQ (b->scale, 1.5f);
        EXPECT_FLOAT_EQ (b->font.getHeight(), 21.0f);
    }
}

TEST (ButtonArray, TextsIconsAndItemsPerType)
{
    for (int type : { 0, 1, 2, 3, 4 })
    {
        SCOPED_TRACE (type);
        auto array = makeArray (type);
        const auto& names = namesFor (type);
        ASSERT_EQ (array->getNumItems(), names.size());

        for (int i = 0; i < names.size(); ++i)
        {
            auto* b = array->buttons[i];
            EXPECT_EQ (array->getItemId (i), i + 1);
            EXPECT_NE (b->icon, nullptr);
            EXPECT_EQ (b->lastIconColour, juce::Colour (0xff1a1a1d));
            EXPECT_EQ (b->getRadioGroupId(), 1001);
            // Type 3 buttons show only their icon, with no text; every other type shows its name.
            EXPECT_EQ (b->getButtonText(), type == 3 ? juce::String() : names[i]);
            EXPECT_EQ (b->showText, type != 3);
        }
    }
}

TEST (ButtonArray, TooltipGoesToEveryButtonAndNotTheArray)
{
    auto array = makeArray (2);
    // The tooltip set on the array ends up on each button, and the array's own tooltip stays
    // empty.
    array->setTooltip ("TONE MODE :  picks the tone module.");

    for (auto* b : array->buttons)
        EXPECT_EQ (b->getTooltip(), "TONE MODE :  picks the tone module.");

    EXPECT_TRUE (array->getTooltip().isEmpty());
}

TEST (ButtonArray, HoverReportsTheButtonUnderTheMouseOrPressed)
{
    auto array = makeArray (1);
    std::vector<int> reported;
    // onHover fires on each state change and reads the hovered index at that moment.
    array->onHover = [&] { reported.push_back (array->getHoveredIndex()); };

    array->buttons[3]->setState (juce::Button::buttonOver);
    array->buttons[3]->setState (juce::Button::buttonDown);
    array->buttons[3]->setState (juce::Button::buttonNormal);
    array->buttons[5]->setState (juce::Button::buttonOver);

    // A pressed button still counts as hovered; going back to normal reports -1.
    EXPECT_EQ (reported, (std::vector<int> { 3, 3, -1, 5 }));
    EXPECT_EQ (array->hoveredIndex, 5);
}

TEST_F (ButtonArrayBound, ParameterChangesLightTheMatchingButtonAtOnce)
{
    auto array = makeArray (1);
    // The attachment maps choice index i to item ID i + 1.
    juce::ComboBoxParameterAttachment attachment (distortion, *array);

    for (int index : { 4, 14, 0 })
    {
        // The buttons are checked before any message delivery, so lighting must follow the
        // parameter synchronously.
        setChoice (index);

        for (int i = 0; i < array->buttons.size(); ++i)
            EXPECT_EQ (array->buttons[i]->getToggleState(), i == index) << "choice " << index << ", button " << i;
    }
}

TEST_F (ButtonArrayBound, ClickingAnUnlitButtonCallsOnClickBeforeTheParameterChanges)
{
    auto array = makeArray (1);
    juce::ComboBoxParameterAttachment attachment (distortion, *array);
    setChoice (2);

    std::vector<int> choiceSeenByOnClick;
    array->onClick = [&] { choiceSeenByOnClick.push_back (distortion.getIndex()); };

    auto& target = *array->buttons[9];
    // Calling through juce::Component& reaches the public virtual mouse handlers, and they
    // dispatch to the button's overrides.
    juce::Component& mouseTarget = target; // the button's own handlers, as the mouse would call them
    // These bounds put (10, 10) inside the button for both the press and the release.
    target.setBounds (0, 0, 40, 40);
    mouseTarget.mouseDown (widgettest::mouseAt (target, { 10, 10 }));
    EXPECT_EQ (array->getHoveredIndex(), 9);
    mouseTarget.mouseUp (widgettest::mouseAt (target, { 10, 10 }));
    // onClick runs during mouseUp and still sees index 2; the change to 9 arrives only once
    // messages are delivered.
    EXPECT_EQ (choiceSeenByOnClick, std::vector<int> { 2 });

    widgettest::deliverMessages();
    EXPECT_EQ (distortion.getIndex(), 9);
    EXPECT_TRUE (target.getToggleState());
    EXPECT_FALSE (array->buttons[2]->getToggleState());

    // The lit button is not clicked again.
    mouseTarget.mouseDown (widgettest::mouseAt (target, { 10, 10 }));
    // A second click on the lit button neither calls onClick nor changes the choice.
    mouseTarget.mouseUp (widgettest::mouseAt (target, { 10, 10 }));
    widgettest::deliverMessages();
    EXPECT_EQ (choiceSeenByOnClick.size(), 1u);
    EXPECT_EQ (distortion.getIndex(), 9);
    EXPECT_TRUE (target.getToggleState());
}

TEST_F (ButtonArrayBound, NoKeysWheelOrPopupChangeTheSelection)
{
    auto array = makeArray (1);
    array->setBounds (0, 0, 300, 500);
    juce::ComboBoxParameterAttachment attachment (distortion, *array);
    setChoice (6);
    int clicks = 0;
    array->onClick = [&] { ++clicks; };

    EXPECT_FALSE (array->getWantsKeyboardFocus());

    for (const auto& key : { juce::KeyPress (juce::KeyPress::downKey), juce::KeyPress (juce::KeyPress::upKey),
                             juce::KeyPress (juce::KeyPress::rightKey), juce::KeyPress (juce::KeyPress::returnKey) })
        EXPECT_FALSE (array->keyPressed (key));

    // (2, 2) lies in the 4-pixel margin before the first button, so these events go to the array
    // itself.
    const juce::Point<float> gap (2.0f, 2.0f);
    array->mouseDown (widgettest::mouseAt (*array, gap));
    array->mouseUp (widgettest::mouseAt (*array, gap));
    array->mouseWheelMove (widgettest::mouseAt (*array, gap), widgettest::wheel (-1.0f));
    array->showPopup();
    widgettest::deliverMessages();

    // dismissAllActiveMenus runs only when a popup is active. It then returns true, so an opened
    // popup both fails the test and is closed.
    EXPECT_FALSE (array->isPopupActive() && juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (distortion.getIndex(), 6);
    EXPECT_EQ (clicks, 0);
}

TEST (ButtonArray, TheComboBoxTextNeverShows)
{
    auto array = makeArray (0);
    array->setSelectedId (3, juce::dontSendNotification);
    // The check runs after a look-and-feel change, so the Label children must stay hidden past it.
    array->sendLookAndFeelChange();

    for (auto* child : array->getChildren())
        if (dynamic_cast<juce::Label*> (child) != nullptr)
            EXPECT_FALSE (child->isVisible());
}

TEST (ButtonArray, SelectionOutsideTheButtonsKeepsTheLitButton)
{
    auto array = makeArray (3);
    array->setSelectedId (2, juce::sendNotificationSync);
    ASSERT_TRUE (array->buttons[1]->getToggleState());

    // ID 0 clears the selection, but the button lit before stays lit.
    array->setSelectedId (0, juce::sendNotificationSync);
    EXPECT_TRUE (array->buttons[1]->getToggleState());
}

TEST (ButtonArray, MoreItemsThanButtonsLaysOutOnlyTheButtons)
{
    ButtonArray array (3);
    // Type 3 has 4 buttons, so only the first 4 of the 16 items get a button.
    array.setItems (lfoRateNames); // 16 names for 4 buttons: texts stay, items are added

    EXPECT_EQ (array.getNumItems(), 16);
    array.setBounds (0, 0, 100, 400);

    for (auto* b : array.buttons)
        EXPECT_TRUE (b->getButtonText().isEmpty());

    // The buttons sit in one column of 100 × 100 cells, so button 3 starts at 3 × 100 + 4 = 304.
    EXPECT_EQ (array.buttons[3]->getBounds(), juce::Rectangle<int> (4, 304, 92, 92));
}
