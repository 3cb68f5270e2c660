#include "engine/PluginProcessor.h"
#include "engine/stages/FastKernels.h"

namespace
{
// A one-pole filter of the drive stage: no saturation, and never a cut-off at or below 0 Hz.
void setDriveOnePole (SvfFilter& filter, float frequency)
{
    filter.setOnePole (juce::jmax (0.01f, frequency), -1.0f);
}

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
            const auto dB = 36.0f * std::log10 (9.0f * a + 1.0f);
            return dB > -100.0f ? std::pow (10.0f, dB / 20.0f) : 0.0f;
        }
        case 5: return 1.0f + 316.0f * a;
        case 6: return 1.0f + 45.0f * a;
        case 7: return 1.0f + 600.0f * a;
        default: return 1.0f;
    }
}
} // namespace

void SkervanAudioProcessor::setupDriveMode()
{
    for (auto& filter : driveFilters)
        filter.setSampleRate (sampleRate);

    auto* f = driveFilters;
    switch (currentDriveMode)
    {
        case 4: // "Rodent"
            fastkernel::setPair (f, 0, [] (SvfFilter& s) { s.setResonant (60.0f, 0.0f, -1.0f); });
            fastkernel::setPair (f, 1, [] (SvfFilter& s) { setDriveOnePole (s, 1539.0f); });
            break;
        case 5: // "Mid+"
            fastkernel::setPair (f, 0, [] (SvfFilter& s) { setDriveOnePole (s, 60.0f); });
            fastkernel::setPair (f, 1, [] (SvfFilter& s) { setDriveOnePole (s, 1500.0f); });
            fastkernel::setPair (f, 2, [] (SvfFilter& s) { setDriveOnePole (s, 1500.0f); });
            break;
        case 6: // "Big Fuzz"
            fastkernel::setPair (f, 0, [] (SvfFilter& s) { setDriveOnePole (s, 40.0f); });
            fastkernel::setPair (f, 1, [] (SvfFilter& s) { s.setShelf (500.0f, 0.0f, 0.0f, -6.0f); });
            fastkernel::setPair (f, 2, [] (SvfFilter& s) { setDriveOnePole (s, 900.0f); });
            fastkernel::setPair (f, 3, [] (SvfFilter& s) { setDriveOnePole (s, 200.0f); });
            break;
        case 7: // "Metal"
            fastkernel::setPair (f, 0, [] (SvfFilter& s) { setDriveOnePole (s, 800.0f); });
            fastkernel::setPair (f, 1, [] (SvfFilter& s) { s.setResonant (1000.0f, 0.8f, -1.0f); });
            fastkernel::setPair (f, 2, [] (SvfFilter& s) { s.setResonant (1200.0f, 0.0f, 10.0f); });
            fastkernel::setPair (f, 3, [] (SvfFilter& s) { setDriveOnePole (s, 800.0f); });
            fastkernel::setPair (f, 4, [] (SvfFilter& s) { setDriveOnePole (s, 200.0f); });
            break;
        default: // 0 ... 3 have only amount-dependent filters; -1 before the first mode update
            break;
    }

    lastDriveAmount = -1.0f;
}

void SkervanAudioProcessor::updateDriveFilters()
{
    const auto a = driveAmount;
    driveGain = computeDriveGain (currentDriveMode, a);
    gainCompensationPending = true;

    auto* f = driveFilters;
    switch (currentDriveMode)
    {
        case 1: // "Clean"
        {
            const auto highCut = midiNoteToHz (135.0f - 27.0f * a);
            const auto lowCut = midiNoteToHz (24.5f * a + 15.5f);
            fastkernel::setPair (f, 0, [=] (SvfFilter& s) { setDriveOnePole (s, highCut); });
            fastkernel::setPair (f, 1, [=] (SvfFilter& s) { s.setShelf (800.0f, 0.0f, -4.5f * a, 0.0f); });
            fastkernel::setPair (f, 2, [=] (SvfFilter& s) { setDriveOnePole (s, lowCut); });
            break;
        }
        case 2: // "Mellow"
        {
            const auto highCut = midiNoteToHz (135.0f - 27.0f * a);
            fastkernel::setPair (f, 0, [=] (SvfFilter& s) { setDriveOnePole (s, highCut); });
            break;
        }
        case 3: // "Harsh"
        {
            const auto lowCut = midiNoteToHz (39.8f * a + 15.5f);
            fastkernel::setPair (f, 0, [=] (SvfFilter& s) { setDriveOnePole (s, lowCut); });
            break;
        }
        case 4: // "Rodent"
        {
            const auto cutoff = 1.0f / juce::jmax (1.0f / sampleRate, 2.51327991e-4f * a * a);
            const auto shelfDb = driveGain > 0.0f ? juce::jmax (-100.0f, 20.0f * std::log10 (driveGain)) : -100.0f;
            fastkernel::setPair (f, 2, [=] (SvfFilter& s) { s.setResonant (cutoff, 0.25f * a, 4.0f); });
            fastkernel::setPair (f, 3, [=] (SvfFilter& s) { s.setResonant (0.333f * cutoff, 0.66f, -1.0f); });
            fastkernel::setPair (f, 4, [=] (SvfFilter& s) { s.setShelf (1539.0f, 0.0f, shelfDb, 0.0f); });
            break;
        }
        default:
            break;
    }
}

