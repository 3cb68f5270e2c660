/*
 * Feeds malformed and hostile state to the processor, both as host chunks and as preset files.
 * Each document must either load, with every bad value clamped or replaced, or be rejected whole
 * with nothing changed. After every case a sine runs through the processor to show the state it
 * kept still gives finite audio. Further tests cover a FIFO named like a preset and UTF-8 cut off
 * after a lead byte.
 */
#include "StateTestSupport.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

using namespace statetest;

namespace
{
juce::String param (const char* id, const char* value)
{
    // The value is inserted as written, so text such as nan reaches the loader unchanged.
    return juce::String ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
}

juce::String deepNesting (int levels)
{
    // Nested empty elements under a valid root, deep enough that the loader must refuse the
    // document.
    return "<Parameters pluginID=\"Zolt\">" + juce::String::repeatedString ("<a>", levels)
           + juce::String::repeatedString ("</a>", levels) + "</Parameters>";
}

// Each entity repeats the one before it ten times, so d expands to 10 × 10 × 10 = 1000 copies of
// a. The document must be refused whole.
const juce::String laughs = "<?xml version=\"1.0\"?><!DOCTYPE P [<!ENTITY a \"ha\">"
                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                            "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><Parameters pluginID=\"Zolt\" presetName=\"&d;\"/>";
} // namespace

