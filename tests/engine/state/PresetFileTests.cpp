/*
 * Checks how the processor writes and reads preset files. It covers the exact text of a save, a
 * full round trip, files written by hand, and defaults for anything a file leaves out. It also
 * covers files that must be ignored without any change, the start-up preset and its factory
 * folder, and saves that fail. Each test works in its own TempFolder, compares processor state
 * through snapshot, and reads flags such as optionsChanged and newStateLoaded and the remembered
 * last preset after each call.
 */
#include "ScopedEnv.h"
#include "StateTestSupport.h"

using namespace statetest;

namespace
{
juce::String allParams (SkervanAudioProcessor& p)
{
    juce::String text;
    for (const auto& id : parameterIds (p))
        text << "  <PARAM id=\"" << id << "\" value=\"" << juce::String (parameter (p, id).getNormalisableRange().end) << "\"/>\r\n";
    return text;
}
} // namespace

TEST (PresetFiles, SavedTextLayout)
{
    TempFolder temp;
    const auto file = temp.file ("My Sound.mrlx");
    SkervanAudioProcessor p;
    p.gainReductionSetting = 2;
    ASSERT_TRUE (p.savePresetFile (file));

    const auto text = file.loadFileAsString();
    // The XML header, a blank line, then the root element with the option attribute first.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Parameters gainReductionMode=\"2\""));
    EXPECT_TRUE (text.endsWith ("</Parameters>\r\n"));
    // Every line ends in CRLF: once those pairs are removed, no bare LF is left.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_TRUE (text.contains ("\r\n            pluginID=\"Zolt\"")); // attribute lists wrap past 60 columns

    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    juce::StringArray attributes;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        attributes.add (xml->getAttributeName (i) + "=" + xml->getAttributeValue (i));
    // The root attributes come in this order, and presetName is the file name without its
    // extension.
    EXPECT_EQ (attributes.joinIntoString (" "),
               "gainReductionMode=2 presetName=My Sound pluginVersion=110 pluginID=Zolt factoryContent=0");
    EXPECT_EQ (xml->getNumChildElements(), 53);
    // Parameters fill the first 52 children, and SeqData comes last.
    EXPECT_EQ (xml->getChildElement (52)->getTagName(), "SeqData");
    EXPECT_EQ (xml->getChildElement (52)->getNumAttributes(), 34);
    // A successful save also makes the file the last preset, marked as not factory.
    EXPECT_EQ (p.getLastPreset().file, file);
    EXPECT_FALSE (p.getLastPreset().isFactory);
}

TEST (PresetFiles, SaveAndLoadRoundTrip)
{
    TempFolder temp;
    const auto file = temp.file ("Round.mrlx");
    SkervanAudioProcessor source;
    scramble (source, 11);
    source.gainReductionSetting = 0;
    ASSERT_TRUE (source.savePresetFile (file));

    SkervanAudioProcessor p;
    // Options that live outside the preset are set on the loading processor, to show a file load
    // keeps them.
    p.muteFeedbackSetting = true;
    p.editorScale = 1.25f;
    p.editorPage = 2;
    p.setLastPreset ({}, true);
    p.loadPresetFile (file);

    EXPECT_EQ (snapshot (p), snapshot (source));
    // The file carries gainReductionMode, so its 0 replaces whatever the loader held.
    EXPECT_EQ (p.gainReductionSetting.load(), 0);
    EXPECT_TRUE (p.muteFeedbackSetting.load());
    EXPECT_EQ (p.editorScale.load(), 1.25f);
    EXPECT_EQ (p.editorPage.load(), 2);
    EXPECT_EQ (p.getLastPreset().file, file);
    EXPECT_FALSE (p.getLastPreset().isFactory);
    // Taking an option from the file counts as an options change.
    EXPECT_TRUE (p.optionsChanged.load());
    EXPECT_TRUE (p.newStateLoaded.load());
    // After a file load, the tree's root holds no properties, unlike after the start-up load
    // tested below.
    EXPECT_EQ (p.apvts.copyState().getNumProperties(), 0);
}

