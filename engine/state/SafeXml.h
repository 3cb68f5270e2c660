#pragma once

#include <juce_core/juce_core.h>

// Parsing of outside XML (host state chunks, preset files that users share) with limits.
// JUCE's parser follows external entities into local files and recurses once per nesting level,
// so a document is only handed to it after these checks: a size cap, no document type (and so
// no entities of its own), no processing instructions inside the document (the parser loops on
// them), a bounded nesting depth and strictly valid UTF-8 (JUCE's parser reads
// past the end of text that ends in a broken sequence). The text is always parsed from memory.
namespace SafeXml
{
constexpr int maxDocumentBytes = 1 << 20; // a real preset or chunk is a few kilobytes
constexpr int maxNestingDepth = 32;       // ours are two levels deep
constexpr int maxMarkupBrackets = 512;    // ours hold about 56 '<'

// Null when the text breaks a limit or is not well-formed.
std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

// Null unless the file is a regular file (not a folder, FIFO or device) no larger than the cap.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

// A state chunk in JUCE's binary XML layout (magic, length, UTF-8 text, trailing zero).
std::unique_ptr<juce::XmlElement> parseBinaryChunk (const void* data, int sizeInBytes);

// True for a regular file; symbolic links are followed.
bool isRegularFile (const juce::File& file);

// True for markup that JUCE's parser mishandles: any declaration but comments and CDATA (so
// no document type or entities), a processing instruction after the first element (the parser
// loops for ever on one followed by text), or more '<' than a preset could hold (each may open
// a level of recursion once the parser resumes after an error).
bool hasUnsafeMarkup (const juce::String& text);

// Nesting depth of the elements, or -1 when the markup holds a document type declaration or
// ends inside a tag, comment or section.
int nestingDepth (const juce::String& text);
} // namespace SafeXml
