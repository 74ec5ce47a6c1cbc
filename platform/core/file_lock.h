#pragma once

#include "platform/core/descriptor.h"
#include "platform/core/file_io.h"

#include <chrono>
#include <filesystem>

// The lock every copy of the program takes to save a file (exclusive) or to read it (shared), so that no save
// comes between another's look at the file and its write, and no read sees a save half done.
//
// It is an advisory lock (flock) on a lock file beside the file, "." + its name + ".qelt-lock", which stays
// there. Every user who may open the file may take it: whoever may change the lock file (its maker, or root)
// gives it the people of the file, as a copy of the file gets them (file_io_steps::OpenToThePeopleOf), and
// it is opened for writing where the user may, as an exclusive lock over NFS needs. No one waits on it for
// more than lockWait: a save holds it for the milliseconds of a write, never across a question to the user,
// so a copy that holds it longer is hung or stopped.

// Another copy of the program held the lock past the wait.
class FileLockedError : public FileError {
public:
    using FileError::FileError;
};

// The lock file of the file target: "." + its name + ".qelt-lock" beside it.
std::filesystem::path LockFileOf(const std::filesystem::path& target);

// Takes the lock of the file target (its links resolved), LOCK_EX or LOCK_SH, and returns the lock file's
// descriptor, which holds it until it goes; one that holds none (Get() < 0) where the file system has no
// working locks (ENOLCK, EOPNOTSUPP). Throws FileLockedError when another copy holds the lock past the wait,
// and FileError when the lock file cannot be made, opened or locked for any other reason.
Descriptor TakeFileLock(const std::filesystem::path& target, int operation);

// Turns the lock held by lock from shared to exclusive (waiting as TakeFileLock does) or back; throws as
// TakeFileLock does. The lock is let go in between: what the holder saw under the shared lock may change.
void ChangeFileLock(const Descriptor& lock, const std::filesystem::path& target, int operation);

namespace file_io_testing {
// How long a save or a read waits for another copy's lock; a few seconds, unless a test waits less.
extern std::chrono::milliseconds lockWait;
} // namespace file_io_testing
