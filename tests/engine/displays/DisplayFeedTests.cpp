/*
 * These tests check the processor's display feeds, the helpers the editor reads to draw its views.
 * They cover the spectrum's bin-to-band table and its input and output paths, the waveform ring
 * with its 100 ms throttle, capture restart and seam blending, and the mod scope line. A final
 * test checks that the audio callback feeds both the spectrum and the capture. `summarise` reduces
 * a `juce::Path` to element counts and points, so paths can be compared by shape. `feedSpectrum`
 * and `fillCapture` push just enough samples to complete one spectrum frame or one waveform
 * capture.
 */
#include <thread>

#include "engine/state/StateTestSupport.h"

namespace
{
// `points` holds every element's end point except closes, so a ring drawn with one start and 255
// line-tos gives 256 points.
struct PathSummary
{
    int starts = 0, lines = 0, closes = 0;
    std::vector<juce::Point<float>> points;
};

PathSummary summarise (const juce::Path& path)
{
    PathSummary s;
    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++s.starts;
        else if (it.elementType == juce::Path::Iterator::lineTo)
            ++s.lines;
        else if (it.elementType == juce::Path::Iterator::closePath)
            ++s.closes;
        // `closePath` has no point of its own here; skipping it stops a duplicate origin from
        // landing at the end of `points`.
        if (it.elementType != juce::Path::Iterator::closePath)
            s.points.emplace_back (it.x1, it.y1);
    }
    return s;
}

// Pushes `spectrumSize + 1` pairs, output first and input second; `SpectrumPaths` asserts that
// this many samples leave a frame ready.
void feedSpectrum (SkervanAudioProcessor& p, const std::function<float (int)>& output, const std::function<float (int)>& input)
{
    for (int i = 0; i <= SkervanAudioProcessor::spectrumSize; ++i)
        p.pushSpectrumSamples (output (i), input (i));
}

// `waveformCaptureLength` is re-read on every pass, so the loop follows a length that a rate
// change has just set.
void fillCapture (SkervanAudioProcessor& p, const std::function<float (int)>& sample)
{
    for (int i = 0; i < p.waveformCaptureLength.load(); ++i)
        p.captureWaveformSample (sample (i));
}
} // namespace

// Each of the 512 bins maps to one of 256 bands, and the band moves up by at most one per bin.
// Each band is therefore a contiguous run, and a bin's weight is the reciprocal of its band's
// size.
TEST (DisplayFeeds, BandTablePassesThroughItsRows)
{
    const auto& bandOf = SkervanAudioProcessor::spectrumBandOfBin;
    const auto& weight = SkervanAudioProcessor::spectrumBinWeight;

    std::array<int, 256> first {}, count {};
    first.fill (-1);
    for (int bin = 0; bin < 512; ++bin)
    {
        const auto band = bandOf[(size_t) bin];
        ASSERT_TRUE (band >= 0 && band < 256);
        if (bin > 0)
            ASSERT_TRUE (band == bandOf[(size_t) bin - 1] || band == bandOf[(size_t) bin - 1] + 1) << bin;
        if (first[(size_t) band] < 0)
            first[(size_t) band] = bin;
        ++count[(size_t) band];
    }
    for (int bin = 0; bin < 512; ++bin)
        EXPECT_FLOAT_EQ (weight[(size_t) bin], 1.0f / (float) count[(size_t) bandOf[(size_t) bin]]);
    for (int bin = 0; bin <= 24; ++bin)
        EXPECT_EQ (bandOf[(size_t) bin], bin);

    // Each row is band, first bin, bin count. The last row shows band 255 starting at bin 487 with
    // 25 bins, which ends exactly at bin 511.
    const int rows[][3] = { { 0, 0, 1 },     { 24, 24, 2 },   { 25, 26, 1 },   { 50, 52, 1 },
                            { 100, 111, 1 }, { 150, 180, 1 }, { 200, 269, 2 }, { 225, 330, 3 },
                            { 240, 381, 4 }, { 250, 433, 7 }, { 254, 470, 17 }, { 255, 487, 25 } };
    for (const auto& row : rows)
    {
        EXPECT_EQ (first[(size_t) row[0]], row[1]) << "band " << row[0];
        EXPECT_EQ (count[(size_t) row[0]], row[2]) << "band " << row[0];
    }
}

