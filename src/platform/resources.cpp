#include "platform/resources.h"

#include "platform/version_record.h"

#include <algorithm>
#include <array>

namespace {
constexpr VersionString kProgramStrings[] = {
    {"CompanyName", "Quorvel"},
    {"FileDescription", "Lumivant"},
    {"FileVersion", LUMIVANT_VERSION_TEXT},
    {"InternalName", ""},
    {"LegalCopyright", ""},
    {"LegalTrademarks", ""},
    {"OriginalFilename", ""},
    {"ProductName", "Lumivant"},
    {"ProductVersion", ""},
    {"Comments", ""},
};

constexpr std::vector<uint8_t> encodeProgramVersionRecord() {
    return encodeVersionRecord(programVersionFields(), kProgramStrings);
}

// Built by the compiler from the project version and kept in the program's data.
constexpr auto kProgramVersionRecord = [] {
    std::array<uint8_t, encodeProgramVersionRecord().size()> record{};
    const std::vector<uint8_t> bytes = encodeProgramVersionRecord();
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return record;
}();
} // namespace

QByteArray toByteArray(const std::vector<uint8_t>& record) {
    return QByteArray(reinterpret_cast<const char*>(record.data()),
                      static_cast<qsizetype>(record.size()));
}

const ResourceModule& programModule() {
    static const ResourceModule module = [] {
        ResourceModule m;
        m.add(kVersionResourceType, kVersionResourceId,
              QByteArray(reinterpret_cast<const char*>(kProgramVersionRecord.data()),
                         static_cast<qsizetype>(kProgramVersionRecord.size())));
        return m;
    }();
    return module;
}
