// ZoltArtwork OUTPUT_FOLDER [FILE ...]
// Draws every registered picture (or the named ones) and writes it into the folder.

#include "Artwork.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace artwork
{
// A function-local static is built on first use, so registrars in other files can add pictures
// during static initialisation whatever order it runs in.
juce::Array<Picture>& pictures()
{
    static juce::Array<Picture> all;
    return all;
}
} // namespace artwork

static bool writePicture (const artwork::Picture& picture, const juce::File& folder)
{
    const auto file = folder.getChildFile (picture.fileName);

    // A text picture is written as text; any other is drawn and encoded as PNG.
    if (picture.text != nullptr)
        return file.replaceWithText (picture.text());

    const auto image = picture.image();
    juce::MemoryOutputStream bytes;
    juce::PNGImageFormat png;

    // If the picture draws nothing valid or encoding fails, no file is written and the caller
    // counts a failure.
    if (! image.isValid() || ! png.writeImageToStream (image, bytes))
        return false;

    return file.replaceWithData (bytes.getData(), bytes.getDataSize());
}

int main (int argc, char** argv)
{
    // Keeps JUCE's GUI state set up for the drawing code while main runs.
    juce::ScopedJuceInitialiser_GUI juceGui;

    if (argc < 2)
    {
        std::cerr << "usage: ZoltArtwork OUTPUT_FOLDER [FILE ...]\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    juce::StringArray wanted;

    for (int i = 2; i < argc; ++i)
        wanted.add (argv[i]);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    int failures = 0;

    for (const auto& picture : artwork::pictures())
    {
        // With no names given every picture is written; a name matching no registered file is
        // skipped silently.
        if (! wanted.isEmpty() && ! wanted.contains (picture.fileName))
            continue;

        if (writePicture (picture, folder))
            std::cout << "wrote " << picture.fileName << "\n";
        else
        {
            std::cerr << "cannot write " << picture.fileName << "\n";
            ++failures;
        }
    }

    // Exit code 1 if any picture failed, 2 for a missing folder argument.
    return failures == 0 ? 0 : 1;
}
