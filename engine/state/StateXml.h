#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The parts of the state document that the state chunk and the preset files share: the
// parameter tree's "PARAM" children and the step sequencer's "SeqData" element.
namespace StateXml
{
// The parameter tree as XML with the "SeqData" element appended as its last child.
std::unique_ptr<juce::XmlElement> createDocument (juce::AudioProcessorValueTreeState& apvts, const float* seqValues,
                                                  const float* seqCurves, int numSeqPoints);

// Reads the first "SeqData" child (tag matched without regard to case) into the arrays, then
// removes every such child. A step point takes a value only when its value attribute holds a
// finite number (clamped to 0..1); its curve is clamped to -1..1, and 0 when absent or not finite.
void takeSeqData (juce::XmlElement& root, float* seqValues, float* seqCurves, int numSeqPoints);

// Leaves only what the parameter tree may hold: the root named "Parameters" without attributes
// (except the one named, if any), and one "PARAM" child per known parameter id whose value is
// a finite number within the parameter's range; a value that is not finite becomes the default.
void keepOnlyParameters (juce::XmlElement& root, juce::AudioProcessorValueTreeState& apvts,
                         const juce::String& attributeToKeep = {});

// An integer attribute limited to a range; the fallback when it is absent.
int readLimitedInt (const juce::XmlElement& root, const juce::String& name, int lowest, int highest, int fallback);

// A decimal attribute limited to a range; the fallback when it is absent or not finite.
double readLimitedDouble (const juce::XmlElement& root, const juce::String& name, double lowest, double highest,
                          double fallback);
} // namespace StateXml