TEST (DisplayFeeds, SpectrumPaths)
{
    const juce::Rectangle<int> bounds (5, 7, 512, 200);
    SkervanAudioProcessor p;
    juce::Path in, out;

    // No frame yet: the paths stay as they are.
    in.addRectangle (0, 0, 1, 1);
    p.createSpectrumPaths (in, out, bounds);
    // A rectangle is one start, three line-tos and a close, so a count of 3 shows that `in` was
    // not rebuilt.
    EXPECT_EQ (summarise (in).lines, 3);

    // A full-scale sine on bin 20 sits 6 dB under the top: (72 - 6) / 72 of the range.
    const auto sine = [] (int i) { return std::sin (juce::MathConstants<float>::twoPi * 20.0f * (float) (i % 1024) / 1024.0f); };
    feedSpectrum (p, sine, [] (int) { return 0.0f; });
    ASSERT_TRUE (p.spectrumFrameReady.load());
    p.createSpectrumPaths (in, out, bounds);
    // Building the paths consumes the frame, so a second call without new audio changes nothing.
    EXPECT_FALSE (p.spectrumFrameReady.load());
    EXPECT_NEAR (p.outputBands[20], 66.0f / 72.0f, 0.01f);
    // After the first frame from silence, the displayed level is exactly half the band level.
    EXPECT_NEAR (p.outputSpectrum[20], 0.5f * p.outputBands[20], 1.0e-6f);
    EXPECT_EQ (p.inputBands[20], 0.0f);

    for (const auto* path : { &in, &out })
    {
        const auto s = summarise (*path);
        EXPECT_EQ (s.starts, 1);
        // Coordinates are relative to the bounds' size, not their origin (5, 7). The path runs
        // from bottom-left (0, 200) to bottom-right (512, 200), with band points 512 / 256 = 2 px
        // apart.
        EXPECT_EQ (s.lines, 256);
        EXPECT_EQ (s.closes, 1);
        EXPECT_EQ (s.points.front(), juce::Point<float> (0.0f, 200.0f));
        EXPECT_EQ (s.points.back(), juce::Point<float> (512.0f, 200.0f));
        EXPECT_FLOAT_EQ (s.points[1].x, 2.0f);
    }
    EXPECT_EQ (in.getBounds().getHeight(), 0.0f); // silence runs along the bottom
    EXPECT_LT (out.getBounds().getY(), 200.0f);

    // Non-finite samples never reach the smoothed levels.
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        // The output is all non-finite while the input alternates bad samples and zeros, so both
        // sides are exercised.
        feedSpectrum (p, [bad] (int) { return bad; }, [bad] (int i) { return i % 2 == 0 ? bad : 0.0f; });
        p.createSpectrumPaths (in, out, bounds);
        for (int j = 0; j < 256; ++j)
            ASSERT_TRUE (std::isfinite (p.inputSpectrum[j]) && std::isfinite (p.outputSpectrum[j])) << j;
        EXPECT_TRUE (in.getBounds().isFinite() && out.getBounds().isFinite());
    }
}

TEST (DisplayFeeds, WaveformRingAndThrottle)
{
    SkervanAudioProcessor p;
    const juce::Point<int> centre (100, 80);
    juce::Path path;

    // Recomputes each point's distance from `centre` using whatever `path` holds at the time of
    // the call.
    const auto radii = [&]
    {
        std::vector<float> r;
        for (const auto& point : summarise (path).points)
            r.push_back (point.getDistanceFrom (centre.toFloat()));
        return r;
    };

    // The first call draws the zeroed capture: a plain circle of radius + 5.
    p.createWaveformPathAt (path, 20.0f, centre, 1000);
    ASSERT_EQ (summarise (path).points.size(), 256u);
    EXPECT_EQ (summarise (path).closes, 1);
    for (auto r : radii())
        EXPECT_NEAR (r, 25.0f, 1.0e-3f);

    // Constant input: v = 0.75, so the ring grows by a quarter.
    fillCapture (p, [] (int) { return 1.0f; });
    // The first draw was at 1000; after 10 ms, this one still redraws because a capture has just
    // completed.
    p.createWaveformPathAt (path, 20.0f, centre, 1010);
    for (auto r : radii())
        EXPECT_NEAR (r, 31.25f, 1.0e-3f);

    // Audio stopped: within 100 ms nothing changes, after it the partial capture is drawn.
    juce::Path untouched;
    untouched.addRectangle (0, 0, 3, 3);
    p.createWaveformPathAt (untouched, 20.0f, centre, 1060);
    p.createWaveformPathAt (untouched, 20.0f, centre, 1110);
    // Calls at 1060 and 1110 lie within 100 ms of the update at 1010, so the rectangle survives.
    // At 1111 the gap exceeds 100 ms and a 256-point ring replaces it.
    EXPECT_EQ (summarise (untouched).lines, 3);
    p.createWaveformPathAt (untouched, 20.0f, centre, 1111);
    EXPECT_EQ (summarise (untouched).lines, 255);

    // A restart from the editor reaches the audio thread: the next sample lands at the start.
    for (int i = 0; i < 10; ++i)
        p.captureWaveformSample (0.5f);
    // After 10 stray samples, this draw restarts the capture, so the next sample goes to index 0
    // and leaves the index at 1.
    p.createWaveformPathAt (path, 20.0f, centre, 1300);
    p.captureWaveformSample (-0.25f);
    EXPECT_EQ (p.waveformCapture[0].load(), -0.25f);
    EXPECT_EQ (p.waveformCaptureIndex.load(), 1);
}

