#include <gtest/gtest.h>

#include "editor/ScaledPicture.h"

namespace
{
// A picture whose every pixel differs from its neighbours, so any change in resampling shows.
juce::Image noise (juce::Image::PixelFormat format)
{
    juce::Image picture (format, 41, 29, true);
    juce::Random random (28);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt (x, y, juce::Colour (random.nextInt()).withAlpha (format == juce::Image::RGB ? 1.0f : random.nextFloat()));
    return picture;
}

// The window as it paints the drawable: the drawable a child of a parent that paints black,
// which the renderer skips under a child that claims to be opaque.
juce::Image paintWindow (juce::DrawableImage& drawable, int width, int height)
{
    struct Window : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    } window;

    window.setSize (width, height);
    window.addAndMakeVisible (drawable);

    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    window.paintEntireComponent (g, false);
    window.removeChildComponent (&drawable);
    return image;
}

// The largest difference of any channel between the two pictures, in 1/255.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = juce::jmax (largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()));
        }
    return largest;
}
} // namespace

TEST (ScaledPicture, LooksAsTheDrawableStretchingItOnEveryPaint)
{
    const struct
    {
        juce::Rectangle<float> area;
        int width, height;
        float opacity;
    } cases[] {
        { { 0.0f, 0.0f, 41.0f, 29.0f }, 41, 29, 1.0f },      // scale 1: no stretch
        { { 0.0f, 0.0f, 41.0f, 29.0f }, 30, 29, 1.0f },      // scale 1, collapsed
        { { 0.0f, 0.0f, 41.0f, 29.0f }, 41, 29, 0.085f },   // scale 1, translucent
        { { 0.0f, 0.0f, 82.0f, 58.0f }, 82, 58, 1.0f },     // scale 2, the backdrop
        { { 0.0f, 0.0f, 82.0f, 58.0f }, 70, 58, 1.0f },     // the backdrop of the collapsed window
        { { 0.0f, 0.0f, 66.0f, 32.0f }, 66, 32, 0.085f },   // the grain, stretched unevenly
        { { 0.0f, 0.0f, 61.54f, 43.5f }, 62, 44, 1.0f },    // a scale between, edges through pixels
    };

    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        const auto picture = noise (format);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.area.toString() + " in " + juce::String (c.width) + " x " + juce::String (c.height));

            juce::DrawableImage stretching;
            stretching.setImage (picture);
            stretching.setOpacity (c.opacity);
            stretching.setBoundingBox (c.area);

            juce::DrawableImage scaled;
            scaled.setOpacity (c.opacity);
            ScaledPicture::show (scaled, picture, c.area, { c.width, c.height });

            // Translucent, a column the stretch covers only in part is weighted once more, and so
            // may round one step apart.
            EXPECT_LE (largestDifference (paintWindow (scaled, c.width, c.height), paintWindow (stretching, c.width, c.height)),
                       c.opacity < 1.0f ? 1 : 0);
            EXPECT_EQ (scaled.getImage() == picture, c.area == picture.getBounds().toFloat()) << "only a stretch renders a copy";
            EXPECT_TRUE (scaled.getTransform().isOnlyTranslation()) << "the copy is drawn 1:1";
            EXPECT_EQ (scaled.isOpaque(), format == juce::Image::RGB && c.opacity == 1.0f) << "opaque when nothing shows through";
        }
    }
}

TEST (ScaledPicture, AFollowingSizeReplacesTheCopy)
{
    const auto picture = noise (juce::Image::ARGB);
    juce::DrawableImage drawable;

    ScaledPicture::show (drawable, picture, { 0.0f, 0.0f, 82.0f, 58.0f }, { 82, 58 });
    EXPECT_EQ (drawable.getImage().getBounds(), juce::Rectangle<int> (0, 0, 82, 58));

    ScaledPicture::show (drawable, picture, picture.getBounds().toFloat(), { 82, 58 });
    EXPECT_TRUE (drawable.getImage() == picture);
    EXPECT_TRUE (drawable.getTransform().isIdentity());

    // A picture that did not decode leaves the drawable empty.
    ScaledPicture::show (drawable, {}, { 0.0f, 0.0f, 82.0f, 58.0f }, { 82, 58 });
    EXPECT_FALSE (drawable.getImage().isValid());
}
