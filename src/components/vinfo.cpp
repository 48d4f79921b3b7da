/*
 * Finds the version record of a module and parses its fixed part. Load looks the record up by type
 * and id and throws Error when it is absent. parseVersionRecord checks the length, the value
 * length, the key, the alignment and the signature, throwing the same damaged-record Error on any
 * mismatch, then reads the fields.
 */
#include "components/vinfo.h"

#include "model/errors.h"
#include "platform/resources.h"
#include "platform/version_record.h"

#include <QtEndian>

namespace {
// The record's own block: its length, the length of its value, the key
// "VS_VERSION_INFO" in UTF-16 and the value, the fixed part, on a 32-bit boundary.
TFixedFileInfo parseVersionRecord(const QByteArray& record) {
    const auto bytes = reinterpret_cast<const uchar*>(record.constData());
    const auto size = static_cast<size_t>(record.size());
    // Offsets are bytes from the start of the record; each read relies on the size checks made
    // before it.
    auto word = [&](size_t at) { return qFromLittleEndian<uint16_t>(bytes + at); };
    auto dword = [&](size_t at) { return qFromLittleEndian<uint32_t>(bytes + at); };
    const Error damaged("Version information is damaged");

    // This check must come before the first read, which is word(0).
    if (size < kVersionRecordMinSize)
        throw damaged;
    const size_t length = word(0);
    // The stated length must fit inside the buffer, and the value length must equal the size of
    // the fixed part.
    if (length < kVersionRecordMinSize || length > size || word(2) != kFixedPartSize)
        throw damaged;
    // The key starts after three 16-bit words; each char of kVersionRecordKey is compared with one
    // UTF-16 unit.
    size_t at = 6;
    for (char c : kVersionRecordKey) {
        if (word(at) != static_cast<uint8_t>(c))
            throw damaged;
        at += 2;
    }
    // Rounds up to a multiple of 4: an offset of 38 becomes 40.
    at = (at + 3) & ~size_t{3};
    if (dword(at) != kFixedPartSignature)
        throw damaged;

    TFixedFileInfo info;
    // The high word of each dword comes first: 0x00010002 and 0x00030004 give {1, 2, 3, 4}.
    auto split = [](uint32_t high, uint32_t low) {
        return std::array<uint16_t, 4>{
            static_cast<uint16_t>(high >> 16), static_cast<uint16_t>(high & 0xFFFF),
            static_cast<uint16_t>(low >> 16), static_cast<uint16_t>(low & 0xFFFF)};
    };
    // Offsets count from the signature; the dword at at + 4 is not read.
    info.FileVersion = split(dword(at + 8), dword(at + 12));
    info.ProductVersion = split(dword(at + 16), dword(at + 20));
    info.FileFlagsMask = dword(at + 24);
    info.FileFlags = dword(at + 28);
    info.FileOS = dword(at + 32);
    info.FileType = dword(at + 36);
    info.FileSubtype = dword(at + 40);
    // The high dword is read first.
    info.FileDate = (uint64_t{dword(at + 44)} << 32) | dword(at + 48);
    return info;
}
} // namespace

void TVersionInfo::Load(const ResourceModule& module) {
    const QByteArray* record = module.find(kVersionResourceType, kVersionResourceId);
    if (!record)
        throw Error("Resource 1 not found");
    // When parsing throws, fixedInfo_ keeps its earlier value.
    fixedInfo_ = parseVersionRecord(*record);
}

QString VersionText(const TFixedFileInfo& info) {
    // Each uint16_t is promoted to int for %d, so {1, 2, 3, 4} gives "Version 1.2.3 build 4".
    return QString::asprintf("Version %d.%d.%d build %d", info.FileVersion[0], info.FileVersion[1],
                             info.FileVersion[2], info.FileVersion[3]);
}
