/*
 * Holds the out-of-line parts of ByteImageReader: the one place that throws, and the reads that
 * turn raw bytes into a double or text.
 */
#include "model/byte_image_reader.h"

#include "model/cp1252.h"
#include "model/ext80.h"

#include <algorithm>

void ByteImageReader::readPastEnd() {
    throw InOutError("Read past end of file");
}

double ByteImageReader::Ext80() {
    const auto bytes = Take(sizeof(Ext80Bytes));
    Ext80Bytes value{};
    std::ranges::copy(bytes, value.begin());
    return Ext80ToDouble(value);
}

std::string ByteImageReader::Chars(std::size_t size) {
    const auto bytes = Take(size);
    std::string text(bytes.begin(), bytes.end());
    // Zero bytes are removed before decoding, wherever they stand.
    std::erase(text, '\0');
    return Cp1252ToUtf8(text);
}
