// Fuzz target for the two ways outside data reaches the processor: host state chunks
// (setStateInformation) and preset files (loadPresetFile).
//
// The first byte of an input picks the way in, the rest is the payload:
//   0  the payload is a state chunk as the host hands it over (binary XML, or anything else);
//   1  the payload is a preset file's content;
//   2  the payload is XML text, wrapped into a well-formed chunk header (reaches the parser fast).
// After each input the processor's values must be usable and a block of audio must stay finite;
// otherwise the target aborts, which both libFuzzer and the replay driver report.

#include <cstdio>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/PluginProcessor.h"

namespace
{
struct FuzzHost
{
    FuzzHost()
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        presetFile = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("zolt-fuzz", ".mrlx", false);
    }

    ~FuzzHost() { presetFile.deleteFile(); }

    static constexpr int blockSize = 64;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    SkervanAudioProcessor processor;
    juce::File presetFile;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
};

FuzzHost& host()
{
    static FuzzHost instance;
    return instance;
}

[[noreturn]] void fail (const char* what, const juce::String& detail = {})
{
    std::fprintf (stderr, "zolt fuzz: %s %s\n", what, detail.toRawUTF8());
    std::abort();
}

void checkInvariants (FuzzHost& h)
{
    auto& p = h.processor;
    for (auto* parameter : p.getParameters())
    {
        const auto value = parameter->getValue();
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fail ("parameter out of range:", parameter->getName (64));
    }
    for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
        if (! (p.seqValues[i] >= 0.0f && p.seqValues[i] <= 1.0f && p.seqCurves[i] >= -1.0f && p.seqCurves[i] <= 1.0f))
            fail ("step out of range:", juce::String (i));
    if (! (p.editorScale >= 0.66f && p.editorScale <= 2.0f) || p.editorPage < 0 || p.editorPage > 2
        || p.gainReductionSetting < 0 || p.gainReductionSetting > 2)
        fail ("option out of range");
    if (p.apvts.copyState().getType().toString() != "Parameters")
        fail ("the tree lost its type");

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < FuzzHost::blockSize; ++i)
            h.buffer.setSample (c, i, 0.5f * std::sin (0.05f * (float) i));
    p.processBlock (h.buffer, h.midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < FuzzHost::blockSize; ++i)
            if (! std::isfinite (h.buffer.getSample (c, i)))
                fail ("audio not finite");

    // What was loaded can be saved again.
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    if (chunk.getSize() < 9)
        fail ("empty state");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1 || size > (2u << 20))
        return 0;

    auto& h = host();
    const auto* payload = data + 1;
    const auto payloadSize = size - 1;

    switch (data[0] % 3)
    {
        case 0:
            h.processor.setStateInformation (payload, (int) payloadSize);
            break;

        case 1:
            if (h.presetFile.replaceWithData (payload, payloadSize))
                h.processor.loadPresetFile (h.presetFile);
            break;

        default:
        {
            juce::MemoryBlock chunk;
            juce::MemoryOutputStream out (chunk, false);
            out.writeInt (0x21324356);
            out.writeInt ((int) payloadSize);
            out.write (payload, payloadSize);
            out.writeByte (0);
            out.flush();
            h.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            break;
        }
    }

    checkInvariants (h);
    return 0;
}
