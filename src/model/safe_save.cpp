#include "model/safe_save.h"

#include "model/errors.h"
#include "model/file_bytes.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr size_t hexDigits = 16;
constexpr std::string_view temporarySuffix = ".tmp";
constexpr size_t temporaryExtra = 1 + hexDigits + temporarySuffix.size();
// Links followed before the target counts as a loop, as the system counts them.
constexpr int maxLinks = 40;

const std::string diskWriteError = "Disk write error";
const std::string accessDenied = "File access denied";
const std::string cannotCreate = "Cannot create file";

std::function<void()>& beforeReplaceHook() {
    static std::function<void()> hook;
    return hook;
}

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

// The part of the target's name its temporaries start with: the whole name, or as
// much of it as leaves room for the suffix within the longest name a folder holds.
std::string temporaryStem(const fs::path& target) {
    std::string name = target.filename().string();
    if (name.size() + temporaryExtra > NAME_MAX)
        name.resize(NAME_MAX - temporaryExtra);
    return name;
}

std::string temporaryName(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[temporaryExtra + 1];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
    return (target.parent_path() / (temporaryStem(target) + suffix)).string();
}

// `<stem>.<16 hex digits>.tmp`, as temporaryName makes them.
bool isTemporaryOf(std::string_view entry, std::string_view stem) {
    if (entry.size() != stem.size() + temporaryExtra || !entry.starts_with(stem) ||
        !entry.ends_with(temporarySuffix) || entry[stem.size()] != '.')
        return false;
    for (char c : entry.substr(stem.size() + 1, hexDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// The file a save of `path` replaces: the path itself, or where its links lead.
std::string followLinks(const std::string& path) {
    fs::path current = path;
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current.string();
        std::error_code error;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            throw SaveError(cannotCreate, path, error.message());
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    throw SaveError(cannotCreate, path, systemReason(ELOOP));
}

void writeAll(int fd, std::string_view data, const std::string& path) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw SaveError(diskWriteError, path, systemReason(errno));
        if (written == 0)
            throw SaveError(diskWriteError, path, "");
        data.remove_prefix(static_cast<size_t>(written));
    }
}

// A read-only file is kept read-only for everyone, also for a user whom the
// system would let write it anyway.
void refuseReadOnly(const std::string& target, const struct stat& old, const std::string& path) {
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw SaveError(accessDenied, path, "the file is read-only");
    if (::access(target.c_str(), W_OK) != 0)
        throw SaveError(accessDenied, path, systemReason(errno));
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const fs::path& folder, const std::string& path) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return; // a folder we cannot open we cannot sync either; the rename stands
    const bool failed = ::fsync(fd) != 0 && errno == EIO;
    ::close(fd);
    if (failed)
        throw SaveError(diskWriteError, path, systemReason(EIO));
}

// A temporary is locked by its save from its creation until it is renamed or
// removed, so another copy of the program saving the same target tells one still
// being written from one a killed save left. Never waits: a lock held is a live save.
// False when a cleanup took the new file first (it has removed it or is about to).
bool holdWhileWriting(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno != EWOULDBLOCK; // a file system without locks: saved unguarded
    struct stat info {};
    return ::fstat(fd, &info) != 0 || info.st_nlink > 0;
}

// Only one that no save holds goes; one that cannot be opened or locked stays.
void removeIfAbandoned(const fs::path& temporary) {
    int fd = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(temporary.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(temporary.c_str());
    ::close(fd);
}

void removeStaleTemporaries(const fs::path& target, const std::string& keep) {
    const std::string stem = temporaryStem(target);
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string entryName = entry.path().filename().string();
        if (isTemporaryOf(entryName, stem) && entry.path() != keep &&
            fs::is_regular_file(entry.symlink_status(error)))
            removeIfAbandoned(entry.path());
    }
}

std::string saveMessage(const std::string& kind, const std::string& path,
                        const std::string& reason) {
    std::string message =
        kind == cannotCreate ? kind + " \"" + path + "\"" : kind + ". File \"" + path + "\"";
    if (!reason.empty())
        message += ": " + reason;
    return message;
}
} // namespace

SaveError::SaveError(const std::string& kind, const std::string& path, std::string reason)
    : InOutError(saveMessage(kind, path, reason)), reason_(std::move(reason)) {}

void SetBeforeReplaceHook(std::function<void()> hook) {
    beforeReplaceHook() = std::move(hook);
}

void SaveFileSafely(const std::string& path, std::string_view data) {
    TSafeFile file(path);
    file.Write(data);
    file.Commit();
}

TSafeFile::TSafeFile(const std::string& path) : path_(path), target_(followLinks(path)) {
    struct stat old {};
    replacing_ = ::stat(target_.c_str(), &old) == 0;
    if (replacing_) {
        // A FIFO would block, a device would be replaced by a file, a folder cannot be.
        if (!S_ISREG(old.st_mode))
            throw SaveError(accessDenied, path_, "the file " + std::string(kNotRegularFile));
        refuseReadOnly(target_, old, path_);
    }

    // Owner-only until the bytes are in and the final permissions are set.
    for (int attempt = 0; fd_ < 0 && attempt < 8; ++attempt) {
        temporary_ = temporaryName(target_);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST)
            break;
        if (fd_ >= 0 && !holdWhileWriting(fd_)) {
            ::close(std::exchange(fd_, -1));
            errno = EEXIST;
        }
    }
    // The lock lives as long as a descriptor of it: this one keeps it from the
    // close that checks the written bytes until the rename.
    if (fd_ >= 0) {
        held_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (held_ < 0) {
            const int error = errno;
            ::close(std::exchange(fd_, -1));
            ::unlink(temporary_.c_str());
            errno = error;
        }
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        throw SaveError(error == EACCES || error == EROFS || error == EPERM ? accessDenied
                                                                            : cannotCreate,
                        path_, systemReason(error));
    }
    if (replacing_) {
        // The new file belongs to whom the old one did, as far as we may say so,
        // and is never more open than it.
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(fd_, old.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(std::exchange(fd_, -1));
            ::unlink(temporary_.c_str());
            temporary_.clear();
            ::close(std::exchange(held_, -1));
            throw SaveError(diskWriteError, path_, systemReason(error));
        }
    }
}

TSafeFile::~TSafeFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!renamed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
    if (held_ >= 0)
        ::close(held_);
}

void TSafeFile::Write(std::string_view data) {
    writeAll(fd_, data, path_);
}

void TSafeFile::Commit() {
    if (!replacing_ && ::fchmod(fd_, newFileMode()) != 0)
        throw SaveError(diskWriteError, path_, systemReason(errno));
    if (::fsync(fd_) != 0)
        throw SaveError(diskWriteError, path_, systemReason(errno));
    if (::close(std::exchange(fd_, -1)) != 0)
        throw SaveError(diskWriteError, path_, systemReason(errno));
    if (const auto& hook = beforeReplaceHook())
        hook();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw SaveError(cannotCreate, path_, systemReason(errno));
    renamed_ = true;
    ::close(std::exchange(held_, -1));
    syncFolder(fs::path(target_).parent_path(), path_);
    removeStaleTemporaries(fs::path(target_), temporary_);
}
