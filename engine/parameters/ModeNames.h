/*
 * Display names for the choice parameters and the editor's selectors. A name's position in its
 * array is the index the processor reads through indexOf, so reordering an array changes which
 * mode each stored index selects.
 */
#pragma once

#include <juce_core/juce_core.h>

// Display names shared by the choice parameters and the editor's selectors: an index into a
// table is the parameter's choice index.

inline const juce::StringArray driveModeNames { "Boost", "Clean", "Mellow", "Harsh", "Rodent", "Mid+", "Big Fuzz", "Metal" };

// Fifteen modes, indices 0 to 14; the default, index 0, is Clip.
inline const juce::StringArray distortionModeNames { "Clip",  "Console",  "Fuzz Mix",    "Tube A", "Tube B",
                                                     "Tube C", "Diodes",  "Big Fuzz",    "Metal",  "Crush",
                                                     "Delta Crush", "Tape", "Fold", "8ve Fuzz", "Broken Valve" };

inline const juce::StringArray toneModeNames { "High Cut", "Low Cut", "Tilt", "Big Fuzz", "Mid", "Resample" };

inline const juce::StringArray eqModeNames { "Shelf", "Shelf + Makeup", "Filter", "Filter + Makeup" };

inline const juce::StringArray seqRateNames { "1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T" };

// The rate index is looked up in lfoRateMultipliers. The default of lfoRate and lfoModRate, index
// 5, is 1/4.
inline const juce::StringArray lfoRateNames { "2/1", "3/2",  "1/1",  "1/2",   "1/4d", "1/4",   "1/8d", "1/4T",
                                              "1/8", "1/16d", "1/8T", "1/16", "1/32d", "1/16T", "1/32", "1/32T" };

// Same order as the cases of modLfoShape: 0 sine (its default case), 1 triangle, 2 saw and 3
// square.
inline const juce::StringArray lfoShapeNames { "Sine", "Triangle", "Saw", "Square" };

inline const juce::StringArray outputModeNames { "Through", "Hard Clip", "Soft Clip", "Limit" };
