#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The message of a failed load of `path`: `text` (the program's own words, "File
// not found", "Read past end of file", ...), the file and, where the system gave
// one, its reason.
std::string FileErrorText(const std::string& text, const std::string& path, int error = 0);
// InOutError with that message.
[[noreturn]] void ThrowReadError(const std::string& text, const std::string& path, int error = 0);

// Refuses a path that exists but is not a regular file once links are followed
// (a FIFO, a device, a folder) with InOutError("File access denied: ..."), so a
// load never waits on a pipe or reads a device without end. Opens nothing.
void RefuseIfNotRegularFile(const std::string& path);

// A regular file open for reading, checked again on the opened descriptor so a
// FIFO swapped in after the check cannot block the open or a read. Errors are
// InOutError naming the file: "File not found", "File access denied" or "I/O error %d".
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
