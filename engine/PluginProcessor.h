#pragma once

#include <array>
#include <atomic>
#include <vector>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/displays/ModDisplayValues.h"
#include "engine/parameters/ParameterListener.h"
#include "engine/parameters/PluginParameters.h"
#include "engine/modulation/SeqStepHandOver.h"
#include "engine/InstructionSetBuilds.h"
#include "engine/dsp/Biquad.h"
#include "engine/vectorised/FilterPairs.h"
#include "engine/dsp/LookupTables.h"
#include "engine/dsp/MathHelpers.h"
#include "engine/dsp/OnePoleFilter.h"
#include "engine/vectorised/FrameOversampler.h"
#include "engine/vectorised/LinearSvfStep.h"
#include "engine/vectorised/PairSteps.h"
#include "engine/dsp/PeakDetector.h"
#include "engine/dsp/SvfFilter.h"
#include "engine/dsp/Waveshaper.h"
#include "engine/vectorised/FilterPairs.h"
#include "engine/vectorised/WaveshaperPair.h"
#include "engine/stages/ShelfTangentCache.h"
#include "engine/stages/CleanupPeakSteps.h"

// The plug-in's audio processor: one per plug-in instance. It owns the parameters, the settings
// file, the whole signal-chain state and what it publishes for the editor.
//
// Threads: members marked [audio] belong to the audio callback (and to prepareToPlay/reset,
// which never run at the same time as it); [message] members are touched by the message thread
// only; everything shared between threads is an atomic.
class SkervanAudioProcessor : public juce::AudioProcessor
{
public:
    SkervanAudioProcessor();
    ~SkervanAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    // Which build of the per-sample loop the audio callback takes (see InstructionSetBuilds.h): the
    // widest the processor runs unless told otherwise. For tests and benchmarks that compare the
    // builds; a build the processor cannot run falls back to the baseline. Not to be changed while
    // the processor plays.
    void setSampleLoopBuild (instructionset::Build build) noexcept
    {
        sampleLoopBuild = instructionset::available (build) ? build : instructionset::Build::baseline;
    }

    //==========================================================================================
    // Sample-rate set-up, run by prepareToPlay and by the audio callback when the host's rate
    // changes without a new preparation.
    void setupForSampleRate (double sampleRate, int maximumExpectedSamplesPerBlock);

    // Parameter groups: each update reads its group's parameters into the cached values.
    void updateMain();
    void updateModes();
    void updateStereoGate();
    void updateEq();
    void updateModDepths();
    void updateEnvFollower();
    void updateLfo();
    void updateSequencer();
    void updateAllParameters();

    // Runs the update of every flagged group, in the order the chain depends on.
    void updateChangedGroups();

    // Mode set-ups and filter updates of the stages.
    void setupDriveMode();
    void updateDriveFilters();
    void setupDistortionMode();
    void updateDistortionFilters();
    void updateGainCompensation();
    void setupToneMode();
    void updateToneFilters();
    void updateEqFilters();
    void updateCleanupFilters();

    // Per-sample stages of the signal chain. The per-sample loop calls the forms that take and return the
    // working pair by value, so that it travels in a register rather than through memory; the
    // others are for tests and tools.
    void processDriveStage (float& left, float& right);
    void processDriveStage (StereoPair& x);
    StereoPair driveStage (StereoPair x);
    void processDistortionStage (float& left, float& right);
    void processDistortionStage (StereoPair&);
    // Vector: the type the memoryless curves shape the frame with (StereoPair, or FrameVector in the
    // AVX builds).
    template <typename Vector = StereoPair>
    StereoPair distortionStage (StereoPair x);
    void processToneStage (float& left, float& right);
    void processToneStage (StereoPair& x);
    StereoPair toneStage (StereoPair x);
    void processPostEq (float& left, float& right);
    void processOutputStage (float& left, float& right, float dryLeft, float dryRight);
    // The limiter's pass over the whole block, after the per-sample loop.
    void runLimiterPass (juce::AudioBuffer<float>& buffer, int numSamples);

