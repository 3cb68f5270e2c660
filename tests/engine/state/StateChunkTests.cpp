/*
 * Checks the state chunk the processor saves and loads: a binary header, then an XML root named
 * Parameters. The root's attributes carry the options and the last preset; its children are 52
 * PARAM elements and a final SeqData with each step's value and curve. chunkOf saves, restore
 * loads, binaryChunk wraps any text in the binary layout, and xmlOf parses a saved chunk back. A
 * chunk that parses is expected to set optionsChanged and newStateLoaded; an unreadable one must
 * leave the checked fields untouched.
 */
#include "StateTestSupport.h"

using namespace statetest;

TEST (StateChunk, BytesAndStructure)
{
    SkervanAudioProcessor p;
    // Values away from the defaults, so the attributes checked below show that the fields
    // themselves were written.
    p.gainReductionSetting = 2;
    p.editorScale = 1.5f;
    const auto chunk = chunkOf (p);
    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());

    // The header alone is 8 bytes and a zero byte ends the text, so anything shorter cannot hold a
    // root element.
    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The stored length counts only the text between the 8-byte header and the final zero byte: a
    // 109-byte chunk stores 100.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) chunk.getSize() - 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    auto xml = xmlOf (chunk);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");

    juce::StringArray attributes;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        attributes.add (xml->getAttributeName (i));
    // A start-up preset may have left its option on the tree's root; it then keeps first place.
    const juce::String own = "lastPreset wasLastPresetFactory uiSizeRatio uiExtended uiPage";
    if (attributes[0] == "gainReductionMode")
        EXPECT_EQ (attributes.joinIntoString (" "), "gainReductionMode muteFeedbackOnStop " + own);
    else
        EXPECT_EQ (attributes.joinIntoString (" "), "muteFeedbackOnStop gainReductionMode " + own);
    EXPECT_EQ (xml->getStringAttribute ("gainReductionMode"), "2");
    EXPECT_EQ (xml->getStringAttribute ("muteFeedbackOnStop"), "0");
    EXPECT_EQ (xml->getStringAttribute ("uiSizeRatio"), "1.5");
    EXPECT_EQ (xml->getStringAttribute ("uiExtended"), "1");

    // 52 parameters come first in tree order, and the sequencer data is appended after them as the
    // 53rd child.
    ASSERT_EQ (xml->getNumChildElements(), 53);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), "PARAM");
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("id"), "effectEnabled");

    auto* seqData = xml->getChildElement (52);
    ASSERT_EQ (seqData->getTagName(), "SeqData");
    ASSERT_EQ (seqData->getNumAttributes(), 34);
    // 17 steps give 34 attributes, written pairwise as value then curve for each step.
    for (int i = 0; i < 17; ++i)
    {
        EXPECT_EQ (seqData->getAttributeName (2 * i), "SeqValue_" + juce::String (i));
        EXPECT_EQ (seqData->getAttributeName (2 * i + 1), "SeqCurve_" + juce::String (i));
    }
}

