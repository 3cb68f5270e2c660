// The maker's logo: a hexagon emblem with a V cut through it, and the name as a word mark set in
// the product's medium typeface. The letters are written as outlines, so the SVG needs no font.

#include "Artwork.h"
#include "ProductFonts.h"

namespace
{
constexpr float viewWidth = 170.0f;
constexpr float viewHeight = 39.0f;
const char* const ink = "#C4C4C4";

juce::String number (float v)
{
    auto text = juce::String (v, 2);

    while (text.containsChar ('.') && (text.endsWithChar ('0') || text.endsWithChar ('.')))
        text = text.dropLastCharacters (1);

    return text == "-0" ? juce::String ("0") : text;
}

// SVG path data in absolute coordinates (juce::Path::toString has a format of its own).
juce::String svgPathData (const juce::Path& path)
{
    juce::StringArray parts;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        using Type = juce::Path::Iterator::PathElementType;

        switch (it.elementType)
        {
            case Type::startNewSubPath: parts.add ("M" + number (it.x1) + " " + number (it.y1)); break;
            case Type::lineTo: parts.add ("L" + number (it.x1) + " " + number (it.y1)); break;
            case Type::quadraticTo:
                parts.add ("Q" + number (it.x1) + " " + number (it.y1) + " " + number (it.x2) + " " + number (it.y2));
                break;
            case Type::cubicTo:
                parts.add ("C" + number (it.x1) + " " + number (it.y1) + " " + number (it.x2) + " " + number (it.y2) + " "
                           + number (it.x3) + " " + number (it.y3));
                break;
            case Type::closePath: parts.add ("Z"); break;
        }
    }

    return parts.joinIntoString (" ");
}

juce::Path emblem()
{
    const auto h = viewHeight;
    const auto w = h * 0.866f; // a regular hexagon standing on a point
    const auto cx = w / 2.0f;

    juce::Path hexagon;
    hexagon.startNewSubPath (cx, 0.0f);
    hexagon.lineTo (w, h * 0.25f);
    hexagon.lineTo (w, h * 0.75f);
    hexagon.lineTo (cx, h);
    hexagon.lineTo (0.0f, h * 0.75f);
    hexagon.lineTo (0.0f, h * 0.25f);
    hexagon.closeSubPath();

    juce::Path v;
    v.startNewSubPath (cx - 10.0f, 11.0f);
    v.lineTo (cx - 4.6f, 11.0f);
    v.lineTo (cx, 22.5f);
    v.lineTo (cx + 4.6f, 11.0f);
    v.lineTo (cx + 10.0f, 11.0f);
    v.lineTo (cx + 2.7f, 29.0f);
    v.lineTo (cx - 2.7f, 29.0f);
    v.closeSubPath();

    auto shape = hexagon.createPathWithRoundedCorners (3.0f);
    shape.addPath (v.createPathWithRoundedCorners (0.6f));
    return shape;
}

juce::Path wordMark (float left)
{
    auto font = artwork::productFont ("Roboto-Medium.ttf", 24.0f);
    font.setExtraKerningFactor (0.07f);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "VELMORINTH", 0.0f, 0.0f);

    juce::Path text;
    glyphs.createPath (text);
    const auto box = text.getBounds();

    // The name runs from the emblem to the right edge, centred on the emblem's height.
    const auto scale = (viewWidth - left) / box.getWidth();
    text.applyTransform (juce::AffineTransform::translation (-box.getX(), -box.getCentreY())
                             .scaled (scale)
                             .translated (left, viewHeight / 2.0f));
    return text;
}
} // namespace

ZOLT_ARTWORK_TEXT (makerLogo, "Maker_Logo.svg")
{
    const auto mark = emblem();
    const auto name = wordMark (mark.getBounds().getRight() + 8.0f);

    juce::String svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 170 39\" width=\"170\" height=\"39\">\n"
        << "  <path fill=\"" << ink << "\" fill-rule=\"evenodd\" d=\"" << svgPathData (mark) << "\"/>\n"
        << "  <path fill=\"" << ink << "\" d=\"" << svgPathData (name) << "\"/>\n"
        << "</svg>\n";
    return svg;
}
