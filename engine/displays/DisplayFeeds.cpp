#include "engine/PluginProcessor.h"

#include "engine/dsp/LookupTables.h"

// Hand-overs between the audio thread and the editor:
// - Spectrum: the audio thread writes the FFT buffers only while spectrumFrameReady is false and
//   then sets it (release); the editor reads them only while it is set (acquire) and clears it.
// - Waveform: the audio thread owns the capture index. The editor never moves it; to restart a
//   capture it raises waveformRestartRequested and then clears waveformCaptureDone, and the
//   audio thread starts over at its next sample. Preparation (also the callback's own
//   re-preparation on the audio thread) restarts it directly. The samples are relaxed atomics,
//   because after the time-out the editor reads a capture that may still be filling.

namespace
{
// 20 log10 (1024): a full-scale bin of the normalised window, the top of the display.
const float spectrumReferenceDb = 20.0f * std::log10 ((float) SkervanAudioProcessor::spectrumSize);

// A bin's magnitude as a display level 0..1 (72 dB below the reference up to the reference).
// Zero, negative and NaN magnitudes sit at the floor and infinities at the top, so no NaN can
// reach the smoothed spectra, which would keep it for ever.
float displayLevel (float magnitude)
{
    if (! (magnitude > 0.0f))
        return 0.0f;
    if (! std::isfinite (magnitude))
        return 1.0f;

    const auto db = juce::jmax (-100.0f, 20.0f * std::log10 (magnitude));
    return (juce::jlimit (-72.0f, 0.0f, db - spectrumReferenceDb) + 72.0f) / 72.0f;
}
} // namespace

void SkervanAudioProcessor::captureWaveformSample (float monoOutput)
{
    if (waveformCaptureDone.load (std::memory_order_acquire))
        return;

    auto index = waveformCaptureIndex.load (std::memory_order_relaxed);
    if (waveformRestartRequested.load (std::memory_order_relaxed)
        && waveformRestartRequested.exchange (false, std::memory_order_acquire))
        index = 0;

    const auto length = juce::jlimit (1, maxWaveformCaptureLength, waveformCaptureLength.load (std::memory_order_relaxed));
    if (index < 0 || index >= length)
        index = 0;

    waveformCapture[index].store (monoOutput, std::memory_order_relaxed);
    if (++index >= length)
    {
        index = 0;
        waveformCaptureDone.store (true, std::memory_order_release);
    }
    waveformCaptureIndex.store (index, std::memory_order_relaxed);
}

void SkervanAudioProcessor::pushSpectrumSamples (float outputSample, float inputSample)
{
    if (spectrumFifoIndex >= spectrumSize)
    {
        if (! spectrumFrameReady.load (std::memory_order_acquire))
        {
            std::fill (std::begin (inputFftData), std::end (inputFftData), 0.0f);
            std::fill (std::begin (outputFftData), std::end (outputFftData), 0.0f);
            std::copy (std::begin (inputFifo), std::end (inputFifo), inputFftData);
            std::copy (std::begin (outputFifo), std::end (outputFifo), outputFftData);
            spectrumFrameReady.store (true, std::memory_order_release);
        }
        spectrumFifoIndex = 0;
    }

    inputFifo[spectrumFifoIndex] = inputSample;
    outputFifo[spectrumFifoIndex] = outputSample;
    ++spectrumFifoIndex;
}

bool SkervanAudioProcessor::createSpectrumPaths (juce::Path& inputPath, juce::Path& outputPath,
                                                 juce::Rectangle<int> bounds)
{
    if (! spectrumFrameReady.load (std::memory_order_acquire))
        return false;

    struct Spectrum
    {
        float* fftData;
        float* bands;
        float* smoothed;
        juce::Path& path;
    };
    Spectrum spectra[] = { { inputFftData, inputBands, inputSpectrum, inputPath },
                           { outputFftData, outputBands, outputSpectrum, outputPath } };

    const auto width = (float) bounds.getWidth();
    const auto height = (float) bounds.getHeight();

    for (auto& s : spectra)
    {
        spectrumWindow.multiplyWithWindowingTable (s.fftData, (size_t) spectrumSize);
        spectrumFft.performFrequencyOnlyForwardTransform (s.fftData);

        for (int bin = 1; bin < numSpectrumBins; ++bin)
        {
            const auto band = spectrumBandOfBin[(size_t) bin];
            const auto level = spectrumBinWeight[(size_t) bin] * displayLevel (s.fftData[bin]);
            if (band == spectrumBandOfBin[(size_t) bin - 1])
                s.bands[band] += level;
            else
                s.bands[band] = level;
        }

        for (int j = 0; j < numSpectrumBands; ++j)
        {
            const auto a = s.bands[j];
            auto& smoothed = s.smoothed[j];
            smoothed = a > smoothed ? 0.5f * a + 0.5f * smoothed : 0.15f * a + 0.85f * smoothed;
        }

        s.path.clear();
        s.path.startNewSubPath (0.0f, height);
        auto y = height;
        for (int i = 1; i < numSpectrumBands; ++i)
        {
            const auto q = (float) (i * i) / (float) numSpectrumBands;
            const auto k = (int) q;
            const auto f = q - (float) k;
            auto v = s.smoothed[k] + (s.smoothed[k + 1] - s.smoothed[k]) * f;
            if (i >= 250)
                v *= (float) (255 - i) / 5.0f;
            y = (1.0f - v) * height * 0.75f + y * 0.25f;
            s.path.lineTo ((float) i * width / (float) numSpectrumBands, y);
        }
        s.path.lineTo (width, height);
        s.path.closeSubPath();
    }

    spectrumFrameReady.store (false, std::memory_order_release);
    return true;
}

