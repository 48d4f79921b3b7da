#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

// Binary resources of a module, found by type and id.
class ResourceModule {
public:
    void add(int type, int id, QByteArray data) { resources_[{type, id}] = std::move(data); }
    // Nothing when the module holds no such resource.
    const QByteArray* find(int type, int id) const {
        const auto it = resources_.find({type, id});
        return it == resources_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::pair<int, int>, QByteArray> resources_;
};

inline constexpr int kVersionResourceType = 16;
inline constexpr int kVersionResourceId = 1;

// The running program's own resources; they hold its version record.
const ResourceModule& programModule();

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

inline constexpr char kVersionRecordKey[] = "VS_VERSION_INFO";
// Header (three words), the key in UTF-16 with its terminator, padding to a
// 32-bit boundary, then the fixed part of thirteen 32-bit fields.
inline constexpr size_t kVersionRecordHeaderSize = 6 + 2 * sizeof(kVersionRecordKey) + 2;
inline constexpr size_t kFixedPartSize = 13 * 4;
inline constexpr size_t kVersionRecordSize = kVersionRecordHeaderSize + kFixedPartSize;
inline constexpr uint32_t kFixedPartSignature = 0xFEEF04BD;

using VersionRecord = std::array<uint8_t, kVersionRecordSize>;

// A version record in the standard layout, little-endian: the "VS_VERSION_INFO"
// block whose value is the fixed part (signature, structure version 1.0, fields).
constexpr VersionRecord encodeVersionRecord(const VersionRecordFields& f) {
    VersionRecord out{};
    size_t at = 0;
    auto word = [&](uint32_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto dword = [&](uint32_t v) {
        word(v & 0xFFFF);
        word(v >> 16);
    };
    word(kVersionRecordSize);
    word(kFixedPartSize);
    word(0); // binary value
    for (char c : kVersionRecordKey)
        word(static_cast<uint8_t>(c));
    at = kVersionRecordHeaderSize;
    for (uint32_t v : {kFixedPartSignature, 0x00010000u, f.fileVersionMS, f.fileVersionLS,
                       f.productVersionMS, f.productVersionLS, f.fileFlagsMask, f.fileFlags,
                       f.fileOS, f.fileType, f.fileSubtype, f.fileDateMS, f.fileDateLS})
        dword(v);
    return out;
}

QByteArray toByteArray(const VersionRecord& record);
