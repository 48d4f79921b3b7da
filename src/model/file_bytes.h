#pragma once

#include "model/errors.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What every reader and writer of files says of a path that is a FIFO, a device or a
// folder, after the file's name or "the file".
inline constexpr std::string_view kNotRegularFile = "is not a regular file";

// A path refused because it is no regular file once links are followed.
class NotRegularFileError : public InOutError {
public:
    using InOutError::InOutError;
};

// A file the system would not open or read; SystemError() is the system's error number.
class FileAccessError : public InOutError {
public:
    FileAccessError(const std::string& message, int error) : InOutError(message), error_(error) {}
    int SystemError() const { return error_; }

private:
    int error_;
};

// The message of a failed load of `path`: `text` (the program's own words, "File
// not found", "Read past end of file", ...), the file and, where the system gave
// one, its reason.
std::string FileErrorText(const std::string& text, const std::string& path, int error = 0);
// InOutError with that message.
[[noreturn]] void ThrowReadError(const std::string& text, const std::string& path, int error = 0);

// Refuses a path that exists but is not a regular file once links are followed
// (a FIFO, a device, a folder) with NotRegularFileError("File access denied: ..."), so
// a load never waits on a pipe or reads a device without end. Opens nothing.
void RefuseIfNotRegularFile(const std::string& path);

// A regular file open for reading, checked again on the opened descriptor so a
// FIFO swapped in after the check cannot block the open or a read. Errors name the
// file: NotRegularFileError, or FileAccessError with "File not found", "File access
// denied" or "I/O error %d".
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Fills `into` from the current position; fewer bytes only at the end of the file.
    std::size_t Read(std::span<std::uint8_t> into);
    // The size when opened, for room that the bytes really there can fill.
    std::uint64_t Size() const { return size_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The first `maxBytes` bytes of a regular file (fewer when the file is shorter).
std::vector<std::uint8_t> ReadFileStart(const std::string& path, std::size_t maxBytes);
