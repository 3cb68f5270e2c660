/*
 * Shapes the signal ahead of the distortion in one of eight drive modes, from plain gain to filter
 * chains that raise one band only. setupDriveMode gives every filter pair the sample rate and the
 * mode's fixed forms, then marks the filters as not in form. updateDriveFilters derives driveGain
 * from the amount, sets the amount-dependent filters and declares them in form once both methods
 * have run for the same mode. Per sample, driveStage takes the KnownForm steps, which trust those
 * forms, or the general AnyForm steps while another mode's forms may linger.
 */
#include "engine/PluginProcessor.h"
#include "engine/stages/FilterFormSteps.h"
#include "engine/stages/ModulatedSetUps.h"

namespace
{
// A one-pole filter of the drive stage: no saturation, and never a cut-off at or below 0 Hz.
void setDriveOnePole (SvfFilter& filter, float frequency)
{
    filter.setOnePole (juce::jmax (0.01f, frequency), -1.0f);
}

// Maps the amount a to a linear gain: square laws for modes 0 to 3, a decibel curve for 4, linear
// laws for 5 to 7, and 1 at a = 0 in each. Examples: mode 0 at a = 0.5 gives 1 + 61 · 0.25 =
// 16.25; mode 4 at a = 1 gives 36 dB, about 63.1.
float computeDriveGain (int mode, float a)
{
    switch (mode)
    {
        case 0: return 1.0f + 61.0f * a * a;
        case 1: return 1.0f + 85.0f * a * a;
        case 2: return 1.0f + 18.0f * a * a;
        case 3: return 1.0f + 224.0f * a * a;
        case 4:
        {
            const auto dB = 36.0f * setupmath::log10 (9.0f * a + 1.0f);
            return dB > -100.0f ? setupmath::pow10 (dB / 20.0f) : 0.0f;
        }
        case 5: return 1.0f + 316.0f * a;
        case 6: return 1.0f + 45.0f * a;
        case 7: return 1.0f + 600.0f * a;
        default: return 1.0f;
    }
}

// "Metal": the level less 1 of its fixed 4.5 dB bell.
const float metalBellLevelLessOne = levelFromDecibels (4.5f) - 1.0f;

// One sample of the mode's chain for both channels. Step is formstep::KnownForm once the mode's filters
// hold their set-up forms, formstep::AnyForm before.
template <typename Step>
forcedinline StereoPair driveSample (SkervanAudioProcessor& p, StereoPair x) noexcept
{
    auto* f = p.driveFilters;
    const auto gain = p.driveGains;

    switch (p.currentDriveMode)
    {
        case 0: // "Boost"
            return x * gain;

        case 1: // "Clean"
        {
            const auto highCut = Step::onePole (f[0], x).lowpass;
            const auto shelved = Step::template twoPole<false> (f[1], highCut).shelf * f[1].lowGain;
            return gain * Step::onePole (f[2], shelved).highpass;
        }

        case 2: // "Mellow"
            return gain * Step::onePole (f[0], x).lowpass;

        case 3: // "Harsh"
            return gain * Step::onePole (f[0], x).highpass;

        case 4: // "Rodent": the gain acts only through the low shelf of pair 4
        {
            // The bell's level follows the amount, which moves only at control ticks.
            if (p.driveAmount != p.driveBellAmount)
            {
                p.driveBellAmount = p.driveAmount;
                // Example: amount 1 gives levelFromDecibels (6.25) − 1, amount 0 gives
                // levelFromDecibels (1) − 1.
                p.driveBellLevelLessOne = levelFromDecibels (1.0f + 5.25f * p.driveAmount) - 1.0f;
            }
            // Each twoPole flag must match its filter's set-up: true only for pair 2, which
            // updateDriveFilters sets with a last argument of 4, and false for the pairs set with
            // −1 or as shelves.
            const auto h0 = Step::template twoPole<false> (f[0], x).highpass;
            const auto h1 = Step::onePole (f[1], h0).highpass;
            const auto l2 = Step::template twoPole<true> (f[2], h1).lowpass;
            const auto belled = formstep::bell (Step::template twoPole<false> (f[3], l2), p.driveBellLevelLessOne);
            return Step::template twoPole<false> (f[4], belled).shelf * f[4].lowGain;
        }

        case 5: // "Mid+"
        {
            // At amount 0 driveGain is 1, so the outer bands get weights 1 and about 1.0003; at
            // amount 1 (driveGain 317) they get 40.5 and about 106.3, while the middle band takes
            // gain.
            const auto lowWeight = 0.125f * p.driveGain + 0.875f;
            const auto highWeight = p.driveGain / 3.0f + 0.667f;
            const auto h = Step::onePole (f[0], x).highpass;
            const auto low = Step::onePole (f[1], h);
            const auto band = Step::onePole (f[2], low.highpass);
            return low.lowpass * lowWeight + band.lowpass * gain + band.highpass * highWeight;
        }

        case 6: // "Big Fuzz"
        {
            // Pair 2 splits at 900 and pair 3 splits its low part at 200, so only the band between
            // them gets gain; the parts below and above pass at unit level. Unlike Clean and
            // Rodent, the shelf here is scaled by highGain.
            const auto h = Step::onePole (f[0], x).highpass;
            const auto v = Step::template twoPole<false> (f[1], h).shelf * f[1].highGain;
            const auto high = Step::onePole (f[2], v);
            const auto split = Step::onePole (f[3], high.lowpass);
            return gain * split.highpass + split.lowpass + high.highpass;
        }

        case 7: // "Metal"
        {
            // Metal has the same three-band shape, split at 800 and 200, after a highpass, a fixed
            // bell and a saturated two-pole lowpass.
            const auto h = Step::onePole (f[0], x).highpass;
            const auto belled = formstep::bell (Step::template twoPole<false> (f[1], h), metalBellLevelLessOne);
            const auto v = Step::template twoPole<true> (f[2], belled).lowpass;
            const auto high = Step::onePole (f[3], v);
            const auto split = Step::onePole (f[4], high.lowpass);
            return gain * split.highpass + split.lowpass + high.highpass;
        }

        default:
            return x;
    }
}
} // namespace