    // Display feeds: the waveform capture and the spectrum FIFOs, fed once per sample.
    void captureWaveformSample (float monoOutput);
    void pushSpectrumSamples (float outputSample, float inputSample);

    // Presets.
    void loadStartupPreset();

    //==========================================================================================
    // Shared with the editor and the state code (see the thread notes above).

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    std::atomic<bool> meterPeaksRead { true };
    std::array<std::atomic<float>, 4> meterPeaks {}; // input L, input R, output L, output R (linear)

    static constexpr int numSeqPoints = 17;
    float seqValues[numSeqPoints] {}; // written only through seqDataInUse.write (see SeqStepHandOver)
    float seqCurves[numSeqPoints] {};
    std::atomic<float> seqPosition { 0.0f };
    std::atomic<bool> newStateLoaded { false };

    ModDisplayValues toneModDisplay;
    ModDisplayValues driveModDisplay;
    ModDisplayValues feedbackModDisplay;
    ModDisplayValues outputModDisplay;

    SeqStepHandOver seqDataInUse; // hands the two step arrays to the audio thread

    // The editor's size, view and page between openings. Atomics: a host may restore the state
    // from another thread while an editor is open.
    std::atomic<float> editorScale { 1.0f };
    std::atomic<bool> editorExpanded { true };
    std::atomic<int> editorPage { 0 };
    // The editor's resize limits as scales: 435 to 1306 pixels high on a 653-pixel design.
    static constexpr double minimumEditorScale = 435.0 / 653.0;
    static constexpr double maximumEditorScale = 2.0;

    std::atomic<bool> optionsChanged { false };
    std::atomic<bool> muteFeedbackSetting { false };
    std::atomic<int> gainReductionSetting { 1 };

    bool prepared = false;
    float sampleRate = 48000.0f;
    float inverseSampleRate = 1.0f / 48000.0f;

    PluginParameters params { layout };
    juce::AudioProcessorValueTreeState apvts;

    //==========================================================================================
    // Parameter groups [audio]. The listeners only raise these flags.
    std::atomic<bool> mainChanged { false };
    std::atomic<bool> modesChanged { false };
    std::atomic<bool> stereoGateChanged { false };
    std::atomic<bool> eqChanged { false };
    std::atomic<bool> modDepthChanged { false };
    std::atomic<bool> envChanged { false };
    std::atomic<bool> lfoChanged { false };
    std::atomic<bool> seqChanged { false };

    // While set, smoother updates jump to their new value instead of ramping (after construction,
    // reset and re-preparation, until the next normal block).
    bool snapSmoothers = true;

    ParameterListener mainListener;
    ParameterListener modesListener;
    ParameterListener stereoGateListener;
    ParameterListener eqListener;
    ParameterListener modDepthListener;
    ParameterListener envListener;
    ParameterListener lfoListener;
    ParameterListener seqListener;

    juce::PropertiesFile settingsFile;

    //==========================================================================================
    // Smoothers and cached values [audio].
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    Smoother inputGainSmoother;
    Smoother driveSmoother;
    Smoother characterSmoother;
    Smoother outputGainSmoother;
    Smoother toneSmoother;
    Smoother feedbackSmoother;
    Smoother eqLowSmoother;
    Smoother eqHighSmoother;
    Smoother mixSmoother;
    Smoother mudFreqSmoother;
    Smoother mudAmountSmoother;
    Smoother shrillFreqSmoother;
    Smoother shrillAmountSmoother;
    Smoother lfoValueSmoother;

    static constexpr int numSmoothers = 14;
    Smoother* const smoothers[numSmoothers] = { &inputGainSmoother, &outputGainSmoother, &driveSmoother,
                                                &characterSmoother, &toneSmoother,       &mixSmoother,
                                                &feedbackSmoother,  &eqLowSmoother,      &eqHighSmoother,
                                                &mudFreqSmoother,   &mudAmountSmoother,  &shrillFreqSmoother,
                                                &shrillAmountSmoother, &lfoValueSmoother };
    static constexpr double smoothingTimeSeconds = 0.075;

