#pragma once

#include "model/errors.h"

#include <bit>
#include <cstdint>
#include <span>

// Reads little-endian values from a byte image in memory, field by field. Reading past
// the end raises InOutError("Read past end of file").
class ByteImageReader {
public:
    explicit ByteImageReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    void Seek(std::size_t offset) { pos_ = offset; }
    std::size_t Position() const { return pos_; }

    std::int16_t Int16() { return static_cast<std::int16_t>(unsigned16()); }
    std::int32_t Int32() { return static_cast<std::int32_t>(unsigned32()); }
    float Float32() { return std::bit_cast<float>(unsigned32()); }
    void Skip(std::size_t count) {
        need(count);
        pos_ += count;
    }

private:
    void need(std::size_t count) const {
        if (pos_ > bytes_.size() || count > bytes_.size() - pos_)
            throw InOutError("Read past end of file");
    }
    std::uint16_t unsigned16() {
        need(2);
        const std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::uint32_t unsigned32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | bytes_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};