TEST (StateChunk, RoundTripRestoresEverything)
{
    TempFolder temp;
    const auto preset = temp.file ("Mine.mrlx", "x");

    SkervanAudioProcessor source;
    // Seed 7 moves every parameter and every step away from its start, so the comparison below
    // cannot pass on defaults.
    scramble (source, 7);
    source.muteFeedbackSetting = true;
    source.gainReductionSetting = 0;
    source.editorScale = 1.5f;
    source.editorExpanded = false;
    source.editorPage = 2;
    // The preset file must exist on disk to be taken back on load, hence the temporary folder.
    source.setLastPreset (preset, true);
    const auto chunk = chunkOf (source);

    SkervanAudioProcessor restored;
    restore (restored, chunk);

    EXPECT_EQ (snapshot (restored), snapshot (source));
    EXPECT_TRUE (restored.muteFeedbackSetting.load());
    EXPECT_EQ (restored.gainReductionSetting.load(), 0);
    EXPECT_EQ (restored.editorScale.load(), 1.5f);
    EXPECT_FALSE (restored.editorExpanded.load());
    EXPECT_EQ (restored.editorPage.load(), 2);
    EXPECT_EQ (restored.getLastPreset().file, preset);
    EXPECT_TRUE (restored.getLastPreset().isFactory);
    EXPECT_TRUE (restored.optionsChanged.load());
    EXPECT_TRUE (restored.newStateLoaded.load());

    // The tree holds parameters only.
    auto tree = restored.apvts.copyState();
    // The options and SeqData are read out of the loaded XML and not left behind on the parameter
    // tree.
    EXPECT_EQ (tree.getNumProperties(), 0);
    EXPECT_FALSE (tree.getChildWithName ("SeqData").isValid());

    // From then on a generation is byte for byte the one before.
    SkervanAudioProcessor again;
    restore (again, chunkOf (restored));
    EXPECT_EQ (chunkOf (again), chunkOf (restored));
}

TEST (StateChunk, TreeOnlyChunkTakesDefaults)
{
    SkervanAudioProcessor p;
    scramble (p, 3);
    p.muteFeedbackSetting = true;
    p.gainReductionSetting = 2;
    p.editorScale = 1.7f;
    p.editorExpanded = false;
    p.editorPage = 1;
    p.setLastPreset (juce::File ("/nowhere/kept.mrlx"), true);
    const auto steps = snapshot (p);

    SkervanAudioProcessor other;
    // A fresh processor's parameter tree only, so the XML has no option attributes and no SeqData.
    auto tree = other.apvts.copyState().createXml();
    restore (p, binaryChunk (tree->toString (juce::XmlElement::TextFormat().singleLine())));

    // Each missing option falls back to its default rather than keeping the scrambled value set
    // above.
    EXPECT_FALSE (p.muteFeedbackSetting.load());
    EXPECT_EQ (p.gainReductionSetting.load(), 1);
    EXPECT_EQ (p.editorScale.load(), 1.0f);
    EXPECT_TRUE (p.editorExpanded.load());
    EXPECT_EQ (p.editorPage.load(), 0);
    // A missing factory flag reads as false, while a missing lastPreset leaves the stored file as
    // it was.
    EXPECT_FALSE (p.getLastPreset().isFactory);
    EXPECT_EQ (p.getLastPreset().file, juce::File ("/nowhere/kept.mrlx"));
    EXPECT_TRUE (p.optionsChanged.load());
    EXPECT_TRUE (p.newStateLoaded.load());
    // Without SeqData the steps keep their values; snapshot lists the 52 parameters first, so step
    // i's value sits at index 52 + 2i.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ (p.seqValues[i], steps[(size_t) 52 + 2 * (size_t) i].second);
    EXPECT_FLOAT_EQ (valueOf (p, "drive"), valueOf (other, "drive"));
}

