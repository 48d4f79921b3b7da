/*
 * Helpers for tests that read binary files: ByteImage builds an image by writing little-endian
 * integers, floats and raw text at chosen offsets, and TempFolder makes a temporary directory,
 * writes images into it as files and removes it with its contents on destruction. The image's
 * bytes stay public so a test can hand them straight to TempFolder::Write or to a reader.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

// A file image built by placing little-endian values at given offsets, so a
// fixture states the layout itself instead of repeating a reader's order.
class ByteImage {
public:
    // Starts zero-filled, so any byte a fixture does not place reads as 0.
    explicit ByteImage(std::size_t size) : bytes(size) {}
    explicit ByteImage(std::vector<std::uint8_t> image) : bytes(std::move(image)) {}

    // Casting to the unsigned type of the same width keeps the two's-complement bits: -2 is
    // written as FE FF.
    void Int16(int offset, std::int16_t value) {
        put(offset, static_cast<std::uint16_t>(value), 2);
    }
    void Int32(int offset, std::int32_t value) {
        put(offset, static_cast<std::uint32_t>(value), 4);
    }
    // Writes the IEEE bit pattern of the value, lowest byte first.
    void Float32(int offset, float value) { put(offset, std::bit_cast<std::uint32_t>(value), 4); }
    void Float64(int offset, double value) { put(offset, std::bit_cast<std::uint64_t>(value), 8); }
    // Copies the characters with no terminator; .at throws std::out_of_range if the text runs past
    // the end.
    void Text(int offset, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes.at(static_cast<std::size_t>(offset) + i) = static_cast<std::uint8_t>(text[i]);
    }

    std::vector<std::uint8_t> bytes;

private:
    // Byte i takes bits 8i to 8i+7: 0x0201 with size 2 gives 01 02.
    void put(int offset, std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.at(static_cast<std::size_t>(offset + i)) =
                static_cast<std::uint8_t>(value >> (8 * i));
    }
};

// A private folder for one test's files, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivant-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place in the buffer and creates the directory, so the
        // string must be writable.
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so only one object removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Folder() const { return path_; }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string file = Path(name);
        // trunc replaces any earlier file of the same name; the full path is returned for the
        // reader under test.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};
