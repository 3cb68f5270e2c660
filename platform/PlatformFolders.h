#pragma once

#include <juce_core/juce_core.h>

// Where the product keeps its files on each operating system, and how it shows a folder to the
// user. Everything that differs between Windows and the other systems lives here.
//
// For tests and development, the environment variables ZOLT_FACTORY_PRESET_DIR and
// ZOLT_USER_PRESET_DIR replace the two preset folders; they must name absolute paths.
namespace PlatformFolders
{
// Factory presets: C:\ProgramData\Velmorinth\Zolt\Presets on Windows, the shared
// application-data folder + Velmorinth/Zolt/Presets elsewhere (/opt/... on Linux).
juce::File factoryPresetFolder();

// User presets: the user's documents folder + Velmorinth/Zolt/Presets. An empty File when the
// documents folder cannot be found, so that nothing is made relative to the working folder.
juce::File userPresetFolder();

// The product's documentation: Velmorinth/Zolt under the program files folder on Windows,
// /usr/share/doc/Velmorinth/Zolt on Linux.
juce::File documentationFolder();

// Folder of the settings file: Velmorinth/Zolt under the user's application-data folder
// (%APPDATA% on Windows, $XDG_CONFIG_HOME or ~/.config on Linux).
juce::File settingsFolder();

// The start-up preset, "70s Distortion" in the factory "Essentials" folder.
juce::File startupPresetFile();

// Shows the folder in the system's file browser. On Linux this runs xdg-open with the path as
// a single argument, never through a shell. Returns false when nothing could be started.
bool openFolderInFileBrowser (const juce::File& folder);

// The path with every symbolic link (and, on Windows, junction) resolved. The part of the path
// that does not exist yet is appended unchanged to its nearest existing parent, resolved.
juce::File resolveLinks (const juce::File& file);
} // namespace PlatformFolders