TEST (PresetFiles, HandWrittenFileLoads)
{
    TempFolder temp;
    SkervanAudioProcessor p;
    // Another writer: attributes on one line, LF line ends, parameters in another order, a
    // factory file with steps for a few points only.
    const auto file = temp.file ("Hand.mrlx",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Parameters gainReductionMode=\"2\" presetName=\"Other name\" pluginVersion=\"99\" "
                                 "pluginID=\"Zolt\" factoryContent=\"1\">\n"
                                 "  <PARAM id=\"tone\" value=\"12.5\"/>\n"
                                 "  <PARAM id=\"distortionMode\" value=\"13\"/>\n"
                                 "  <PARAM id=\"gateTheshold\" value=\"-40\"/>\n"
                                 "  <SeqData SeqValue_0=\"0.25\" SeqCurve_0=\"-0.5\" SeqValue_16=\"1\"/>\n"
                                 "</Parameters>\n");
    p.loadPresetFile (file);
    EXPECT_FLOAT_EQ (valueOf (p, "tone"), 12.5f);
    EXPECT_FLOAT_EQ (valueOf (p, "distortionMode"), 13.0f);
    EXPECT_FLOAT_EQ (valueOf (p, "gateTheshold"), -40.0f);
    // Indices run to 16, so SeqValue_16 sets the 17th point. Points the file leaves out are not
    // checked here.
    EXPECT_FLOAT_EQ (p.seqValues[0], 0.25f);
    EXPECT_FLOAT_EQ (p.seqCurves[0], -0.5f);
    EXPECT_FLOAT_EQ (p.seqValues[16], 1.0f);
    // pluginVersion 99 and a presetName that differs from the file name do not stop the load.
    EXPECT_EQ (p.gainReductionSetting.load(), 2);
    // factoryContent="1" marks the last preset as factory.
    EXPECT_TRUE (p.getLastPreset().isFactory);
}

TEST (PresetFiles, MissingAttributesTakeTheirDefaults)
{
    TempFolder temp;
    SkervanAudioProcessor p;
    // Set away from what a bare file implies, so each default can be seen to arrive.
    p.gainReductionSetting = 2;
    p.setLastPreset ({}, true);
    std::fill (std::begin (p.seqValues), std::end (p.seqValues), 0.5f);

    p.loadPresetFile (temp.file ("Bare.mrlx", presetText ("pluginID=\"Zolt\"", allParams (p))));
    // A file without gainReductionMode sets it to 1, and one without factoryContent marks the
    // preset as not factory.
    EXPECT_EQ (p.gainReductionSetting.load(), 1);
    EXPECT_FALSE (p.getLastPreset().isFactory);
    // With no SeqData, the steps keep their earlier values.
    EXPECT_EQ (p.seqValues[3], 0.5f);
    // Parameters still come from the file: inputGain takes the top of its range, 12.
    EXPECT_FLOAT_EQ (valueOf (p, "inputGain"), 12.0f);
}

TEST (PresetFiles, IgnoredFilesChangeNothing)
{
    TempFolder temp;
    SkervanAudioProcessor reference;
    const auto params = allParams (reference);
    temp.folder.getChildFile ("Folder.mrlx").createDirectory();

    // The plugin id must match exactly, case included. A wrong or missing id, plain text, an empty
    // file, a folder with the extension, a missing path and a default File are all ignored.
    const juce::File cases[] = {
        temp.file ("Lower.mrlx", presetText ("pluginID=\"zolt\"", params)),
        temp.file ("NoId.mrlx", presetText ("presetName=\"NoId\"", params)),
        temp.file ("Other.mrlx", presetText ("pluginID=\"Another\"", params)),
        temp.file ("Text.mrlx", "just some words"),
        temp.file ("Empty.mrlx", ""),
        temp.folder.getChildFile ("Folder.mrlx"),
        temp.folder.getChildFile ("Missing.mrlx"),
        juce::File(),
    };

    for (const auto& file : cases)
    {
        SCOPED_TRACE (file.getFullPathName());
        SkervanAudioProcessor p;
        p.optionsChanged = false;
        const auto before = snapshot (p);
        const auto lastBefore = p.getLastPreset().file;
        p.loadPresetFile (file);
        EXPECT_EQ (snapshot (p), before);
        EXPECT_FALSE (p.optionsChanged.load());
        EXPECT_FALSE (p.newStateLoaded.load());
        // An ignored file is not remembered as the last preset either.
        EXPECT_EQ (p.getLastPreset().file, lastBefore);
    }
}

TEST (PresetFiles, StartupLoadKeepsOptionsAndLastPreset)
{
    TempFolder temp;
    SkervanAudioProcessor p;
    const auto file = temp.file ("Start.mrlx", presetText ("gainReductionMode=\"2\" pluginID=\"Zolt\" factoryContent=\"0\"",
                                                           "  <PARAM id=\"drive\" value=\"12\"/>\r\n"));
    p.setLastPreset (file, true);
    p.optionsChanged = false;
    // Reads the remembered last preset, here the file just written.
    p.loadStartupPreset();

    EXPECT_FLOAT_EQ (valueOf (p, "drive"), 12.0f);
    // The start-up load takes parameters but not the option, so gainReductionMode stays 1 despite
    // the file's 2.
    EXPECT_EQ (p.gainReductionSetting.load(), 1);
    EXPECT_TRUE (p.optionsChanged.load());
    // It raises optionsChanged but not newStateLoaded, and the last preset keeps the factory mark
    // set above.
    EXPECT_FALSE (p.newStateLoaded.load());
    EXPECT_TRUE (p.getLastPreset().isFactory);

    // The file's option stays on the tree's root and heads the chunk's attributes.
    auto xml = xmlOf (chunkOf (p));
    EXPECT_EQ (xml->getAttributeName (0), "gainReductionMode");
    EXPECT_EQ (xml->getStringAttribute ("gainReductionMode"), "1");
}

