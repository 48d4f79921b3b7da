/*
 * Converts between Windows-1252 bytes and UTF-8. Decoding maps each byte to one code point,
 * looking up only 0x80 to 0x9F in the table, and writes it as UTF-8. Encoding reads UTF-8 one code
 * point at a time with validation, then maps each code point back to one byte or "?".
 */
#include "model/cp1252.h"

#include <array>
#include <cstdint>

namespace {
// Code points of bytes 0x80 to 0x9F; the rest of 1252 equals Latin-1.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t decodeByte(unsigned char byte) {
    // Bytes outside 0x80 to 0x9F decode to the code point of the same value.
    return (byte >= 0x80 && byte < 0xA0) ? high[byte - 0x80u] : byte;
}

// decodeByte never yields a code point past 0xFFFF, so three bytes are enough; 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char encodeCodePoint(char32_t cp) {
    // ASCII and 0xA0 to 0xFF map to themselves; everything else is searched in the table,
    // including the five C1 values that decode to themselves.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (size_t i = 0; i < high.size(); ++i)
        if (high[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Reads one code point at `pos` and advances past it; malformed input yields
// U+FFFD and skips a single byte.
char32_t nextCodePoint(std::string_view text, size_t& pos) {
    // The lead byte fixes the length and the payload bits; continuation bytes must have the form
    // 10xxxxxx.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The whole sequence must fit in the text.
    if (pos + static_cast<size_t>(length) > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 80 would give 0, below the minimum of 0x80), values past U+10FFFF
    // and surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    // After a rejected lead byte only one byte is consumed, so each stray continuation byte then
    // becomes its own U+FFFD and its own "?".
    pos += static_cast<size_t>(length);
    return cp;
}
} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, decodeByte(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        out += encodeCodePoint(nextCodePoint(text, pos));
    return out;
}
