#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The gallery renders the editor's controls off-screen into PNG files. Each scene file adds its
// scenes with ZOLT_GALLERY_SCENE; a scene takes pictures of its controls through Shots. The shared
// look-and-feel with its fonts is installed before any scene runs. A new file in tools/gallery/ is
// picked up by the build on its own:
//
//     ZOLT_GALLERY_SCENE (MyControl)          // pictures MyControl-<name>.png
//     {
//         MyControl control (*shots.params.drive);
//         control.setSize (120, 40);
//         shots.render ("default", control);
//     }
namespace gallery
{
class Shots
{
public:
    Shots (SkervanAudioProcessor& processor, const juce::File& folder, const juce::String& sceneName);

    // The parameters controls bind to, and the processor that owns them.
    SkervanAudioProcessor& processor;
    PluginParameters& params;

    // Paints the component with its children over the editor's dark background and writes
    // <scene>-<name>.png.
    void render (const juce::String& name, juce::Component& component);

    // Draws straight into a picture of the given size, for look-and-feel methods.
    void draw (const juce::String& name, int width, int height, const std::function<void (juce::Graphics&)>& paint);

    // The UI scale of the shared look-and-feel, for fonts that follow the editor's scale.
    void setUiScale (float scale);

    int written = 0;

private:
    void write (const juce::String& name, const juce::Image& image);

    juce::File folder;
    juce::String sceneName;
};

using SceneFunction = void (*) (Shots&);

struct Scene
{
    const char* name;
    SceneFunction function;
};

// Every registered scene, in registration order.
juce::Array<Scene>& scenes();

struct SceneRegistrar
{
    SceneRegistrar (const char* name, SceneFunction function) { scenes().add ({ name, function }); }
};

// The background the controls sit on in the editor.
inline const juce::Colour background { 0xff1c1c1f };
} // namespace gallery

#define ZOLT_GALLERY_SCENE(sceneName)                                                                   \
    static void sceneName##Scene (gallery::Shots&);                                                     \
    static const gallery::SceneRegistrar sceneName##Registrar { #sceneName, &sceneName##Scene };        \
    static void sceneName##Scene (gallery::Shots& shots)
