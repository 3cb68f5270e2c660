#include "engine/PluginProcessor.h"

#include "editor/PluginEditor.h"
#include "platform/PlatformFolders.h"

namespace
{
juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Zolt";
    options.filenameSuffix = ".settings";
    options.folderName = "Velmorinth/Zolt";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File settingsFileLocation()
{
    return PlatformFolders::settingsFolder().getChildFile ("Zolt.settings");
}
} // namespace

SkervanAudioProcessor::SkervanAudioProcessor()
    // Active by default: hosts that follow the VST3 rules leave an inactive bus off, and the
    // track would go silent.
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "Parameters", std::move (layout)),
      settingsFile (settingsFileLocation(), settingsOptions())
{
    // The distortion shapers stay idle (passing their input) until a distortion mode sets them up.
    for (auto& shaper : distortionShapers)
    {
        shaper.setSampleRate (4.0f * 48000.0f);
        shaper.setup (4.0f, 0.0f, 15000.0f);
        shaper.design.ready = false;
    }

    lastPresetPath = PlatformFolders::startupPresetFile();
    lastPresetIsFactory = true;

    struct Group
    {
        ParameterListener& listener;
        std::atomic<bool>& flag;
        std::initializer_list<const char*> ids;
    };

    const Group groups[] = {
        { mainListener, mainChanged,
          { "effectEnabled", "inputGain", "outputGain", "outputMode", "drive", "tone", "character", "mix", "phase" } },
        { modesListener, modesChanged, { "driveMode", "distortionMode", "toneMode" } },
        { stereoGateListener, stereoGateChanged,
          { "stereoMode", "stereoBalance", "gateEnabled", "gateTheshold", "gateAmount", "feedback", "feedbackGate" } },
        { eqListener, eqChanged,
          { "eqMode", "eqLow", "eqHigh", "shrillFreq", "shrillAmount", "mudFreq", "mudAmount" } },
        { modDepthListener, modDepthChanged,
          { "modEnvDrive", "modEnvTone", "modEnvFb", "modEnvOut", "modLfoDrive", "modLfoTone", "modLfoFb",
            "modLfoOut", "modSeqDrive", "modSeqTone", "modSeqFb", "modSeqOut", "movement" } },
        { envListener, envChanged, { "envGain", "envAttack", "envRelease" } },
        { lfoListener, lfoChanged,
          { "lfoShape", "lfoRate", "lfoOffset", "lfoAmpMod", "lfoFreqMod", "lfoModShape", "lfoModRate",
            "lfoModOffset" } },
        { seqListener, seqChanged, { "seqRate", "seqLength" } },
    };

    for (const auto& group : groups)
        for (const auto* id : group.ids)
            apvts.addParameterListener (id, &group.listener);

    // Callbacks only now: changes during registration reach empty listeners.
    for (const auto& group : groups)
    {
        auto* flag = &group.flag;
        group.listener.callback = [flag] { flag->exchange (true); };
    }

    loadStartupPreset();
}

SkervanAudioProcessor::~SkervanAudioProcessor() = default;

const juce::String SkervanAudioProcessor::getName() const { return "Zolt"; }

void SkervanAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // Remembered so that the callback can re-prepare for a new rate without reallocating.
    preparedBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    setupForSampleRate (newSampleRate, preparedBlockSize);
    reset();
    updateAllParameters();
    prepared = true;
}