// Host chunks and shared presets are outside input: whatever they hold, loading must not crash,
// must leave every value where the engine can use it, and the audio must stay finite.
TEST (HostileInput, ChunksAndPresets)
{
    TempFolder temp;

    struct Case
    {
        const char* name;
        juce::String document;
        bool rejectedWhole; // nothing may change at all
        // Runs only for documents that load. The flag says whether the document came as a chunk.
        std::function<void (SkervanAudioProcessor&, bool asChunk)> check;
    };

    const Case cases[] = {
        { "non-finite and huge parameter values",
          "<Parameters pluginID=\"Zolt\">" + param ("drive", "nan") + param ("tone", "inf") + param ("inputGain", "-inf")
              + param ("mix", "1e39") + param ("outputGain", "-1e39") + param ("seqLength", "NaN")
              + param ("lfoRate", "1e308") + param ("eqMode", "-7") + "</Parameters>",
          false,
          [] (SkervanAudioProcessor& p, bool)
          {
              // nan and inf leave drive and tone at 66.6 and 50 rather than at a range end.
              EXPECT_FLOAT_EQ (valueOf (p, "drive"), 66.6f);
              EXPECT_FLOAT_EQ (valueOf (p, "tone"), 50.0f);
              EXPECT_FLOAT_EQ (valueOf (p, "seqLength"), 16.0f);
              // Huge finite values clamp to the range ends: 1e39 becomes 100 for mix, and -1e39
              // becomes -60 for outputGain.
              EXPECT_FLOAT_EQ (valueOf (p, "mix"), 100.0f);
              EXPECT_FLOAT_EQ (valueOf (p, "outputGain"), -60.0f);
              EXPECT_FLOAT_EQ (valueOf (p, "eqMode"), 0.0f);
          } },
        { "steps out of range", "<Parameters pluginID=\"Zolt\"><SeqData SeqValue_0=\"1e39\" SeqCurve_0=\"-1e39\" "
                                "SeqValue_1=\"-5\" SeqCurve_1=\"nan\" SeqValue_2=\"inf\"/></Parameters>",
          false,
          [] (SkervanAudioProcessor& p, bool)
          {
              // Values clamp to [0, 1] and curves to [-1, 1], while a nan curve becomes 0.
              EXPECT_EQ (p.seqValues[0], 1.0f);
              EXPECT_EQ (p.seqCurves[0], -1.0f);
              EXPECT_EQ (p.seqValues[1], 0.0f);
              EXPECT_EQ (p.seqCurves[1], 0.0f);
          } },
        { "options out of range",
          "<Parameters pluginID=\"Zolt\" uiPage=\"7\" uiSizeRatio=\"-1\" gainReductionMode=\"99999999999999999999\"/>",
          false,
          [] (SkervanAudioProcessor& p, bool asChunk)
          {
              EXPECT_EQ (p.editorPage.load(), asChunk ? 2 : 0); // presets carry no editor state
              // A count too large for any int still settles at 2.
              EXPECT_EQ (p.gainReductionSetting.load(), 2);
          } },
        { "scale not finite", "<Parameters pluginID=\"Zolt\" uiSizeRatio=\"nan\" uiPage=\"-2\" gainReductionMode=\"-1\"/>",
          false,
          [] (SkervanAudioProcessor& p, bool)
          {
              // -1 gives 0 for the mode, and a negative page gives 0.
              EXPECT_EQ (p.gainReductionSetting.load(), 0);
              EXPECT_EQ (p.editorPage.load(), 0);
          } },
        { "unknown root attributes, children and ids",
          "<Anything pluginID=\"Zolt\" evil=\"1\" lastPreset=\"relative.mrlx\"><Foo/>loose text" + param ("nope", "1")
              + param ("drive", "10") + param ("drive", "90") + "<PARAM id=\"tone\" value=\"20\"><x/></PARAM></Anything>",
          false,
          [] (SkervanAudioProcessor& p, bool)
          {
              // When an id repeats, the first value wins, so drive is 10 and not 90. A PARAM that
              // has a child element still loads.
              EXPECT_FLOAT_EQ (valueOf (p, "drive"), 10.0f);
              EXPECT_FLOAT_EQ (valueOf (p, "tone"), 20.0f);
              auto tree = p.apvts.copyState();
              // Whatever the root was called, the tree is named Parameters and holds exactly the
              // 52 known parameters.
              EXPECT_EQ (tree.getType().toString(), "Parameters");
              EXPECT_EQ (tree.getNumChildren(), 52);
              // A chunk saved afterwards carries neither the unknown attribute nor the unknown
              // child.
              auto xml = xmlOf (chunkOf (p));
              EXPECT_FALSE (xml->hasAttribute ("evil"));
              EXPECT_EQ (xml->getChildByName ("Foo"), nullptr);
              EXPECT_EQ (xml->getNumChildElements(), 53);
          } },
        { "self-referential entity", "<?xml version=\"1.0\"?><!DOCTYPE P [<!ENTITY a \"&a;\">]><Parameters pluginID=\"Zolt\" uiPage=\"&a;\"/>", true, {} },
        { "entity expansion", laughs, true, {} },
        { "external entity", "<?xml version=\"1.0\"?><!DOCTYPE P [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
                             "<Parameters pluginID=\"Zolt\" lastPreset=\"&e;\"/>", true, {} },
        { "processing instruction before text inside an element",
          "<Parameters pluginID=\"Zolt\" uiPage=\"1\"><PARAM id=\"drive\" value=\"20\"/><?pi x?>text</Parameters>", true, {} },
        { "doctype in other case", "<!doctype Parameters><Parameters pluginID=\"Zolt\" uiPage=\"1\"/>", true, {} },
        { "60 000-deep nesting", deepNesting (60000), true, {} },
        { "nesting behind a broken tag", "<Parameters pluginID=\"Zolt\"><a %\"" + juce::String::repeatedString ("<b>", 20000)
                                             + "\"/></Parameters>", true, {} },
        { "oversized", "<Parameters pluginID=\"Zolt\" uiPage=\"1\"><!--" + juce::String::repeatedString ("x", 2 << 20)
                           + "--></Parameters>", true, {} },
    };

    for (const auto& c : cases)
    {
        // Each document is tried both as a binary chunk and as a file in the temporary folder.
        for (const bool asChunk : { true, false })
        {
            SCOPED_TRACE (juce::String (c.name) + (asChunk ? " (chunk)" : " (preset)"));
            test::Harness host;
            auto& p = host.processor;
            // Cleared first, so a rejected load can be seen to leave it false.
            p.optionsChanged = false;
            const auto before = snapshot (p);

            if (asChunk)
                restore (p, binaryChunk (c.document));
            else
                p.loadPresetFile (temp.file (juce::String (c.name).replaceCharacter (' ', '_') + ".mrlx", c.document));

            if (c.rejectedWhole)
            {
                // A rejected document changes no value, raises no flag and counts as no new state.
                EXPECT_EQ (snapshot (p), before);
                EXPECT_FALSE (p.optionsChanged.load());
                EXPECT_FALSE (p.newStateLoaded.load());
            }
            else
            {
                EXPECT_TRUE (p.newStateLoaded.load());
                if (c.check)
                    c.check (p, asChunk);
            }

            // Checked for loaded and rejected documents alike.
            expectEverythingInRange (p);
            auto audio = test::sine (host.sampleRate, 220.0, 4096);
            host.process (audio);
            EXPECT_TRUE (test::allFinite (audio));
        }
    }
}

