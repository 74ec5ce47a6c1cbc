#include "platform/core/descriptor.h"
#include "platform/core/file_io.h"
#include "platform/core/file_io_steps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace file_io_steps;

// A save in place works as a rollback journal: the file's old bytes are kept in a copy beside it that holds
// them whole before the first byte of the file is written, and goes once the new bytes are synced. A copy
// under its name is therefore the sign of a save cut off, or of one still running (which holds the file's
// lock), and the file beside it may be part-written: the copy's bytes go back into it before it is read or
// written again.

namespace {

// The rest of the open file fd (all of it, freshly opened); one longer than the program reads is refused
// (EFBIG), as what could not be read back could not be put back either.
std::vector<std::uint8_t> ReadWhole(int fd, const fs::path& path, const char* what) {
    std::vector<std::uint8_t> bytes;
    ReadUpTo(fd, path, bytes, static_cast<std::size_t>(file_io_testing::maxReadSize) + 1);
    if (bytes.size() > file_io_testing::maxReadSize)
        throw FileError(Describe(path, what, EFBIG));
    return bytes;
}

} // namespace

fs::path file_io_steps::InPlaceCopyOf(const fs::path& target) {
    fs::path copy = target;
    copy += kInPlaceCopySuffix;
    return copy;
}

std::optional<fs::path> file_io_steps::PutBackCutSave(const fs::path& target) {
    const fs::path copy = InPlaceCopyOf(target);
    const Descriptor kept(::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (kept.Get() < 0 && errno == ENOENT)
        return std::nullopt;
    if (kept.Get() < 0 || ::fstat(kept.Get(), &info) != 0)
        throw FileError(Describe(copy, "Cannot open"));
    // Something else under the copy's name (a folder, a pipe) is none of a save's: the next save in place
    // cannot keep its copy there and says so.
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    const std::vector<std::uint8_t> bytes = ReadWhole(kept.Get(), copy, "Cannot open");
    const Descriptor file(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0)
        throw FileError(Describe(target, "Cannot restore"));
    RequireRegularFile(info, target, "Cannot restore");
    std::vector<std::uint8_t> now;
    ReadUpTo(file.Get(), target, now, bytes.size() + 1);
    if (now != bytes) {
        // The copy is taken for the whole of what the file held before a save that did not end. Should it be
        // anything else (a part-written copy that an older build left when it was killed), the file may be
        // whole: what it holds now is kept beside it first, so that putting the copy back loses nothing.
        if (!now.empty())
            KeepCopyOf(target, file.Get(), info, kCutSaveSuffix, true);
        if (const int error = Overwrite(file.Get(), bytes); error != 0)
            throw FileError(Describe(target, "Cannot restore", error));
    }
    if (::unlink(copy.c_str()) != 0)
        throw FileError(Describe(copy, "Cannot remove"));
    SyncFolder(copy);
    return copy;
}

void file_io_steps::WriteInPlace(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    // The copy kept now must be of a whole file.
    PutBackCutSave(target);
    const Descriptor file(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) {
        const int error = errno;
        throw FileError("Cannot write \"" + target.string() +
                        "\" in place: it cannot be read to keep a copy first (" + std::strerror(error) + ")");
    }
    RequireRegularFile(info, target, "Cannot write");
    const std::vector<std::uint8_t> previous = ReadWhole(file.Get(), target, "Cannot write");
    const fs::path copy = KeepCopyOf(target, file.Get(), info, kInPlaceCopySuffix, false);
    int error = Overwrite(file.Get(), bytes);
    // A copy that stays would put the old bytes back at the next read: a save whose copy cannot be removed
    // is undone and fails.
    if (error == 0 && ::unlink(copy.c_str()) == 0) {
        SyncFolder(copy);
        return;
    }
    const bool written = error == 0;
    if (written)
        error = errno;
    const bool restored = Overwrite(file.Get(), previous) == 0;
    std::string cause = std::strerror(error);
    if (written)
        cause =
            "the copy of what it held before, \"" + copy.string() + "\", cannot be removed (" + cause + ")";
    if (restored && !written && ::unlink(copy.c_str()) == 0)
        SyncFolder(copy);
    else if (!restored)
        cause += "; it may be damaged, and what it held before is kept in \"" + copy.string() + "\"";
    throw FileError(Describe(target, "Cannot write", cause.c_str()));
}
