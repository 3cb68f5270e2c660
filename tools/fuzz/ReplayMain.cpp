// Runs the fuzz target without libFuzzer: every seed in the given folders, then a fixed number
// of deterministic mutations of them (byte flips, cuts, repeats and hostile tokens spliced in).
// Quick enough for every test run; the libFuzzer build explores far more.
//
//   ZoltFuzzReplay [--mutations N] FOLDER...

#include <cstdio>

#include <juce_core/juce_core.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
const char* const tokens[] = { "nan",        "-inf",           "1e39",        "-1e39",      "<!DOCTYPE x>",
                               "&a;",        "<a>",            "</a>",        "<SeqData ",  "SeqValue_3=\"",
                               "\"",         "/>",             "<PARAM id=\"seqLength\" value=\"nan\"/>",
                               "uiPage=\"7\" ", "uiSizeRatio=\"-1\" ", "gainReductionMode=\"99999999999\" ",
                               "pluginID=\"Zolt\" ", "\xff\xfe", "<![CDATA[", "<!--" };

juce::MemoryBlock mutate (const juce::MemoryBlock& seed, juce::Random& random)
{
    juce::MemoryBlock data (seed);
    const auto edits = 1 + random.nextInt (4);
    for (int e = 0; e < edits; ++e)
    {
        const auto size = (int) data.getSize();
        const auto at = size > 1 ? 1 + random.nextInt (size - 1) : 1; // keep the mode byte
        switch (random.nextInt (5))
        {
            case 0: // flip a byte
                if (at < size)
                    static_cast<char*> (data.getData())[at] ^= (char) (1 + random.nextInt (255));
                break;
            case 1: // cut a run
                if (at < size)
                    data.removeSection ((size_t) at, (size_t) random.nextInt (juce::jmin (64, size - at) + 1));
                break;
            case 2: // splice in a token
            {
                const auto* token = tokens[random.nextInt ((int) std::size (tokens))];
                data.insert (token, std::strlen (token), (size_t) juce::jmin (at, size));
                break;
            }
            case 3: // repeat a run
                if (at < size && data.getSize() < (1u << 16))
                {
                    const auto length = (size_t) random.nextInt (juce::jmin (256, size - at) + 1);
                    juce::MemoryBlock run (juce::addBytesToPointer (data.getData(), at), length);
                    for (int r = 0; r < 1 + random.nextInt (8); ++r)
                        data.insert (run.getData(), run.getSize(), (size_t) at);
                }
                break;
            default: // switch the way in
                if (size > 0)
                    static_cast<uint8_t*> (data.getData())[0] = (uint8_t) random.nextInt (3);
                break;
        }
    }
    return data;
}
} // namespace

int main (int argc, char** argv)
{
    int mutations = 300;
    juce::Array<juce::MemoryBlock> seeds;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--mutations" && i + 1 < argc)
        {
            mutations = juce::String (argv[++i]).getIntValue();
            continue;
        }
        // In name order: the file system's order differs between machines, and with it which seed
        // each mutation starts from.
        auto files = juce::File::getCurrentWorkingDirectory().getChildFile (arg).findChildFiles (juce::File::findFiles, false);
        files.sort();
        for (const auto& file : files)
        {
            juce::MemoryBlock data;
            if (file.loadFileAsData (data))
                seeds.add (data);
        }
    }

    if (seeds.isEmpty())
    {
        std::fprintf (stderr, "usage: ZoltFuzzReplay [--mutations N] SEED_FOLDER...\n");
        return 2;
    }

    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (seed.getData()), seed.getSize());

    juce::Random random (20240613);
    for (int m = 0; m < mutations; ++m)
    {
        const auto data = mutate (seeds[m % seeds.size()], random);
        LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (data.getData()), data.getSize());
    }

    std::printf ("replayed %d seeds and %d mutations\n", seeds.size(), mutations);
    return 0;
}
