#include "model/file_bytes.h"

#include "model/errors.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {
[[noreturn]] void throwForErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        throw InOutError("File not found");
    case EACCES:
    case EPERM:
    case EISDIR:
        throw InOutError("File access denied");
    default:
        throw InOutError("I/O error " + std::to_string(error));
    }
}
} // namespace

std::vector<std::uint8_t> ReadFileStart(const std::string& path, std::size_t maxBytes) {
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        throwForErrno(errno ? errno : ENOENT);
    std::vector<std::uint8_t> bytes(maxBytes);
    const std::size_t read = std::fread(bytes.data(), 1, maxBytes, file.get());
    if (std::ferror(file.get()))
        throwForErrno(errno);
    bytes.resize(read);
    return bytes;
}
