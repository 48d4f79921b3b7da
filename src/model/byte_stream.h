#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// Little-endian fields read one after the other from a byte stream. A stream
// that ends early raises InOutError("Read past end of file"). The reader takes
// the stream's bytes in blocks, so it may consume more than it has returned.
class ByteReader {
public:
    explicit ByteReader(std::istream& in) : in_(in) {}

    void Read(void* buffer, size_t size);
    void Skip(size_t size);
    int16_t I16();
    int32_t I32();
    uint8_t U8();
    float F32();
    double F64();
    double Ext80();
    // A char field of `size` Windows-1252 bytes, returned as UTF-8 with every #0 left out.
    std::string Chars(size_t size);

private:
    void refill();
    std::istream& in_;
    std::array<char, 4096> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
};

// Little-endian fields written one after the other; a failed write raises InOutError.
class ByteWriter {
public:
    explicit ByteWriter(std::ostream& out) : out_(out) {}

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
    // Pushes buffered bytes to the stream's target; fails like a write.
    void Flush();

private:
    void check();
    std::ostream& out_;
};
