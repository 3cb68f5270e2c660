#include "editor/ScaledPicture.h"

namespace ScaledPicture
{
namespace
{
// The transform juce::DrawableImage::setBoundingBox derives from a rectangle.
juce::AffineTransform stretchOnto (const juce::Image& picture, juce::Rectangle<float> area)
{
    const auto topLeft = area.getTopLeft();
    const auto right = topLeft + (area.getTopRight() - topLeft) / (float) picture.getWidth();
    const auto below = topLeft + (area.getBottomLeft() - topLeft) / (float) picture.getHeight();
    const auto t = juce::AffineTransform::fromTargetPoints (topLeft.x, topLeft.y, right.x, right.y, below.x, below.y);
    return t.isSingularity() ? juce::AffineTransform() : t;
}

bool drawsOneToOne (const juce::AffineTransform& t)
{
    return t.isOnlyTranslation() && t.getTranslationX() == std::floor (t.getTranslationX())
        && t.getTranslationY() == std::floor (t.getTranslationY());
}
} // namespace

void show (juce::DrawableImage& drawable, const juce::Image& picture, juce::Rectangle<float> area,
           juce::Rectangle<int> window)
{
    const auto stretch = picture.isValid() ? stretchOnto (picture, area) : juce::AffineTransform();
    // Only what the window shows: the copy then also samples the picture along the same rows of
    // pixels as a paint of the whole window would.
    const auto covered = area.getSmallestIntegerContainer().getIntersection (window);

    // Without transparency and at full opacity it spares the window painting under it.
    const auto opaque = picture.isValid() && ! picture.hasAlphaChannel() && drawable.getOpacity() >= 1.0f;
    drawable.setOpaque (opaque);

    if (drawsOneToOne (stretch) || covered.isEmpty())
    {
        drawable.setImage (picture);
        drawable.setBoundingBox (area);
        return;
    }

    // An opaque picture is stretched onto black, what the window paints under it: where the
    // stretch covers a pixel only in part, the copy holds what the window would show there.
    juce::Image stretched (opaque ? juce::Image::RGB : juce::Image::ARGB, covered.getWidth(), covered.getHeight(),
                           true);
    {
        juce::Graphics g (stretched);
        g.drawImageTransformed (picture, stretch.translated ((float) -covered.getX(), (float) -covered.getY()));
    }

    drawable.setImage (stretched);
    drawable.setBoundingBox (covered.toFloat());
}
} // namespace ScaledPicture