TEST (StateChunk, SeqDataRules)
{
    struct Case
    {
        const char* name;
        const char* children;
        int step;
        // Every slot of both arrays starts at 0.5 (see the fills below), so an untouched step
        // reads 0.5 / 0.5.
        float value, curve; // expected afterwards; the arrays start at 0.5 / 0.5
    };
    // A step is taken only when its value attribute is present and finite; a missing or non-finite
    // curve then reads as 0. Values are clamped to 0..1 and curves to -1..1, only the first
    // SeqData counts, and its tag matches in any case.
    const Case cases[] = {
        { "value without curve", "<SeqData SeqValue_3=\"0.25\"/>", 3, 0.25f, 0.0f },
        { "curve without value", "<SeqData SeqCurve_5=\"-1\"/>", 5, 0.5f, 0.5f },
        { "only the first is read", "<SeqData SeqValue_1=\"0.1\"/><SeqData SeqValue_1=\"0.9\"/>", 1, 0.1f, 0.0f },
        { "tag in another case", "<seqdata SeqValue_2=\"0.75\" SeqCurve_2=\"-0.5\"/>", 2, 0.75f, -0.5f },
        { "clamped", "<SeqData SeqValue_4=\"7\" SeqCurve_4=\"-3\"/>", 4, 1.0f, -1.0f },
        { "value not finite", "<SeqData SeqValue_6=\"nan\" SeqCurve_6=\"0.2\"/>", 6, 0.5f, 0.5f },
        { "curve not finite", "<SeqData SeqValue_7=\"0.3\" SeqCurve_7=\"inf\"/>", 7, 0.3f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SkervanAudioProcessor p;
        std::fill (std::begin (p.seqValues), std::end (p.seqValues), 0.5f);
        std::fill (std::begin (p.seqCurves), std::end (p.seqCurves), 0.5f);
        restore (p, binaryChunk (juce::String ("<Parameters>") + c.children + "</Parameters>"));
        EXPECT_FLOAT_EQ (p.seqValues[c.step], c.value);
        EXPECT_FLOAT_EQ (p.seqCurves[c.step], c.curve);
        // Step 0 is never named in any case, so it must keep its fill value.
        EXPECT_EQ (p.seqValues[0], 0.5f);
        // However the tag is spelled, SeqData must not end up as a child of the parameter tree.
        EXPECT_EQ (p.apvts.copyState().getNumChildren(), 52);
    }
}

TEST (StateChunk, LastPresetIsTakenOnlyWhenItIsAPresetFile)
{
    TempFolder temp;
    const auto good = temp.file ("Good.mrlx", "x");
    const auto notPreset = temp.file ("Notes.txt", "x");
    temp.folder.getChildFile ("Folder.mrlx").createDirectory();

    struct Case
    {
        juce::String path;
        bool taken;
    };
    // Only the absolute path of an existing .mrlx file is taken; a folder, a missing file, another
    // extension, a bare name or an empty string leave the previous file.
    const Case cases[] = {
        { good.getFullPathName(), true },
        { temp.folder.getChildFile ("Folder.mrlx").getFullPathName(), false },
        { temp.folder.getChildFile ("Missing.mrlx").getFullPathName(), false },
        { notPreset.getFullPathName(), false },
        { "Good.mrlx", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        SkervanAudioProcessor p;
        const auto before = p.getLastPreset().file;
        restore (p, binaryChunk ("<Parameters lastPreset=\"" + c.path + "\" wasLastPresetFactory=\"1\"/>"));
        EXPECT_EQ (p.getLastPreset().file, c.taken ? good : before);
        // The factory flag comes out true in every case, whether or not the path was taken.
        EXPECT_TRUE (p.getLastPreset().isFactory);
    }
}

TEST (StateChunk, UnreadableChunksChangeNothing)
{
    const juce::String valid = "<Parameters uiPage=\"2\"/>";
    auto truncated = binaryChunk (valid);
    // Eight bytes keep the header but drop all of the text.
    truncated.setSize (8);
    auto wrongMagic = binaryChunk (valid);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = binaryChunk (valid);
    // The second 32-bit word is the length field.
    static_cast<juce::uint32*> (zeroLength.getData())[1] = 0;

    // Empty, truncated, wrong magic, zero length, unclosed tag and plain text cover the header
    // checks and both XML failures.
    const juce::MemoryBlock cases[] = { {}, truncated, wrongMagic, zeroLength, binaryChunk ("<Parameters"),
                                        binaryChunk ("not xml at all") };
    for (const auto& chunk : cases)
    {
        SkervanAudioProcessor p;
        // Cleared first so that a load going through would show up as a set flag, and page 1 is
        // not the default page a reset would restore.
        p.optionsChanged = false;
        p.editorPage = 1;
        restore (p, chunk);
        EXPECT_FALSE (p.optionsChanged.load());
        EXPECT_FALSE (p.newStateLoaded.load());
        EXPECT_EQ (p.editorPage.load(), 1);
    }
}
