#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A pill-shaped switch bound to a bool parameter, with an optional label above it.
class AttachedToggle : public juce::Component
{
public:
    explicit AttachedToggle (juce::RangedAudioParameter& param);

    void resized() override;

    void setLabelText (const juce::String& text, bool show);

    juce::DrawableButton button;
    juce::Label label;
    bool showLabel = true;
    juce::ButtonParameterAttachment attachment;
    std::unique_ptr<juce::Drawable> offImage;
    std::unique_ptr<juce::Drawable> onImage;
    // The page's UI scale, written before the page lays the toggle out.
    float scale = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedToggle)
};
