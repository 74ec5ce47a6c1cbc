#pragma once

#include "platform/core/descriptor.h"
#include "platform/core/file_io.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

// One save of a file that looks at what it replaces before it replaces it (the program database, which
// another copy of the program may save too). It resolves the file's links once, takes the lock that every
// copy of the program takes to replace that file (file_lock.h), and holds it while the caller reads the
// current bytes, keeps a copy and commits: between this copy's look at the file and its write, no other copy
// can replace the file. It is never to be held across a question to the user: ask, then make a new one and
// look again.
//
// A save in place that was cut off left the file part-written and its old bytes in a copy beside it: they go
// back into the file before anything else (PutBack says so). Where the file system has no working locks the
// save goes on without the lock, as WriteFileAtomically would; a lock that cannot be had for any other
// reason stops the save.
class FileReplacement {
public:
    // Resolves links, takes the lock, waiting a few seconds at most for another copy's save to end, puts back
    // a save cut off and checks that the file may be replaced. Throws FileLockedError when another copy holds
    // the lock past the wait, and FileError as WriteFileAtomically does; it holds no lock then.
    explicit FileReplacement(const std::filesystem::path& path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The file the save writes: the end of the path's links.
    const std::filesystem::path& Target() const { return m_target; }
    // The copy of a save cut off whose bytes were put back into the file, or nullopt.
    const std::optional<std::filesystem::path>& PutBack() const { return m_putBack; }
    // Says which file is there now: its device, inode, size and change time, or empty when there is none.
    // Every save changes it: one makes a new file, one in place changes its change time.
    std::string Identity() const;
    // The file's bytes now, or nullopt when there is none; throws as ReadFileBytes does.
    std::optional<std::vector<std::uint8_t>> ReadCurrent() const;
    // KeepCopy of the file.
    std::filesystem::path KeepCopy(const std::string& suffix) const;
    // Puts bytes in the file's place, as WriteFileAtomically does.
    void Commit(const std::vector<std::uint8_t>& bytes);

private:
    std::filesystem::path m_target;
    Descriptor m_lock;
    std::optional<std::filesystem::path> m_putBack;
    bool m_exists = false;
    struct stat m_old {};
};

// Holds the lock of FileReplacement shared while the file is read, waiting a few seconds at most for a save
// of another copy of the program to end first: a read between the two never sees a save half done. A save
// in place cut off is put back first, under the lock held exclusive for that moment. Where no lock can be
// had (no working locks, no lock file that can be made or opened) or the file cannot be put back (a user who
// may only read it), the read goes on without: from the whole copy a save in place keeps, when there is one,
// as then a save may be writing the file.
class FileReadLock {
public:
    // Throws FileLockedError when another copy holds the lock past the wait; never FileError else.
    explicit FileReadLock(const std::filesystem::path& path);
    FileReadLock(const FileReadLock&) = delete;
    FileReadLock& operator=(const FileReadLock&) = delete;

    // What to read: the file (its links resolved), or the copy a save in place keeps (ReadsCopy).
    const std::filesystem::path& Source() const { return m_source; }
    bool ReadsCopy() const { return m_readsCopy; }
    // The copy of a save cut off whose bytes were put back into the file, or nullopt.
    const std::optional<std::filesystem::path>& PutBack() const { return m_putBack; }

private:
    std::filesystem::path m_source;
    bool m_readsCopy = false;
    Descriptor m_lock;
    std::optional<std::filesystem::path> m_putBack;
};

namespace file_replacement_testing {
// Runs, when set, at the start of every Commit, after the caller's look at the file and before anything is
// written: a test saves from another copy there.
extern std::function<void(const std::filesystem::path& target)> beforeCommit;
} // namespace file_replacement_testing