void SkervanAudioProcessor::processDriveStage (float& left, float& right)
{
    const auto gain = driveGain;
    float* const io[2] = { &left, &right };

    switch (currentDriveMode)
    {
        case 0: // "Boost"
            left *= gain;
            right *= gain;
            break;

        case 1: // "Clean"
            for (int c = 0; c < 2; ++c)
            {
                auto& x = *io[c];
                fastkernel::svf (driveFilters[c], x);
                fastkernel::svf (driveFilters[2 + c], driveFilters[c].getLowpass());
                fastkernel::svf (driveFilters[4 + c], driveFilters[2 + c].getOutputOverGain());
                x = gain * driveFilters[4 + c].getHighpass();
            }
            break;

        case 2: // "Mellow"
            for (int c = 0; c < 2; ++c)
            {
                fastkernel::svf (driveFilters[c], *io[c]);
                *io[c] = gain * driveFilters[c].getLowpass();
            }
            break;

        case 3: // "Harsh"
            for (int c = 0; c < 2; ++c)
            {
                fastkernel::svf (driveFilters[c], *io[c]);
                *io[c] = gain * driveFilters[c].getHighpass();
            }
            break;

        case 4: // "Rodent": the gain acts only through the low shelf of pair 4
        {
            const auto bellDb = 1.0f + 5.25f * driveAmount;
            for (int c = 0; c < 2; ++c)
            {
                auto& x = *io[c];
                fastkernel::svf (driveFilters[c], x);
                fastkernel::svf (driveFilters[2 + c], driveFilters[c].getHighpass());
                fastkernel::svf (driveFilters[4 + c], driveFilters[2 + c].getHighpass());
                fastkernel::svf (driveFilters[6 + c], driveFilters[4 + c].getLowpass());
                fastkernel::svf (driveFilters[8 + c], driveFilters[6 + c].getBell (bellDb));
                x = driveFilters[8 + c].getOutputOverGain();
            }
            break;
        }

        case 5: // "Mid+"
        {
            const auto lowWeight = 0.125f * gain + 0.875f;
            const auto highWeight = gain / 3.0f + 0.667f;
            for (int c = 0; c < 2; ++c)
            {
                auto& x = *io[c];
                fastkernel::svf (driveFilters[c], x);
                fastkernel::svf (driveFilters[2 + c], driveFilters[c].getHighpass());
                fastkernel::svf (driveFilters[4 + c], driveFilters[2 + c].getHighpass());
                x = driveFilters[2 + c].getLowpass() * lowWeight + driveFilters[4 + c].getLowpass() * gain
                    + driveFilters[4 + c].getHighpass() * highWeight;
            }
            break;
        }

        case 6: // "Big Fuzz"
            for (int c = 0; c < 2; ++c)
            {
                auto& x = *io[c];
                fastkernel::svf (driveFilters[c], x);
                fastkernel::svf (driveFilters[2 + c], driveFilters[c].getHighpass());
                fastkernel::svf (driveFilters[4 + c], driveFilters[2 + c].getOutputTimesGain());
                fastkernel::svf (driveFilters[6 + c], driveFilters[4 + c].getLowpass());
                x = gain * driveFilters[6 + c].getHighpass() + driveFilters[6 + c].getLowpass()
                    + driveFilters[4 + c].getHighpass();
            }
            break;

        case 7: // "Metal"
            for (int c = 0; c < 2; ++c)
            {
                auto& x = *io[c];
                fastkernel::svf (driveFilters[c], x);
                fastkernel::svf (driveFilters[2 + c], driveFilters[c].getHighpass());
                fastkernel::svf (driveFilters[4 + c], driveFilters[2 + c].getBell (4.5f));
                fastkernel::svf (driveFilters[6 + c], driveFilters[4 + c].getLowpass());
                fastkernel::svf (driveFilters[8 + c], driveFilters[6 + c].getLowpass());
                x = gain * driveFilters[8 + c].getHighpass() + driveFilters[8 + c].getLowpass()
                    + driveFilters[6 + c].getHighpass();
            }
            break;

        default:
            break;
    }
}
