/*
 * Turns mouse gestures on the step editor into edits of the step values and curves. A press picks
 * the handle under the pointer. A drag then moves its value vertically, and once the pointer has
 * gone more than a third of a handle sideways it also bends its curve. A wheel turn bends curves.
 * Alt makes a gesture apply one offset to every point but the last. Each change runs through edit
 * and only sets needsUpdate, leaving layout and repaint to the timer.
 */
#include "controls/ModTable.h"

namespace
{
// Formats a change as a whole percentage with a plus sign for positive values: 0.126 gives "+13",
// -0.05 gives "-5", 0 gives "0".
juce::String signedPercent (float change)
{
    return (change > 0.0f ? "+" : "") + juce::String (juce::roundToInt (change * 100.0f));
}
} // namespace

// Splits the width minus two handle insets into numSteps columns and clamps to 0..highest.
// Example: width 228 and handleSize 14 give 200 columns, so with 16 steps x 130 maps to 16 * 130 /
// 200 = 10.
int ModTable::pointIndexAt (float x, int highest) const
{
    const int columns = getWidth() - 2 * handleSize;

    // A table narrower than its two insets has no handle columns to find.
    if (columns <= 0)
        return -1;

    return juce::jlimit (0, highest, numSteps * juce::roundToInt (x) / columns);
}

void ModTable::mouseDown (const juce::MouseEvent& e)
{
    // Every gesture starts clean: a mouse-up the table never saw must not leave this one in
    // curve mode or editing all points.
    curveMode = false;
    editAll = false;
    draggedIndex = -1;

    // With highest at numSteps, the point after the last step can be grabbed too.
    const int i = pointIndexAt (e.position.x, numSteps);

    if (i < 0)
        return;

    draggedIndex = i;
    popupPosition = e.getPosition();

    // A press in a point's column but off its handle starts no drag; draggedIndex returns to -1 so
    // mouseDrag and mouseUp ignore the gesture.
    if (! handles[i]->getBounds().contains (e.getPosition()))
    {
        draggedIndex = -1;
        return;
    }

    // Ctrl zeroes this point's curve before dragStartCurve is read below, so a sideways drag then
    // bends from 0.
    if (e.mods.isCtrlDown())
    {
        edit ([this, i] { curves[i] = 0.0f; });
        needsUpdate = true;
    }

    // Alt is read only here, so it holds for the whole drag.
    editAll = e.mods.isAltDown();
    dragStartValue = valueAt (i);
    dragStartCurve = curveAt (i);
    handles[i]->setAlpha (1.0f);

    // The snapshot lets each drag event offset the press-time values instead of compounding on the
    // previous event's result.
    if (editAll)
    {
        for (int k = 0; k < numPoints; ++k)
        {
            startValues[k] = valueAt (k);
            startCurves[k] = curveAt (k);
        }
    }
}

void ModTable::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedIndex < 0 || draggedIndex >= numPoints || refreshing)
        return;

    const int i = draggedIndex;
    popupPosition = e.getPosition();

    const int dx = juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    const int dy = juce::roundToInt (e.position.y - e.mouseDownPosition.y);

    // Curve mode latches: after more than handleSize / 3 pixels sideways (4 px at 14), it stays on
    // until mouseUp or the next press.
    if (! curveMode)
        curveMode = std::abs (dx) > handleSize / 3;

    // Dragging up raises; a table without height has no vertical travel.
    const float dv = getHeight() > 0 ? (float) (dy * -1) / (float) getHeight() : 0.0f;

    popupText = "  Value: ";
    popupLines = 1;

    // The all-points edit leaves the last point alone: it is the wrap target of point 0.
    const int lastEditable = numPoints - 1;

    // Four handle widths sideways change the curve by 1: at handleSize 14, 28 px right adds 0.5.
    const float dc = (float) dx / (float) (4 * handleSize);

    edit ([&] {
        if (editAll)
        {
            for (int k = 0; k < lastEditable; ++k)
            {
                // dv is vertical travel over the full height: 50 px up on a 200 px table adds
                // 0.25.
                values[k] = juce::jlimit (0.0f, 1.0f, startValues[k] + dv);

                if (curveMode)
                    curves[k] = juce::jlimit (-1.0f, 1.0f, startCurves[k] + dc);
            }
        }
        else
        {
            values[i] = juce::jlimit (0.0f, 1.0f, dragStartValue + dv);

            if (curveMode)
                curves[i] = juce::jlimit (-1.0f, 1.0f, dragStartCurve + dc);
        }
    });

    // The alt read-out shows the shared offset; the single-point read-out shows the resulting
    // value.
    if (editAll)
        popupText << signedPercent (dv) << "%";
    else
        popupText << juce::String (juce::roundToInt (values[i] * 100.0f)) << "%";

    if (curveMode)
    {
        if (editAll)
            popupText << "\n  Curve: " << signedPercent (dc);
        else
            popupText << "\n  Curve: " << juce::String (juce::roundToInt (curves[i] * 100.0f));

        popupLines = 2;
    }

    // The label is moved to the pointer only when it first appears.
    if (! popupLabel.isVisible())
    {
        popupLabel.setTopLeftPosition (popupPosition);
        popupLabel.setVisible (true);
    }

    needsUpdate = true;
}

void ModTable::mouseUp (const juce::MouseEvent&)
{
    if (draggedIndex < 0 || draggedIndex >= numPoints)
        return;

    // Handles rest at half alpha and go to full alpha while dragged.
    handles[draggedIndex]->setAlpha (0.5f);
    popupText = {};
    popupLabel.setVisible (false);
    draggedIndex = -1;
    needsUpdate = true;
    curveMode = false;
}

void ModTable::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (draggedIndex >= 0 || refreshing)
        return;

    const float a = wheelStep * wheel.deltaY;
    // With highest at numSteps - 1, the wheel never picks the last point.
    const int i = pointIndexAt (e.position.x, numSteps - 1);

    if (i < 0 || ! handles[i]->getBounds().contains (e.getPosition()))
        return;

    // An alt wheel adds to each curve's current value rather than a snapshot, so turns accumulate.
    editAll = e.mods.isAltDown();

    edit ([&] {
        if (editAll)
        {
            for (int k = 0; k < numPoints - 1; ++k)
                curves[k] = juce::jlimit (-1.0f, 1.0f, curveAt (k) + a);
        }
        else
        {
            curves[i] = juce::jlimit (-1.0f, 1.0f, curveAt (i) + a);
        }
    });

    needsUpdate = true;
}