void SkervanAudioProcessor::createWaveformPath (juce::Path& path, float radius, juce::Point<int> centre)
{
    createWaveformPathAt (path, radius, centre, (juce::int64) juce::Time::currentTimeMillis());
}

void SkervanAudioProcessor::createWaveformPathAt (juce::Path& path, float radius, juce::Point<int> centre,
                                                  juce::int64 nowMs)
{
    if (! waveformCaptureDone.load (std::memory_order_acquire) && nowMs - lastWaveformUpdate <= waveformUpdateInterval)
        return;

    constexpr int points = numWaveformPoints;
    const auto length = juce::jlimit (1, maxWaveformCaptureLength, waveformCaptureLength.load());
    const auto sample = [this] (int index) { return waveformCapture[index].load (std::memory_order_relaxed); };

    // The circle covers the capture up to 100 samples before its end; those last 100 samples fade
    // into the start so that the circle closes without a jump. Captures of 100 samples or less
    // (rates up to 11 kHz) have no room for the seam and are spread whole.
    const bool withSeam = length > 100;
    const auto span = withSeam ? length - 100 : length - 1;

    for (int i = 0; i < points; ++i)
        waveformPoints[i] = sample (span * i / (points - 1));

    if (withSeam)
    {
        // Below about 22 kHz the 100 samples take more than the whole circle: at most every point.
        const auto seamPoints = juce::jmin (points, juce::roundToInt ((double) (points - 1) / span * 100.0));
        for (int i = 0; i < seamPoints; ++i)
        {
            const auto t = (float) i / (float) seamPoints;
            waveformPoints[i] = (1.0f - t) * sample (span + span * i / (points - 1)) + t * waveformPoints[i];
        }
    }

    lastWaveformUpdate = nowMs;
    waveformRestartRequested.store (true, std::memory_order_relaxed);
    waveformCaptureDone.store (false, std::memory_order_release);

    path.clear();
    const auto scale = radius + 5.0f;
    for (int j = 0; j < points; ++j)
    {
        const auto point = std::isfinite (waveformPoints[j]) ? waveformPoints[j] : 0.0f;
        const auto v = juce::jlimit (0.0f, 1.0f, point * 0.25f + 0.5f);
        const auto r = (v + 0.5f) * scale;
        const juce::Point<float> p { (float) centre.x + r * unitCircleSin[(size_t) j],
                                     (float) centre.y + r * unitCircleCos[(size_t) j] };
        if (j == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    path.closeSubPath();
}

void SkervanAudioProcessor::createModScopePath (juce::Path& path, juce::Rectangle<int> bounds, int source)
{
    path.clear();

    const auto* history = source == 0   ? envHistory.data()
                          : source == 1 ? lfoHistory.data()
                          : source == 2 ? seqHistory.data()
                                        : nullptr;
    if (history == nullptr)
        return;

    const auto x0 = (float) bounds.getX() + 4.0f;
    const auto y0 = (float) bounds.getY() + 4.0f;
    const auto w = (float) juce::jmax (0, bounds.getWidth() - 8);
    const auto h = (float) juce::jmax (0, bounds.getHeight() - 8);
    const auto entry = [history] (int k) { return history[k].load (std::memory_order_relaxed); };

    auto y = h - h * entry (0) + y0;
    path.startNewSubPath (x0, y);

    for (int i = 1; (float) i <= w; ++i)
    {
        const auto pos = (float) historyLength * (float) i / w;
        auto k = (int) std::floor (pos);
        auto f = pos - (float) k;
        if (k >= historyLength)
        {
            k = historyLength - 1;
            f = 0.0f;
        }
        const auto v = (1.0f - f) * entry (k) + f * entry ((k + 1) % historyLength);
        y = (h - v * h + y0) * 0.75f + y * 0.25f;
        path.lineTo (x0 + (float) i, y);
    }
}