    int controlTickDivisor = 4;
    double controlRate = 12000.0;
    int controlTickCounter = 0;
    int modTickDivisor = 24;
    float modTickRate = 2000.0f;
    int modTickCounter = 0;

    // main
    int currentOutputMode = 0;
    bool phaseInverted = false;
    bool effectOn = true;
    // modes: -1 until the first update, so that it sets up all three
    int currentDriveMode = -1;
    int currentDistortionMode = -1;
    int currentToneMode = -1;
    // stereo and gate
    bool midSideOn = false;
    float balanceAmount = 0.0f;
    bool gateOn = false;
    float gateThresholdGain = 0.0f;
    float gateSlope = 0.0f;
    bool feedbackGateOn = false;
    // EQ and cleanup
    int currentEqMode = 0;
    // modulation depths [source: env, LFO, seq][destination: drive, tone, feedback, output]
    float modDepths[3][4] {};
    // envelope follower
    float envGainLinear = 1.0f;
    float envAttackCoefficient = 0.0f;
    float envReleaseCoefficient = 0.0f;
    // LFO
    int currentLfoShape = 0;
    int currentLfoRate = 0;
    float lfoOffsetAmount = 0.0f;
    float lfoAmpModAmount = 0.0f;
    float lfoFreqModAmount = 0.0f;
    int currentModLfoShape = 0;
    float modLfoRateMultiplier = 1.0f;
    float modLfoOffsetAmount = 0.0f;
    // sequencer
    float seqStepsPerBeat = 1.0f;
    int currentSeqLength = 16;

    // Character and drive as the control tick last applied them.
    float characterAmount = 0.0f;
    float lastCharacterAmount = 0.0f;
    float driveAmount = 0.0f;

    //==========================================================================================
    // Audio callback and transport [audio].
    // Steps of the per-sample loop that are not a stage of their own.
    void processSampleLoop (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numOutputs);
    // The loop's three builds (see InstructionSetBuilds.h) around one body.
    void processSampleLoopBaseline (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numOutputs);
    void processSampleLoopAvx2 (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numOutputs);
    void processSampleLoopAvx512 (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numOutputs);
    template <typename Vector>
    void runSampleLoop (juce::AudioBuffer<float>& buffer, int start, int numSamples, int numOutputs);
    void readTransport();
    // Brings the set-up to the host's new rate without allocating: reuses the buffers sized by
    // the last prepareToPlay.
    void reprepareForSampleRate (double newRate);
    void publishBlockValues (int numSamples);

    instructionset::Build sampleLoopBuild = instructionset::widest();
    bool feedbackMuted = false;
    double ppqPosition = 0.0;          // quarter notes; follows the host while it plays
    double beatsPerSecond = 2.0;       // of the current block
    double ppqAdvancePerSample = 0.0;
    float runningPeaks[4] {};          // input L, input R, output L, output R
    bool gainCompensationPending = false;
    bool stereoInput = false;          // the block's input has more than one channel
    // Block size of the last prepareToPlay: longer host blocks are processed in pieces of it.
    int preparedBlockSize = 0;


    //==========================================================================================
    // Modulation sources [audio].
    void runEnvelopeFollower (float mid);
    void runModulationTick();
    void runControlTick();
    void runSequencer();
    void runLfos();
    void writeHistories();
    float modLfoShape (int shape, float phase, float offset, bool halfSine) const;

    float envelopeLevel = 0.0f;
    float seqValuesCopy[numSeqPoints] {};
    float seqCurvesCopy[numSeqPoints] {};
    float seqStepPosition = 0.0f;
    float seqOutput = 0.0f;
    static constexpr float seqCurveScale = 50.0f;
    float modLfoPhase = 0.0f;
    float modLfoOutput = 0.0f;
    float lfoAmplitude = 1.0f;
    float lfoRateMultiplier = 1.0f;
    float lfoPhase = 0.0f;
    float lfoOutput = 0.0f;
    static constexpr int numLfoRates = 16;