TEST (DisplayFeeds, WaveformSeamAtEveryRate)
{
    // The seam's fade is at most the whole circle; a reference with checked indexing shows that
    // every read stays inside the capture.
    for (const double rate : { 8000.0, 11000.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
    {
        SCOPED_TRACE (rate);
        SkervanAudioProcessor p;
        p.setupForSampleRate (rate, 512);
        const auto n = p.waveformCaptureLength.load();
        fillCapture (p, [] (int i) { return (float) i / 2000.0f; });
        ASSERT_TRUE (p.waveformCaptureDone.load());

        juce::Path path;
        p.createWaveformPathAt (path, 30.0f, { 50, 50 }, 5000);

        std::vector<float> capture ((size_t) n), expected (256);
        for (int i = 0; i < n; ++i)
            capture.at ((size_t) i) = (float) i / 2000.0f;
        // With 100 samples or fewer there is no seam region, and the span is n - 1 so that point
        // 255 reads the last sample.
        const auto span = n > 100 ? n - 100 : n - 1;
        for (int i = 0; i < 256; ++i)
            expected.at ((size_t) i) = capture.at ((size_t) (span * i / 255));
        if (n > 100)
        {
            // The 100 extra samples are scaled to points by 255 / span and capped at 256. For
            // instance, a span of 336 gives 75.9, which rounds to 76.
            const auto seam = juce::jmin (256, juce::roundToInt (255.0 / span * 100.0));
            if (rate == 48000.0)
                EXPECT_EQ (seam, 76);
            for (int i = 0; i < seam; ++i)
            {
                const auto t = (float) i / (float) seam;
                // Point 0 is wholly the sample one span later, and the weight moves linearly to
                // the plain sample at point `seam`.
                expected.at ((size_t) i) = (1.0f - t) * capture.at ((size_t) (span + span * i / 255)) + t * expected.at ((size_t) i);
            }
        }

        for (int i = 0; i < 256; ++i)
            ASSERT_FLOAT_EQ (p.waveformPoints[i], expected[(size_t) i]) << i;
        EXPECT_TRUE (path.getBounds().isFinite());
        EXPECT_EQ (p.lastWaveformUpdate, 5000);
    }
}

TEST (DisplayFeeds, CaptureHandOverUnderLoad)
{
    // The audio thread captures (and now and then prepares itself again) while the editor builds
    // paths as fast as it can: every path stays whole and finite.
    SkervanAudioProcessor p;
    std::atomic<bool> running { true };
    // Every 50000 samples the audio thread re-prepares itself, using 44100 at multiples of 100000
    // and 16000 otherwise. This varies the capture length under the reader.
    std::thread audio ([&]
    {
        juce::Random random (1);
        for (int i = 0; running; ++i)
        {
            p.captureWaveformSample (random.nextFloat() * 2.0f - 1.0f);
            if (i % 50000 == 0)
                p.setupForSampleRate (i % 100000 == 0 ? 44100.0 : 16000.0, 512);
        }
    });

    juce::Path path;
    for (juce::int64 now = 0; now < 20000; now += 7)
    {
        p.createWaveformPathAt (path, 10.0f, { 0, 0 }, now);
        ASSERT_TRUE (path.getBounds().isFinite());
        // The ring's diameter must stay within 1.5 times the resting radius of 10 + 5 = 15,
        // doubled.
        ASSERT_LE (path.getBounds().getWidth(), 2.0f * 1.5f * 15.0f + 0.01f);
    }
    running = false;
    audio.join();
}

TEST (DisplayFeeds, ModScopePaths)
{
    SkervanAudioProcessor p;
    // The envelope history is flat at 0.5, and the LFO history ramps from 0 up to just under 1.
    for (auto& v : p.envHistory)
        v = 0.5f;
    for (int i = 0; i < SkervanAudioProcessor::historyLength; ++i)
        p.lfoHistory[i] = (float) i / (float) SkervanAudioProcessor::historyLength;

    struct Case
    {
        juce::Rectangle<int> bounds;
        int source;
        int expectedLines;
    };
    // A 108 × 58 box is inset by 4 px on each side, which leaves w = 100 and h = 50 with the top
    // at y0 = 24. A negative line count means the path must end up empty.
    const Case cases[] = {
        { { 10, 20, 108, 58 }, 0, 100 }, // w = 100, h = 50
        { { 10, 20, 108, 58 }, 1, 100 },
        { { 0, 0, 8, 40 }, 0, 0 },        // no width: a single start point
        { { 0, 0, 4, 40 }, 2, 0 },
        { { 0, 0, 100, 40 }, 3, -1 },     // unknown source: empty
        { { 0, 0, 100, 40 }, -1, -1 },
    };

    for (const auto& c : cases)
    {
        juce::Path path;
        // The rectangle makes it visible whether `createModScopePath` clears the path or leaves
        // it.
        path.addRectangle (0, 0, 1, 1);
        p.createModScopePath (path, c.bounds, c.source);
        const auto s = summarise (path);
        if (c.expectedLines < 0)
        {
            EXPECT_TRUE (path.isEmpty());
            EXPECT_EQ (s.starts, 0);
            continue;
        }
        EXPECT_EQ (s.starts, 1);
        EXPECT_EQ (s.lines, c.expectedLines);
        EXPECT_EQ (s.closes, 0);
        EXPECT_EQ (s.points.front().x, (float) c.bounds.getX() + 4.0f);
    }

    juce::Path flat;
    p.createModScopePath (flat, { 10, 20, 108, 58 }, 0);
    for (const auto& point : summarise (flat).points)
        EXPECT_FLOAT_EQ (point.y, 49.0f); // h - 0.5 h + y0
    // The last point lies at 10 + 4 + 100 = 114, the right edge of the inset area.
    EXPECT_FLOAT_EQ (summarise (flat).points.back().x, 114.0f);

    juce::Path ramp;
    p.createModScopePath (ramp, { 10, 20, 108, 58 }, 1);
    const auto points = summarise (ramp).points;
    // 74 = 24 + 50, the bottom of the inset area.
    EXPECT_FLOAT_EQ (points.front().y, 74.0f); // history 0 at the bottom
    EXPECT_LT (points.back().y, 30.0f);         // near the top at the right
}

TEST (DisplayFeeds, FedByTheAudioCallback)
{
    // `test::Harness` drives the processor through its audio callback at `host.sampleRate` with
    // blocks of `host.blockSize`.
    test::Harness host;
    auto& p = host.processor;
    juce::Path waveform, in, out;
    p.createWaveformPathAt (waveform, 20.0f, { 0, 0 }, 1000); // starts a capture

    auto audio = test::sine (host.sampleRate, 1000.0, 4096, 0.5f);
    host.process (audio);

    EXPECT_TRUE (p.waveformCaptureDone.load());
    EXPECT_TRUE (p.spectrumFrameReady.load());
    p.createSpectrumPaths (in, out, { 0, 0, 256, 100 });
    p.createWaveformPathAt (waveform, 20.0f, { 0, 0 }, 1010);
    EXPECT_GT (summarise (waveform).points.size(), 0u);
    EXPECT_LT (in.getBounds().getY(), 100.0f);  // the dry sine shows in the input spectrum
    EXPECT_LT (out.getBounds().getY(), 100.0f);

    // The callback's own re-preparation for a new host rate restarts the capture.
    host.sampleRate = 96000.0;
    p.setRateAndBufferSizeDetails (96000.0, host.blockSize);
    auto more = test::sine (host.sampleRate, 1000.0, 512);
    host.process (more);
    // At 96 kHz the capture holds 873 samples.
    EXPECT_EQ (p.waveformCaptureLength.load(), 873);
}
