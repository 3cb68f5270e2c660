#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ProcessorHarness.h"

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);

    // What GoogleTest leaves over is ours.
    for (int i = 1; i < argc; ++i)
        wideroad::buildFromOption (argv[i], test::roadBuild());

    return RUN_ALL_TESTS();
}
