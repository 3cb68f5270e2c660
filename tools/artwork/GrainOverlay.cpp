// The grain laid over the whole editor at a low opacity: fine light and dark specks, a little
// clumped so it reads as film grain rather than as pixel noise. Each pixel is white or black with
// one of a few alpha steps, which keeps the file small for a picture that is noise throughout.

#include "Artwork.h"

#include <vector>

namespace
{
constexpr int width = 1606;
constexpr int height = 1183;
constexpr int alphaSteps = 5;
} // namespace

ZOLT_ARTWORK (grainOverlay, "grain_overlay.png")
{
    artwork::Noise noise (0x61a1u);

    // Gaussian-ish noise per pixel (a sum of uniforms), plus a share of its blurred self, which
    // gives the specks a size of a pixel or two.
    std::vector<float> fine ((size_t) (width * height));

    for (auto& v : fine)
        v = noise.nextFloat() + noise.nextFloat() + noise.nextFloat() - 1.5f;

    const auto at = [&fine] (int x, int y)
    { return fine[(size_t) (((y + height) % height) * width + (x + width) % width)]; };

    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto clump = (at (x - 1, y) + at (x + 1, y) + at (x, y - 1) + at (x, y + 1)) * 0.25f;
            const auto v = at (x, y) * 0.85f + clump * 0.4f;
            const auto strength = juce::jlimit (0.0f, 1.0f, std::abs (v) * 0.9f);
            const auto step = juce::roundToInt (strength * (float) alphaSteps);
            const auto alpha = (juce::uint8) (step * 255 / alphaSteps);
            const auto shade = v > 0.0f ? juce::Colours::white : juce::Colours::black;
            pixels.setPixelColour (x, y, shade.withAlpha (alpha));
        }

    return image;
}
