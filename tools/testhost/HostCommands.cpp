/*
 * Implements the info, render and roundtrip commands, plus the loading, parameter and state
 * helpers the editor command shares, on top of JUCE's VST3 hosting. loadPlugin turns a bundle or
 * its library into an instance, and the other functions work on that instance through its
 * parameters and its saved state. The plug-in's own XML is reached by unwrapping the host's state
 * blob, editing it, and wrapping it back before setStateInformation. That way presets, editor
 * settings and step data go in the way a host's restore would. Parameters named on the command
 * line are matched by the VST3 id that JUCE derives from their string id.
 */
#include "HostCommands.h"

#include "engine/state/SafeXml.h"

#include <iostream>

namespace HostCommands
{
namespace
{
// Lets a juce::String go straight into std::cout and std::cerr in this file.
std::ostream& operator<< (std::ostream& out, const juce::String& text)
{
    return out << text.toStdString();
}

// The id comes back as decimal text, so findParameter can compare it as a string with what
// getParameterID reports.
juce::String vst3IdFor (const juce::String& id)
{
    // JUCE's VST3 wrapper publishes each parameter under the hash of its string id, with the top
    // bit cleared.
    return juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);
}

// Builds one tab-separated line per parameter, in this order: a 1-based index, the host id (empty
// for a parameter that is not a hosted one), the name, the label, the normalized default to 4
// decimals, and the parameter's text at its default, at 0 and at 1.
juce::StringArray describeParameters (juce::AudioPluginInstance& instance)
{
    juce::StringArray lines;
    int index = 0;
    for (auto* p : instance.getParameters())
    {
        juce::String id;
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            id = hosted->getParameterID();

        const auto defaultValue = p->getDefaultValue();
        lines.add (juce::String (++index) + "\t" + id + "\t" + p->getName (64) + "\t" + p->getLabel() + "\t"
                   + juce::String (defaultValue, 4) + "\t" + p->getText (defaultValue, 64) + "\t"
                   + p->getText (0.0f, 64) + "\t" + p->getText (1.0f, 64));
    }
    return lines;
}

// The buses as the plug-in reports them after loading: a host that follows the VST3 rules leaves
// a bus off unless the plug-in flags it active by default.
juce::StringArray describeBuses (juce::AudioPluginInstance& instance)
{
    juce::StringArray lines;
    // Lists the inputs first, then the outputs, each list headed by its bus count.
    for (const auto isInput : { true, false })
    {
        const juce::String direction (isInput ? "input" : "output");
        lines.add (direction + " buses\t" + juce::String (instance.getBusCount (isInput)));
        for (int i = 0; i < instance.getBusCount (isInput); ++i)
        {
            const auto* bus = instance.getBus (isInput, i);
            lines.add (direction + " " + juce::String (i + 1) + "\t" + bus->getName() + "\t"
                       + bus->getLastEnabledLayout().getDescription() + "\t"
                       + (bus->isEnabledByDefault() ? "active by default" : "inactive by default"));
        }
    }
    return lines;
}

bool readWav (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    // Refuses an empty file and any file longer than 2^28 samples, so the length fits the int the
    // buffer takes.
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples > (1 << 28))
        return false;

