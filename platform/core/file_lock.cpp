#include "platform/core/file_lock.h"

#include "platform/core/file_io_steps.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using file_io_steps::Describe;

std::chrono::milliseconds file_io_testing::lockWait = 3s;

fs::path LockFileOf(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".qelt-lock");
}

namespace {

// Takes operation on the open lock file without blocking, again and again until it is had or the wait is
// over; 0 or the error (EWOULDBLOCK when another copy held it all the while).
int Lock(int fd, int operation) {
    const auto deadline = std::chrono::steady_clock::now() + file_io_testing::lockWait;
    std::chrono::steady_clock::duration pause = 2ms;
    for (;;) {
        if (file_io_testing::lockFile(fd, operation | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return errno;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(std::min(pause, deadline - now));
        pause = std::min<std::chrono::steady_clock::duration>(pause * 2, 50ms);
    }
}

[[noreturn]] void ThrowLockFailure(const fs::path& target, int error) {
    if (error == EWOULDBLOCK)
        throw FileLockedError(Describe(target, "Cannot lock", "another copy of the program holds its lock"));
    throw FileError(Describe(LockFileOf(target), "Cannot lock", error));
}

} // namespace

Descriptor TakeFileLock(const fs::path& target, int operation) {
    const fs::path path = LockFileOf(target);
    // For writing where the user may; who may not opens it for reading, which a shared lock needs alone.
    Descriptor lock(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (lock.Get() < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int refused = errno;
        lock = Descriptor(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (lock.Get() < 0 && errno == ENOENT) // not there, and not to be made by this user
            errno = refused;
    }
    struct stat info {};
    if (lock.Get() < 0 || ::fstat(lock.Get(), &info) != 0)
        ThrowLockFailure(target, errno);
    file_io_steps::RequireRegularFile(info, path, "Cannot lock");
    // Whoever may change the lock file gives it the people of the file, which mends one made before the file
    // was shared, or under a strict umask.
    struct stat file {};
    if ((info.st_uid == ::geteuid() || ::geteuid() == 0) && ::stat(target.c_str(), &file) == 0)
        (void)file_io_steps::OpenToThePeopleOf(lock.Get(), target, file);
    const int error = Lock(lock.Get(), operation);
    if (error == ENOLCK || error == EOPNOTSUPP)
        return Descriptor();
    if (error != 0)
        ThrowLockFailure(target, error);
    return lock;
}

void ChangeFileLock(const Descriptor& lock, const fs::path& target, int operation) {
    if (const int error = Lock(lock.Get(), operation); error != 0)
        ThrowLockFailure(target, error);
}
