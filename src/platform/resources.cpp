#include "platform/resources.h"

namespace {
// Built by the compiler from the project version and kept in the program's data.
constexpr VersionRecord kProgramVersionRecord = encodeVersionRecord(programVersionFields());
} // namespace

QByteArray toByteArray(const VersionRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(record.data()),
                      static_cast<qsizetype>(record.size()));
}

const ResourceModule& programModule() {
    static const ResourceModule module = [] {
        ResourceModule m;
        m.add(kVersionResourceType, kVersionResourceId, toByteArray(kProgramVersionRecord));
        return m;
    }();
    return module;
}
