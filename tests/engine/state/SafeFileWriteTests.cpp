#include "StateTestSupport.h"

#include "engine/state/SafeFileWrite.h"

#include <cerrno>

using namespace statetest;

namespace
{
// Stand-ins for the system calls, each failing as a real disk or file system can.

// A disk that fills up after 1000 bytes: the write that reaches the limit is cut short, the next
// one fails.
ssize_t writeUntilFull (int fd, const void* data, size_t size)
{
    const auto position = ::lseek (fd, 0, SEEK_CUR);
    if (position >= 1000)
    {
        errno = ENOSPC;
        return -1;
    }
    return ::write (fd, data, std::min (size, (size_t) (1000 - position)));
}

ssize_t writeFails (int, const void*, size_t)
{
    errno = EIO;
    return -1;
}

ssize_t writeNothing (int, const void*, size_t)
{
    return 0;
}

// Short writes and interruptions that are no failure: the rest must follow.
ssize_t writeInSmallPieces (int fd, const void* data, size_t size)
{
    return ::write (fd, data, std::min (size, (size_t) 7));
}

ssize_t writeInterruptedEveryOtherTime (int fd, const void* data, size_t size)
{
    static int calls = 0;
    if (++calls % 2 == 1)
    {
        errno = EINTR;
        return -1;
    }
    return ::write (fd, data, size);
}

int flushFails (int)
{
    errno = EIO;
    return -1;
}

// Closes, then reports the error, as a network file system does with a write it could not finish.
int closeFails (int fd)
{
    ::close (fd);
    errno = EIO;
    return -1;
}

int renameFails (int, const char*, int, const char*)
{
    errno = EXDEV;
    return -1;
}

juce::MemoryBlock presetSizedContent()
{
    juce::MemoryBlock content (5000);
    for (size_t i = 0; i < content.getSize(); ++i)
        content[i] = (char) ('a' + i % 26);
    return content;
}

juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getRelativePathFrom (folder));
    names.sort (false);
    return names;
}
} // namespace

TEST (SafeFileWrite, EveryFailingStepKeepsTheOldFile)
{
    struct Case
    {
        const char* what;
        SafeFileWrite::SystemCalls calls;
        bool written;
    };
    auto with = [] (auto change)
    {
        SafeFileWrite::SystemCalls calls;
        change (calls);
        return calls;
    };
    const Case cases[] = {
        { "every step succeeds", {}, true },
        { "short writes that go on", with ([] (auto& c) { c.write = writeInSmallPieces; }), true },
        { "interrupted writes", with ([] (auto& c) { c.write = writeInterruptedEveryOtherTime; }), true },
        { "a full disk", with ([] (auto& c) { c.write = writeUntilFull; }), false },
        { "a failed write", with ([] (auto& c) { c.write = writeFails; }), false },
        { "a write that writes nothing", with ([] (auto& c) { c.write = writeNothing; }), false },
        { "a failed flush", with ([] (auto& c) { c.fsync = flushFails; }), false },
        { "a failed close", with ([] (auto& c) { c.close = closeFails; }), false },
        { "a failed rename", with ([] (auto& c) { c.renameat = renameFails; }), false },
    };

    const auto content = presetSizedContent();
    for (const auto& c : cases)
    {
        // An earlier preset, and the empty file the editor creates before a first save.
        for (const juce::String old : { "an earlier preset", "" })
        {
            SCOPED_TRACE (juce::String (c.what) + (old.isEmpty() ? ", empty file" : ", earlier preset"));
            TempFolder temp;
            const auto file = temp.file ("Sound.mrlx", old);

            EXPECT_EQ (SafeFileWrite::replaceContent (file, content, {}, c.calls), c.written);

            juce::MemoryBlock now;
            file.loadFileAsData (now);
            if (c.written)
                EXPECT_EQ (now, content);
            else if (old.isNotEmpty())
                EXPECT_EQ (now.toString(), old);
            // No temporary file stays behind, and an empty file that was not filled goes.
            EXPECT_EQ (namesIn (temp.folder),
                       c.written || old.isNotEmpty() ? juce::StringArray ("Sound.mrlx") : juce::StringArray());
        }
    }
}

TEST (SafeFileWrite, WritesOnlyIntoTheConfiningFolderOrOneDirectlyInIt)
{
    TempFolder temp;
    const auto user = temp.folder.getChildFile ("user");
    const auto outside = temp.folder.getChildFile ("outside");
    for (const auto& folder : { user.getChildFile ("Category"), user.getChildFile ("Deep/Category"), outside })
        folder.createDirectory();
    // A link to a category is a category; a link out of the folder is what an attacker swaps in
    // for a category between the check of the path and the write.
    ASSERT_TRUE (user.getChildFile ("Category").createSymbolicLink (user.getChildFile ("Alias"), false));
    ASSERT_TRUE (outside.createSymbolicLink (user.getChildFile ("Escape"), false));

    struct Case
    {
        const char* folder; // in the user folder
        bool confined, allowed;
    };
    const Case cases[] = {
        { "", true, true },          { "Category", true, true },  { "Alias", true, true },
        { "Deep/Category", true, false }, { "Escape", true, false }, { "Escape", false, true },
    };

    const auto content = presetSizedContent();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.folder) + (c.confined ? " confined" : " not confined"));
        const auto folder = user.getChildFile (c.folder);
        const auto existing = folder.getChildFile ("Existing.mrlx");
        const auto created = folder.getChildFile ("Created.mrlx");
        existing.replaceWithText ("an earlier preset");
        const auto confinedTo = c.confined ? user : juce::File();

        EXPECT_EQ (SafeFileWrite::createEmptyFile (created, confinedTo), c.allowed);
        EXPECT_EQ (created.existsAsFile(), c.allowed);
        EXPECT_EQ (SafeFileWrite::replaceContent (existing, content, confinedTo), c.allowed);
        EXPECT_EQ (existing.loadFileAsString(), c.allowed ? content.toString() : "an earlier preset");

        // A file is never created twice, and never through a link in its place.
        EXPECT_FALSE (SafeFileWrite::createEmptyFile (created, confinedTo));
        created.deleteFile();
        existing.deleteFile();
    }

    const auto dangling = user.getChildFile ("Dangling.mrlx");
    ASSERT_TRUE (outside.getChildFile ("Target.mrlx").createSymbolicLink (dangling, false));
    EXPECT_FALSE (SafeFileWrite::createEmptyFile (dangling, user));
    EXPECT_EQ (namesIn (outside), juce::StringArray());
}