// Must run after each mode change; it leaves the stage on the AnyForm path until
// updateDriveFilters follows.
void SkervanAudioProcessor::setupDriveMode()
{
    for (auto& pair : driveFilters)
        pair.setSampleRate (sampleRate);

    auto* f = driveFilters;
    switch (currentDriveMode)
    {
        case 4: // "Rodent"
            f[0].setUp ([] (SvfFilter& s) { s.setResonant (60.0f, 0.0f, -1.0f); });
            f[1].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 1539.0f); });
            break;
        case 5: // "Mid+"
            f[0].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 60.0f); });
            f[1].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 1500.0f); });
            f[2].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 1500.0f); });
            break;
        case 6: // "Big Fuzz"
            f[0].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 40.0f); });
            f[1].setUp ([] (SvfFilter& s) { s.setShelf (500.0f, 0.0f, 0.0f, -6.0f); });
            f[2].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 900.0f); });
            f[3].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 200.0f); });
            break;
        case 7: // "Metal"
            f[0].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 800.0f); });
            f[1].setUp ([] (SvfFilter& s) { s.setResonant (1000.0f, 0.8f, -1.0f); });
            f[2].setUp ([] (SvfFilter& s) { s.setResonant (1200.0f, 0.0f, 10.0f); });
            f[3].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 800.0f); });
            f[4].setUp ([] (SvfFilter& s) { setDriveOnePole (s, 200.0f); });
            break;
        default: // 0 ... 3 have only amount-dependent filters; -1 before the first mode update
            break;
    }

    // Until the amount-dependent filters follow, some may still hold another mode's form.
    driveSetUpMode = currentDriveMode;
    driveFiltersInForm = false;
    // A computed cut-off is positive, so −1 makes the next Rodent update form pair 3.
    driveRodentCutoff = -1.0f;
    lastDriveAmount = -1.0f;
}

