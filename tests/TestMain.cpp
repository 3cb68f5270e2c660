#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ProcessorHarness.h"

namespace
{
// CTest reads this exit code as a skip (SKIP_RETURN_CODE in cmake/Tests.cmake).
constexpr int skippedExitCode = 77;

// Run through CTest, HOME and the preset folders already point into the build tree. Run directly,
// the suite points them at a temporary folder of its own before anything reads them, so that it
// never reads or writes the real home, settings, factory or documents folders. The factory folder
// gets a copy of the repository's presets, as under CTest.
struct IsolatedFolders
{
    IsolatedFolders()
    {
        if (const char* home = std::getenv ("HOME");
            home != nullptr && juce::File (home) == juce::File (ZOLT_TEST_HOME))
            return;

        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("zolt-tests-" + juce::Uuid().toString());
        const auto factory = root.getChildFile ("factory");
        juce::File (ZOLT_SOURCE_DIR).getChildFile ("presets").copyDirectoryTo (factory);
        point ("HOME", root);
        point ("XDG_CONFIG_HOME", root.getChildFile (".config"));
        point ("ZOLT_FACTORY_PRESET_DIR", factory);
        point ("ZOLT_USER_PRESET_DIR", root.getChildFile ("user"));
    }

    ~IsolatedFolders()
    {
        if (root != juce::File())
            root.deleteRecursively();
    }

    static void point (const char* name, const juce::File& folder)
    {
        setenv (name, folder.getFullPathName().toRawUTF8(), 1);
    }

    juce::File root;
};

// A build of the per-sample loop this processor cannot run leaves nothing to test: every test reports skipped
// rather than passing on the baseline build in its place. (A skip in a global environment would
// leave the tests unrun but counted as passed.)
struct UnavailableBuild : ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override
    {
        GTEST_SKIP() << "this processor cannot run the build asked for";
    }
};
} // namespace

int main (int argc, char** argv)
{
    const IsolatedFolders folders;
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);

    // What GoogleTest leaves over is ours.
    for (int i = 1; i < argc; ++i)
        instructionset::buildFromOption (argv[i], test::sampleLoopBuild());

    const auto runnable = instructionset::available (test::sampleLoopBuild());
    if (! runnable)
        ::testing::UnitTest::GetInstance()->listeners().Append (new UnavailableBuild);

    const auto result = RUN_ALL_TESTS();
    return result == 0 && ! runnable ? skippedExitCode : result;
}