    buffer.setSize (2, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
    // A mono file is copied into the second channel, so callers always get a stereo pair.
    if (reader->numChannels == 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());
    sampleRate = reader->sampleRate;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // The old file is deleted first, because createOutputStream on an existing file appends to it
    // rather than replacing it.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));
    if (writer == nullptr)
        return false;
    // The stream is released only once the writer exists, so if createWriterFor fails, the
    // unique_ptr still deletes it.
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

// The plug-in's own chunk inside a hosted VST3 state: JUCE's host keeps the component's state as
// base64 in "IComponent", and the plug-in's wrapper puts its private data after the chunk.
juce::MemoryBlock pluginChunkFromHostState (const juce::MemoryBlock& hostState)
{
    auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock component;
    if (head == nullptr || head->getChildByName ("IComponent") == nullptr
        || ! component.fromBase64Encoding (head->getChildByName ("IComponent")->getAllSubText())
        || component.getSize() < 9)
        return {};

    // The chunk must open with one exact 4-byte value, followed by a 4-byte little-endian text
    // length. The returned block is the first 9 + length bytes, and whatever follows is the
    // wrapper's data, which is dropped. Example: a length of 200 gives a 209-byte chunk.
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (component.getData()) == 0x21324356u
                                ? juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (component.getData(), 4))
                                : 0u;
    // A zero length, a wrong lead value, or a length that runs past the block all give an empty
    // block.
    if (textLength == 0 || 9 + textLength > component.getSize())
        return {};
    return { component.getData(), 9 + textLength };
}

// The reverse: a host state whose component part is the given chunk (the controller follows the
// component, so its part is left out).
juce::MemoryBlock hostStateFromPluginChunk (const juce::MemoryBlock& chunk)
{
    juce::XmlElement head ("VST3PluginState");
    head.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (head, state);
    return state;
}

std::unique_ptr<juce::XmlElement> pluginXml (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    // Asks the instance for its full state on each call, so the XML reflects every change made
    // before it.
    instance.getStateInformation (state);
    const auto chunk = pluginChunkFromHostState (state);
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

// The reverse: restores the plug-in's own state from its XML, as a host restores a saved state.
void setPluginXml (juce::AudioPluginInstance& instance, const juce::XmlElement& xml)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (xml, chunk);
    const auto hostState = hostStateFromPluginChunk (chunk);
    instance.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

// A preset file, read as the plug-in reads one: a regular file of at most a megabyte (never a
// folder, FIFO or device), its markup checked before JUCE's parser sees it. Null, with the reason
// printed, for anything else.
std::unique_ptr<juce::XmlElement> readPreset (const juce::File& file)
{
    // Returns nullptr, so each failure path can hand it straight back as the null preset.
    const auto fail = [&] (const char* reason)
    {
        std::cerr << "could not read the preset " << file.getFullPathName() << ": " << reason << "\n";
        return nullptr;
    };

    if (! SafeXml::isRegularFile (file))
        return fail ("not a regular file");

    auto xml = SafeXml::parseFile (file);
    if (xml == nullptr)
        return fail ("larger than 1 MB, not UTF-8 or UTF-16 text, or XML the plug-in refuses");
    // The root's pluginID must match the plug-in's own id exactly.
    if (xml->getStringAttribute ("pluginID") != "Zolt")
        return fail ("not a preset of Zolt");
    return xml;
}

// A preset goes in through the plug-in's own state: its parameters, step data and gain-reduction
// option become a state chunk, as a host would restore it.
bool applyPreset (juce::AudioPluginInstance& instance, const juce::XmlElement& xml)
{
    // Rebuilds the preset as a Parameters element. Of the root's attributes only gainReductionMode
    // is carried over, while every child element is deep-copied.
    juce::XmlElement state ("Parameters");
    if (xml.hasAttribute ("gainReductionMode"))
        state.setAttribute ("gainReductionMode", xml.getStringAttribute ("gainReductionMode"));
    for (auto* child : xml.getChildIterator())
        state.addChildElement (new juce::XmlElement (*child));
    setPluginXml (instance, state);

    // The plug-in must now hold the file's values.
    auto loaded = pluginXml (instance);
    if (loaded == nullptr)
        return false;
    // Each PARAM in the file needs an entry with the same id in the reloaded state, within 0.001.
    // A missing id fails the check, and children other than PARAM are not compared.
    for (auto* param : xml.getChildWithTagNameIterator ("PARAM"))
    {
        auto* now = loaded->getChildByAttribute ("id", param->getStringAttribute ("id"));
        if (now == nullptr
            || std::abs (now->getDoubleAttribute ("value") - param->getDoubleAttribute ("value")) > 1.0e-3)
            return false;
    }
    return true;
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& pluginPath, double sampleRate, int blockSize)
{
    // Accept the library inside a bundle too (Zolt.vst3/Contents/x86_64-linux/Zolt.so).
    auto plugin = pluginPath;
    // Walks from the path itself up to the filesystem root and takes the nearest directory named
    // *.vst3. A path outside any bundle is used as it stands.
    for (auto f = pluginPath; f.getParentDirectory() != f; f = f.getParentDirectory())
    {
        if (f.hasFileExtension ("vst3") && f.isDirectory())
        {
            plugin = f;
            break;
        }
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, plugin.getFullPathName());
    if (types.isEmpty())
    {
        std::cerr << "no VST3 plug-in found at " << plugin.getFullPathName() << "\n";
        return {};
    }

    juce::String error;
    // Only the first type the file reports is turned into an instance.
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        std::cerr << "could not load " << plugin.getFullPathName() << ": " << error << "\n";
    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& id)
{
    // Matches on the VST3 id JUCE would publish for the string id, never on the display name.
    const auto wanted = vst3IdFor (id);
    for (auto* p : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID() == wanted)
                return p;
    return nullptr;
}

bool setParametersFromText (juce::AudioPluginInstance& instance, const juce::StringArray& settings)
{
    for (const auto& setting : settings)
    {
        // Splits at the first '=', so the value may contain more '=' signs. A setting without '='
        // gives the whole setting as the id and an empty text.
        const auto id = setting.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto text = setting.fromFirstOccurrenceOf ("=", false, false).trim();
        auto* parameter = findParameter (instance, id);
        // The first unknown id stops the run, and the settings before it stay applied.
        if (id.isEmpty() || parameter == nullptr)
        {
            std::cerr << "unknown parameter in '" << setting << "'\n";
            return false;
        }

        // The text is parsed by the parameter's getValueForText, so units and choice names are
        // read the way the parameter reads them.
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
    }
    return true;
}

bool setEditorState (juce::AudioPluginInstance& instance, int page, bool expanded, double scale)
{
    // Edits the plug-in's own XML and restores it through a host state, so the editor that opens
    // next takes its page, extension and scale from the state.
    auto xml = pluginXml (instance);
    if (xml == nullptr)
        return false;

    xml->setAttribute ("uiPage", page);
    xml->setAttribute ("uiExtended", expanded ? 1 : 0);
    xml->setAttribute ("uiSizeRatio", scale);
    setPluginXml (instance, *xml);
    return true;
}

// The demo signal: a few seconds of plucked, decaying chords with a little noise, like a DI guitar.
juce::AudioBuffer<float> demoSignal (double sampleRate)
{
    // Makes four seconds with one chord per second. At 48 kHz that is 192000 samples, and at t =
    // 2.5 s the chord index is 2 with a local time of 0.5 s.
    const auto length = (int) (sampleRate * 4.0);
    juce::AudioBuffer<float> buffer (2, length);
    // The fixed seed makes the noise, and so the whole signal, identical on every run.
    juce::Random random (1234);
    const double roots[] = { 82.41, 110.0, 98.0, 73.42 };

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto chord = juce::jmin (3, (int) t);
        const auto local = t - chord;
        // Each chord falls to e^-3, about 5 %, over its second.
        const auto envelope = std::exp (-3.0 * local);
        double sample = 0.0;
        for (const double ratio : { 1.0, 1.5, 2.0 })
        {
            // Three saw partials sit at the root, 1.5 times it and 2 times it. Each phase is the
            // fractional cycle count, mapped to −1..1 and scaled by 0.15, so the sum peaks near
            // 0.45 before the envelope.
            const auto phase = std::fmod (local * roots[chord] * ratio, 1.0);
            sample += (2.0 * phase - 1.0) * 0.15; // saw, rich in harmonics
        }
        sample = sample * envelope + (random.nextFloat() * 2.0f - 1.0f) * 0.002;
        buffer.setSample (0, i, (float) sample);
        buffer.setSample (1, i, (float) sample);
    }
    return buffer;
}

int info (const Options& options)
{
    auto instance = loadPlugin (options.plugin, options.sampleRate, options.blockSize);
    if (instance == nullptr)
        return 1;

    const auto description = instance->getPluginDescription();
    juce::StringArray lines;
    lines.add ("name\t" + description.name);
    lines.add ("vendor\t" + description.manufacturerName);
    lines.add ("version\t" + description.version);
    lines.addArray (describeBuses (*instance));
    // The check file is compared against this exact order: description, buses, the parameter
    // count, then one line per parameter.
    lines.add ("parameters\t" + juce::String (instance->getParameters().size()));
    lines.addArray (describeParameters (*instance));

    for (const auto& line : lines)
        std::cout << line << "\n";

    if (options.check == juce::File())
        return 0;

    juce::StringArray expected;
    expected.addLines (options.check.loadFileAsString());
    // Blank lines in the expected file are ignored.
    expected.removeEmptyStrings();

    int mismatches = 0;
    // Compares lines up to the longer of the two lists. A StringArray gives an empty string past
    // its end, so missing or extra lines show up as mismatches.
    for (int i = 0; i < juce::jmax (lines.size(), expected.size()); ++i)
    {
        if (lines[i] != expected[i])
        {
            std::cerr << "line " << (i + 1) << ": expected '" << expected[i] << "' but got '" << lines[i] << "'\n";
            ++mismatches;
        }
    }
    if (mismatches > 0)
        std::cerr << mismatches << " lines differ from " << options.check.getFullPathName() << "\n";
    return mismatches == 0 ? 0 : 1;
}

int render (const Options& options)
{
    juce::AudioBuffer<float> audio;
    auto sampleRate = options.sampleRate;

    // A given WAV file sets the sample rate for the whole run; without one, the demo signal is
    // made at the option's rate.
    if (options.input != juce::File())
    {
        if (! readWav (options.input, audio, sampleRate))
        {
            std::cerr << "could not read " << options.input.getFullPathName() << "\n";
            return 1;
        }
    }
    else
        audio = demoSignal (sampleRate);

    // Read before the plug-in loads, so that a file it refuses ends the run at once.
    std::unique_ptr<juce::XmlElement> preset;
    if (options.preset != juce::File() && (preset = readPreset (options.preset)) == nullptr)
        return 1;

    auto instance = loadPlugin (options.plugin, sampleRate, options.blockSize);
    if (instance == nullptr)
        return 1;

    if (preset != nullptr && ! applyPreset (*instance, *preset))
    {
        std::cerr << "the plug-in did not take the preset " << options.preset.getFullPathName() << "\n";
        return 1;
    }
    if (! setParametersFromText (*instance, options.settings))
        return 2;

    instance->setRateAndBufferSizeDetails (sampleRate, options.blockSize);
    instance->prepareToPlay (sampleRate, options.blockSize);

    // Only the channels of the buses the plug-in left active, as a strict host would hand them
    // over: a plug-in that leaves its buses off renders silence here too.
    const auto numInputs = instance->getTotalNumInputChannels();
    const auto numOutputs = instance->getTotalNumOutputChannels();
    // processBlock works in place, so the block holds the larger of the input and output counts.
    // With 2 inputs and 2 outputs it has 2 channels.
    const auto channels = juce::jmax (numInputs, numOutputs);
    juce::AudioBuffer<float> block (channels, options.blockSize);
    // Keeps at least one channel, so a plug-in with no outputs still yields a silent buffer to
    // measure and write.
    juce::AudioBuffer<float> rendered (juce::jmax (1, numOutputs), audio.getNumSamples());
    rendered.clear();
    juce::MidiBuffer midi;

    // The last block may be short: 100000 samples in blocks of 512 leave a final block of 160.
    // With no channels at all, nothing is processed.
    for (int start = 0; channels > 0 && start < audio.getNumSamples(); start += options.blockSize)
    {
        const auto n = juce::jmin (options.blockSize, audio.getNumSamples() - start);
        // The last argument avoids a reallocation, so the short final block reuses the buffer's
        // memory.
        block.setSize (channels, n, false, false, true);
        block.clear();
        for (int c = 0; c < numInputs; ++c)
            block.copyFrom (c, 0, audio, juce::jmin (c, audio.getNumChannels() - 1), start, n);
        instance->processBlock (block, midi);
        for (int c = 0; c < numOutputs; ++c)
            rendered.copyFrom (c, start, block, c, 0, n);
    }
    instance->releaseResources();

    float peak = 0.0f;
    double sumSquares = 0.0;
    bool finite = true;
    for (int c = 0; c < rendered.getNumChannels(); ++c)
    {
        for (int i = 0; i < rendered.getNumSamples(); ++i)
        {
            const auto s = rendered.getSample (c, i);
            finite = finite && std::isfinite (s);
            peak = juce::jmax (peak, std::abs (s));
            sumSquares += (double) s * s;
        }
    }
    // Takes the RMS over every sample of every channel together. The jmax keeps the divisor at
    // least 1 when rendered is empty.
    const auto rms = std::sqrt (sumSquares / juce::jmax (1, rendered.getNumChannels() * rendered.getNumSamples()));
    const auto rmsDb = juce::Decibels::gainToDecibels ((float) rms);

    if (options.output != juce::File() && ! writeWav (options.output, rendered, sampleRate))
    {
        std::cerr << "could not write " << options.output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "processed " << audio.getNumSamples() << " samples at " << sampleRate << " Hz through "
              << instance->getName() << " (" << numInputs << " in, " << numOutputs << " out): peak "
              << juce::Decibels::toString (juce::Decibels::gainToDecibels (peak)) << ", rms "
              << juce::Decibels::toString (rmsDb) << "\n";
    if (options.output != juce::File())
        std::cout << "wrote " << options.output.getFullPathName() << "\n";

    if (! finite)
    {
        std::cerr << "the output holds non-finite samples\n";
        return 1;
    }
    // Counts an rms below 1e-4, which is −80 dB, as silence.
    if (options.expectAudio && rms < 1.0e-4)
    {
        std::cerr << "the output is silent\n";
        return 1;
    }
    // The comparison is made in dB, on the rms level computed above.
    if (options.expectRms.hasValue() && std::abs (rmsDb - *options.expectRms) > expectedRmsToleranceDb)
    {
        std::cerr << "the output's rms is " << juce::Decibels::toString (rmsDb) << ", expected "
                  << juce::Decibels::toString (*options.expectRms) << "\n";
        return 1;
    }
    return 0;
}

int roundtrip (const Options& options)
{
    auto source = loadPlugin (options.plugin, options.sampleRate, options.blockSize);
    // The source is changed and saved, while the target starts fresh and receives that save.
    auto target = loadPlugin (options.plugin, options.sampleRate, options.blockSize);
    if (source == nullptr || target == nullptr)
        return 1;

    // Every parameter away from its default, as host automation would set it.
    juce::Random random (42);
    for (auto* p : source->getParameters())
        if (p != source->getBypassParameter())
            p->setValueNotifyingHost (0.05f + 0.9f * random.nextFloat());

    // Step data and options go in through the plug-in's state.
    auto xml = pluginXml (*source);
    if (xml == nullptr || xml->getChildByName ("SeqData") == nullptr)
    {
        std::cerr << "the plug-in's state holds no step data\n";
        return 1;
    }
    auto* seqData = xml->getChildByName ("SeqData");
    // Writes 17 steps, each with a value in 0..1 and a curve in −1..1: these are the 34 step
    // values the summary names.
    for (int i = 0; i < 17; ++i)
    {
        seqData->setAttribute ("SeqValue_" + juce::String (i), (double) random.nextFloat());
        seqData->setAttribute ("SeqCurve_" + juce::String (i), (double) (random.nextFloat() * 2.0f - 1.0f));
    }
    xml->setAttribute ("muteFeedbackOnStop", 1);
    xml->setAttribute ("gainReductionMode", 2);
    xml->setAttribute ("uiSizeRatio", 1.5);
    xml->setAttribute ("uiExtended", 0);
    xml->setAttribute ("uiPage", 2);
    xml->setAttribute ("wasLastPresetFactory", 0);

    setPluginXml (*source, *xml);

    // Save through the VST3 interface, restore into the fresh instance.
    auto fresh = pluginXml (*target);
    juce::MemoryBlock saved;
    // Saved and restored as the raw host state, with no unwrapping, as a host would do.
    source->getStateInformation (saved);
    target->setStateInformation (saved.getData(), (int) saved.getSize());

    int mismatches = 0;
    const auto& sourceParameters = source->getParameters();
    const auto& targetParameters = target->getParameters();
    for (int i = 0; i < sourceParameters.size(); ++i)
    {
        if (sourceParameters[i] == source->getBypassParameter())
            continue;
        // As text: the host keeps what it sent, the plug-in a switch's or choice's snapped value.
        const auto a = sourceParameters[i]->getCurrentValueAsText();
        const auto b = targetParameters[i]->getCurrentValueAsText();
        if (a != b)
        {
            std::cerr << sourceParameters[i]->getName (64) << ": " << a << " became " << b << "\n";
            ++mismatches;
        }
    }

    auto expected = pluginXml (*source);
    auto restored = pluginXml (*target);
    if (expected == nullptr || restored == nullptr)
    {
        std::cerr << "no state to compare\n";
        return 1;
    }
    // With false, the attributes must also appear in the same order.
    if (! expected->isEquivalentTo (restored.get(), false))
    {
        std::cerr << "the restored state differs:\n" << expected->toString() << "\n" << restored->toString() << "\n";
        ++mismatches;
    }
    // The host's parameter changes must have reached the plug-in's own state.
    int changed = 0;
    // Counts PARAM entries whose stored value text differs between the fresh target and the
    // source. At least 40 must differ, and an id absent from the fresh state is not counted.
    for (auto* param : expected->getChildWithTagNameIterator ("PARAM"))
        if (auto* before = fresh != nullptr ? fresh->getChildByAttribute ("id", param->getStringAttribute ("id")) : nullptr)
            changed += before->getStringAttribute ("value") != param->getStringAttribute ("value") ? 1 : 0;
    if (changed < 40)
    {
        std::cerr << "only " << changed << " parameters reached the plug-in's state\n";
        ++mismatches;
    }
    // These options are compared as text against what was set on the source, not against the
    // source's reloaded state.
    for (const auto* name : { "muteFeedbackOnStop", "gainReductionMode", "uiSizeRatio", "uiExtended", "uiPage" })
    {
        if (restored->getStringAttribute (name) != xml->getStringAttribute (name))
        {
            std::cerr << name << " became " << restored->getStringAttribute (name) << "\n";
            ++mismatches;
        }
    }
    if (! restored->getChildByName ("SeqData")->isEquivalentTo (seqData, false))
    {
        std::cerr << "the step data differs\n";
        ++mismatches;
    }

    std::cout << "round trip of " << sourceParameters.size() << " parameters, 34 step values and the options: "
              << (mismatches == 0 ? juce::String ("identical") : juce::String (mismatches) + " differences") << "\n";
    return mismatches == 0 ? 0 : 1;
}
} // namespace HostCommands
