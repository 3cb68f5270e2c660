#include "engine/PluginProcessor.h"

// The spectrum display's bands: the low bins one per band, toward the top more and more bins per
// band. Each anchor fixes the first bin of a band; the bands between anchors share the bins
// evenly (rounded), so that the map is monotone and every band holds at least one bin.
namespace
{
struct Anchor
{
    int band, firstBin;
};

constexpr Anchor anchors[] = {
    { 0, 0 },     { 24, 24 },   { 25, 26 },   { 26, 27 },   { 50, 52 },   { 51, 53 },
    { 100, 111 }, { 101, 112 }, { 150, 180 }, { 151, 181 }, { 200, 269 }, { 201, 271 },
    { 225, 330 }, { 226, 333 }, { 240, 381 }, { 241, 385 }, { 250, 433 }, { 251, 440 },
    { 254, 470 }, { 255, 487 }, { 256, 512 },
};

std::array<int, SkervanAudioProcessor::numSpectrumBands + 1> firstBinOfBands()
{
    std::array<int, SkervanAudioProcessor::numSpectrumBands + 1> first {};
    for (size_t a = 0; a + 1 < std::size (anchors); ++a)
    {
        const auto& from = anchors[a];
        const auto& to = anchors[a + 1];
        for (int band = from.band; band <= to.band; ++band)
            first[(size_t) band] = from.firstBin
                                   + juce::roundToInt ((double) (to.firstBin - from.firstBin) * (band - from.band)
                                                       / (to.band - from.band));
    }
    return first;
}

std::array<int, SkervanAudioProcessor::numSpectrumBins> makeBandOfBin()
{
    const auto first = firstBinOfBands();
    std::array<int, SkervanAudioProcessor::numSpectrumBins> bandOfBin {};
    for (int band = 0; band < SkervanAudioProcessor::numSpectrumBands; ++band)
        for (int bin = first[(size_t) band]; bin < first[(size_t) band + 1]; ++bin)
            bandOfBin[(size_t) bin] = band;
    return bandOfBin;
}

std::array<float, SkervanAudioProcessor::numSpectrumBins> makeBinWeight()
{
    const auto first = firstBinOfBands();
    std::array<float, SkervanAudioProcessor::numSpectrumBins> weight {};
    for (int band = 0; band < SkervanAudioProcessor::numSpectrumBands; ++band)
        for (int bin = first[(size_t) band]; bin < first[(size_t) band + 1]; ++bin)
            weight[(size_t) bin] = 1.0f / (float) (first[(size_t) band + 1] - first[(size_t) band]);
    return weight;
}
} // namespace

const std::array<int, SkervanAudioProcessor::numSpectrumBins> SkervanAudioProcessor::spectrumBandOfBin = makeBandOfBin();
const std::array<float, SkervanAudioProcessor::numSpectrumBins> SkervanAudioProcessor::spectrumBinWeight = makeBinWeight();
