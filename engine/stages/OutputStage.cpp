#include "engine/PluginProcessor.h"
#include "engine/vectorised/PairSteps.h"
#include "engine/dsp/ChannelFilterSteps.h"
#include "engine/stages/CleanupPeakSteps.h"

namespace
{
// Both lanes of a pair into two consecutive floats.
forcedinline void storePair (float* destination, StereoPair x) noexcept
{
#if ZOLT_STEREO_PAIR_SSE2
    _mm_storel_pi (reinterpret_cast<__m64*> (destination), x.v);
#else
    destination[0] = x.left();
    destination[1] = x.right();
#endif
}

// The limiter's last step on each sample: divided by its held peak where that is above 1,
// clamped to +-0.98, and taken into the output peaks. Each sample stands alone here, so four go
// at a time; every lane does the scalar steps (1 / peak, then the product; jlimit; jmax keeping
// the running peak against a NaN) and gives their bits.
void applyLimit (const float* leftIn, const float* rightIn, float* left, float* right, const float* peaks,
                 int length, bool writeRight, float& leftPeak, float& rightPeak) noexcept
{
    int j = 0;
#if ZOLT_STEREO_PAIR_SSE2
    const auto one = _mm_set1_ps (1.0f);
    const auto low = _mm_set1_ps (-0.98f);
    const auto high = _mm_set1_ps (0.98f);
    const auto sign = _mm_set1_ps (-0.0f);
    auto leftMax = _mm_set1_ps (leftPeak);
    auto rightMax = _mm_set1_ps (rightPeak);

    const auto limit = [&] (__m128 x, __m128 over, __m128 scale)
    {
        x = _mm_or_ps (_mm_and_ps (over, _mm_mul_ps (x, scale)), _mm_andnot_ps (over, x));
        // jlimit: low below low, high above high, anything else (a NaN too) as it is.
        return _mm_min_ps (high, _mm_max_ps (low, x));
    };

    for (; j + 4 <= length; j += 4)
    {
        const auto peak = _mm_loadu_ps (peaks + j);
        const auto over = _mm_cmpgt_ps (peak, one);
        const auto scale = _mm_div_ps (one, peak);
        const auto l = limit (_mm_loadu_ps (leftIn + j), over, scale);
        const auto r = limit (_mm_loadu_ps (rightIn + j), over, scale);
        // jmax (running, |x|): the running value unless |x| is larger (a NaN never is).
        leftMax = _mm_max_ps (_mm_andnot_ps (sign, l), leftMax);
        rightMax = _mm_max_ps (_mm_andnot_ps (sign, r), rightMax);
        _mm_storeu_ps (left + j, l);
        if (writeRight)
            _mm_storeu_ps (right + j, r);
    }

    const auto largest = [] (__m128 x)
    {
        x = _mm_max_ps (x, _mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 0, 3, 2)));
        return _mm_cvtss_f32 (_mm_max_ps (x, _mm_shuffle_ps (x, x, _MM_SHUFFLE (2, 3, 0, 1))));
    };
    leftPeak = largest (leftMax);
    rightPeak = largest (rightMax);
#endif

    for (; j < length; ++j)
    {
        auto l = leftIn[j];
        auto r = rightIn[j];
        const auto peak = peaks[j];
        if (peak > 1.0f)
        {
            l *= 1.0f / peak;
            r *= 1.0f / peak;
        }

        l = juce::jlimit (-0.98f, 0.98f, l);
        r = juce::jlimit (-0.98f, 0.98f, r);
        leftPeak = juce::jmax (leftPeak, std::fabs (l));
        rightPeak = juce::jmax (rightPeak, std::fabs (r));

        left[j] = l;
        if (writeRight)
            right[j] = r;
    }
}

