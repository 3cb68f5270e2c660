/*
 * Turns the command line into HostCommands::Options and runs the one command its first argument
 * names, returning that command's exit code. Options and files may appear in any order after the
 * command; bare words become the render input and output. The plug-in path defaults to
 * ~/.vst3/Zolt.vst3 in the home directory. Usage errors exit with 2: an unknown option, a missing
 * option value, an unknown command, or a rate or block size out of range.
 */
#include "HostCommands.h"
#include "WindowCapture.h"

#include <iostream>

namespace
{
void printUsage()
{
    std::cout << "usage:\n"
                 "  ZoltTestHost info [--plugin PATH] [--check FILE]\n"
                 "  ZoltTestHost roundtrip [--plugin PATH]\n"
                 "  ZoltTestHost render [IN.wav] [OUT.wav] [--plugin PATH] [--out OUT.wav] [--preset FILE]\n"
                 "                       [--set id=value ...] [--rate R] [--block N] [--expect-audio]\n"
                 "                       [--expect-rms DB]\n"
                 "  ZoltTestHost editor [--plugin PATH] [--page 0|1|2] [--collapsed] [--scale S] [--stopped]\n"
                 "                       [--seconds N] [--cycles N] [--screenshot OUT.png] [--set id=value ...]\n"
                 "Without an input file, render processes a short demo signal.\n"
                 "--expect-rms fails the render when its output's rms lies more than 0.1 dB from DB.\n"
                 "The plug-in defaults to ~/.vst3/Zolt.vst3.\n";
}
} // namespace

int main (int argc, char* argv[])
{
    // Runs before ScopedJuceInitialiser_GUI, since the window properties must be named before JUCE
    // opens the display; only the editor command opens windows.
    if (argc > 1 && juce::String (argv[1]) == "editor")
        WindowCapture::nameWindowManagerProperties();

    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h")
    {
        printUsage();
        // A bare invocation is a usage error and exits 1, while an explicit request for help exits
        // 0.
        return args.isEmpty() ? 1 : 0;
    }

    HostCommands::Options options;
    options.plugin = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3/Zolt.vst3");

    const auto command = args[0];
    juce::StringArray positional;

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Advances i past the value it returns, so the loop never reads a value as an option; with
        // no value left it ends the whole process with code 2.
        auto next = [&]() -> juce::String
        {
            if (i + 1 >= args.size())
            {
                std::cerr << "missing value after " << arg << "\n";
                std::exit (2);
            }
            return args[++i];
        };
        auto file = [&] { return juce::File::getCurrentWorkingDirectory().getChildFile (next()); };

        if (arg == "--plugin")            options.plugin = file();
        else if (arg == "--out")          options.output = file();
        else if (arg == "--preset")       options.preset = file();
        else if (arg == "--check")        options.check = file();
        else if (arg == "--set")          options.settings.add (next());
        else if (arg == "--rate")         options.sampleRate = next().getDoubleValue();
        else if (arg == "--block")        options.blockSize = next().getIntValue();
        else if (arg == "--expect-audio") options.expectAudio = true;
        else if (arg == "--page")         options.page = next().getIntValue();
        else if (arg == "--collapsed")    options.collapsed = true;
        else if (arg == "--scale")        options.scale = next().getDoubleValue();
        else if (arg == "--stopped")      options.stopped = true;
        else if (arg == "--seconds")      options.seconds = next().getDoubleValue();
        else if (arg == "--cycles")       options.cycles = next().getIntValue();
        else if (arg == "--screenshot")   options.screenshot = file();
        else if (arg == "--expect-rms")   options.expectRms = next().getFloatValue();
        else if (arg.startsWith ("--"))
        {
            std::cerr << "unknown option " << arg << "\n";
            return 2;
        }
        else
            positional.add (arg);
    }

    auto cwd = juce::File::getCurrentWorkingDirectory();
    // A single bare word names the output only when --out has not, as in "render out.wav". Two or
    // more set the input and output, replacing any --out, and later ones are ignored.
    if (positional.size() == 1 && options.output == juce::File())
        options.output = cwd.getChildFile (positional[0]);
    else if (positional.size() >= 2)
    {
        options.input = cwd.getChildFile (positional[0]);
        options.output = cwd.getChildFile (positional[1]);
    }

    // The check applies to every command, including those that process no audio.
    if (options.sampleRate < 8000.0 || options.sampleRate > 768000.0 || options.blockSize < 1
        || options.blockSize > 65536)
    {
        std::cerr << "rate must lie in 8000..768000 and block in 1..65536\n";
        return 2;
    }

    if (command == "info")
        return HostCommands::info (options);
    if (command == "render")
        return HostCommands::render (options);
    if (command == "editor")
        return HostCommands::editor (options);
    if (command == "roundtrip")
        return HostCommands::roundtrip (options);

    // An unrecognised command prints the usage and exits 2.
    printUsage();
    return 2;
}
