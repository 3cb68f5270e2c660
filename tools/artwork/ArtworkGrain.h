#pragma once

#include "Artwork.h"

namespace artwork
{
// Fine repeatable grain over the picture's opaque and translucent pixels, so that the gradients
// do not band; fully transparent pixels stay clear.
inline void addGrain (juce::Image& image, juce::uint32 seed, float amount)
{
    Noise noise (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto grain = (noise.nextFloat() - 0.5f) * amount;
            const auto c = pixels.getPixelColour (x, y);
            if (c.getAlpha() == 0)
                continue;

            const auto shift = [grain] (float v) { return juce::jlimit (0.0f, 1.0f, v + grain); };
            pixels.setPixelColour (x, y,
                                   juce::Colour::fromFloatRGBA (shift (c.getFloatRed()), shift (c.getFloatGreen()),
                                                                shift (c.getFloatBlue()), c.getFloatAlpha()));
        }
}
} // namespace artwork
