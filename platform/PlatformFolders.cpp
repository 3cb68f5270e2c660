#include "platform/PlatformFolders.h"

namespace
{
const char* const makerName = "Velmorinth";
const char* const productName = "Zolt";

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

    return productFolderUnder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory))
        .getChildFile ("Presets");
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
    return factoryPresetFolder().getChildFile ("Essentials").getChildFile ("70s Distortion.mrlx");
}

bool openFolderInFileBrowser (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    juce::ChildProcess opener;
    return opener.start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0);
   #else
    return folder.startAsProcess();
   #endif
}
} // namespace PlatformFolders