    // Read by the modulation scopes on the message thread while written here: every entry and the
    // index are single relaxed atomics.
    static constexpr int historyLength = 3000;
    std::array<std::atomic<float>, historyLength> envHistory {};
    std::array<std::atomic<float>, historyLength> lfoHistory {};
    std::array<std::atomic<float>, historyLength> seqHistory {};
    std::atomic<int> historyWriteIndex { 0 };

    float lastDriveAmount = 0.0f;      // -1 forces a drive-filter update
    float toneAmount = 0.0f;
    float lastToneAmount = 0.0f;       // -1 forces a tone-filter update
    float feedbackAmount = 0.0f;       // already scaled by feedbackScale
    static constexpr float feedbackScale = 0.05f;
    float feedbackDisplayValue = 0.5f; // the feedback mapped to 0..1, formed with it at the tick
    float eqLowAmount = 0.0f;
    float eqHighAmount = 0.0f;
    float outputLevel = 0.0f;          // linear
    // The output level's conversions, kept for inputs that did not change since the last tick.
    float lastOutputGain = -1.0f;
    float lastOutputGainDb = -100.0f;
    float lastOutputDb = 1000.0f;
    float lastOutputLevel = 0.0f;
    float cleanupMudFrequency = 0.0f;
    float cleanupMudAmount = 0.0f;
    float cleanupShrillFrequency = 0.0f;
    float cleanupShrillAmount = 0.0f;
    float mixSquared = 0.0f;
    // drive, tone, feedback (0..1) and output level, summed over the block for the displays
    double blockSums[4] {};


    //==========================================================================================
    // Input stage, gate and input EQ [audio].
    // The float versions are thin wrappers of the pair versions, kept for the tests.
    void processInputStage (float& left, float& right);
    void processInputStage (StereoPair& x);
    void processInputEqAndFeedback (float& left, float& right);
    void processInputEqAndFeedback (StereoPair& x);
    // The same, taking and giving the pair in a register, for the per-sample loop.
    StereoPair inputEqAndFeedback (StereoPair x);
    // The balance's left/right gains from balanceAmount, the input gain's pair and whether
    // anything reads the gate's gain, from values that only move between blocks.
    void refreshInputBalance();
    // How the input EQ's pairs step, taken from their set-up whenever it changes.
    void refreshInputEqStep();

    float gateAttackCoefficient = 0.5f;
    float gateReleaseCoefficient = 0.0f;
    StereoPair inputBalanceGains { 1.0f, 1.0f };
    StereoPair inputGains { 1.0f, 1.0f }; // the input gain smoother's value, as it steps
    float drySample[2] {};
    float inputMid = 0.0f;
    float gateEnvelope = 0.0f;
    float gateGain = 1.0f;
    bool gateGainRead = true;
    OnePolePair inputDcBlocker;
    // 0, 1: the input EQ; 2, 3: the post EQ's makeup.
    SvfPair eqFilters[4];
    pairstep::SvfStep inputEqStep = pairstep::SvfStep::generic;
    StereoPair inputEqDampingPlusG[2];
    LinearSvfStep inputEqShelves[2];   // the shelves' steps in linear form, gains included
    float feedbackMemory[2] {};
    // The EQ inputs the filters were last set from (filter modes, low, high): the smoothers sit
    // still most of the time, and an unchanged set-up gives identical coefficients.
    float lastEqSetup[3] { -1.0f, -1.0f, -1.0f };


    //==========================================================================================
    // Drive stage [audio].
    float driveGain = 1.0f;
    SvfPair driveFilters[5];
    // Set by updateDriveFilters after a set-up of the same mode: from then on every filter of the
    // mode holds the form its set-ups give it, and the stage steps them without checking.
    int driveSetUpMode = -1;
    bool driveFiltersInForm = false;
    // "Rodent": its bell's level less 1, formed for driveBellAmount.
    float driveBellAmount = -1.0f;
    float driveBellLevelLessOne = 0.0f;
    ShelfTangentCache driveShelfTangent;
    float driveRodentCutoff = -1.0f;  // "Rodent": the cut-off its bell's filter was set up for


