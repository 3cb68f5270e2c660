#pragma once

#include <gtest/gtest.h>

#include "ProcessorHarness.h"

// Shared by the state, preset and hostile-input tests.
namespace statetest
{
// A folder of its own under the system's temporary folder, removed afterwards.
struct TempFolder
{
    TempFolder()
        // A name no other test process can pick at the same moment: CTest runs the suite in
        // several processes at once, and a shared folder would be deleted under another's feet.
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("zolt-state-test-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }
    ~TempFolder() { folder.deleteRecursively(); }

    juce::File file (const juce::String& name, const juce::String& content = {}) const
    {
        // Written in place (no temporary file beside it), so that any valid name works.
        auto f = folder.getChildFile (name);
        f.create();
        juce::FileOutputStream out (f);
        out.writeText (content, false, false, nullptr);
        return f;
    }

    juce::File folder;
};

// JUCE's binary XML layout around any text, parseable or not.
inline juce::MemoryBlock binaryChunk (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8() + 1);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    out.flush();
    return block;
}

inline juce::MemoryBlock chunkOf (SkervanAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void restore (SkervanAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

inline std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

inline juce::RangedAudioParameter& parameter (SkervanAudioProcessor& p, const juce::String& id)
{
    auto* parameter = p.apvts.getParameter (id);
    jassert (parameter != nullptr);
    return *parameter;
}

inline float valueOf (SkervanAudioProcessor& p, const juce::String& id)
{
    auto& param = parameter (p, id);
    return param.convertFrom0to1 (param.getValue());
}

inline juce::StringArray parameterIds (SkervanAudioProcessor& p)
{
    juce::StringArray ids;
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
            ids.add (ranged->paramID);
    return ids;
}

// Every parameter, step value and curve away from its start, reproducibly.
inline void scramble (SkervanAudioProcessor& p, int seed)
{
    juce::Random random (seed);
    for (auto* param : p.getParameters())
        param->setValueNotifyingHost (0.05f + 0.9f * random.nextFloat());

    for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
    {
        p.seqValues[i] = random.nextFloat();
        p.seqCurves[i] = random.nextFloat() * 2.0f - 1.0f;
    }
}

// What a round trip must bring back, in a form gtest can compare and print.
inline std::vector<std::pair<juce::String, float>> snapshot (SkervanAudioProcessor& p)
{
    std::vector<std::pair<juce::String, float>> values;
    for (const auto& id : parameterIds (p))
        values.emplace_back (id, valueOf (p, id));
    for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
    {
        values.emplace_back ("SeqValue_" + juce::String (i), p.seqValues[i]);
        values.emplace_back ("SeqCurve_" + juce::String (i), p.seqCurves[i]);
    }
    return values;
}

// Everything loaded must lie where the engine can use it.
inline void expectEverythingInRange (SkervanAudioProcessor& p)
{
    for (const auto& id : parameterIds (p))
    {
        auto& param = parameter (p, id);
        const auto value = valueOf (p, id);
        EXPECT_TRUE (std::isfinite (value)) << id;
        EXPECT_GE (value, param.getNormalisableRange().start) << id;
        EXPECT_LE (value, param.getNormalisableRange().end) << id;
    }
    for (int i = 0; i < SkervanAudioProcessor::numSeqPoints; ++i)
    {
        EXPECT_TRUE (p.seqValues[i] >= 0.0f && p.seqValues[i] <= 1.0f) << i;
        EXPECT_TRUE (p.seqCurves[i] >= -1.0f && p.seqCurves[i] <= 1.0f) << i;
    }
    EXPECT_TRUE (p.editorScale >= 435.0f / 653.0f && p.editorScale <= 2.0f) << p.editorScale;
    EXPECT_TRUE (p.editorPage >= 0 && p.editorPage <= 2);
    EXPECT_TRUE (p.gainReductionSetting >= 0 && p.gainReductionSetting <= 2);
}

inline juce::String presetText (const juce::String& rootAttributes, const juce::String& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters " + rootAttributes + ">\r\n" + children
           + "</Parameters>\r\n";
}
} // namespace statetest