// The limiter over one stretch of the block that fits the gain buffer.
void limitStretch (SkervanAudioProcessor& p, juce::AudioBuffer<float>& buffer, int offset, int length,
                   bool readRight, bool writeRight)
{
    auto* left = buffer.getWritePointer (0, offset);
    auto* right = readRight || writeRight ? buffer.getWritePointer (1, offset) : left;
    const auto* rightIn = readRight ? right : left;
    auto* gains = p.limiterGainBuffer.data();

    // Forward: the detected peaks, then the envelope over them in place. The envelope and the
    // previous pair live in locals: through the processor they would be reloaded after every
    // store to the buffers, which might alias them as far as the compiler knows.
    p.limiterDetector.processRun (left, rightIn, gains, length);

    const auto start = p.limiterEnvelope;
    const auto fastCoefficient = p.limiterFastCoefficient;
    const auto slowCoefficient = p.limiterSlowCoefficient;
    auto envelope = start;
    auto previousLeft = p.limiterPreviousSample[0];
    auto previousRight = p.limiterPreviousSample[1];
    for (int j = 0; j < length; ++j)
    {
        const auto q = gains[j];
        if (q > envelope)
        {
            envelope = q;
        }
        else
        {
            // Both channels crossing zero is the moment to let go quickly.
            const auto l = left[j];
            const auto r = rightIn[j];
            const auto crossed = l * previousLeft < 0.0f && r * previousRight < 0.0f;
            envelope += (q - envelope) * (crossed ? fastCoefficient : slowCoefficient);
            previousLeft = l;
            previousRight = r;
        }
        gains[j] = envelope;
    }
    p.limiterEnvelope = envelope;
    p.limiterPreviousSample[0] = previousLeft;
    p.limiterPreviousSample[1] = previousRight;

    // Backward: hold each peak and release it linearly toward the start of the stretch, so the
    // reduction begins before the peak without looking into the next block. Each sample's held
    // peak replaces its envelope value (the one before it is read first).
    const auto rampSlope = p.limiterRampSlope;
    float peak = 0.0f;
    float step = 0.0f;
    for (int j = length - 1; j >= 0; --j)
    {
        const auto e = gains[j];
        if (e >= peak)
        {
            peak = e;
            if (j > 0 && e > gains[j - 1])
                step = juce::jmax (rampSlope, (e - start) / (float) (j + 1));
        }
        gains[j] = peak;
        peak -= step;
    }

    applyLimit (left, rightIn, left, right, gains, length, writeRight, p.runningPeaks[2], p.runningPeaks[3]);
}
} // namespace

void SkervanAudioProcessor::updateCleanupFilters()
{
    const float values[4] = { cleanupMudFrequency, cleanupMudAmount, cleanupShrillFrequency, cleanupShrillAmount };
    const auto* last = lastCleanupValues;
    if ((values[0] == last[0]) & (values[1] == last[1]) & (values[2] == last[2]) & (values[3] == last[3]))
        return;
    std::copy (std::begin (values), std::end (values), std::begin (lastCleanupValues));

    const auto mudCutoff = juce::jmax (0.01f, 20.0f + 0.33f * cleanupMudFrequency * cleanupMudAmount);
    const auto shrillCutoff = juce::jmax (0.01f, 18000.0f - (18000.0f - cleanupShrillFrequency) * cleanupShrillAmount * 0.667f);

    mudHighpass.setCutoff (mudCutoff, sampleRate);
    shrillLowpass.setCutoff (shrillCutoff, sampleRate);
    mudPeak.setUp ([this] (Biquad& b) { b.setPeak (cleanupMudFrequency, 2.0f, -6.0f * cleanupMudAmount); });
    shrillPeak.setUp ([this] (Biquad& b) { b.setPeak (cleanupShrillFrequency, 2.0f, -9.0f * cleanupShrillAmount); });
}

void SkervanAudioProcessor::processPostEq (float& left, float& right)
{
    throughPair (left, right, [this] (StereoPair x) { return postEqStage (x); });
}

void SkervanAudioProcessor::processPostEq (StereoPair& io)
{
    io = postEqStage (io);
}

StereoPair SkervanAudioProcessor::postEqStage (StereoPair io)
{
    if (currentEqMode == 1 || currentEqMode == 3)
    {
        eqFilters[2].process (io);
        io = eqFilters[2].getOutputOverGain();
        eqFilters[3].process (io);
        io = eqFilters[3].getOutputTimesGain();
    }

    return pairstep::highpass (outputDcBlocker, io);
}

void SkervanAudioProcessor::processOutputStage (float& left, float& right, float dryLeft, float dryRight)
{
    StereoPair io (left, right);
    processOutputStage (io, StereoPair (dryLeft, dryRight));
    left = io.left();
    right = io.right();
}

void SkervanAudioProcessor::processOutputStage (StereoPair& io, StereoPair dry)
{
    refreshTickPairs();
    io = outputStage (io, dry);
}