void SkervanAudioProcessor::setupForSampleRate (double sr, int maximumExpectedSamplesPerBlock)
{
    controlTickCounter = 0;
    modTickCounter = 0;
    lfoPhase = 0.0f;

    // Below 12 kHz (or 2 kHz) the divisors would be 0; a tick on every sample is the closest
    // sensible behaviour.
    controlTickDivisor = juce::jmax (1, (int) (sr / 12000.0));
    controlRate = sr / controlTickDivisor;
    modTickDivisor = juce::jmax (1, (int) (sr / 2000.0));
    modTickRate = (float) (sr / modTickDivisor);

    inverseSampleRate = (float) (1.0 / sr);
    sampleRate = (float) sr;

    gateAttackCoefficient = 0.5f;
    gateReleaseCoefficient = 1.0f - std::pow (2.0f, -1.0f / juce::jmax (0.02f, 0.001f * sampleRate));

    for (auto& shaper : distortionShapers)
        shaper.setSampleRate (4.0f * sampleRate);

    outputDcBlocker.setCutoff (25.0f, sampleRate);
    mudPeak.setSampleRate (sampleRate);
    shrillPeak.setSampleRate (sampleRate);
    // The peak filters may have lost their set-up with the rate: the next tick must redo it.
    std::fill (std::begin (lastCleanupValues), std::end (lastCleanupValues), -1.0f);

    // Only ever grown, so that a later preparation for a shorter block keeps the longer buffer.
    if ((int) limiterGainBuffer.size() < maximumExpectedSamplesPerBlock)
        limiterGainBuffer.resize ((size_t) maximumExpectedSamplesPerBlock);

    limiterRampSlope = (float) (1.0 / (0.004 * sr));
    limiterFastCoefficient = (float) (1.0 - std::exp (-std::exp (9.1182375) / sr));
    limiterSlowCoefficient = (float) (1.0 - std::exp (-std::exp (4.60517) / sr));

    inputDcBlocker.setCutoff (20.0f, sampleRate);
    for (auto& filter : eqFilters)
        filter.setSampleRate (sampleRate);
    refreshInputEqStep();

    waveformCaptureIndex = 0;
    waveformCaptureDone = false;
    waveformCaptureLength = juce::jmin (maxWaveformCaptureLength, juce::roundToInt (4.0 * sr / 440.0));
}

void SkervanAudioProcessor::reset()
{
    snapSmoothers = true;

    inputDcBlocker.reset();
    for (auto& filter : eqFilters)
        filter.reset();
    feedbackMemory[0] = feedbackMemory[1] = 0.0f;
    // Detector envelopes too: a reset must be a clean start, even after a burst of garbage.
    envelopeLevel = 0.0f;
    gateEnvelope = 0.0f;

    for (auto* smoother : smoothers)
        smoother->reset (controlRate, smoothingTimeSeconds);

    characterAmount = characterSmoother.getTargetValue();
    lastCharacterAmount = characterAmount;
    driveAmount = driveSmoother.getTargetValue();

    upsampler.reset();
    downsampler.reset();
    outputDcBlocker.reset();

    setupDistortionMode();
    setupDriveMode();
    updateDriveFilters();
    setupToneMode();

    mudHighpass.reset();
    shrillLowpass.reset();
    mudPeak.reset();
    shrillPeak.reset();
#if ZOLT_STEREO_PAIR_SSE2
    jointPeaks.reset();
#endif

    controlTickCounter = 0;
    modTickCounter = 0;
}

void SkervanAudioProcessor::releaseResources() {}

double SkervanAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool SkervanAudioProcessor::acceptsMidi() const { return false; }
bool SkervanAudioProcessor::producesMidi() const { return false; }
bool SkervanAudioProcessor::isMidiEffect() const { return false; }

// The per-sample loop reads and writes one left/right pair: a mono input feeds both sides, a mono output
// takes the left. Wider layouts would pass their other channels through undistorted, and a
// stereo input into a mono output would lose its right side.
bool SkervanAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();
    const auto monoOrStereo = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };

    return monoOrStereo (input) && monoOrStereo (output) && input.size() <= output.size();
}

juce::AudioProcessorEditor* SkervanAudioProcessor::createEditor()
{
    return new SkervanAudioProcessorEditor (*this, params);
}

bool SkervanAudioProcessor::hasEditor() const { return true; }

// One program. Hosts list it by name (VST3 rejects a nameless one); switching does nothing.
int SkervanAudioProcessor::getNumPrograms() { return 1; }
int SkervanAudioProcessor::getCurrentProgram() { return 0; }
void SkervanAudioProcessor::setCurrentProgram (int) {}
const juce::String SkervanAudioProcessor::getProgramName (int) { return "Default"; }
void SkervanAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SkervanAudioProcessor();
}
