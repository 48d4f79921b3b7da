#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Little-endian fields appended one after the other to a buffer in memory.
class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    void Write(const void* data, size_t size);
    void Zeros(size_t size);
    void I16(int16_t value);
    void I32(int32_t value);
    void U8(uint8_t value);
    void F32(float value);
    void Ext80(double value);
    // UTF-8 text as a char field of `size` Windows-1252 bytes: cut to the
    // field, padded with #0.
    void Chars(std::string_view text, size_t size);

private:
    std::string& out_;
};
