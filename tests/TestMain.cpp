#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ProcessorHarness.h"

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);

    // What GoogleTest leaves over is ours.
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument (argv[i]);
        if (argument == "--baseline-road")
            test::roadBuild() = wideroad::Build::baseline;
        else if (argument == "--avx2-road")
            test::roadBuild() = wideroad::Build::avx2;
    }

    return RUN_ALL_TESTS();
}
