/*
 * ByteWriter appends fields to a string owned by the caller. Each typed writer first builds its
 * bytes, least significant first, and then passes them to Write. A document is produced by calling
 * the writers in field order.
 */
#include "model/byte_stream.h"

#include "model/cp1252.h"
#include "model/ext80.h"

#include <array>
#include <bit>

namespace {
// Shifting by 8 * i puts the lowest byte first on any host: 0x1234 gives {0x34, 0x12}.
template <typename U> std::array<uint8_t, sizeof(U)> toLittleEndian(U value) {
    std::array<uint8_t, sizeof(U)> bytes{};
    for (size_t i = 0; i < sizeof(U); ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}
} // namespace

void ByteWriter::Write(const void* data, size_t size) {
    out_.append(static_cast<const char*>(data), size);
}

void ByteWriter::Zeros(size_t size) {
    out_.append(size, '\0');
}

void ByteWriter::U8(uint8_t value) {
    Write(&value, 1);
}

void ByteWriter::I16(int16_t value) {
    // Casting to unsigned keeps the two's complement bits, so -1 is written as FF FF.
    const auto bytes = toLittleEndian(static_cast<uint16_t>(value));
    Write(bytes.data(), bytes.size());
}

void ByteWriter::I32(int32_t value) {
    const auto bytes = toLittleEndian(static_cast<uint32_t>(value));
    Write(bytes.data(), bytes.size());
}

void ByteWriter::F32(float value) {
    // bit_cast writes the float's IEEE bits unchanged.
    const auto bytes = toLittleEndian(std::bit_cast<uint32_t>(value));
    Write(bytes.data(), bytes.size());
}

void ByteWriter::Ext80(double value) {
    const Ext80Bytes bytes = DoubleToExt80(value);
    Write(bytes.data(), bytes.size());
}

void ByteWriter::Chars(std::string_view text, size_t size) {
    // Converting comes before cutting, so the cut counts 1252 bytes rather than UTF-8 bytes.
    std::string bytes = Utf8ToCp1252(text);
    // Cuts or pads to exactly size bytes: "abc" with size 5 gives a b c 0 0.
    bytes.resize(size, '\0');
    Write(bytes.data(), size);
}
