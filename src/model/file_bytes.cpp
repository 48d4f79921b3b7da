#include "model/file_bytes.h"

#include "model/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
std::string errnoText(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(error);
    }
}

[[noreturn]] void throwForErrno(const std::string& path, int error) {
    throw FileAccessError(FileErrorText(errnoText(error), path, error), error);
}

[[noreturn]] void refuseNotRegular(const std::string& path) {
    throw NotRegularFileError("File access denied: \"" + path + "\" " +
                              std::string(kNotRegularFile));
}
} // namespace

std::string FileErrorText(const std::string& text, const std::string& path, int error) {
    std::string message = text + ": \"" + path + "\"";
    if (error != 0)
        message += " (" + std::system_category().message(error) + ")";
    return message;
}

void ThrowReadError(const std::string& text, const std::string& path, int error) {
    throw InOutError(FileErrorText(text, path, error));
}

void RefuseIfNotRegularFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        refuseNotRegular(path);
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) : path_(path) {
    RefuseIfNotRegularFile(path);
    // Non-blocking, so a FIFO put in place since the check does not hold the open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        throwForErrno(path, errno);
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        ::close(fd_);
        throwForErrno(path, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd_);
        refuseNotRegular(path);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    ::close(fd_);
}

std::size_t ReadOnlyFile::Read(std::span<std::uint8_t> into) {
    std::size_t filled = 0;
    while (filled < into.size()) {
        const ssize_t got = ::read(fd_, into.data() + filled, into.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throwForErrno(path_, errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

std::vector<std::uint8_t> ReadFileStart(const std::string& path, std::size_t maxBytes) {
    ReadOnlyFile file(path);
    std::vector<std::uint8_t> bytes(maxBytes);
    bytes.resize(file.Read(bytes));
    return bytes;
}
