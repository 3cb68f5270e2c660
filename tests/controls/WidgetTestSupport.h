#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Off-screen helpers for the selector, step editor and display tests.
namespace widgettest
{
enum Mods
{
    none = 0,
    ctrl = juce::ModifierKeys::ctrlModifier,
    alt = juce::ModifierKeys::altModifier
};

// A left-button event at position, for a gesture that started at down.
inline juce::MouseEvent mouse (juce::Component& c, juce::Point<float> position, juce::Point<float> down, int mods = none)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | mods),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, down, now, 1,
                             position != down);
}

inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, int mods = none)
{
    return mouse (c, position, position, mods);
}

inline juce::MouseWheelDetails wheel (float deltaY)
{
    juce::MouseWheelDetails w;
    w.deltaX = 0.0f;
    w.deltaY = deltaY;
    w.isReversed = false;
    w.isSmooth = false;
    w.isInertial = false;
    return w;
}

// Lets asynchronous notifications (combo-box changes, button clicks) arrive.
inline void deliverMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

// Renders with the component's own paint into a transparent picture (no image buffering).
inline juce::Image paintOf (juce::Component& c, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paint (g);
    return image;
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

inline ::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance = 6)
{
    if (near (actual, expected, tolerance))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "got " << actual.toDisplayString (true) << ", expected "
                                         << expected.toDisplayString (true);
}

// Stands in for a component's image buffer and records every repaint the component asks for
// (a component asks only while it is visible). The component owns it: setCachedComponentImage.
struct RepaintSpy : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add ({ 0, 0, 1 << 20, 1 << 20 });
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::RectangleList<int> areas;
};

// The most opaque pixel of a column between two rows.
inline juce::Colour strongestInColumn (const juce::Image& image, int x, int y0, int y1)
{
    juce::Colour best (0x00000000);
    for (int y = juce::jmax (0, y0); y <= juce::jmin (image.getHeight() - 1, y1); ++y)
        if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
            best = image.getPixelAt (x, y);
    return best;
}
} // namespace widgettest
