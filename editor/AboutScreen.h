#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The overlay of the main menu's "About" item: a dark veil over the whole editor with the splash
// picture, the product logo, the title and the version and credit lines in its middle. A click
// anywhere but on the title hides it again. Message thread only.
class AboutScreen : public juce::Component
{
public:
    AboutScreen();
    ~AboutScreen() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    juce::OwnedArray<juce::Label> lines;
    juce::StringArray texts;
    juce::DrawableImage splash;
    std::unique_ptr<juce::Drawable> logo;
    juce::Label titleLabel;
    juce::Colour textColour { 0xffe0e0e0 };
    float scale = 1.0f;
    static constexpr float designHeight = 653.0f;
    juce::Typeface::Ptr titleTypeface;
    juce::Font titleFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutScreen)
};