    //==========================================================================================
    // Distortion stage and its gain compensation [audio].
    float gainCompensation = 1.0f;
    FrameInterpolator upsampler;
    FrameDecimator downsampler;
    WaveshaperPair distortionShapers[2]; // run at four times the rate
    BiquadPair distortionFilters[5];
    float distortionEnvelope[2] {};
    float distortionEnvelopeCoefficient = 0.0f;
    float bigFuzzMidGain = 1.0f;
    float crushLevels = 1.0f;
    float deltaRate = -1.0f;
    float deltaRateCharacter = -1.0f;  // the character deltaRate was last computed for
    float deltaPhase = 1.0f;           // shared by both channels
    float deltaStep = 0.0f;
    int deltaCounter[2] { 64, 64 };
    float deltaOutput[2] {};
    float valveFeedback[2] {};
    float octaveWeight = 0.75f;         // "8ve Fuzz": rectified-part weight for the character below
    float octaveWeightCharacter = -1.0f;
    static constexpr float referenceLevelOriginal = 0.12893f;
    static constexpr float referenceLevelStrong = 0.064465f;


    //==========================================================================================
    // Tone stage [audio].
    SvfPair toneFilters;
    BiquadPair toneBiquads[3];
    // As for the drive stage: the mode's filters hold their set-up forms.
    int toneSetUpMode = -1;
    bool toneFiltersInForm = false;
    ShelfTangentCache toneShelfTangent; // "Tilt"
    float resampleStep = 1.0f;
    float resamplePhase = 1.0f;       // shared by both channels
    StereoPair resampleHold;
    float tiltScale = 1.0f;           // "Tilt": keeps the middle position flat


    //==========================================================================================
    // Cleanup, mix and output stage [audio].
    // The stages' work on the working pair; the float overloads above wrap these.
    void processPostEq (StereoPair& io);
    StereoPair postEqStage (StereoPair io);
    void processOutputStage (StereoPair& io, StereoPair dry);
    StereoPair outputStage (StereoPair io, StereoPair dry);
    // The tick's values the per-sample steps multiply by (drive gain, feedback, mix and output
    // level), as pairs: formed again whenever the tick or the phase moves them, instead of
    // spreading floats over pairs every sample. Also whether the cleanup peaks take their two-pole step.
    void refreshTickPairs();

    float limiterRampSlope = 0.0f;
    float limiterFastCoefficient = 0.0f;
    float limiterSlowCoefficient = 0.0f;
    OnePolePair outputDcBlocker;
    BiquadPair mudPeak;
    BiquadPair shrillPeak;
    OnePolePair shrillLowpass;
    OnePolePair mudHighpass;
    StereoPair clipPreviousInput;
    StereoPair wetGains, dryGains, levelGains, feedbackGains, driveGains;
    bool cleanupPeaksTwoPole = false;
#if ZOLT_STEREO_PAIR_SSE2
    // Both peaks in one register while both are flat; their pairs' states then wait in it.
    cleanuppeak::JointPeaks jointPeaks;
#endif
    bool cleanupPeaksJoint = false;
    // Hands the joint step's states back to the two peaks' pairs (they step apart from there on,
    // until the next tick finds both flat again).
    void splitCleanupPeaks();
    StereoPair clipPhaseMemory[4];    // one pair per sub-sample position
    PeakDetector limiterDetector;
    float limiterEnvelope = 0.0f;
    float limiterPreviousSample[2] {};
    bool limiterActive = false;       // set by the first sample in "Limit"; cleared every block
    // Sized by setupForSampleRate only, and only ever grown: the callback never allocates.
    std::vector<float> limiterGainBuffer;
    // The cleanup inputs the filters were last set from: they rarely move, and recomputing
    // identical coefficients twelve thousand times a second is wasted work.
    float lastCleanupValues[4] { -1.0f, -1.0f, -1.0f, -1.0f };


