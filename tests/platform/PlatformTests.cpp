/*
 * Checks the folder helpers: absolute environment overrides relocate the factory and user preset
 * folders, while a relative one falls back to fixed system and documents paths. The settings file
 * lands under the user application data folder with forward slashes, and asking to open a missing
 * path or a plain file in the file browser returns false.
 */
#include <gtest/gtest.h>

#include "ProcessorHarness.h"
#include "ScopedEnv.h"
#include "platform/PlatformFolders.h"

using test::ScopedEnv;

TEST (PlatformFolders, PresetFoldersFollowTheOverridesOrTheSystemFolders)
{
    // Only a base for child paths; nothing is created under it before the lookups.
    const auto temp = juce::File::createTempFile ("zolt-folders");
    {
        ScopedEnv factory ("ZOLT_FACTORY_PRESET_DIR", temp.getChildFile ("factory").getFullPathName().toRawUTF8());
        ScopedEnv user ("ZOLT_USER_PRESET_DIR", temp.getChildFile ("user").getFullPathName().toRawUTF8());
        EXPECT_EQ (PlatformFolders::factoryPresetFolder(), temp.getChildFile ("factory"));
        EXPECT_EQ (PlatformFolders::userPresetFolder(), temp.getChildFile ("user"));
        // The startup preset is looked up inside the factory folder, so it follows that folder's
        // override too.
        EXPECT_EQ (PlatformFolders::startupPresetFile(),
                   temp.getChildFile ("factory/Essentials/70s Distortion.mrlx"));
    }
    {
        // A relative override is not a folder anyone meant: the system folders hold.
        ScopedEnv factory ("ZOLT_FACTORY_PRESET_DIR", "relative/path");
        ScopedEnv user ("ZOLT_USER_PRESET_DIR", nullptr);
        EXPECT_EQ (PlatformFolders::factoryPresetFolder().getFullPathName(), "/opt/Velmorinth/Zolt/Presets");
        const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        EXPECT_EQ (PlatformFolders::userPresetFolder(), documents.getChildFile ("Velmorinth/Zolt/Presets"));
    }
    EXPECT_EQ (PlatformFolders::documentationFolder().getFullPathName(), "/usr/share/doc/Velmorinth/Zolt");
}

TEST (PlatformFolders, SettingsFileLivesInARealMakerFolderUnderTheConfigFolder)
{
    test::Harness host (48000.0, 512, false);
    const auto config = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    EXPECT_EQ (host.processor.settingsFile.getFile(), config.getChildFile ("Velmorinth/Zolt/Zolt.settings"));
    // The joined path must use forward slashes throughout, with no backslash anywhere.
    EXPECT_FALSE (host.processor.settingsFile.getFile().getFullPathName().containsChar ('\\'));
}

TEST (PlatformFolders, OpeningSomethingThatIsNotAFolderDoesNothing)
{
    EXPECT_FALSE (PlatformFolders::openFolderInFileBrowser (juce::File ("/nonexistent/zolt-folder")));
    const auto file = juce::File::createTempFile ("zolt-not-a-folder");
    file.create();
    // An existing plain file is refused just like a missing path.
    EXPECT_FALSE (PlatformFolders::openFolderInFileBrowser (file));
    file.deleteFile();
}
