#pragma once

#include <QString>

#include <array>
#include <cstdint>

class ResourceModule;

// The fixed part of a version record.
struct TFixedFileInfo {
    // Index 0 and 1: high and low word of the first 32-bit field; 2 and 3: of the second.
    std::array<uint16_t, 4> FileVersion{};
    std::array<uint16_t, 4> ProductVersion{};
    uint32_t FileFlagsMask = 0;
    uint32_t FileFlags = 0;
    uint32_t FileOS = 0;
    uint32_t FileType = 0;
    uint32_t FileSubtype = 0;
    uint64_t FileDate = 0;
};

// Reads the version record (type 16, id 1) of a module and hands out its fixed part.
class TVersionInfo {
public:
    TVersionInfo() = default;
    virtual ~TVersionInfo() = default;

    // Throws Error when the module has no version record or it cannot be read.
    void Load(const ResourceModule& module);
    // Valid after Load; all zeros before.
    const TFixedFileInfo& FixedInfo() const { return fixedInfo_; }

private:
    TFixedFileInfo fixedInfo_;
};

// "Version %d.%d.%d build %d" from the file version.
QString VersionText(const TFixedFileInfo& info);
