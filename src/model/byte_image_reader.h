#pragma once

#include "model/errors.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

// Reads little-endian values from a file image in memory, field by field. Every
// read checks that the image holds its bytes; reading past the end raises
// InOutError("Read past end of file"), and nothing else does. A reader over a
// record of known size inlines to plain loads.
class ByteImageReader {
public:
    explicit ByteImageReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    void Seek(std::size_t offset) { pos_ = offset; }
    std::size_t Position() const { return pos_; }
    // Bytes left from the position on; 0 past the end.
    std::size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }

    std::uint8_t UInt8() {
        need(1);
        return bytes_[pos_++];
    }
    std::int16_t Int16() { return std::bit_cast<std::int16_t>(next<std::uint16_t>()); }
    std::int32_t Int32() { return std::bit_cast<std::int32_t>(next<std::uint32_t>()); }
    float Float32() { return std::bit_cast<float>(next<std::uint32_t>()); }
    double Float64() { return std::bit_cast<double>(next<std::uint64_t>()); }
    // An 80-bit extended value, rounded to the nearest double.
    double Ext80();
    // A char field of `size` Windows-1252 bytes, as UTF-8 with every #0 left out.
    std::string Chars(std::size_t size);
    void Skip(std::size_t count) {
        need(count);
        pos_ += count;
    }
    // The next `count` bytes, which the reader moves past.
    std::span<const std::uint8_t> Take(std::size_t count) {
        need(count);
        pos_ += count;
        return bytes_.subspan(pos_ - count, count);
    }

private:
    void need(std::size_t count) const {
        if (pos_ > bytes_.size() || count > bytes_.size() - pos_) [[unlikely]]
            readPastEnd();
    }
    [[noreturn]] static void readPastEnd();

    template <typename U> U next() {
        need(sizeof(U));
        U value = 0;
        const std::uint8_t* at = bytes_.data() + pos_;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&value, at, sizeof value);
        else
            for (std::size_t i = sizeof value; i-- > 0;)
                value = static_cast<U>(value << 8 | at[i]);
        pos_ += sizeof value;
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};
