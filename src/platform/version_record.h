#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// A version record in the standard layout, little-endian: blocks of a length, a value
// length, a type (0 binary, 1 text), a UTF-16 key and a value, each block and each
// value starting on a 32-bit boundary, children following their parent's value.

// The fixed part of a version record, each field as stored.
struct VersionRecordFields {
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    uint32_t fileFlagsMask = 0;
    uint32_t fileFlags = 0;
    uint32_t fileOS = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
    uint32_t fileDateMS = 0;
    uint32_t fileDateLS = 0;
};

// One entry of the text block; ASCII only.
struct VersionString {
    std::string_view key;
    std::string_view value;
};

inline constexpr char kVersionRecordKey[] = "VS_VERSION_INFO";
// Header (three words), the key in UTF-16 with its terminator, padding to a
// 32-bit boundary, then the fixed part of thirteen 32-bit fields.
inline constexpr size_t kVersionRecordHeaderSize = 6 + 2 * sizeof(kVersionRecordKey) + 2;
inline constexpr size_t kFixedPartSize = 13 * 4;
// The smallest record: its own block with the fixed part and no children.
inline constexpr size_t kVersionRecordMinSize = kVersionRecordHeaderSize + kFixedPartSize;
inline constexpr uint32_t kFixedPartSignature = 0xFEEF04BD;

// US English, code page 1252: the language of the text block.
inline constexpr uint16_t kVersionLanguage = 0x0409;
inline constexpr uint16_t kVersionCodePage = 1252;

namespace version_record_detail {
class Writer {
public:
    constexpr void word(uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    constexpr void dword(uint32_t v) {
        word(v & 0xFFFF);
        word(v >> 16);
    }
    constexpr void align() {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    constexpr void text(std::string_view s) {
        for (char c : s)
            word(static_cast<uint8_t>(c));
        word(0);
    }
    // Writes a block's header and key; returns where the block starts. valueLength is
    // in bytes for binary values and in characters (with the terminator) for texts.
    constexpr size_t open(std::string_view key, size_t valueLength, bool isText) {
        align();
        const size_t start = bytes.size();
        word(0); // the length, set by close()
        word(static_cast<uint32_t>(valueLength));
        word(isText ? 1 : 0);
        text(key);
        align();
        return start;
    }
    constexpr void close(size_t start) {
        const size_t length = bytes.size() - start;
        bytes[start] = static_cast<uint8_t>(length);
        bytes[start + 1] = static_cast<uint8_t>(length >> 8);
    }

    std::vector<uint8_t> bytes;
};

constexpr char hexDigit(unsigned v) {
    return static_cast<char>(v < 10 ? '0' + v : 'A' + (v - 10));
}
} // namespace version_record_detail

// The record: its own block with the fixed part (signature, structure version 1.0,
// fields), then, when strings are given, the text block in US English and code page
// 1252 and the block that names that translation.
constexpr std::vector<uint8_t> encodeVersionRecord(const VersionRecordFields& f,
                                                   std::span<const VersionString> strings = {}) {
    version_record_detail::Writer out;
    const size_t root = out.open(kVersionRecordKey, kFixedPartSize, false);
    for (uint32_t v : {kFixedPartSignature, 0x00010000u, f.fileVersionMS, f.fileVersionLS,
                       f.productVersionMS, f.productVersionLS, f.fileFlagsMask, f.fileFlags,
                       f.fileOS, f.fileType, f.fileSubtype, f.fileDateMS, f.fileDateLS})
        out.dword(v);
    if (!strings.empty()) {
        const size_t fileInfo = out.open("StringFileInfo", 0, true);
        // The table's key: language and code page as eight hexadecimal digits.
        char tableKey[8]{};
        const uint32_t translation = (uint32_t{kVersionLanguage} << 16) | kVersionCodePage;
        for (unsigned i = 0; i < 8; ++i)
            tableKey[i] = version_record_detail::hexDigit((translation >> (28 - 4 * i)) & 0xF);
        const size_t table = out.open(std::string_view(tableKey, 8), 0, true);
        for (const VersionString& s : strings) {
            const size_t entry = out.open(s.key, s.value.size() + 1, true);
            out.text(s.value);
            out.close(entry);
        }
        out.close(table);
        out.close(fileInfo);

        const size_t varInfo = out.open("VarFileInfo", 0, true);
        const size_t var = out.open("Translation", 4, false);
        out.word(kVersionLanguage);
        out.word(kVersionCodePage);
        out.close(var);
        out.close(varInfo);
    }
    out.close(root);
    return out.bytes;
}

// The program's version, from the build's project version.
constexpr VersionRecordFields programVersionFields() {
    VersionRecordFields fields;
    fields.fileVersionMS = (LUMIVANT_VERSION_MAJOR << 16) | LUMIVANT_VERSION_MINOR;
    fields.fileVersionLS = (LUMIVANT_VERSION_PATCH << 16) | LUMIVANT_VERSION_BUILD;
    fields.fileFlagsMask = 0x3F;
    fields.fileOS = 0x40004; // 32-bit Windows on an NT system, as the record has always said
    fields.fileType = 1;     // application
    return fields;
}
