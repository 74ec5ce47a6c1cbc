#include "platform/core/file_io_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An access ACL as the system keeps it in kAccessAcl: version 2, then for each entry its tag, permissions
// and id, little-endian.
constexpr std::uint32_t kAclVersion = 2;
enum Tag : std::uint16_t { kUserObj = 1, kUser = 2, kGroupObj = 4, kGroup = 8, kMask = 0x10, kOther = 0x20 };
constexpr std::uint32_t kNoId = ~0u;

struct Entry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};

std::uint32_t Little(const std::vector<char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void PutLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

// The file's access ACL as the system keeps it, in bytes: its length, or -1 with errno (ENODATA or ENOTSUP
// where it has none).
ssize_t ReadAccessAcl(const fs::path& file, std::vector<char>& bytes) {
    bytes.resize(256);
    return file_io_steps::ReadAttributes(bytes, [&](char* buffer, std::size_t size) {
        return ::getxattr(file.c_str(), file_io_steps::kAccessAcl, buffer, size);
    });
}

// The entries of the file's ACL, or of the ACL its mode stands for where it has none; empty when the ACL
// cannot be read or makes no sense.
std::vector<Entry> AclOf(const fs::path& file, const struct stat& info) {
    std::vector<char> bytes;
    const ssize_t size = ReadAccessAcl(file, bytes);
    if (size < 0 && errno != ENODATA && errno != ENOTSUP)
        return {};
    if (size < 0)
        return {{kUserObj, static_cast<std::uint16_t>((info.st_mode >> 6) & 7), kNoId},
                {kGroupObj, static_cast<std::uint16_t>((info.st_mode >> 3) & 7), kNoId},
                {kOther, static_cast<std::uint16_t>(info.st_mode & 7), kNoId}};
    bytes.resize(static_cast<std::size_t>(size));
    if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || Little(bytes, 0, 4) != kAclVersion)
        return {};
    std::vector<Entry> entries;
    for (std::size_t at = 4; at < bytes.size(); at += 8)
        entries.push_back({static_cast<std::uint16_t>(Little(bytes, at, 2)),
                           static_cast<std::uint16_t>(Little(bytes, at + 2, 2) & 7),
                           Little(bytes, at + 4, 4)});
    return entries;
}

std::uint16_t PermissionsOf(const std::vector<Entry>& entries, std::uint16_t tag) {
    for (const Entry& entry : entries)
        if (entry.tag == tag)
            return entry.permissions;
    return 0;
}

// The ACL of a file whose owner and group are those of the file it is made beside, or not (made by another
// user, who cannot give them): the file's entries with the rights its mask lets through, its owner and group
// named where they are not the new file's own, and its maker, the new file's owner, with read and write.
// Whoever may open the file may open the new one, and no one else but its maker.
struct NamingAcl {
    std::string bytes;
    mode_t mode; // the mode that goes with it: its owner's, mask's and others' rights
};
NamingAcl AclNaming(const std::vector<Entry>& entries, const struct stat& info, const struct stat& made) {
    const bool hasMask =
        std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.tag == kMask; });
    const std::uint16_t mask = hasMask ? PermissionsOf(entries, kMask) : 7;
    const std::uint16_t owner = PermissionsOf(entries, kUserObj);
    const std::uint16_t group = PermissionsOf(entries, kGroupObj) & mask;
    const std::uint16_t other = PermissionsOf(entries, kOther);
    std::vector<Entry> named;
    for (const Entry& entry : entries)
        if (entry.tag == kUser || entry.tag == kGroup)
            named.push_back({entry.tag, static_cast<std::uint16_t>(entry.permissions & mask), entry.id});
    if (made.st_uid != info.st_uid)
        named.push_back({kUser, owner, static_cast<std::uint32_t>(info.st_uid)});
    if (made.st_gid != info.st_gid)
        named.push_back({kGroup, group, static_cast<std::uint32_t>(info.st_gid)});
    // The new file's own group are others to the file, unless it is the file's group.
    const std::uint16_t ownGroup = made.st_gid == info.st_gid ? group : other;
    std::sort(named.begin(), named.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.tag, a.id) < std::tie(b.tag, b.id); });
    std::vector<Entry> merged;
    std::uint16_t newMask = ownGroup;
    for (const Entry& entry : named) {
        if (!merged.empty() && merged.back().tag == entry.tag && merged.back().id == entry.id)
            merged.back().permissions |= entry.permissions;
        else
            merged.push_back(entry);
        newMask |= entry.permissions;
    }
    std::string bytes;
    PutLittle(bytes, kAclVersion, 4);
    const auto put = [&bytes](const Entry& entry) {
        PutLittle(bytes, entry.tag, 2);
        PutLittle(bytes, entry.permissions, 2);
        PutLittle(bytes, entry.id, 4);
    };
    put({kUserObj, 6, kNoId});
    for (const Entry& entry : merged)
        if (entry.tag == kUser)
            put(entry);
    put({kGroupObj, ownGroup, kNoId});
    for (const Entry& entry : merged)
        if (entry.tag == kGroup)
            put(entry);
    put({kMask, newMask, kNoId});
    put({kOther, other, kNoId});
    return {bytes, static_cast<mode_t>(0600 | (newMask << 3) | other)};
}

} // namespace

int file_io_steps::OpenToThePeopleOf(int fd, const fs::path& file, const struct stat& info) {
    if (::fchown(fd, info.st_uid, info.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), info.st_gid); // a group the maker belongs to
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return errno;
    if (made.st_uid == info.st_uid && made.st_gid == info.st_gid) {
        // The file's own ACL and mode (the mode last: it agrees with the ACL).
        std::vector<char> acl;
        const ssize_t size = ReadAccessAcl(file, acl);
        if (size < 0 && errno != ENODATA && errno != ENOTSUP)
            return errno;
        const bool set = size >= 0
                             ? ::fsetxattr(fd, kAccessAcl, acl.data(), static_cast<std::size_t>(size), 0) == 0
                             : ::fremovexattr(fd, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
        if (!set)
            return errno;
        return ::fchmod(fd, info.st_mode & 0777) == 0 ? 0 : errno;
    }
    const std::vector<Entry> entries = AclOf(file, info);
    if (entries.empty())
        return EACCES;
    const NamingAcl acl = AclNaming(entries, info, made);
    if (::fsetxattr(fd, kAccessAcl, acl.bytes.data(), acl.bytes.size(), 0) != 0) {
        if (errno != ENOTSUP)
            return errno;
        // No ACLs here: the mode alone, the maker's rights and, as others, what others have on the file.
        const mode_t other = PermissionsOf(entries, kOther);
        const mode_t group = made.st_gid == info.st_gid ? PermissionsOf(entries, kGroupObj) : other;
        return ::fchmod(fd, 0600 | (group << 3) | other) == 0 ? 0 : errno;
    }
    return ::fchmod(fd, acl.mode) == 0 ? 0 : errno;
}
