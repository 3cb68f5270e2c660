/*
 * Renders the mode button grids for each mode list, and the step-sequence table in three states,
 * to gallery shots. shootArray builds a ButtonArray at scales 1 and 2 with one button lit and one
 * hovered, sized to its grid. Each table shot refills a shared pair of value and curve arrays,
 * stops the table's timer and calls timerCallback by hand, so the render depends only on the play
 * position set just before.
 */
#include "GalleryScene.h"

#include "controls/ButtonArray.h"
#include "controls/ModTable.h"
#include "engine/parameters/ModeNames.h"

#include <cmath>

namespace
{
const juce::StringArray& namesFor (int type)
{
    // Types 0 to 2 pick their own lists; any other type, 3 and 4 included, shows the LFO shape
    // names.
    switch (type)
    {
        case 0: return driveModeNames;
        case 1: return distortionModeNames;
        case 2: return toneModeNames;
        default: return lfoShapeNames;
    }
}

// Cells of a 94 x 66 button plus its 4-pixel gaps.
juce::Point<int> gridSize (const ButtonArray& array, float scale)
{
    // At scale 2 each column takes round(102 x 2) = 204 pixels and each row 148.
    return { juce::roundToInt (102.0f * scale) * array.columns, juce::roundToInt (74.0f * scale) * array.rows };
}

void shootArray (gallery::Shots& shots, int type, int lit, int hovered)
{
    for (const auto s : { 1.0f, 2.0f })
    {
        ButtonArray array (type);
        array.setItems (namesFor (type));
        array.setScale (s);
        // lit counts from 0 while item ids count from 1.
        array.setSelectedId (lit + 1, juce::sendNotificationSync);
        // hovered indexes the buttons directly and must be below their count.
        array.buttons[hovered]->setState (juce::Button::buttonOver);
        const auto size = gridSize (array, s);
        array.setSize (size.x, size.y);
        shots.render ("type" + juce::String (type) + "-x" + juce::String ((int) s), array);
    }
}

// A sequence with a bit of everything: rises, falls, held steps and early moves.
void fillSampleSequence (float* values, float* curves)
{
    for (int i = 0; i < ModTable::maxPoints; ++i)
    {
        // At i = 0 the value is 0.5; at i = 3 the full-height term gives about 0.5 + 0.4 x
        // sin(2.7) = 0.67. Values stay between 0.1 and 0.9.
        values[i] = 0.5f + 0.4f * std::sin ((float) i * 0.9f) * ((i % 3 == 0) ? 1.0f : 0.6f);
        // Steps 1, 5, 9 and so on get curve 0.8, steps 3, 7, 11 get -0.7, and the even steps stay
        // straight.
        curves[i] = (i % 4 == 1) ? 0.8f : (i % 4 == 3) ? -0.7f : 0.0f;
    }
}
} // namespace

ZOLT_GALLERY_SCENE (ButtonArray)
{
    shootArray (shots, 0, 2, 5);
    shootArray (shots, 1, 9, 13);
    shootArray (shots, 2, 0, 4);
    shootArray (shots, 3, 1, 3);
    shootArray (shots, 4, 2, 0);
}

ZOLT_GALLERY_SCENE (ModTable)
{
    float values[ModTable::maxPoints];
    float curves[ModTable::maxPoints];
    SeqStepHandOver lock;

    {
        fillSampleSequence (values, curves);
        ModTable table (values, curves, lock);
        table.stopTimer();
        table.setPlayPosition (5.5f);
        table.timerCallback();
        shots.render ("sixteen-steps", table);
    }
    {
        fillSampleSequence (values, curves);
        ModTable table (values, curves, lock);
        table.stopTimer();
        table.setNumSteps (8, false);
        table.setPlayPosition (2.25f);
        table.timerCallback();
        shots.render ("eight-steps", table);
    }
    {
        // A curve drag in progress, with its read-out.
        fillSampleSequence (values, curves);
        ModTable table (values, curves, lock);
        table.stopTimer();
        table.setPlayPosition (0.0f);
        // The drag starts at the centre of handle 6 and moves 30 pixels right and 60 up.
        const auto start = table.handles[6]->getBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto event = [&] (juce::Point<float> at)
        {
            return juce::MouseEvent (source, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &table, &table,
                                     now, start, now, 1, at != start);
        };
        table.mouseDown (event (start));
        table.mouseDrag (event (start + juce::Point<float> (30.0f, -60.0f)));
        table.timerCallback();
        shots.render ("dragging", table);
    }
}
