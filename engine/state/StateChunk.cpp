/*
 * Saves and restores the processor's state as a host chunk. getStateInformation builds the
 * document from the parameter tree and the step data, adds the option, last-preset and editor
 * attributes to its root and writes it in JUCE's binary layout. setStateInformation parses it
 * within SafeXml's limits, reads each attribute back within a range or with a default, takes the
 * step data out under seqDataInUse, and strips the root to parameters before it replaces the tree.
 * The last preset's path and factory flag are guarded by lastPresetLock and always read or written
 * as a pair.
 */
#include "engine/PluginProcessor.h"

#include "engine/state/SafeXml.h"
#include "engine/state/StateXml.h"

namespace
{
// A chunk may name any path; only a preset file that is still there is worth remembering.
bool isUsablePresetPath (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;

    const juce::File file (path);
    // The extension test comes first, so a path without ".mrlx" never reaches the file system.
    return file.hasFileExtension (".mrlx") && SafeXml::isRegularFile (file);
}
} // namespace

void SkervanAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto xml = StateXml::createDocument (apvts, seqValues, seqCurves, numSeqPoints);
    // Read under the lock as one copy, so the saved path and factory flag belong together.
    const auto lastPreset = getLastPreset();

    xml->setAttribute ("muteFeedbackOnStop", muteFeedbackSetting.load() ? 1 : 0);
    xml->setAttribute ("gainReductionMode", gainReductionSetting.load());
    xml->setAttribute ("lastPreset", lastPreset.file.getFullPathName());
    xml->setAttribute ("wasLastPresetFactory", lastPreset.isFactory ? 1 : 0);
    xml->setAttribute ("uiSizeRatio", (double) editorScale.load());
    xml->setAttribute ("uiExtended", editorExpanded.load() ? 1 : 0);
    xml->setAttribute ("uiPage", editorPage.load());

    copyXmlToBinary (*xml, destData);
}

void SkervanAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = SafeXml::parseBinaryChunk (data, sizeInBytes);
    if (xml == nullptr)
        return;

    muteFeedbackSetting.exchange (xml->getBoolAttribute ("muteFeedbackOnStop", false));
    gainReductionSetting.exchange (StateXml::readLimitedInt (*xml, "gainReductionMode", 0, 2, 1));
    optionsChanged.exchange (true);

    // Must run before keepOnlyParameters, which would drop the SeqData child as an element that is
    // not a known PARAM.
    seqDataInUse.write ([&] { StateXml::takeSeqData (*xml, seqValues, seqCurves, numSeqPoints); });

    const auto presetPath = xml->getStringAttribute ("lastPreset");
    // Checked before the spin lock is taken, so the file-system query is not made while holding
    // it; a rejected path keeps the previous path, though the factory flag is still taken from the
    // chunk.
    const auto takePath = isUsablePresetPath (presetPath);
    {
        const juce::SpinLock::ScopedLockType lock (lastPresetLock);
        if (takePath)
            lastPresetPath = juce::File (presetPath);
        lastPresetIsFactory = xml->getBoolAttribute ("wasLastPresetFactory", false);
    }

    editorScale.store ((float) StateXml::readLimitedDouble (*xml, "uiSizeRatio", minimumEditorScale, maximumEditorScale, 1.0));
    editorExpanded.store (xml->getBoolAttribute ("uiExtended", true));
    editorPage.store (StateXml::readLimitedInt (*xml, "uiPage", 0, 2, 0));

    // Whatever the chunk called its root or added to it, the tree keeps holding parameters only.
    StateXml::keepOnlyParameters (*xml, apvts);
    apvts.replaceState (juce::ValueTree::fromXml (*xml));

    newStateLoaded.exchange (true);
}

SkervanAudioProcessor::LastPreset SkervanAudioProcessor::getLastPreset() const
{
    const juce::SpinLock::ScopedLockType lock (lastPresetLock);
    return { lastPresetPath, lastPresetIsFactory };
}

void SkervanAudioProcessor::setLastPreset (const juce::File& file, bool isFactory)
{
    const juce::SpinLock::ScopedLockType lock (lastPresetLock);
    lastPresetPath = file;
    lastPresetIsFactory = isFactory;
}