void SkervanAudioProcessor::updateDriveFilters()
{
    const auto a = driveAmount;
    // Recomputed for every mode, and the compensation flagged, because updateGainCompensation
    // multiplies its reference level by driveGain.
    driveGain = computeDriveGain (currentDriveMode, a);
    gainCompensationPending = true;

    auto* f = driveFilters;
    switch (currentDriveMode)
    {
        case 1: // "Clean"
        {
            const auto highCut = midiNoteToHz (135.0f - 27.0f * a);
            const auto lowCut = midiNoteToHz (24.5f * a + 15.5f);
            setOnePoleQuickly (f[0], juce::jmax (0.01f, highCut), -1.0f);
            f[1].setUp ([=] (SvfFilter& s) { setShelfWithTangent (s, driveShelfTangent.of (s, 800.0f), 1.0f, -4.5f * a, 0.0f); });
            setOnePoleQuickly (f[2], juce::jmax (0.01f, lowCut), -1.0f);
            break;
        }
        case 2: // "Mellow"
        {
            const auto highCut = midiNoteToHz (135.0f - 27.0f * a);
            setOnePoleQuickly (f[0], juce::jmax (0.01f, highCut), -1.0f);
            break;
        }
        case 3: // "Harsh"
        {
            const auto lowCut = midiNoteToHz (39.8f * a + 15.5f);
            setOnePoleQuickly (f[0], juce::jmax (0.01f, lowCut), -1.0f);
            break;
        }
        case 4: // "Rodent"
        {
            // cutoff is the reciprocal of 2.51327991e-4 · a², capped at sampleRate: a = 1 gives
            // about 3979, and pair 3 then sits at 0.333 of it, about 1325.
            const auto cutoff = 1.0f / juce::jmax (1.0f / sampleRate, 2.51327991e-4f * a * a);
            // Taking 20 · log10 undoes computeDriveGain's case 4, so at a = 1 the shelf of pair 4
            // gets 36 dB; a zero gain maps to −100.
            const auto shelfDb = driveGain > 0.0f ? juce::jmax (-100.0f, 20.0f * setupmath::log10 (driveGain)) : -100.0f;
            f[2].setUp ([=] (SvfFilter& s) { setResonantQuickly (s, cutoff, 0.25f * a, 4.0f); });
            // Below about 29 % the cut-off sits at the rate: the bell's filter keeps its set-up.
            if (cutoff != driveRodentCutoff)
            {
                f[3].setUp ([=] (SvfFilter& s) { setResonantQuickly (s, 0.333f * cutoff, 0.66f, -1.0f); });
                driveRodentCutoff = cutoff;
            }
            f[4].setUp ([=] (SvfFilter& s) { setShelfWithTangent (s, driveShelfTangent.of (s, 1539.0f), 1.0f, shelfDb, 0.0f); });
            break;
        }
        default:
            break;
    }

    // True only if setupDriveMode last ran for this same mode; otherwise the general steps stay in
    // use.
    driveFiltersInForm = driveSetUpMode == currentDriveMode;
}

void SkervanAudioProcessor::processDriveStage (StereoPair& x)
{
    refreshTickPairs();
    x = driveStage (x);
}

StereoPair SkervanAudioProcessor::driveStage (StereoPair x)
{
    return driveFiltersInForm ? driveSample<formstep::KnownForm> (*this, x) : driveSample<formstep::AnyForm> (*this, x);
}

void SkervanAudioProcessor::processDriveStage (float& left, float& right)
{
    // Goes through the StereoPair overload, so this path refreshes the tick pairs as well.
    throughPair (left, right, [this] (StereoPair x) { processDriveStage (x); return x; });
}
