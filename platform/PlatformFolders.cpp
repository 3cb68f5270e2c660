/*
 * Works out where the product's presets, documentation and settings live on each operating system,
 * opens a folder in the system file browser, and resolves links in a path. The two preset folders
 * first take an absolute path from an environment variable, and the start-up preset follows
 * whichever factory folder results. Almost every folder is built from the maker and product names
 * under a base folder, with "Presets" added for presets. The fixed Windows factory path is the one
 * exception.
 */
#include "platform/PlatformFolders.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <climits>
 #include <cstdlib>
#endif

namespace
{
const char* const makerName = "Velmorinth";
const char* const productName = "Zolt";

// An unset, empty or relative value gives the default File, which callers compare against
// juce::File() to fall back to the platform folder.
juce::File fromEnvironment (const char* name)
{
    const auto value = juce::SystemStats::getEnvironmentVariable (name, {});
    if (value.isNotEmpty() && juce::File::isAbsolutePath (value))
        return juce::File (value);
    return {};
}

juce::File productFolderUnder (const juce::File& base)
{
    return base.getChildFile (makerName).getChildFile (productName);
}
} // namespace

namespace PlatformFolders
{
juce::File factoryPresetFolder()
{
    if (auto overridden = fromEnvironment ("ZOLT_FACTORY_PRESET_DIR"); overridden != juce::File())
        return overridden;

   #if JUCE_WINDOWS
    return juce::File ("C:\\ProgramData\\Velmorinth\\Zolt\\Presets");
   #else
    return productFolderUnder (juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory))
        .getChildFile ("Presets");
   #endif
}

juce::File userPresetFolder()
{
    if (auto overridden = fromEnvironment ("ZOLT_USER_PRESET_DIR"); overridden != juce::File())
        return overridden;

    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    if (documents.getFullPathName().isEmpty())
        return {};

    return productFolderUnder (documents).getChildFile ("Presets");
}

juce::File documentationFolder()
{
   #if JUCE_WINDOWS
    return productFolderUnder (juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory));
   #elif JUCE_MAC
    return productFolderUnder (juce::File ("/Library/Application Support"));
   #else
    return productFolderUnder (juce::File ("/usr/share/doc"));
   #endif
}

juce::File settingsFolder()
{
   #if JUCE_MAC
    return productFolderUnder (juce::File ("~/Library/Application Support"));
   #else
    return productFolderUnder (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
   #endif
}

juce::File startupPresetFile()
{
    // Built on factoryPresetFolder, so ZOLT_FACTORY_PRESET_DIR also moves the start-up preset.
    return factoryPresetFolder().getChildFile ("Essentials").getChildFile ("70s Distortion.mrlx");
}

bool openFolderInFileBrowser (const juce::File& folder)
{
    // A missing path or a plain file fails before any process is started.
    if (! folder.isDirectory())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    juce::ChildProcess opener;
    // The 0 asks for no output streams. The result says only whether xdg-open could be launched,
    // not whether a window appeared.
    return opener.start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0);
   #else
    return folder.startAsProcess();
   #endif
}

juce::File resolveLinks (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return {};

    // A path that does not exist yet is resolved through its parents. For /a/link/new/x.txt with
    // only /a/link present, /a/link is resolved and new and x.txt are appended to it. The
    // recursion ends at the root, whose parent is itself.
    if (! file.exists())
    {
        const auto parent = file.getParentDirectory();
        if (parent == file)
            return file;
        return resolveLinks (parent).getChildFile (file.getFileName());
    }

   #if JUCE_WINDOWS
    // Access 0 with backup semantics opens directories as well as files, only to ask for the final
    // path.
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return file;

    WCHAR buffer[32768] {};
    const auto length = GetFinalPathNameByHandleW (handle, buffer, (DWORD) juce::numElementsInArray (buffer),
                                                   FILE_NAME_NORMALIZED);
    CloseHandle (handle);
    // A length of zero is a failure, and a length at or past the buffer size means the path did
    // not fit. In both cases the input path is kept.
    if (length == 0 || length >= (DWORD) juce::numElementsInArray (buffer))
        return file;

    auto path = juce::String (buffer);
    // Strips the extended-length prefix: \\?\C:\x becomes C:\x, and \\?\UNC\server\share becomes
    // \\server\share, the 8 dropped characters being \\?\UNC\.
    if (path.startsWith ("\\\\?\\UNC\\"))
        path = "\\\\" + path.substring (8);
    else if (path.startsWith ("\\\\?\\"))
        path = path.substring (4);
    return juce::File (path);
   #else
    char buffer[PATH_MAX + 1] {};
    // The buffer holds PATH_MAX plus a terminator. Any realpath failure returns the input path
    // unchanged.
    if (::realpath (file.getFullPathName().toRawUTF8(), buffer) == nullptr)
        return file;
    return juce::File (juce::String::fromUTF8 (buffer));
   #endif
}
} // namespace PlatformFolders
