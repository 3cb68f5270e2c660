// ZoltLayoutCheck: loads Zolt.vst3 through the bare VST 3 interfaces and replays the layout calls
// real hosts make, to prove that each of them ends with audio on the outputs.
//
//   ZoltLayoutCheck PATH/TO/Zolt.vst3 (the bundle, or the Zolt.so inside it)
//
// A host with a mono track may ask for stereo in and mono out, be refused, and still process with
// the two input and two output channels it had before (Ardour with strict I/O does). The plug-in
// must then go on as the stereo pair it was, not fall silent. Hosts that ask mono/mono or mono in
// and stereo out, and pass matching channels, must get audio too.
//
// No JUCE here: the host side is written against the interfaces alone, so nothing the plug-in's
// wrapper does for JUCE's own hosting can hide a fault.

#include "RawVst3Host.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace Steinberg;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 94; // about a second

// A 220 Hz sine at -12 dBFS, the level of a guitar track.
std::vector<float> testSignal()
{
    std::vector<float> signal ((size_t) (blockSize * numBlocks));
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.25f * (float) std::sin (2.0 * 3.14159265358979 * 220.0 * (double) i / sampleRate);
    return signal;
}

struct Case
{
    const char* name;
    Vst::SpeakerArrangement requestedIn, requestedOut;
    int channelsIn, channelsOut; // what the host then passes to process()
};

struct Run
{
    bool ok = false;
    std::string error;
    tresult arrangementAnswer = kResultFalse;
    std::vector<std::vector<float>> outputs;
};

// The call sequence of a host inserting the plug-in on a track: buses on, the arrangement it
// wants (whatever the answer), set-up, activation, then blocks with the signal on the first input
// channel and silence on any other.
Run play (RawVst3Host& host, const Case& c, const std::vector<float>& signal)
{
    Run run;
    auto instance = host.createInstance();
    if (! instance)
    {
        run.error = "the factory made no audio component";
        return run;
    }

    auto& component = *instance->component;
    auto& processor = *instance->processor;
    component.activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component.activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    auto in = c.requestedIn;
    auto out = c.requestedOut;
    run.arrangementAnswer = processor.setBusArrangements (&in, 1, &out, 1);

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
    if (processor.setupProcessing (setup) != kResultOk)
    {
        run.error = "setupProcessing failed";
        return run;
    }
    component.setActive (true);
    processor.setProcessing (true);

    std::vector<std::vector<float>> inputs ((size_t) c.channelsIn, std::vector<float> ((size_t) blockSize));
    run.outputs.assign ((size_t) c.channelsOut, std::vector<float> (signal.size()));
    std::vector<std::vector<float>> outputBlock ((size_t) c.channelsOut, std::vector<float> ((size_t) blockSize));
    std::vector<float*> inputPointers, outputPointers;
    for (auto& channel : inputs)
        inputPointers.push_back (channel.data());
    for (auto& channel : outputBlock)
        outputPointers.push_back (channel.data());

    Vst::AudioBusBuffers inputBus {};
    inputBus.numChannels = c.channelsIn;
    inputBus.channelBuffers32 = inputPointers.data();
    Vst::AudioBusBuffers outputBus {};
    outputBus.numChannels = c.channelsOut;
    outputBus.channelBuffers32 = outputPointers.data();

    Vst::ProcessContext context {};
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid;
    context.sampleRate = sampleRate;
    context.tempo = 120.0;

    for (int block = 0; block < numBlocks; ++block)
    {
        const auto offset = (size_t) (block * blockSize);
        std::copy (signal.begin() + (long) offset, signal.begin() + (long) offset + blockSize, inputs[0].begin());
        for (auto& channel : outputBlock)
            std::fill (channel.begin(), channel.end(), 1.0f); // a wrapper that skips the block leaves this

        context.projectTimeSamples = (Vst::TSamples) offset;
        Vst::ProcessData data {};
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
        data.processContext = &context;
        if (processor.process (data) != kResultOk)
        {
            run.error = "process() failed in block " + std::to_string (block);
            return run;
        }
        for (size_t ch = 0; ch < outputBlock.size(); ++ch)
            std::copy (outputBlock[ch].begin(), outputBlock[ch].end(), run.outputs[ch].begin() + (long) offset);
    }

    processor.setProcessing (false);
    component.setActive (false);
    run.ok = true;
    return run;
}

float peakDb (const std::vector<float>& channel)
{
    float peak = 0.0f;
    for (auto x : channel)
        peak = std::isfinite (x) ? std::max (peak, std::abs (x)) : 1.0e9f;
    return peak > 0.0f ? 20.0f * std::log10 (peak) : -999.0f;
}

float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));
    return largest;
}

const char* answerText (tresult answer)
{
    return answer == kResultTrue ? "accepted" : "refused";
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: ZoltLayoutCheck PATH/TO/Zolt.vst3\n");
        return 2;
    }

    RawVst3Host host;
    if (! host.load (argv[1]))
    {
        std::fprintf (stderr, "ZoltLayoutCheck: %s\n", host.error().c_str());
        return 2;
    }

    using namespace Steinberg::Vst::SpeakerArr;
    const Case reference { "stereo in, stereo out", kStereo, kStereo, 2, 2 };
    const Case cases[] = {
        { "stereo in, mono out asked, then 2 in / 2 out", kStereo, kMono, 2, 2 },
        { "mono in, mono out", kMono, kMono, 1, 1 },
        { "mono in, stereo out", kMono, kStereo, 1, 2 },
    };

    // Below this the track counts as silent; the signal comes out near -12 dBFS.
    constexpr float silentDb = -60.0f;
    const auto signal = testSignal();
    int failures = 0;

    const auto stereo = play (host, reference, signal);
    if (! stereo.ok || peakDb (stereo.outputs[0]) < silentDb)
    {
        std::printf ("FAIL %s: %s\n", reference.name, stereo.ok ? "silent" : stereo.error.c_str());
        return 1;
    }
    std::printf ("ok   %s: %s, left peak %.1f dBFS\n", reference.name, answerText (stereo.arrangementAnswer),
                 peakDb (stereo.outputs[0]));

    for (const auto& c : cases)
    {
        const auto run = play (host, c, signal);
        if (! run.ok)
        {
            std::printf ("FAIL %s: %s\n", c.name, run.error.c_str());
            ++failures;
            continue;
        }

        // A mono input feeds both channels; with a stereo input only the left one carries the signal.
        std::string verdict;
        const auto channelsWithSignal = c.channelsIn == 1 ? run.outputs.size() : 1;
        for (size_t ch = 0; ch < channelsWithSignal; ++ch)
            if (peakDb (run.outputs[ch]) < silentDb)
                verdict += " output " + std::to_string (ch + 1) + " is silent;";

        // Where the host ends up passing the stereo pair, the plug-in must process as the stereo
        // pair: the left output is exactly what a plain stereo run gives for the same input.
        if (c.channelsIn == 2 && c.channelsOut == 2)
        {
            const auto difference = largestDifference (run.outputs[0], stereo.outputs[0]);
            if (difference > 1.0e-6f)
                verdict += " left output differs from the stereo run by " + std::to_string (difference) + ";";
        }

        std::printf ("%s %s: %s, left peak %.1f dBFS%s\n", verdict.empty() ? "ok  " : "FAIL", c.name,
                     answerText (run.arrangementAnswer), peakDb (run.outputs[0]), verdict.c_str());
        failures += verdict.empty() ? 0 : 1;
    }

    return failures == 0 ? 0 : 1;
}
