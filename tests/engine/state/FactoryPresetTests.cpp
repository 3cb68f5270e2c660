/*
 * Runs every shipped preset through the processor. Each one must load as factory content, leave
 * every value in range, store every parameter and step point, and turn a guitar-like signal into
 * finite, audible output. A second test checks that the start-up preset's values equal the
 * parameters' defaults.
 */
#include "StateTestSupport.h"

using namespace statetest;

namespace
{
juce::Array<juce::File> factoryPresets()
{
    // Searches the presets folder recursively, so every category subfolder is included.
    return juce::File (ZOLT_SOURCE_DIR).getChildFile ("presets").findChildFiles (juce::File::findFiles, true, "*.mrlx");
}

// A plucked, decaying saw chord with a little noise, like a DI guitar.
juce::AudioBuffer<float> guitarLike (double rate, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (5);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = i / rate;
        double sample = 0.0;
        // Three naive saws taken from the phase fraction, each ±0.15, so their sum stays within
        // ±0.45 before the decay.
        for (const double hz : { 82.41, 123.47, 164.81 })
            sample += (2.0 * std::fmod (t * hz, 1.0) - 1.0) * 0.15;
        // exp (-2t) halves the level about every 0.35 s. The ±0.002 noise keeps the tail from
        // being exact silence.
        sample = sample * std::exp (-2.0 * t) + (random.nextFloat() * 2.0f - 1.0f) * 0.002;
        buffer.setSample (0, i, (float) sample);
        buffer.setSample (1, i, (float) sample);
    }
    return buffer;
}
} // namespace

TEST (FactoryPresets, EveryPresetLoadsAndSounds)
{
    const auto presets = factoryPresets();
    ASSERT_GE (presets.size(), 10);

    juce::StringArray categories;
    for (const auto& file : presets)
    {
        SCOPED_TRACE (file.getFullPathName());
        // A preset's category is the name of its parent folder.
        categories.addIfNotAlreadyThere (file.getParentDirectory().getFileName());

        test::Harness host;
        auto& p = host.processor;
        p.loadPresetFile (file);
        ASSERT_TRUE (p.newStateLoaded.load());
        EXPECT_TRUE (p.getLastPreset().isFactory);
        expectEverythingInRange (p);

        // Every preset sets all 52 parameters and all 17 step points.
        auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("presetName"), file.getFileNameWithoutExtension());
        // 52 PARAM children plus the SeqData element.
        EXPECT_EQ (xml->getNumChildElements(), 53);
        ASSERT_NE (xml->getChildByName ("SeqData"), nullptr);
        // A value and a curve attribute for each of the 17 points.
        EXPECT_EQ (xml->getChildByName ("SeqData")->getNumAttributes(), 34);

        auto audio = guitarLike (host.sampleRate, (int) host.sampleRate);
        host.process (audio);
        EXPECT_TRUE (test::allFinite (audio));
        // An RMS above 1e-3, about -60 dBFS, shows the preset does not silence the input.
        EXPECT_GT (audio.getRMSLevel (0, 0, audio.getNumSamples()), 1.0e-3f);
    }
    EXPECT_GE (categories.size(), 4);
    EXPECT_TRUE (categories.contains ("Essentials"));
}

// The processor starts from the start-up preset, which holds the parameters' defaults, so a new
// instance sounds the same whether or not the factory content is installed.
TEST (FactoryPresets, StartupPresetHoldsTheDefaults)
{
    const auto file = juce::File (ZOLT_SOURCE_DIR).getChildFile ("presets/Essentials/70s Distortion.mrlx");
    ASSERT_TRUE (file.existsAsFile());

    SkervanAudioProcessor p;
    p.loadPresetFile (file);
    for (const auto& id : parameterIds (p))
    {
        auto& param = parameter (p, id);
        // Compares normalised values within a few units in the last place, so the stored text must
        // read back as the default.
        EXPECT_FLOAT_EQ (param.getValue(), param.getDefaultValue()) << id;
    }
}