TEST (PresetFiles, StartupPresetComesFromTheFactoryFolder)
{
    // A factory folder of its own, whose start-up preset is not the defaults.
    TempFolder temp;
    const auto factory = temp.folder.getChildFile ("factory");
    // The environment variable points the factory folder here for this test.
    const test::ScopedEnv folder ("ZOLT_FACTORY_PRESET_DIR", factory.getFullPathName().toRawUTF8());
    const auto startup = factory.getChildFile ("Essentials/70s Distortion.mrlx");
    const auto preset = presetText ("pluginID=\"Zolt\"", "  <PARAM id=\"drive\" value=\"12\"/>\r\n"
                                                         "  <PARAM id=\"distortionMode\" value=\"4\"/>\r\n"
                                                         "  <PARAM id=\"shrillFreq\" value=\"8000\"/>\r\n");
    ASSERT_TRUE (startup.getParentDirectory().createDirectory());

    struct Case
    {
        const char* what;
        juce::String content; // none: no file at all
        bool loads;
    };
    // broken cuts off the end of the text so it no longer parses, and another plug-in's has the id
    // changed.
    const Case cases[] = { { "missing", {}, false },
                           { "broken", preset.dropLastCharacters (30), false },
                           { "another plug-in's", preset.replace ("\"Zolt\"", "\"Other\""), false },
                           { "present", preset, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Every case starts with no file, so the missing case really has none.
        startup.deleteFile();
        if (c.content.isNotEmpty())
            ASSERT_TRUE (startup.replaceWithText (c.content));

        SkervanAudioProcessor p;
        const auto last = p.getLastPreset();
        // A new processor remembers the start-up file as factory whether or not that file loaded.
        EXPECT_EQ (last.file, startup);
        EXPECT_TRUE (last.isFactory);
        // The tree holds all 52 parameters in every case, counted through one parameter's parent.
        EXPECT_EQ (p.apvts.copyState().getChildWithProperty ("id", "effectEnabled").getParent().getNumChildren(), 52);

        if (c.loads)
        {
            EXPECT_FLOAT_EQ (valueOf (p, "drive"), 12.0f);
            EXPECT_FLOAT_EQ (valueOf (p, "distortionMode"), 4.0f);
            EXPECT_FLOAT_EQ (valueOf (p, "shrillFreq"), 8000.0f);
        }
        else
        {
            // When the file can't be used, every parameter stays at its default.
            for (const auto& id : parameterIds (p))
                EXPECT_FLOAT_EQ (parameter (p, id).getValue(), parameter (p, id).getDefaultValue()) << id;
        }
    }
}

TEST (PresetFiles, FailedSaveChangesNothing)
{
    TempFolder temp;
    SkervanAudioProcessor p;
    p.setLastPreset (juce::File ("/earlier/choice.mrlx"), true);

    // A name so long that no temporary file can be made beside it: the write fails even for root.
    const auto longName = juce::String::repeatedString ("n", 245) + ".mrlx";
    struct Case
    {
        juce::String content;
        bool stays;
    };
    // An empty file, as created before a first save, and one with older content.
    const Case cases[] = { { "", false }, { "older content", true } };

    for (const auto& c : cases)
    {
        const auto file = temp.file (longName, c.content);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_FALSE (p.savePresetFile (file));
        // A failed save removes an empty file it would have filled, but leaves older content as it
        // was.
        EXPECT_EQ (file.existsAsFile(), c.stays);
        if (c.stays)
            EXPECT_EQ (file.loadFileAsString(), c.content);
        // The last preset stays the earlier choice, with its factory mark.
        EXPECT_EQ (p.getLastPreset().file, juce::File ("/earlier/choice.mrlx"));
        EXPECT_TRUE (p.getLastPreset().isFactory);
        // No temporary file is left behind in the folder.
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), c.stays ? 1 : 0);
    }

    // Nothing is written where no file was created first.
    EXPECT_FALSE (p.savePresetFile (temp.folder.getChildFile ("New.mrlx")));
    // A folder is no target either.
    EXPECT_FALSE (p.savePresetFile (temp.folder));
    EXPECT_FALSE (temp.folder.getChildFile ("New.mrlx").exists());
}
