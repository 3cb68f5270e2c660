#include <gtest/gtest.h>

#include "ProcessorHarness.h"

// A host that follows the VST3 rules leaves a bus off unless the plug-in flags it active by
// default, and offers the plug-in the layouts of its track: the processor must switch its own
// buses on and take only layouts whose every channel it processes.
TEST (BusLayouts, StereoInAndOutActiveByDefault)
{
    SkervanAudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);

    for (const auto isInput : { true, false })
    {
        SCOPED_TRACE (isInput ? "input" : "output");
        const auto* bus = processor.getBus (isInput, 0);
        EXPECT_TRUE (bus->isEnabledByDefault());
        EXPECT_TRUE (bus->isEnabled());
        EXPECT_EQ (bus->getCurrentLayout(), juce::AudioChannelSet::stereo());
    }
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (BusLayouts, OnlyLayoutsTheSampleLoopProcesses)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* name;
        Set input, output;
        bool supported;
    };
    const Case cases[] = {
        { "stereo/stereo", Set::stereo(), Set::stereo(), true },
        { "mono/mono", Set::mono(), Set::mono(), true },
        { "mono/stereo", Set::mono(), Set::stereo(), true },
        { "5.1/5.1", Set::create5point1(), Set::create5point1(), false },
        { "7.1/7.1", Set::create7point1(), Set::create7point1(), false },
        { "5.1/stereo", Set::create5point1(), Set::stereo(), false },
        { "stereo/5.1", Set::stereo(), Set::create5point1(), false },
        { "stereo/mono", Set::stereo(), Set::mono(), false },
        { "no input channels", Set::disabled(), Set::stereo(), false },
        { "no output channels", Set::stereo(), Set::disabled(), false },
    };

    SkervanAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported);
    }
}

// Mono in and out is taken because the per-sample loop handles one channel as it should: it never touches a
// second channel, and the one it writes is the left of a mono input into stereo outputs, through
// the limiter too.
TEST (BusLayouts, MonoInMonoOutIsTheLeftOfMonoInStereoOut)
{
    test::Harness mono (48000.0, 256, false);
    mono.processor.setPlayConfigDetails (1, 1, 48000.0, 256);
    ASSERT_EQ (mono.processor.getTotalNumInputChannels(), 1);
    ASSERT_EQ (mono.processor.getTotalNumOutputChannels(), 1);
    mono.prepareToPlay();
    test::Harness monoToStereo (48000.0, 256, true, 1);

    for (auto* host : { &mono, &monoToStereo })
    {
        host->set ("drive", 100.0f);
        host->set ("outputGain", 12.0f);
        host->set ("outputMode", 3.0f); // "Limit", which adds the limiter pass
    }

    const auto input = test::sine (48000.0, 110.0, 4000, 0.8f, 1);
    auto single = input;
    mono.process (single);
    auto pair = test::sine (48000.0, 110.0, 4000, 0.8f, 2);
    monoToStereo.process (pair);

    ASSERT_TRUE (test::allFinite (single));
    EXPECT_GT (single.getRMSLevel (0, 0, single.getNumSamples()), 0.01f);
    EXPECT_NE (std::memcmp (single.getReadPointer (0), input.getReadPointer (0), sizeof (float) * 4000), 0);
    EXPECT_EQ (std::memcmp (single.getReadPointer (0), pair.getReadPointer (0), sizeof (float) * 4000), 0);
}
