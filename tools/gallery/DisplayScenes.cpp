/*
 * Fills the displays' public feed data with made-up waveforms, spectra and LFO histories, then
 * renders them through the gallery. Each helper clears and rebuilds a path the display draws,
 * shaped the way its live feed would shape it, and the scenes set the display's other fields
 * directly before each shot.
 */
#include "GalleryScene.h"

#include "controls/FFTDisplay.h"
#include "controls/MainDisplay.h"
#include "controls/ModScope.h"
#include "controls/ScopeWithButton.h"

#include <cmath>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// A ring whose radius swings with a few cycles of a waveform, as the waveform feed draws it.
void waveformRing (juce::Path& path, float radius, juce::Point<int> centre, float amplitude, float cycles)
{
    path.clear();

    // With 256 points and a tanh-shaped sample, v stays within 0..1 and r within 0.5 to 1.5 times
    // radius + 5; for radius 70 a zero sample gives v = 0.5 and r = 75. Angle 0 puts the first
    // point straight below the centre.
    for (int j = 0; j < 256; ++j)
    {
        const float angle = twoPi * (float) j / 256.0f;
        const float sample = amplitude * std::tanh (3.0f * std::sin (cycles * angle));
        const float v = juce::jlimit (0.0f, 1.0f, sample * 0.25f + 0.5f);
        const float r = (v + 0.5f) * (radius + 5.0f);
        const float x = (float) centre.x + r * std::sin (angle);
        const float y = (float) centre.y + r * std::cos (angle);

        if (j == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }

    path.closeSubPath();
}

// A spectrum-like shape: band levels falling toward the highs, with a few partials.
void spectrum (juce::Path& path, float width, float height, float level, float tilt)
{
    path.clear();
    path.startNewSubPath (0.0f, height);
    float y = height;

    for (int i = 1; i < 256; ++i)
    {
        const float t = (float) i / 256.0f;
        // Falls linearly by tilt across the width, with narrow bumps from sin raised to the 8th
        // power added on top.
        float v = level - tilt * t + 0.12f * std::pow (std::sin (t * 40.0f), 8.0f);
        v = juce::jlimit (0.0f, 1.0f, v);

        // The last six points taper to zero, from full at 250 to nothing at 255, so the outline
        // meets the floor before the right edge.
        if (i >= 250)
            v *= (float) (255 - i) / 5.0f;

        // Each y is three quarters the new target and one quarter the previous y, starting from
        // the floor, which smooths the outline into a slope rather than steps.
        y = (1.0f - v) * height * 0.75f + y * 0.25f;
        path.lineTo ((float) i * width / 256.0f, y);
    }

    path.lineTo (width, height);
    path.closeSubPath();
}

// A history of an LFO, drawn as the scope feed draws it: index 0 at the left, open at the end.
void history (juce::Path& path, juce::Rectangle<int> bounds, float cycles, float phase)
{
    // The trace is inset 4 px on every side; for a 320 by 110 scope that leaves w = 312 and h =
    // 102, so 313 points are drawn, one per pixel column.
    const float x0 = (float) bounds.getX() + 4.0f, y0 = (float) bounds.getY() + 4.0f;
    const float w = juce::jmax (0.0f, (float) bounds.getWidth() - 8.0f);
    const float h = juce::jmax (0.0f, (float) bounds.getHeight() - 8.0f);
    path.clear();

    for (int i = 0; (float) i <= w; ++i)
    {
        // v stays within 0.05..0.95, keeping the wave off the inset's top and bottom edges.
        const float v = 0.5f + 0.45f * std::sin (twoPi * cycles * (float) i / w + phase);
        const juce::Point<float> p (x0 + (float) i, h - v * h + y0);

        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
}
} // namespace

ZOLT_GALLERY_SCENE (MainDisplay)
{
    for (const auto drive : { 0.0f, 0.5f, 1.0f })
    {
        MainDisplay display;
        display.setSize (360, 360);
        display.centre = { 180, 180 };
        display.radius = 70.0f;
        display.driveAmount = drive;
        display.outputLevel = 0.6f;

        // Feed a new waveform every other paint, as the editor timer does.
        for (int paint = 0; paint < 12; ++paint)
        {
            // Even paints alternate cycles between 3 and 5, since paint % 4 is then 0 or 2.
            if (paint % 2 == 0)
                waveformRing (display.trail[0], display.radius, display.centre, 0.3f + drive, 3.0f + (float) (paint % 4));

            // These paints go to a throwaway image; they only let the display's trail build up
            // before the real shot.
            juce::Image scratch (juce::Image::ARGB, 360, 360, true);
            juce::Graphics g (scratch);
            display.paint (g);
        }

        shots.render ("drive-" + juce::String (juce::roundToInt (drive * 100.0f)), display);
    }

    // This display gets no feed and no earlier paints, so the shot is its very first paint.
    MainDisplay idle;
    idle.setSize (360, 360);
    idle.centre = { 180, 180 };
    idle.radius = 70.0f;
    shots.render ("idle-first-paint", idle);
}

ZOLT_GALLERY_SCENE (FFTDisplay)
{
    FFTDisplay display;
    display.setSize (640, 220);
    spectrum (display.spectrumPaths[0], 640.0f, 220.0f, 0.55f, 0.5f);
    spectrum (display.spectrumPaths[1], 640.0f, 220.0f, 0.8f, 0.55f);
    shots.render ("input-and-output", display);

    // Clearing the second path leaves only the first spectrum for the following shot.
    display.spectrumPaths[1].clear();
    display.repaint();
    shots.render ("input-only", display);
}

ZOLT_GALLERY_SCENE (ModScope)
{
    ModScope scope;
    scope.setSize (320, 110);
    history (scope.path, scope.getLocalBounds(), 2.0f, 0.0f);

    // The same history is shot at three write positions to show where the display's write point
    // lands.
    for (const auto write : { 0, 60, 140 })
    {
        scope.writeIndex = write;
        shots.render ("write-" + juce::String (write), scope);
    }

    scope.transparentBackground = false;
    scope.writeIndex = 100;
    shots.render ("black-background", scope);
}

ZOLT_GALLERY_SCENE (ScopeWithButton)
{
    const char* names[] { "ENV FOLLOWER", "LFO", "SEQUENCE" };

    for (int i = 0; i < 3; ++i)
    {
        for (const bool on : { false, true })
        {
            ScopeWithButton button;
            button.setButtonText (names[i]);
            button.setSize (220, 56);
            button.setToggleState (on, juce::dontSendNotification);
            // Each button gets a different wave: 1, 2 or 3 cycles with phase i, and its write
            // point at 40, 75 or 110.
            history (button.path, button.getLocalBounds(), 1.0f + (float) i, (float) i);
            button.writeIndex = 40 + 35 * i;
            shots.render (juce::String (i) + (on ? "-on" : "-off"), button);
        }
    }
}