    //==========================================================================================
    // Display feeds, shared with the editor. The audio thread fills the FIFOs and the capture;
    // the message thread turns them into paths. Frames pass through spectrumFrameReady, the
    // capture through waveformCaptureDone (see DisplayFeeds.cpp for the hand-over rules).
    // createSpectrumPaths returns false, leaving the paths as they were, when no new frame waits.
    bool createSpectrumPaths (juce::Path& inputPath, juce::Path& outputPath, juce::Rectangle<int> bounds);
    void createWaveformPath (juce::Path& path, float radius, juce::Point<int> centre);
    void createWaveformPathAt (juce::Path& path, float radius, juce::Point<int> centre, juce::int64 nowMs);
    void createModScopePath (juce::Path& path, juce::Rectangle<int> bounds, int source);

    static constexpr int spectrumFftOrder = 10;
    static constexpr int spectrumSize = 1 << spectrumFftOrder;
    static constexpr int numSpectrumBins = spectrumSize / 2;
    static constexpr int numSpectrumBands = 256;
    static const std::array<int, numSpectrumBins> spectrumBandOfBin;
    static const std::array<float, numSpectrumBins> spectrumBinWeight;

    juce::dsp::FFT spectrumFft { spectrumFftOrder };
    juce::dsp::WindowingFunction<float> spectrumWindow { (size_t) spectrumSize,
                                                         juce::dsp::WindowingFunction<float>::blackman };
    float inputFifo[spectrumSize] {};                 // [audio]
    float outputFifo[spectrumSize] {};                // [audio]
    int spectrumFifoIndex = 0;                        // [audio]
    float inputFftData[2 * spectrumSize] {};          // owned by whichever side spectrumFrameReady names
    float outputFftData[2 * spectrumSize] {};
    std::atomic<bool> spectrumFrameReady { false };
    float inputBands[numSpectrumBands] {};            // [message]
    float outputBands[numSpectrumBands] {};           // [message]
    float inputSpectrum[numSpectrumBands] {};         // [message]
    float outputSpectrum[numSpectrumBands] {};        // [message]

    static constexpr int waveformCaptureSize = 2000;
    static constexpr int maxWaveformCaptureLength = 1999;
    static constexpr int numWaveformPoints = 256;
    static constexpr juce::int64 waveformUpdateInterval = 100;
    // Relaxed atomics: after a time-out the editor reads a capture that the audio thread may
    // still be writing.
    std::atomic<float> waveformCapture[waveformCaptureSize] {};
    std::atomic<int> waveformCaptureIndex { 0 };      // audio thread (and preparation) only
    std::atomic<bool> waveformCaptureDone { true };
    std::atomic<int> waveformCaptureLength { 436 };
    // The editor asks the audio thread to restart the capture instead of moving its index.
    std::atomic<bool> waveformRestartRequested { false };
    float waveformPoints[numWaveformPoints] {};       // [message]
    juce::int64 lastWaveformUpdate = 0;               // [message]


    //==========================================================================================
    // Presets and options.
    juce::File lastPresetPath;          // [message]
    bool lastPresetIsFactory = true;    // [message]
    const juce::String pluginId { "Zolt" };
    const int pluginVersionNumber = 110;
    bool muteFeedbackInUse = false;     // [audio]
    int gainReductionInUse = 1;         // [audio]

    //==========================================================================================
    // State and presets. The host's state thread and the message thread both reach the last
    // preset, so it is read and written through these two calls only (never on the audio thread).
    struct LastPreset
    {
        juce::File file;
        bool isFactory = false;
    };
    LastPreset getLastPreset() const;
    void setLastPreset (const juce::File& file, bool isFactory);

    // Returns false, and changes nothing, when the file could not be written. With a confining
    // folder, the file is only written when its folder is that folder or one directly in it
    // (checked on the folder as it is written into).
    bool savePresetFile (const juce::File& file, const juce::File& confinedTo = {});
    // Returns false, and changes nothing, when the file is not a preset of this plug-in.
    bool loadPresetFile (const juce::File& file);

private:
    mutable juce::SpinLock lastPresetLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkervanAudioProcessor)
};