void SkervanAudioProcessor::refreshTickPairs()
{
    // The phase inversion as the wet gain's sign: dry - x m and dry + x (-m) are the same bits.
    wetGains = StereoPair::both (phaseInverted ? -mixSquared : mixSquared);
    dryGains = StereoPair::both (1.0f - mixSquared);
    levelGains = StereoPair::both (outputLevel);
    feedbackGains = StereoPair::both (feedbackAmount);
    driveGains = StereoPair::both (driveGain);
    cleanupPeaksTwoPole = cleanuppeak::takesTwoPoleStep (mudPeak) && cleanuppeak::takesTwoPoleStep (shrillPeak);

#if ZOLT_STEREO_PAIR_SSE2
    const auto joint = cleanupPeaksTwoPole && mudPeak.flat && shrillPeak.flat;
    if (joint != cleanupPeaksJoint)
    {
        if (joint)
            jointPeaks.takeStates (mudPeak, shrillPeak);
        else
            splitCleanupPeaks();
        cleanupPeaksJoint = joint;
    }
    // The set-ups may have moved at the tick (a flat peak's frequency, say).
    if (joint)
        jointPeaks.takeSetUps (mudPeak, shrillPeak);
#endif
}

void SkervanAudioProcessor::splitCleanupPeaks()
{
#if ZOLT_STEREO_PAIR_SSE2
    if (cleanupPeaksJoint)
        jointPeaks.giveStates (mudPeak, shrillPeak);
#endif
}

StereoPair SkervanAudioProcessor::outputStage (StereoPair io, StereoPair dry)
{
    storePair (feedbackMemory, io);

    if (! effectOn)
        return io;

    if (midSideOn && stereoInput)
    {
        const auto mid = io.left();
        const auto side = io.right();
        io = StereoPair (mid + side, mid - side);
    }

    auto x = io;
#if ZOLT_STEREO_PAIR_SSE2
    // Both flat: each passes its input on.
    if (cleanupPeaksJoint)
        jointPeaks.step (io);
    else
#endif
        x = cleanupPeaksTwoPole ? cleanuppeak::twoPoleStep (shrillPeak, cleanuppeak::twoPoleStep (mudPeak, io))
                             : shrillPeak.process (mudPeak.process (io));
    x = pairstep::highpass (mudHighpass, pairstep::lowpass (shrillLowpass, x));

    io = (dry * dryGains + x * wetGains) * levelGains;

    if (currentOutputMode == 1 || currentOutputMode == 2)
    {
        const auto hard = currentOutputMode == 1;
        const auto previous = clipPreviousInput;
        StereoPair sum;
        for (int k = 0; k < 4; ++k)
        {
            // Sub-sample positions 0.75, 0.5, 0.25 and 0 of the way back to the previous sample.
            // (* 0.25 is / 4 exactly.)
            const auto u = io + (previous - io) * (float) (3 - k) * 0.25f;
            // The soft clip's fifth power by multiplication instead of pow: within 1e-7 of it.
            const auto v = hard ? stereo::limit (-0.98f, 0.98f, u) : stereo::polynomialClip<5> (0.8f * u) / 0.8f;
            auto& memory = clipPhaseMemory[k];
            sum += v + (memory - v) * (float) k * 0.25f;
            memory = v;
        }
        clipPreviousInput = io;
        io = sum * 0.25f;
    }
    else if (currentOutputMode == 3)
    {
        limiterActive = true;
    }

    return io;
}

void SkervanAudioProcessor::runLimiterPass (juce::AudioBuffer<float>& buffer, int numSamples)
{
    numSamples = juce::jmin (numSamples, buffer.getNumSamples());
    if (numSamples <= 0 || buffer.getNumChannels() == 0)
        return;

    const auto readRight = stereoInput && buffer.getNumChannels() > 1;
    const auto writeRight = getTotalNumOutputChannels() > 1 && buffer.getNumChannels() > 1;

    // The callback never hands over more than was prepared, but a longer block is limited in
    // stretches rather than written past the end of the gain buffer.
    const auto capacity = (int) limiterGainBuffer.size();
    if (capacity == 0)
        return;

    for (int offset = 0; offset < numSamples; offset += capacity)
        limitStretch (*this, buffer, offset, juce::jmin (capacity, numSamples - offset), readRight, writeRight);
}
