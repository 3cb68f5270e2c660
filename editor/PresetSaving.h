#pragma once

#include <juce_core/juce_core.h>

class SavePresetWindow;
class PresetControls;
class SkervanAudioProcessor;

// Saving the current sound from the save window as a user preset: the editor's "SAVE" button
// runs savePreset. A preset is only ever written into the user preset folder or one of the
// folders directly in it, whatever the user types.
namespace PresetSaving
{
// The characters a typed category or name loses: " * / : < > ? \ | and the full stop.
juce::String withoutForbiddenCharacters (const juce::String& text);

// Whether the text may name a folder or file of its own in the user preset folder on every
// system: not empty, at most 128 characters, no control characters, no leading "~" (a home
// folder to JUCE on Linux), no trailing blank or full stop (Windows drops them), and no
// Windows device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0-9, LPT0-9 and COM or LPT with a
// superscript 1, 2 or 3; in any case, with or without an extension).
bool isSafeFileName (const juce::String& text);

struct Target
{
    juce::File file;      // empty when nothing may be written
    juce::String problem; // why, for the window; empty with a file or with nothing to save
};

// The file for the category box's text and the name field's text. A category that the user
// folder lists (listedCategories) is that folder under its full name; typed text loses the
// forbidden characters first. Links are resolved: the file's folder must be the user folder or
// a folder directly in it. An empty name gives neither a file nor a problem.
Target presetFileFor (const juce::File& userFolder, const juce::StringArray& listedCategories,
                      const juce::String& categoryText, const juce::String& nameText);

// The "SAVE" button. Asks once before overwriting a file (a second click on the same file
// confirms), writes through the processor, then rescans the bar, shows the preset there and
// hides the window. A failure keeps the window open with its reason and changes nothing in the
// bar. True when the preset was written.
bool savePreset (SavePresetWindow& window, PresetControls& bar, SkervanAudioProcessor& processor);
} // namespace PresetSaving
