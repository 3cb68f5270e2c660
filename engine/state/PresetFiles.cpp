#include "engine/PluginProcessor.h"

#include "engine/state/SafeFileWrite.h"
#include "engine/state/SafeXml.h"
#include "engine/state/StateXml.h"

namespace
{
enum class PresetLoad
{
    chosen,  // picked by the user: takes the gain-reduction option and the file's factory flag
    startup  // at construction: options at their defaults, the constructor's last preset kept
};

bool loadPreset (SkervanAudioProcessor& processor, const juce::File& file, PresetLoad kind)
{
    auto xml = SafeXml::parseFile (file);
    if (xml == nullptr || xml->getStringAttribute ("pluginID") != processor.pluginId)
        return false;

    processor.seqDataInUse.write (
        [&] { StateXml::takeSeqData (*xml, processor.seqValues, processor.seqCurves, processor.numSeqPoints); });

    juce::String attributeToKeep;
    if (kind == PresetLoad::chosen)
    {
        processor.gainReductionSetting.exchange (StateXml::readLimitedInt (*xml, "gainReductionMode", 0, 2, 1));
        processor.optionsChanged.exchange (true);
        processor.setLastPreset (file, xml->getBoolAttribute ("factoryContent", false));
    }
    else
    {
        // The file's option stays on the tree's root (saves then carry it first), but the
        // processor starts with the original gain reduction whatever the file says.
        if (xml->hasAttribute ("gainReductionMode"))
        {
            xml->setAttribute ("gainReductionMode", StateXml::readLimitedInt (*xml, "gainReductionMode", 0, 2, 1));
            attributeToKeep = "gainReductionMode";
        }
        processor.gainReductionSetting.exchange (1);
        processor.optionsChanged.exchange (true);
    }

    StateXml::keepOnlyParameters (*xml, processor.apvts, attributeToKeep);
    processor.apvts.replaceState (juce::ValueTree::fromXml (*xml));

    if (kind == PresetLoad::chosen)
        processor.newStateLoaded.exchange (true);
    return true;
}
} // namespace

bool SkervanAudioProcessor::savePresetFile (const juce::File& file, const juce::File& confinedTo)
{
    auto xml = StateXml::createDocument (apvts, seqValues, seqCurves, numSeqPoints);
    xml->setAttribute ("gainReductionMode", gainReductionSetting.load());
    xml->setAttribute ("presetName", file.getFileNameWithoutExtension());
    xml->setAttribute ("pluginVersion", pluginVersionNumber);
    xml->setAttribute ("pluginID", pluginId);
    xml->setAttribute ("factoryContent", 0);

    // The text JUCE's writeTo would put in a file, written here so that a short write, a failed
    // flush, close or rename fails the save and leaves the old file in place. The caller creates
    // the file first; anything else (a folder, a device, nothing) is refused.
    juce::MemoryOutputStream text;
    xml->writeTo (text);
    if (! SafeFileWrite::replaceContent (file, text.getMemoryBlock(), confinedTo))
        return false;

    setLastPreset (file, false);
    return true;
}

bool SkervanAudioProcessor::loadPresetFile (const juce::File& file)
{
    return loadPreset (*this, file, PresetLoad::chosen);
}

void SkervanAudioProcessor::loadStartupPreset()
{
    loadPreset (*this, getLastPreset().file, PresetLoad::startup);
}
