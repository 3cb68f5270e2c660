// ZoltGallery [OUTPUT_FOLDER] [SCENE ...]
// Renders every registered scene (or the named ones) into PNG files, off-screen.

#include "GalleryScene.h"

#include "controls/SharedLookAndFeel.h"

#include <iostream>

namespace gallery
{
// The registry is a function-local static, so it exists before any scene file's static registrar
// adds to it, whatever order the translation units initialise in.
juce::Array<Scene>& scenes()
{
    static juce::Array<Scene> all;
    return all;
}

Shots::Shots (SkervanAudioProcessor& p, const juce::File& f, const juce::String& scene)
    : processor (p), params (p.params), folder (f), sceneName (scene)
{
}

// Only takes effect when the default look-and-feel is a MainLnF; with any other default the call
// does nothing.
void Shots::setUiScale (float scale)
{
    if (auto* lnf = dynamic_cast<MainLnF*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
        lnf->uiScale = scale;
}

void Shots::render (const juce::String& name, juce::Component& component)
{
    // jmax keeps the picture at least 1×1, so a component that was never sized still produces an
    // image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    {
        // The Graphics lives in its own block so that it is destroyed before the image is written.
        juce::Graphics g (image);
        g.fillAll (background);
        // Paints the children as well, and the true argument makes it ignore the component's own
        // alpha.
        component.paintEntireComponent (g, true);
    }
    write (name, image);
}

void Shots::draw (const juce::String& name, int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    {
        juce::Graphics g (image);
        g.fillAll (background);
        paint (g);
    }
    write (name, image);
}

void Shots::write (const juce::String& name, const juce::Image& image)
{
    // For example, scene "IconButton" and shot "off-x2" give IconButton-off-x2.png.
    const auto file = folder.getChildFile (sceneName + "-" + name + ".png");
    // The old file is deleted because FileOutputStream appends to an existing file rather than
    // truncating it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;

    // Only successful writes are counted; a failure is reported and the scene carries on.
    if (out.openedOk() && png.writeImageToStream (image, out))
        ++written;
    else
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
}
} // namespace gallery

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceGui;

    juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile ("build/gallery");
    juce::StringArray wanted;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        // Only the first argument can name the folder, and only when it holds a slash. "out/pics
        // IconButton" writes IconButton into out/pics under the working directory, while a bare
        // "pics" is taken as a scene name.
        if (i == 1 && (arg.containsChar ('/') || arg.containsChar ('\\')))
            folder = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
        else
            wanted.add (arg);
    }

    // Fails only when the folder cannot be made; a folder that already exists passes.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // The look-and-feel is held for the whole loop. The processor is created after it and is
    // shared by every scene through Shots.
    static SharedLookAndFeel::Cache cache;
    auto lookAndFeel = SharedLookAndFeel::getInstance (cache);
    SkervanAudioProcessor processor;

    int written = 0;

    for (const auto& scene : gallery::scenes())
    {
        // An empty list selects every scene; names that match no scene are ignored without a
        // message.
        if (! wanted.isEmpty() && ! wanted.contains (scene.name))
            continue;

        gallery::Shots shots (processor, folder, scene.name);
        // Resets the scale, since an earlier scene may have left it at another value.
        shots.setUiScale (1.0f);
        scene.function (shots);
        written += shots.written;
        std::cout << scene.name << ": " << shots.written << " pictures\n";
    }

    std::cout << written << " pictures in " << folder.getFullPathName() << "\n";
    // Exits with 1 when nothing was written, for example when a scene name is misspelt.
    return written > 0 ? 0 : 1;
}
