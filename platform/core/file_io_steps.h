#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// The steps of saves and reads that the file layer's files share; each throws FileError unless it says
// otherwise.
namespace file_io_steps {

// The file a save of path writes: the end of its chain of symbolic links (a link to a file not there yet
// gives the name the file will have).
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// What the file at target (links resolved) is now, in old (exists false when there is none yet); throws
// when it may not be replaced.
void CheckTarget(const std::filesystem::path& target, struct stat& old, bool& exists);

// "<what> "<path>": <cause>", the text of every FileError.
std::string Describe(const std::filesystem::path& path, const char* what, const char* cause);
std::string Describe(const std::filesystem::path& path, const char* what, int error = errno);

// Throws unless info is that of a regular file: a folder is named as one, a pipe, a device or a socket as
// no regular file.
void RequireRegularFile(const struct stat& info, const std::filesystem::path& path, const char* what);

// Reads on to the end of the open file or until bytes holds limit bytes.
void ReadUpTo(int fd, const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::size_t limit);

// Writes bytes over the whole of the open file fd from its start, cuts what follows and syncs it. 0 or the
// error; never throws.
int Overwrite(int fd, const std::vector<std::uint8_t>& bytes);

// Syncs the folder of a file just made or renamed; a failure is told on stderr only (the file is in place).
void SyncFolder(const std::filesystem::path& file);

// Reads a list or a value of extended attributes through read(buffer, size) into buffer (never empty, as
// an empty one asks for the length only), growing it while it is too small; the length read, or -1 with
// errno.
template <typename Read> ssize_t ReadAttributes(std::vector<char>& buffer, Read read) {
    for (;;) {
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0 || errno != ERANGE)
            return got;
        const ssize_t needed = read(nullptr, 0);
        if (needed < 0)
            return -1;
        buffer.resize(static_cast<std::size_t>(needed) + 1);
    }
}

// The extended attribute that holds a file's access ACL. Where a file has one, the group bits of its mode
// are the ACL's mask, and its named users and groups are in the ACL alone.
inline constexpr const char* kAccessAcl = "system.posix_acl_access";

// Opens the file fd, which this user made beside the file at `file` (what info says), to the people who may
// open that file and no more. With the file's owner and group, where this user may give them (he is root,
// or the file is his), it takes the file's mode and ACL; else an ACL names the file's owner and group with
// the rights they have, beside the file's other entries, and the maker, its owner, may read and write it.
// A file system without ACLs gets the mode alone (the file's owner may then be left out). 0 or the error;
// never throws.
int OpenToThePeopleOf(int fd, const std::filesystem::path& file, const struct stat& info);

// A copy of the file at path, open as source, beside it under path + suffix, or + "-2", "-3" ... when
// numbered and that name is taken; no file is ever replaced. The copy is written under a temporary name,
// synced, and only then takes its name: a copy under its name is whole. It is open to the people of the file
// (OpenToThePeopleOf) and keeps its user.* attributes.
std::filesystem::path KeepCopyOf(const std::filesystem::path& path, int source, const struct stat& info,
                                 const std::string& suffix, bool numbered);

// Where a save in place keeps the file's bytes until the new ones are synced: the file's name with this
// added.
inline constexpr const char* kInPlaceCopySuffix = ".qelt-before-save";
std::filesystem::path InPlaceCopyOf(const std::filesystem::path& target);
// Where what a file held when its cut save was put back is kept: the file's name with this added.
inline constexpr const char* kCutSaveSuffix = ".cut-off";

// Writes bytes into the file target itself, which keeps its owner, group, mode, ACL, attributes and links
// (see WriteResolvedFile).
void WriteInPlace(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes);

// When a save in place of target was cut off (its whole copy is there), puts the copy's bytes back into the
// file and removes the copy; the copy's path when it did, nullopt when there was none. What the file held
// then, where it differs, is kept beside it first (kCutSaveSuffix, numbered). Only one who holds
// the file's lock, or where there is no lock, may call it: a save running holds its copy too.
std::optional<std::filesystem::path> PutBackCutSave(const std::filesystem::path& target);

} // namespace file_io_steps
