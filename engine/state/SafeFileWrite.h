#pragma once

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <stdio.h>
 #include <unistd.h>
#endif

// Writing a preset so that a failure never costs the file it was meant to replace: the bytes go to
// a temporary file beside it, every write, the flush to the disk and the close are checked, and
// only then is the temporary file renamed over the target. JUCE's file stream drops a short
// write without a word, so the writing is done here.
//
// With a confining folder, everything happens in the file's folder as it was opened and checked,
// never again by path: a link swapped in for the folder after the check is not followed. On
// Windows the folder is not checked here (the caller's check of the path stands alone).
namespace SafeFileWrite
{
#if ! JUCE_WINDOWS
// The system calls that put the bytes on the disk, so that tests can make each of them fail.
struct SystemCalls
{
    ssize_t (*write) (int, const void*, size_t) = ::write;
    int (*fsync) (int) = ::fsync;
    int (*close) (int) = ::close;
    int (*renameat) (int, const char*, int, const char*) = ::renameat;
};
#else
struct SystemCalls
{
};
#endif

// Creates the file, empty. False when anything of that name is there already, or when a
// confining folder is given and the file's folder is neither that folder nor directly in it.
bool createEmptyFile (const juce::File& file, const juce::File& confinedTo = {});

// Replaces the content of an existing regular file (a link in its place is replaced by the file
// itself). True only when every byte reached the disk and the file was put in place; otherwise
// the old file stays as it was, the temporary file is gone, and an empty file in the target's
// place (the one a caller creates before the first save) is removed. The confining folder is
// checked as for createEmptyFile.
bool replaceContent (const juce::File& file, const juce::MemoryBlock& content, const juce::File& confinedTo = {},
                     const SystemCalls& calls = {});
} // namespace SafeFileWrite
