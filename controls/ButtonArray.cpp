/*
 * Shows a ComboBox as a grid of icon buttons. The type picks the number of buttons, their icon
 * slots and the grid shape, and the combo box's items, with ids from 1, map one-to-one to buttons
 * in order. A click requests the selection asynchronously, the resulting onChange toggles the
 * matching button, and the shared radio group clears the rest. Hover updates hoveredIndex and
 * calls onHover. resized places only as many buttons as the combo box has items.
 */
#include "controls/ButtonArray.h"

namespace
{
struct TypeLayout
{
    int columns, rows, firstSlot, numButtons;
};

TypeLayout layoutFor (int type)
{
    switch (type)
    {
        // Each type sets columns, rows, first icon slot and button count. For example, type 1 uses
        // slots 8...22 in a 3 × 5 grid, types 3 and 4 share slots 29...32 in one column, and any
        // other type has no buttons.
        case 0: return { 2, 5, 0, 8 };
        case 1: return { 3, 5, 8, 15 };
        case 2: return { 2, 5, 23, 6 };
        case 3:
        case 4: return { 1, 4, 29, 4 };
        default: return { 1, 1, 0, 0 };
    }
}

constexpr int radioGroup = 1001;
const juce::Colour iconInk { 0xff1a1a1d };
} // namespace

ButtonArray::ButtonArray (int arrayType)
    : juce::ComboBox (juce::String()), type (arrayType)
{
    for (int slot = 0; slot < ButtonArrayIcons::numSlots; ++slot)
    {
        // Every slot's icon data is read here, though each type uses only its own slice.
        iconSvgs[slot] = ButtonArrayIcons::svg (slot);
        iconSvgSizes[slot] = ButtonArrayIcons::svgSize (slot);
    }

    // Keys would change the selection without onClick, and Return would open the popup.
    setWantsKeyboardFocus (false);
    setScrollWheelEnabled (false);
    hideComboBoxText();

    const auto layout = layoutFor (type);
    columns = layout.columns;
    rows = layout.rows;

    for (int i = 0; i < layout.numButtons; ++i)
    {
        const int slot = layout.firstSlot + i;
        auto* button = buttons.add (new IconButton (juce::String()));
        button->showText = false;
        button->icon = juce::Drawable::createFromImageData (iconSvgs[slot], (size_t) iconSvgSizes[slot]);
        button->lastIconColour = iconInk;
        button->repaint();
        // Each button captures its index, which is also its item index.
        button->onClick = [this, i] { buttonClicked (i); };
        button->onStateChange = [this, button, i] { buttonStateChanged (*button, i); };
        // A shared radio group id makes the buttons' toggle states exclusive.
        button->setRadioGroupId (radioGroup, juce::dontSendNotification);
        addAndMakeVisible (button);
    }

    onChange = [this] { selectionChanged(); };
}

void ButtonArray::hideComboBoxText()
{
    // The combo box's own label would show the selected name in the gaps between the buttons.
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setVisible (false);
}

void ButtonArray::lookAndFeelChanged()
{
    // The base rebuilds its label on every change of look-and-feel.
    juce::ComboBox::lookAndFeelChanged();
    hideComboBoxText();
}

void ButtonArray::buttonClicked (int index)
{
    // Clicking the selected button does nothing, so onClick fires only for a real change and
    // before the selection moves.
    if (getSelectedItemIndex() == index)
        return;

    if (onClick != nullptr)
        onClick();

    // With async notification, selectionChanged, and with it the toggle, runs later from the
    // message loop.
    setSelectedId (getItemId (index), juce::sendNotificationAsync);
}

void ButtonArray::buttonStateChanged (IconButton& button, int index)
{
    const auto state = button.getState();
    // Any state other than over or down resets hoveredIndex to −1.
    hoveredIndex = (state == juce::Button::buttonOver || state == juce::Button::buttonDown) ? index : -1;

    if (onHover != nullptr)
        onHover();
}

void ButtonArray::selectionChanged()
{
    const int id = getSelectedId();

    // Only the selected button is set, and the radio group turns the others off. An id of 0,
    // meaning nothing is selected, matches no button.
    for (int i = 0; i < buttons.size(); ++i)
        if (id == i + 1)
            buttons[i]->setToggleState (true, juce::dontSendNotification);
}

void ButtonArray::setItems (const juce::StringArray& names)
{
    // Names are copied to the buttons only when the counts match. Type 3 keeps icons only, and an
    // empty name hides that button's text.
    if (names.size() == buttons.size() && names.size() > 0)
    {
        for (int i = 0; i < buttons.size(); ++i)
        {
            auto* button = buttons[i];

            if (type == 3)
            {
                button->setButtonText ({});
                button->showText = false;
            }
            else
            {
                button->setButtonText (names[i]);
                button->showText = names[i].isNotEmpty();
            }
        }
    }

    // The items are added in every case, with ids from 1.
    addItemList (names, 1);
}

void ButtonArray::setScale (float newScale)
{
    scale = newScale;

    // Each button keeps its own copy of the scale for its drawing.
    for (auto* button : buttons)
        button->scale = newScale;
}

void ButtonArray::setTooltip (const juce::String& newTooltip)
{
    for (auto* button : buttons)
        button->setTooltip (newTooltip);
}

void ButtonArray::resized()
{
    // For example, type 1 at 300 × 200 gives 100 × 40 cells, so button 7 lands in row 2, column 1
    // at (104, 84), sized 92 × 32.
    const int cellW = getWidth() / columns;
    const int cellH = getHeight() / rows;
    const juce::Font font (14.0f * scale, juce::Font::plain);

    // One button per item; a list longer than the grid leaves the extra items without a button.
    const int count = juce::jmin (getNumItems(), buttons.size());

    for (int i = 0; i < count; ++i)
    {
        const int row = i / columns;
        const int column = i % columns;
        auto* button = buttons[i];
        button->font = font;
        button->setBounds (column * cellW + 4, row * cellH + 4, juce::jmax (0, cellW - 8), juce::jmax (0, cellH - 8));
    }
}
