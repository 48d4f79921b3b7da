#include "model/safe_save.h"

#include "model/errors.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr size_t hexDigits = 16;
constexpr std::string_view temporarySuffix = ".tmp";

std::function<void()>& beforeReplaceHook() {
    static std::function<void()> hook;
    return hook;
}

std::string temporaryName(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[hexDigits + 8];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
    return path + suffix;
}

// `<target's name>.<16 hex digits>.tmp`, as temporaryName makes them.
bool isTemporaryOf(std::string_view entry, std::string_view targetName) {
    const size_t size = targetName.size() + 1 + hexDigits + temporarySuffix.size();
    if (entry.size() != size || !entry.starts_with(targetName) ||
        !entry.ends_with(temporarySuffix) || entry[targetName.size()] != '.')
        return false;
    for (char c : entry.substr(targetName.size() + 1, hexDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

[[noreturn]] void diskWriteError() {
    throw InOutError("Disk write error");
}

void writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            diskWriteError();
        data.remove_prefix(static_cast<size_t>(written));
    }
}

// A read-only file is kept read-only for everyone, also for a user whom the
// system would let write it anyway.
void refuseReadOnly(const std::string& path, const struct stat& old) {
    const bool noWriteBits = (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (noWriteBits || ::access(path.c_str(), W_OK) != 0)
        throw InOutError("File access denied");
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return; // a folder we cannot open we cannot sync either; the rename stands
    const bool failed = ::fsync(fd) != 0 && errno == EIO;
    ::close(fd);
    if (failed)
        diskWriteError();
}

void removeStaleTemporaries(const fs::path& target, const std::string& keep) {
    const std::string name = target.filename().string();
    std::error_code error;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string entryName = entry.path().filename().string();
        if (isTemporaryOf(entryName, name) && entry.path() != keep && entry.is_regular_file(error))
            fs::remove(entry.path(), error);
    }
}
} // namespace

void SetBeforeReplaceHook(std::function<void()> hook) {
    beforeReplaceHook() = std::move(hook);
}

void SaveFileSafely(const std::string& path, std::string_view data) {
    TSafeFile file(path);
    file.Write(data);
    file.Commit();
}

TSafeFile::TSafeFile(const std::string& path) : path_(path) {
    struct stat old {};
    replacing_ = ::stat(path.c_str(), &old) == 0;
    if (replacing_) {
        if (S_ISDIR(old.st_mode))
            throw InOutError("File access denied");
        refuseReadOnly(path, old);
    }

    // Owner-only until the bytes are in and the final permissions are set.
    for (int attempt = 0; fd_ < 0 && attempt < 8; ++attempt) {
        temporary_ = temporaryName(path);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0)
        throw InOutError(errno == EACCES || errno == EROFS ? "File access denied"
                                                           : "Cannot create file \"" + path + "\"");
    if (replacing_) {
        // The new file belongs to whom the old one did, as far as we may say so,
        // and is never more open than it.
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(fd_, old.st_mode & 07777) != 0) {
            ::close(fd_);
            ::unlink(temporary_.c_str());
            diskWriteError();
        }
    }
}

TSafeFile::~TSafeFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!renamed_)
        ::unlink(temporary_.c_str());
}

void TSafeFile::Write(std::string_view data) {
    writeAll(fd_, data);
}

void TSafeFile::Commit() {
    if (!replacing_ && ::fchmod(fd_, newFileMode()) != 0)
        diskWriteError();
    if (::fsync(fd_) != 0)
        diskWriteError();
    if (::close(std::exchange(fd_, -1)) != 0)
        diskWriteError();
    if (const auto& hook = beforeReplaceHook())
        hook();
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        throw InOutError("Cannot create file \"" + path_ + "\"");
    renamed_ = true;
    syncFolder(fs::path(path_).parent_path());
    removeStaleTemporaries(fs::path(path_), temporary_);
}
