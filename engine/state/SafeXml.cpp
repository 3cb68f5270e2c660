/*
 * Turns untrusted bytes from a preset file or a binary state chunk into a parsed XML tree, or
 * nothing. parseFile and parseBinaryChunk bound the size, and textFromBytes converts the bytes to
 * text, rejecting invalid UTF-8. parseText then rejects too many '<', declarations and late
 * processing instructions (hasUnsafeMarkup), and too deep element nesting (nestingDepth), before
 * JUCE's parser sees the text.
 */
#include "engine/state/SafeXml.h"

#include <optional>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace SafeXml
{
namespace
{
// The little-endian value a binary chunk must start with; the next four bytes hold the text's
// length.
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

// Skips to just past the terminator; false when the text ends first.
bool skipPast (const char*& p, const char* terminator)
{
    const auto* found = std::strstr (p, terminator);
    if (found == nullptr)
        return false;
    p = found + std::strlen (terminator);
    return true;
}

// JUCE's strings trust their UTF-8: a broken multi-byte sequence at the end of the text makes the
// parser read past the terminator. Outside text is therefore checked strictly before use.
bool isValidUtf8 (const unsigned char* data, size_t size)
{
    for (size_t i = 0; i < size;)
    {
        const auto lead = data[i];
        size_t extra = 0;
        juce::uint32 minimum = 0;
        if (lead < 0x80)
            extra = 0;
        else if ((lead & 0xe0) == 0xc0)
            extra = 1, minimum = 0x80;
        else if ((lead & 0xf0) == 0xe0)
            extra = 2, minimum = 0x800;
        else if ((lead & 0xf8) == 0xf0)
            extra = 3, minimum = 0x10000;
        else
            return false;

        // Written as a subtraction so it cannot overflow, since i < size. Example: size 2, i 1,
        // lead 0xc3 needs 1 extra byte but 2 - 1 - 1 = 0 remain, so the text is rejected.
        if (extra > size - i - 1)
            return false;

        // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes (0x1f, 0x0f,
        // 0x07).
        auto code = (juce::uint32) (extra == 0 ? lead : lead & (0x3f >> extra));
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((data[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (data[i + k] & 0x3f);
        }
        // The minimum rejects overlong forms (0xc0 0x80 decodes to 0, below 0x80); surrogates and
        // values past 0x10ffff are refused too.
        if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

// Text from raw bytes: UTF-16 with a byte-order mark is converted by JUCE, anything else must
// be valid UTF-8 (an optional byte-order mark is skipped).
std::optional<juce::String> textFromBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    // A UTF-16 byte-order mark in either byte order.
    if (size >= 2 && ((bytes[0] == 0xff && bytes[1] == 0xfe) || (bytes[0] == 0xfe && bytes[1] == 0xff)))
        return juce::String::createStringFromData (data, (int) size);

    if (size >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
    {
        bytes += 3;
        size -= 3;
    }
    if (! isValidUtf8 (bytes, size))
        return std::nullopt;
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) size);
}

bool startsWith (const char* p, const char* prefix)
{
    return std::strncmp (p, prefix, std::strlen (prefix)) == 0;
}

bool startsWithIgnoringCase (const char* p, const char* prefix)
{
    // Only the text's character is lower-cased, so the prefix must be given in lower case. A
    // terminator in the text stops the loop, because 0 never equals a prefix character.
    for (; *prefix != 0; ++p, ++prefix)
        if (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) (unsigned char) *p)
            != (juce::juce_wchar) (unsigned char) *prefix)
            return false;
    return true;
}
} // namespace

int nestingDepth (const juce::String& text)
{
    const auto* p = text.toRawUTF8();
    int depth = 0, deepest = 0;

    while (*p != 0)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        // Processing instructions, comments and CDATA are skipped whole; any of them left
        // unterminated gives -1.
        if (startsWith (p, "<?"))
        {
            if (! skipPast (p, "?>"))
                return -1;
        }
        else if (startsWith (p, "<!--"))
        {
            if (! skipPast (p, "-->"))
                return -1;
        }
        else if (startsWith (p, "<![CDATA["))
        {
            if (! skipPast (p, "]]>"))
                return -1;
        }
        else if (startsWithIgnoringCase (p, "<!doctype") || startsWith (p, "<!"))
        {
            // Any other "<!" declaration, a document type included, gives -1.
            return -1;
        }
        else
        {
            const bool closing = p[1] == '/';
            char quote = 0;
            char previous = 0;
            // Scans to the '>' outside quotes. previous keeps the last non-space character outside
            // quotes, so it is '/' for a self-closing tag such as <a x="1"/>.
            for (++p; *p != 0 && (quote != 0 || *p != '>'); ++p)
            {
                if (quote != 0)
                    quote = (*p == quote) ? 0 : quote;
                else if (*p == '"' || *p == '\'')
                    quote = *p;
                if (quote == 0 && *p != '\'' && *p != '"' && ! juce::CharacterFunctions::isWhitespace (*p))
                    previous = *p;
            }
            if (*p == 0)
                return -1;
            ++p;

            // Closing tags never take the depth below zero. A self-closing tag counts one level
            // deeper without staying there: "<a><b/></a>" gives 2.
            if (closing)
                depth = juce::jmax (0, depth - 1);
            else if (previous != '/')
                deepest = juce::jmax (deepest, ++depth);
            else
                deepest = juce::jmax (deepest, depth + 1);
        }
    }
    return deepest;
}

