#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

// A small VST3 host for checking the built plug-in from the command line and from CTest.
namespace HostCommands
{
struct Options
{
    juce::File plugin;
    juce::File input, output, preset, check;
    juce::StringArray settings; // "id=value"
    double sampleRate = 48000.0;
    int blockSize = 512;
    bool expectAudio = false;
    juce::Optional<float> expectRms; // dB; render fails when its output's rms lies further away

    // The editor command.
    int page = 0;
    bool collapsed = false;
    bool stopped = false; // the transport stopped: no processBlock while the editor is open
    double scale = 1.0;
    double seconds = 2.0;
    int cycles = 1;
    juce::File screenshot;
};

constexpr float expectedRmsToleranceDb = 0.1f;

// Each returns the process exit code and prints what it found.
int info (const Options&);
int render (const Options&);
// Sets every parameter, the step data and the options in one instance, saves its state through
// the VST3 interface, restores it into a fresh instance and compares the two.
int roundtrip (const Options&);
// Opens the plug-in's editor in a desktop window while another thread processes audio in real time
// (or, stopped, none does), for the given time and number of openings; reports the message
// thread's CPU load and the frames the window showed, and can write a screenshot of the window as
// the host shows it.
int editor (const Options&);

// The demo signal render processes when it is given no input.
juce::AudioBuffer<float> demoSignal (double sampleRate);
// Sets each parameter from "id=text", as the plug-in reads its own text; at the first setting
// whose parameter it does not know, prints it and returns false.
bool setParametersFromText (juce::AudioPluginInstance&, const juce::StringArray& settings);
// Sets the page, view and scale a newly opened editor takes, through the plug-in's state.
bool setEditorState (juce::AudioPluginInstance&, int page, bool expanded, double scale);

// Loads the VST3 at the path; on failure prints why and returns null.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& plugin, double sampleRate, int blockSize);

// The plug-in's parameter with the given string id (the VST3 wrapper publishes a hash of it).
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& id);
} // namespace HostCommands
