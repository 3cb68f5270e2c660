/*
 * Builds the text of the Modules page's info box for every module: one StringArray per module
 * kind, each entry a module name in capitals, a line break and a description. The page looks an
 * entry up by kind and then by the hovered selector button's index, so entry i must describe mode
 * i of that kind's selector. An index past the end gets an empty string from StringArray's
 * operator[] rather than a crash.
 */
#include "editor/ModuleDescriptions.h"

// Every call builds fresh arrays from literals alone, so the result depends on no parameter or
// state.
std::array<juce::StringArray, 3> makeModuleDescriptions()
{
    // Eight drive modes. Adjacent string literals join into one element, so each comma ends an
    // entry: index 4 is the RODENT text.
    const juce::StringArray drive {
        "BOOST\nA simple full-frequency volume boost.",
        "CLEAN\nA volume boost with subtle filtering to keep the signal from getting too muddy or hash as it hits "
        "the distortion module.",
        "MELLOW\nA lower drive range than the other modules, with some high frequency filtering to keep things "
        "from getting too harsh.",
        "HARSH\nA high boost amount with additional high frequency gain in order to get the nastiest sound out of "
        "the distortion module.",
        "RODENT\nBased on a 70s guitar pedal. At low levels the low end will be filtered away, but as you increase "
        "the DRIVE, the low end will begin to dominate and start to create fuzz-like tones.",
        "MID+\nBased on a 70s guitar pedal, this is a high-gain mid frequency boost.",
        "BIG FUZZ\nBased on a late 60s guitar pedal, this will cut almost all of your high end and boost the mids "
        "in a way that'll make you think it's a fuzz, but it's technically not.",
        "METAL\nLike the MID+ module, this is a high-gain mid frequency boost, but with more of an early-90s "
        "flavour.",
    };

    // Fifteen distortion modes, indexed like the distortion selector's items; a few entries hold a
    // further line break, which the info box shows as another line.
    const juce::StringArray distortion {
        "TRANSISTOR CLIPPING\nThe bread and butter of distortion: the hard clip.",
        "CONSOLE\nBased on the pre-amp of a high-end mixing desk, this module clips the signal, but also has a "
        "foldover characteristic that makes it unique.",
        "FUZZY MIXER\nAnswers the question: What happens when you take a mid-range mixer with a lot of headroom "
        "and push the gain beyond what is reasonable?",
        "TUBE A\nA nice and healthy tube, with soft saturation and a level frequency response.",
        "TUBE B\nA hot tube, with a warmer tone.",
        "TUBE C\nAn over-used, but still functional tube. A little bit unstable, when compared to Tubes A and B.",
        "DIODES\nThe classic guitar pedal distortion design, with an op-amp and diodes for clipping.",
        "BIG FUZZ\nExtra hash diode clipping with an addition gain stage in the middle. Not really a fuzz, but you "
        "could call it that.",
        "METAL\nHard diode clipping with some tonal rebalance to give you that good 90s mid-scoop flavour.",
        "CRUSH\nA classic bit-crusher. Distortion with a digital edge. Noisy and crunchy.\nLess bits = more nasty.",
        "DELTA CRUSH\nTrying to encode audio with a single bit is hard... It leads to interesting results.\nUsed in "
        "a popular 80s video game console.",
        "TAPE\nEmulation of the natural saturation in cassette tapes.",
        "FOLD\nPushing the signal hard until it falls over itself. Makes something like a fuzzy distortion.",
        "OCTAVE FUZZ\nRectifying the signal before it distorts is something that kind of sounds like an upper "
        "octave.",
        "BROKEN VALVE\nSomething isn't quite right with this module. Push it hard and it will start to struggle.",
    };

    // Six tone modes, indexed like the tone selector's items.
    const juce::StringArray tone {
        "HIGH CUT\nRolls off the high end as you turn the TONE knob down.",
        "LOW CUT\nRolls off the low end as you turn the TONE knob up.",
        "TILT\nTurn the TONE knob up to boost the high end, and down to boost the low end. The signal is cleanest "
        "in with the TONE knob in the middle position.",
        "BIG FUZZ\nAn alternative tilt EQ with a noticeable mid-scoop and a little extra saturation.",
        "MID\nTurn the TONE knob up to boost the mid frequencies and down to cut them. The signal will be "
        "unaffected with the TONE knob in the middle position.",
        "RESAMPLE\nEmulates a digital sampler at low sample rates. Use the TONE knob to control the rate and the "
        "intensity of artifacts.",
    };

    // The position in the returned array is the kind number the page's selectors pass: 0 drive, 1
    // distortion, 2 tone.
    return { drive, distortion, tone };
}
