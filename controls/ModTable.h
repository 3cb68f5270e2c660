#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/modulation/SeqStepHandOver.h"

// The sequencer's step editor. It edits the processor's 17 step values (0..1) and 17 curves
// (-1..1) in place: point i is a draggable handle, and between points i and i + 1 the sequence
// glides along a power curve bent by curve i. Every write here goes through `lock`, the arrays'
// hand-over to the audio thread, so no block runs on a half-written sequence.
//
// Mouse events only change the arrays and the drag state; the 33 ms timer applies them (handle
// positions, read-out, repaint), so a fast drag costs at most one layout per tick.
// Message thread only.
class ModTable : public juce::Component,
                 public juce::Timer
{
public:
    static constexpr int maxPoints = 17;

    // The arrays must hold 17 floats each and outlive the editor, as must the hand-over.
    ModTable (float* values, float* curves, SeqStepHandOver& lock);
    ~ModTable() override;

    void layoutHandles();
    void setNumSteps (int steps, bool force);
    int getNumSteps() const { return numSteps; }
    void setPlayPosition (float positionInSteps);
    void shiftSteps (int direction);
    void randomiseSteps();
    void clearSteps();

    // The y pixel of the curve, relative to the top of innerArea, at pixel column x.
    int curveValueAt (int x) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    struct ModHandle : public juce::Component
    {
        ModHandle();
        void paint (juce::Graphics&) override;
    };

    struct PositionMarker : public juce::Component
    {
        PositionMarker();
        void paint (juce::Graphics&) override;
    };

    int numPoints = maxPoints;
    float* values;
    float* curves;
    bool refreshing = false; // set by the editor timer around a refresh
    float dragStartValue = 0.0f;
    float dragStartCurve = 0.0f;
    juce::Point<int> popupPosition;
    int draggedIndex = -1;
    bool needsUpdate = true;
    bool curveMode = false;
    bool editAll = false;
    float startValues[maxPoints] {};
    float startCurves[maxPoints] {};
    int numSteps = 16;
    int handleSize = 14;
    int margin = 14;
    float curveSteepness = 50.0f;
    float wheelStep = 0.25f;
    juce::Rectangle<int> innerArea;
    juce::Label popupLabel;
    juce::String popupText;
    int popupLines = 1;
    juce::OwnedArray<ModHandle> handles;
    PositionMarker positionMarker;
    juce::Random random;
    float playPosition = 0.0f; // 0..1, written by the editor timer
    float lastPlayPosition = -1.0f;
    juce::Colour lineColour { 0xffdb1c09 };
    juce::Colour fillTopColour { 0x80db1c09 };
    juce::Colour fillBottomColour { 0x00db1c09 };
    SeqStepHandOver& lock;

private:
    // Every change to the arrays runs through here.
    template <typename Change>
    void edit (Change&& change)
    {
        lock.write (change);
    }

    // Step data may come from a preset or state of any origin: what is placed on screen is
    // always in range, so the pixel arithmetic stays bounded.
    float valueAt (int index) const;
    float curveAt (int index) const;
    // The point whose handle column the x pixel falls in, or -1 while the area has no width.
    int pointIndexAt (float x, int highest) const;
    juce::Point<int> handleCentre (int index) const;
    void placePopup();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModTable)
};
