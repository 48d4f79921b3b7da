#include "model/byte_stream.h"

#include "model/cp1252.h"
#include "model/errors.h"
#include "model/ext80.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {
template <typename U> U fromLittleEndian(const std::array<uint8_t, sizeof(U)>& bytes) {
    U value = 0;
    for (size_t i = sizeof(U); i-- > 0;)
        value = static_cast<U>((value << 8) | bytes[i]);
    return value;
}

template <typename U> std::array<uint8_t, sizeof(U)> toLittleEndian(U value) {
    std::array<uint8_t, sizeof(U)> bytes{};
    for (size_t i = 0; i < sizeof(U); ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}
} // namespace

void ByteReader::Read(void* buffer, size_t size) {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        if (pos_ == end_)
            refill();
        const size_t part = std::min(size, end_ - pos_);
        std::copy_n(buffer_.data() + pos_, part, out);
        pos_ += part;
        out += part;
        size -= part;
    }
}

// Reads ahead in blocks: a record is many small fields, and asking the stream
// for each of them costs more than the copying.
void ByteReader::refill() {
    std::streambuf* source = in_.rdbuf();
    const std::streamsize got =
        in_ && source ? source->sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()))
                      : 0;
    if (got <= 0) {
        in_.setstate(std::ios::eofbit | std::ios::failbit);
        throw InOutError("Read past end of file");
    }
    pos_ = 0;
    end_ = static_cast<size_t>(got);
}

void ByteReader::Skip(size_t size) {
    std::array<char, 64> scratch{};
    while (size > 0) {
        const size_t part = std::min(size, scratch.size());
        Read(scratch.data(), part);
        size -= part;
    }
}

uint8_t ByteReader::U8() {
    uint8_t value = 0;
    Read(&value, 1);
    return value;
}

int16_t ByteReader::I16() {
    std::array<uint8_t, 2> bytes{};
    Read(bytes.data(), bytes.size());
    return static_cast<int16_t>(fromLittleEndian<uint16_t>(bytes));
}

int32_t ByteReader::I32() {
    std::array<uint8_t, 4> bytes{};
    Read(bytes.data(), bytes.size());
    return static_cast<int32_t>(fromLittleEndian<uint32_t>(bytes));
}

float ByteReader::F32() {
    std::array<uint8_t, 4> bytes{};
    Read(bytes.data(), bytes.size());
    return std::bit_cast<float>(fromLittleEndian<uint32_t>(bytes));
}

double ByteReader::F64() {
    std::array<uint8_t, 8> bytes{};
    Read(bytes.data(), bytes.size());
    return std::bit_cast<double>(fromLittleEndian<uint64_t>(bytes));
}

double ByteReader::Ext80() {
    Ext80Bytes bytes{};
    Read(bytes.data(), bytes.size());
    return Ext80ToDouble(bytes);
}

std::string ByteReader::Chars(size_t size) {
    std::string bytes(size, '\0');
    Read(bytes.data(), size);
    std::erase(bytes, '\0');
    return Cp1252ToUtf8(bytes);
}

void ByteWriter::check() {
    if (!out_)
        throw InOutError("Disk write error");
}

void ByteWriter::Write(const void* data, size_t size) {
    std::streambuf* target = out_.rdbuf();
    const auto wanted = static_cast<std::streamsize>(size);
    if (!out_ || !target || target->sputn(static_cast<const char*>(data), wanted) != wanted)
        out_.setstate(std::ios::badbit);
    check();
}

void ByteWriter::Zeros(size_t size) {
    static constexpr std::array<char, 64> zeros{};
    while (size > 0) {
        const size_t part = std::min(size, zeros.size());
        Write(zeros.data(), part);
        size -= part;
    }
}

void ByteWriter::U8(uint8_t value) {
    Write(&value, 1);
}

void ByteWriter::I16(int16_t value) {
    const auto bytes = toLittleEndian(static_cast<uint16_t>(value));
    Write(bytes.data(), bytes.size());
}

void ByteWriter::I32(int32_t value) {
    const auto bytes = toLittleEndian(static_cast<uint32_t>(value));
    Write(bytes.data(), bytes.size());
}

void ByteWriter::F32(float value) {
    const auto bytes = toLittleEndian(std::bit_cast<uint32_t>(value));
    Write(bytes.data(), bytes.size());
}

void ByteWriter::Ext80(double value) {
    const Ext80Bytes bytes = DoubleToExt80(value);
    Write(bytes.data(), bytes.size());
}

void ByteWriter::Chars(std::string_view text, size_t size) {
    std::string bytes = Utf8ToCp1252(text);
    bytes.resize(size, '\0');
    Write(bytes.data(), size);
}

void ByteWriter::Flush() {
    out_.flush();
    check();
}
