#pragma once

#include <juce_graphics/juce_graphics.h>

// The artwork generator draws the product's pictures anew and writes them into resources/.
// Each picture lives in a file of its own and registers itself with ZOLT_ARTWORK:
//
//     ZOLT_ARTWORK (background, "background.png")     // resources/background.png
//     {
//         juce::Image image (juce::Image::RGB, 1287, 653, true);
//         ...
//         return image;
//     }
//
// A picture that is SVG text instead registers with ZOLT_ARTWORK_TEXT and returns the text.
// The output is committed; run `cmake --build build --target artwork` after changing a picture.
namespace artwork
{
using ImageFunction = juce::Image (*)();
using TextFunction = juce::String (*)();

struct Picture
{
    const char* fileName;
    ImageFunction image = nullptr;
    TextFunction text = nullptr;
};

// Every registered picture, in registration order.
juce::Array<Picture>& pictures();

struct Registrar
{
    Registrar (const char* fileName, ImageFunction f) { pictures().add ({ fileName, f, nullptr }); }
    Registrar (const char* fileName, TextFunction f) { pictures().add ({ fileName, nullptr, f }); }
};

// A repeatable pseudo-random source, so the same generator always writes the same bytes.
class Noise
{
public:
    explicit Noise (juce::uint32 seed) : state (seed == 0 ? 0x9e3779b9u : seed) {}

    juce::uint32 next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [0, 1).
    float nextFloat() noexcept { return (float) (next() >> 8) * (1.0f / 16777216.0f); }

private:
    juce::uint32 state;
};
} // namespace artwork

#define ZOLT_ARTWORK(id, fileName)                                                              \
    static juce::Image id##Artwork();                                                          \
    static const artwork::Registrar id##Registrar { fileName, &id##Artwork };                  \
    static juce::Image id##Artwork()

#define ZOLT_ARTWORK_TEXT(id, fileName)                                                         \
    static juce::String id##Artwork();                                                         \
    static const artwork::Registrar id##Registrar { fileName, &id##Artwork };                  \
    static juce::String id##Artwork()
