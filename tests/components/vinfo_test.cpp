#include "components/vinfo.h"
#include "model/errors.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

namespace {
TEST(VersionInfo, ProgramRecordReadsAsVersion321Build1430) {
    TVersionInfo info;
    info.Load(programModule());
    const TFixedFileInfo& fixed = info.FixedInfo();
    EXPECT_EQ(VersionText(fixed), "Version 3.2.1 build 1430");
    EXPECT_EQ(fixed.ProductVersion, (std::array<uint16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(fixed.FileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.FileFlags, 0u);
    EXPECT_EQ(fixed.FileOS, 0x40004u);
    EXPECT_EQ(fixed.FileType, 1u);
    EXPECT_EQ(fixed.FileSubtype, 0u);
    EXPECT_EQ(fixed.FileDate, 0u);
}

ResourceModule moduleWith(const QByteArray& record) {
    ResourceModule module;
    module.add(kVersionResourceType, kVersionResourceId, record);
    return module;
}

TEST(VersionInfo, WordsInOrderAndBuildShownInFull) {
    VersionRecordFields fields;
    fields.fileVersionMS = 0x0001000A;
    fields.fileVersionLS = 0x0000FFFF;
    fields.productVersionMS = 0x00090009;
    fields.fileDateMS = 1;
    fields.fileDateLS = 2;
    TVersionInfo info;
    info.Load(moduleWith(toByteArray(encodeVersionRecord(fields))));
    EXPECT_EQ(VersionText(info.FixedInfo()), "Version 1.10.0 build 65535");
    EXPECT_EQ(info.FixedInfo().ProductVersion, (std::array<uint16_t, 4>{9, 9, 0, 0}));
    EXPECT_EQ(info.FixedInfo().FileDate, 0x100000002u);
}

TEST(VersionInfo, MissingOrDamagedRecordRaisesAnError) {
    const QByteArray good = toByteArray(encodeVersionRecord(programVersionFields()));
    QByteArray badSignature = good;
    badSignature[40] = 0;
    QByteArray badKey = good;
    badKey[6] = 'X';
    QByteArray badLength = good;
    badLength[0] = 10;
    ResourceModule otherId;
    otherId.add(kVersionResourceType, 2, good);

    struct Case {
        const char* name;
        ResourceModule module;
        const char* message;
    } const cases[] = {
        {"empty module", ResourceModule(), "Resource 1 not found"},
        {"other id", otherId, "Resource 1 not found"},
        {"truncated", moduleWith(good.left(60)), "Version information is damaged"},
        {"signature", moduleWith(badSignature), "Version information is damaged"},
        {"key", moduleWith(badKey), "Version information is damaged"},
        {"length", moduleWith(badLength), "Version information is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVersionInfo info;
        try {
            info.Load(c.module);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
} // namespace
