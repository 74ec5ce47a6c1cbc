/*
 * Implements the two users of the file lock. FileReplacement resolves links, takes the lock
 * exclusive, puts back a cut save and then records the target, so that ReadCurrent, KeepCopy and
 * Commit all run under the lock. FileReadLock takes the lock shared and, only when a save in
 * place's copy is found, holds it exclusive just long enough to put that copy back. If the copy is
 * still there afterwards, the read is pointed at it.
 */
#include "platform/core/file_replacement.h"

#include "platform/core/file_io_steps.h"
#include "platform/core/file_lock.h"

#include <sys/file.h>

namespace fs = std::filesystem;

std::function<void(const fs::path& target)> file_replacement_testing::beforeCommit;

// Members start in declaration order, so the lock is held before PutBackCutSave writes the file
// and before CheckTarget looks at it.
FileReplacement::FileReplacement(const fs::path& path)
    : m_target(file_io_steps::ResolveLinks(path)), m_lock(TakeFileLock(m_target, LOCK_EX)),
      m_putBack(file_io_steps::PutBackCutSave(m_target)) {
    file_io_steps::CheckTarget(m_target, m_old, m_exists);
}

namespace {

bool IsRegularFile(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

// m_source starts as the path given, so a link that cannot be resolved still leaves something to
// read.
FileReadLock::FileReadLock(const fs::path& path) : m_source(path) {
    try {
        m_source = file_io_steps::ResolveLinks(path);
        m_lock = TakeFileLock(m_source, LOCK_SH);
    } catch (const FileLockedError&) {
        throw;
    } catch (const FileError&) {
        // A link that cannot be followed (the read says so), or a lock that cannot be had: read without.
    }
    const fs::path copy = file_io_steps::InPlaceCopyOf(m_source);
    if (!IsRegularFile(copy))
        return;
    // With no lock held, the copy is never put back: a save may be running, so the copy is read
    // instead.
    if (m_lock.Get() >= 0) {
        try {
            ChangeFileLock(m_lock, m_source, LOCK_EX);
            m_putBack = file_io_steps::PutBackCutSave(m_source);
            ChangeFileLock(m_lock, m_source, LOCK_SH);
        } catch (const FileError&) {
            // Read from the copy, which stays for one who may write the file.
        }
    }
    // Looked up again: a copy that was put back is gone, while one that could not be put back
    // stays and is read.
    m_readsCopy = IsRegularFile(copy);
    if (m_readsCopy)
        m_source = copy;
}

std::string FileReplacement::Identity() const {
    if (!m_exists)
        return std::string();
    return std::to_string(m_old.st_dev) + ":" + std::to_string(m_old.st_ino) + ":" +
           std::to_string(m_old.st_size) + ":" + std::to_string(m_old.st_ctim.tv_sec) + "." +
           std::to_string(m_old.st_ctim.tv_nsec);
}

std::optional<std::vector<std::uint8_t>> FileReplacement::ReadCurrent() const {
    if (!m_exists)
        return std::nullopt;
    return ReadFileBytes(m_target);
}

fs::path FileReplacement::KeepCopy(const std::string& suffix) const {
    return ::KeepCopy(m_target, suffix);
}

void FileReplacement::Commit(const std::vector<std::uint8_t>& bytes) {
    if (file_replacement_testing::beforeCommit)
        file_replacement_testing::beforeCommit(m_target);
    // A null old stat tells the write that no file was there when this save looked.
    WriteResolvedFile(m_target, m_exists ? &m_old : nullptr, bytes);
}