#if ! JUCE_WINDOWS
TEST (HostileInput, FifoNamedLikeAPresetIsNeitherLoadedNorRemembered)
{
    TempFolder temp;
    const auto fifo = temp.folder.getChildFile ("Pipe.mrlx");
    // Opening a named pipe for reading waits for a writer, so the loader has to recognise it
    // before it reads anything.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    SkervanAudioProcessor p;
    const auto before = p.getLastPreset().file;
    p.loadPresetFile (fifo); // would block for ever if it were opened for reading
    EXPECT_FALSE (p.newStateLoaded.load());
    // Saving to it fails as well.
    EXPECT_FALSE (p.savePresetFile (fifo));

    // A chunk naming the pipe as its last preset leaves the remembered file as it was.
    restore (p, binaryChunk ("<Parameters lastPreset=\"" + fifo.getFullPathName() + "\"/>"));
    EXPECT_EQ (p.getLastPreset().file, before);
}
#endif

TEST (HostileInput, BrokenUtf8IsRejectedBeforeParsing)
{
    // A lead byte without its continuation at the very end made the parser read past the text.
    TempFolder temp;
    const char raw[] = "<Parameters pluginID=\"Zolt\" uiPage=\"1\"><PARAM id=\"drive\" value=\"20\"/>\xcd";
    // sizeof counts the terminating null, which is left out.
    const auto size = sizeof (raw) - 1;

    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    // A header word, then the text length, then the text. The same bytes also go into a preset
    // file, so both paths meet the same input.
    out.writeInt (0x21324356);
    out.writeInt ((int) size);
    out.write (raw, size);
    out.flush();

    const auto file = temp.folder.getChildFile ("Broken.mrlx");
    file.replaceWithData (raw, size);

    SkervanAudioProcessor p;
    const auto before = snapshot (p);
    restore (p, chunk);
    p.loadPresetFile (file);
    // Neither path changes anything, and editorPage stays 0 although the text asks for page 1.
    EXPECT_EQ (snapshot (p), before);
    EXPECT_EQ (p.editorPage.load(), 0);
    EXPECT_FALSE (p.newStateLoaded.load());

    // Valid UTF-8, and UTF-16 with its byte-order mark, still load.
    const auto utf16 = temp.folder.getChildFile ("Wide.mrlx");
    // Both flags set writes the text as UTF-16 with a byte-order mark.
    utf16.replaceWithText (presetText ("pluginID=\"Zolt\"", "<PARAM id=\"drive\" value=\"20\"/>"), true, true, nullptr);
    p.loadPresetFile (utf16);
    EXPECT_FLOAT_EQ (valueOf (p, "drive"), 20.0f);
    // Multi-byte characters in an attribute the processor ignores do not stop uiPage from loading.
    restore (p, binaryChunk (juce::String::fromUTF8 ("<Parameters uiPage=\"1\" note=\"\xc3\xa9\xe2\x82\xac\"/>")));
    EXPECT_EQ (p.editorPage.load(), 1);
}
