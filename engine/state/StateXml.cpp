/*
 * Builds and cleans the XML that state chunks and preset files share. createDocument writes the
 * parameter tree plus a SeqData child holding SeqValue_i and SeqCurve_i attributes. On load,
 * takeSeqData has to run before keepOnlyParameters, because the latter removes every child that is
 * not a PARAM for a known parameter. The readLimited functions turn single root attributes into
 * values within a range.
 */
#include "engine/state/StateXml.h"

#include <optional>

namespace StateXml
{
namespace
{
juce::String valueName (int i) { return "SeqValue_" + juce::String (i); }
juce::String curveName (int i) { return "SeqCurve_" + juce::String (i); }
} // namespace

std::unique_ptr<juce::XmlElement> createDocument (juce::AudioProcessorValueTreeState& apvts, const float* seqValues,
                                                  const float* seqCurves, int numSeqPoints)
{
    auto xml = apvts.copyState().createXml();
    // createXml gives null for an invalid tree; an empty "Parameters" root still lets the step
    // data be saved.
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> ("Parameters");

    auto* seqData = new juce::XmlElement ("SeqData");
    for (int i = 0; i < numSeqPoints; ++i)
    {
        seqData->setAttribute (valueName (i), (double) seqValues[i]);
        seqData->setAttribute (curveName (i), (double) seqCurves[i]);
    }
    xml->addChildElement (seqData);
    return xml;
}

void takeSeqData (juce::XmlElement& root, float* seqValues, float* seqCurves, int numSeqPoints)
{
    juce::XmlElement* first = nullptr;
    for (auto* child : root.getChildIterator())
    {
        if (child->hasTagName ("SeqData"))
        {
            first = child;
            break;
        }
    }

    // Only the first SeqData is read; a step whose value is missing or not finite keeps both its
    // value and its curve, so a document with fewer points leaves the later steps as they were.
    if (first != nullptr)
    {
        for (int i = 0; i < numSeqPoints; ++i)
        {
            if (! first->hasAttribute (valueName (i)))
                continue;

            const auto value = first->getDoubleAttribute (valueName (i));
            if (! std::isfinite (value))
                continue;

            // A missing curve attribute reads as 0, so the curve becomes 0.
            const auto curve = first->getDoubleAttribute (curveName (i));
            seqValues[i] = (float) juce::jlimit (0.0, 1.0, value);
            seqCurves[i] = std::isfinite (curve) ? (float) juce::jlimit (-1.0, 1.0, curve) : 0.0f;
        }
    }

    // next is taken before removal because removeChildElement with true deletes the child.
    for (auto* child = root.getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();
        if (child->hasTagName ("SeqData"))
            root.removeChildElement (child, true);
        child = next;
    }
}

void keepOnlyParameters (juce::XmlElement& root, juce::AudioProcessorValueTreeState& apvts,
                         const juce::String& attributeToKeep)
{
    // The named attribute's value is saved before every attribute is removed, then set back alone;
    // an empty name or an absent attribute keeps nothing.
    const auto kept = attributeToKeep.isNotEmpty() && root.hasAttribute (attributeToKeep)
                          ? std::optional<juce::String> (root.getStringAttribute (attributeToKeep))
                          : std::nullopt;
    root.removeAllAttributes();
    if (kept.has_value())
        root.setAttribute (attributeToKeep, *kept);
    root.setTagName ("Parameters");

    juce::StringArray seen;
    for (auto* child = root.getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();
        const auto id = child->getStringAttribute ("id");
        // The tag test is case-sensitive: a child named "param" is removed even when its id is
        // known.
        auto* parameter = child->getTagName() == "PARAM" ? apvts.getParameter (id) : nullptr;

        // The first child with a given id wins; for two PARAM children with id "gain", the second
        // is removed.
        if (parameter == nullptr || seen.contains (id))
        {
            root.removeChildElement (child, true);
        }
        else
        {
            seen.add (id);
            const auto& range = parameter->getNormalisableRange();
            // The default in the parameter's own units, used when the value attribute is absent or
            // not finite.
            const auto fallback = (double) parameter->convertFrom0to1 (parameter->getDefaultValue());
            const auto value = child->hasAttribute ("value") ? child->getDoubleAttribute ("value") : fallback;

            // A fresh element: nothing but the id and a value the parameter can take.
            auto* clean = new juce::XmlElement ("PARAM");
            clean->setAttribute ("id", id);
            clean->setAttribute ("value", std::isfinite (value)
                                              ? juce::jlimit ((double) range.start, (double) range.end, value)
                                              : fallback);
            // The old child is deleted by the replacement, which is why next was read before it.
            root.replaceChildElement (child, clean);
        }
        child = next;
    }
}

int readLimitedInt (const juce::XmlElement& root, const juce::String& name, int lowest, int highest, int fallback)
{
    if (! root.hasAttribute (name))
        return fallback;

    // The leading decimal integer, as getIntAttribute reads it, but saturating instead of
    // overflowing on absurdly long digit runs; other text reads as 0.
    auto text = root.getStringAttribute (name).trimStart().getCharPointer();
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;

    // For example "12abc" reads 12, "-7" limited to 0..2 gives 0, and a run of twenty nines stops
    // at 2^40 and is then limited to highest.
    juce::int64 value = 0;
    for (; text.isDigit(); ++text)
        value = juce::jmin ((juce::int64) 1 << 40, value * 10 + (*text - '0'));

    return (int) juce::jlimit ((juce::int64) lowest, (juce::int64) highest, negative ? -value : value);
}

double readLimitedDouble (const juce::XmlElement& root, const juce::String& name, double lowest, double highest,
                          double fallback)
{
    if (! root.hasAttribute (name))
        return fallback;

    const auto value = root.getDoubleAttribute (name);
    return std::isfinite (value) ? juce::jlimit (lowest, highest, value) : fallback;
}
} // namespace StateXml