bool hasUnsafeMarkup (const juce::String& text)
{
    // Checked on the raw characters, whatever a tokenizer would make of broken markup: after an
    // error JUCE's parser resumes at the next '<', so every '<' can open a level of recursion.
    int brackets = 0;
    bool elementSeen = false;
    for (const auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        if (*p != '<')
            continue;
        // Every '<' counts, even inside comments or text.
        if (++brackets > maxMarkupBrackets)
            return true;
        if (p[1] == '!' && ! startsWith (p, "<!--") && ! startsWith (p, "<![CDATA["))
            return true; // document types, entities and the like
        // A processing instruction is accepted only before the first element.
        if (p[1] == '?' && elementSeen)
            return true;
        // Any '<' other than "<?" or "<!", a closing tag included, counts as an element.
        elementSeen = elementSeen || (p[1] != '?' && p[1] != '!');
    }
    return false;
}

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    // The cheaper checks run first; the depth scan is only reached for text within the size and
    // bracket limits.
    if (text.getNumBytesAsUTF8() > (size_t) maxDocumentBytes || hasUnsafeMarkup (text))
        return {};

    const auto depth = nestingDepth (text);
    if (depth < 0 || depth > maxNestingDepth)
        return {};

    juce::XmlDocument document (text);
    return document.getDocumentElement();
}

bool isRegularFile (const juce::File& file)
{
    // An empty path would otherwise be handed to stat.
    if (file.getFullPathName().isEmpty())
        return false;
#if JUCE_WINDOWS
    return file.existsAsFile();
#else
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
#endif
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (! isRegularFile (file))
        return {};

    juce::MemoryBlock bytes;
#if JUCE_WINDOWS
    // The size is checked before loading and again on what was loaded, in case the file grew in
    // between.
    if (file.getSize() > maxDocumentBytes || ! file.loadFileAsData (bytes) || bytes.getSize() > (size_t) maxDocumentBytes)
        return {};
#else
    // Opened without blocking and checked again on the open handle, so that a file swapped for a
    // FIFO after the first check cannot hang the caller.
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};

    struct stat info {};
    // The limit is checked on the open handle, so a file swapped after isRegularFile is judged by
    // what is read.
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size <= maxDocumentBytes;
    if (ok)
    {
        // One byte beyond the limit, so a file that grew after fstat is caught. Filling the buffer
        // makes total exceed the limit.
        bytes.setSize ((size_t) maxDocumentBytes + 1);
        size_t total = 0;
        for (;;)
        {
            const auto n = ::read (fd, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);
            if (n <= 0)
            {
                // Only end of file succeeds. A read error, or a read that would block, fails the
                // load.
                ok = n == 0;
                break;
            }
            total += (size_t) n;
            if (total > (size_t) maxDocumentBytes)
            {
                ok = false;
                break;
            }
        }
        // The block keeps only the bytes read.
        bytes.setSize (total);
    }
    ::close (fd);
    if (! ok)
        return {};
#endif

    const auto text = textFromBytes (bytes.getData(), bytes.getSize());
    return text.has_value() ? parseText (*text) : nullptr;
}

std::unique_ptr<juce::XmlElement> parseBinaryChunk (const void* data, int sizeInBytes)
{
    // Eight bytes of header must be followed by at least one byte of text.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto stringLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (stringLength <= 0)
        return {};

    // A stated length beyond the data is cut to what is there: 108 bytes and a stated 500 give
    // 100.
    const auto length = juce::jmin (sizeInBytes - 8, stringLength);
    if (length > maxDocumentBytes)
        return {};

    const auto text = textFromBytes (static_cast<const char*> (data) + 8, (size_t) length);
    return text.has_value() ? parseText (*text) : nullptr;
}
} // namespace SafeXml
