#include "engine/state/SafeFileWrite.h"

#include <utility>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <sys/stat.h>
#endif

namespace SafeFileWrite
{
#if ! JUCE_WINDOWS
namespace
{
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

struct Descriptor
{
    explicit Descriptor (int d) : fd (d) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    int fd;
};

bool sameFile (int a, int b)
{
    struct stat first {};
    struct stat second {};
    return ::fstat (a, &first) == 0 && ::fstat (b, &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

// The file's folder, opened; -1 when it cannot be, or when it is neither the confining folder nor
// directly in it. The check looks at the opened folder itself (its ".." is its real parent,
// whatever link led to it), so what is checked is what is written into.
int openFolderOf (const juce::File& file, const juce::File& confinedTo)
{
    Descriptor folder (::open (file.getParentDirectory().getFullPathName().toRawUTF8(), folderFlags));
    if (folder.fd < 0 || file.getFileName().isEmpty())
        return -1;

    if (confinedTo != juce::File())
    {
        const Descriptor root (::open (confinedTo.getFullPathName().toRawUTF8(), folderFlags));
        const Descriptor parent (::openat (folder.fd, "..", folderFlags));
        if (root.fd < 0 || parent.fd < 0 || ! (sameFile (folder.fd, root.fd) || sameFile (parent.fd, root.fd)))
            return -1;
    }

    return std::exchange (folder.fd, -1);
}

bool writeAll (const SystemCalls& calls, int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = calls.write (fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A short write is followed by one that fails with the reason (a full disk, a quota, a
        // size limit); one that writes nothing and names no reason must not loop for ever.
        if (written <= 0)
            return false;
        data += written;
        size -= (size_t) written;
    }
    return true;
}

// Writes the content to a new temporary file in the folder and renames it to the name.
bool writeAndRename (int folder, const char* name, const juce::MemoryBlock& content, const SystemCalls& calls)
{
    // Hidden, and not ending in the preset extension, so that a temporary file left by a crash is
    // never listed as a preset. It is longer than the name, like every temporary name: a name at
    // the file system's limit cannot be saved.
    juce::Random random;
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const auto temporary = "." + juce::String::fromUTF8 (name) + "." + juce::String::toHexString (random.nextInt())
                               + ".tmp";
        const auto fd = ::openat (folder, temporary.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  0666);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return false;
        }

        auto ok = writeAll (calls, fd, static_cast<const char*> (content.getData()), content.getSize())
                  && calls.fsync (fd) == 0;
        // Closed once whatever happened; some network file systems only report a failed write here.
        ok = calls.close (fd) == 0 && ok;
        ok = ok && calls.renameat (folder, temporary.toRawUTF8(), folder, name) == 0;
        if (! ok)
            ::unlinkat (folder, temporary.toRawUTF8(), 0);
        return ok;
    }
    return false;
}
} // namespace

bool createEmptyFile (const juce::File& file, const juce::File& confinedTo)
{
    const Descriptor folder (openFolderOf (file, confinedTo));
    if (folder.fd < 0)
        return false;

    const auto fd = ::openat (folder.fd, file.getFileName().toRawUTF8(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close (fd);
    return true;
}

bool replaceContent (const juce::File& file, const juce::MemoryBlock& content, const juce::File& confinedTo,
                     const SystemCalls& calls)
{
    const Descriptor folder (openFolderOf (file, confinedTo));
    if (folder.fd < 0)
        return false;

    const auto name = file.getFileName();
    struct stat target {};
    if (::fstatat (folder.fd, name.toRawUTF8(), &target, 0) != 0 || ! S_ISREG (target.st_mode))
        return false;

    if (writeAndRename (folder.fd, name.toRawUTF8(), content, calls))
        return true;

    // Looked at once more without following a link: only an empty file itself goes.
    if (::fstatat (folder.fd, name.toRawUTF8(), &target, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG (target.st_mode)
        && target.st_size == 0)
        ::unlinkat (folder.fd, name.toRawUTF8(), 0);
    return false;
}
#else
bool createEmptyFile (const juce::File& file, const juce::File&)
{
    return ! file.exists() && file.create().wasOk() && file.existsAsFile();
}

bool replaceContent (const juce::File& file, const juce::MemoryBlock& content, const juce::File&, const SystemCalls&)
{
    if (! file.existsAsFile())
        return false;

    auto written = false;
    {
        juce::TemporaryFile temporary (file);
        {
            // Unbuffered: each write is then one system call whose count JUCE compares with the
            // bytes given, where a buffered one would drop a short write at the flush.
            juce::FileOutputStream out (temporary.getFile(), 0);
            written = out.openedOk() && out.write (content.getData(), content.getSize());
            out.flush();
            written = written && out.getStatus().wasOk();
        }
        written = written && temporary.overwriteTargetFileWithTemporary();
    }

    if (! written && file.getSize() == 0)
        file.deleteFile();
    return written;
}
#endif
} // namespace SafeFileWrite
