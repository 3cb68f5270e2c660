#pragma once

#include "controls/ButtonArray.h"
#include "engine/parameters/PluginParameters.h"

#include <array>

// The first page: the drive, distortion and tone module selectors side by side under their
// titles, and an info box describing the module under the mouse. The editor binds the three
// selectors to their parameters; the page only resets the distortion character when the user
// picks another distortion module here. Message thread only.
class ModulesPage : public juce::Component
{
public:
    explicit ModulesPage (const PluginParameters& params);

    void paint (juce::Graphics&) override {}
    void resized() override;

    ButtonArray driveModeSelector { 0 };
    ButtonArray distortionModeSelector { 1 };
    ButtonArray toneModeSelector { 2 };
    std::array<ButtonArray*, 3> selectors { &driveModeSelector, &distortionModeSelector, &toneModeSelector };
    juce::Label infoLabel { "infoLabel", "INFO: " };
    juce::Label infoDisplay {
        "infoDisplay", "[Module Info]\nNo module selected. Hover over a module to display information about it."
    };
    juce::OwnedArray<juce::Label> titleLabels;
    juce::StringArray titles { "DRIVE MODE", "DISTORTION MODE", "TONE MODE" };
    int lastShownIndex = -1;
    int lastShownKind = 0;
    std::array<juce::StringArray, 3> moduleDescriptions;
    float designWidth = 734.0f;

private:
    void showModuleInfo (int kind, const ButtonArray& selector);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulesPage)
};
