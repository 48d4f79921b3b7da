/*
 * Tests TVersionInfo, which loads the fixed part of a version resource from a ResourceModule and
 * raises Error when the record is missing or damaged. One test checks the program's own record,
 * both through the component and through readBlock, a separate block parser, so the raw layout is
 * checked without depending on TVersionInfo. The other tests build records from
 * VersionRecordFields with encodeVersionRecord, register them with moduleWith, and compare the
 * decoded fields or the error messages.
 */
#include "components/vinfo.h"
#include "model/errors.h"
#include "platform/resources.h"
#include "platform/version_record.h"
#include "support/qt_printers.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {
TEST(VersionInfo, ProgramRecordReadsAsVersion321Build1430) {
    TVersionInfo info;
    info.Load(programModule());
    const TFixedFileInfo& fixed = info.FixedInfo();
    // The remaining fixed fields are compared word for word against the values the program's
    // record is built with.
    EXPECT_EQ(VersionText(fixed), "Version 3.2.1 build 1430");
    EXPECT_EQ(fixed.ProductVersion, (std::array<uint16_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(fixed.FileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.FileFlags, 0u);
    EXPECT_EQ(fixed.FileOS, 0x40004u);
    EXPECT_EQ(fixed.FileType, 1u);
    EXPECT_EQ(fixed.FileSubtype, 0u);
    EXPECT_EQ(fixed.FileDate, 0u);
}

// One block of a version record, read by the standard layout on its own: length,
// value length (characters for text, bytes otherwise), type, key, value, children.
struct Block {
    QString key;
    QByteArray value;
    std::vector<Block> children;
};

// Parses one block recursively: `word` reads a little-endian 16-bit value and throws if it would
// cross the parent's end, and `aligned` rounds an offset up to a multiple of 4 (13 becomes 16, and
// 16 stays 16). The key is UTF-16 up to a zero word; for text the value length counts characters,
// so it is doubled to get bytes.
Block readBlock(const QByteArray& record, qsizetype at, qsizetype end) {
    auto word = [&](qsizetype offset) {
        if (offset + 2 > end)
            throw std::runtime_error("block runs past its parent at " + std::to_string(offset));
        return qFromLittleEndian<uint16_t>(record.constData() + offset);
    };
    auto aligned = [](qsizetype offset) { return (offset + 3) & ~qsizetype{3}; };
    const qsizetype blockEnd = at + word(at);
    // Six bytes is the minimum: the length, value-length and type words with no key.
    if (blockEnd > end || word(at) < 6)
        throw std::runtime_error("bad block length at " + std::to_string(at));
    const uint16_t valueLength = word(at + 2);
    const bool isText = word(at + 4) == 1;
    Block block;
    qsizetype pos = at + 6;
    for (; word(pos) != 0; pos += 2)
        block.key += QChar(word(pos));
    // Steps past the key's zero terminator and then pads to the 4-byte boundary where the value
    // starts.
    pos = aligned(pos + 2);
    const qsizetype valueBytes = isText ? 2 * qsizetype{valueLength} : valueLength;
    if (pos + valueBytes > blockEnd)
        throw std::runtime_error("value runs past its block at " + std::to_string(pos));
    block.value = record.mid(pos, valueBytes);
    // Children fill the rest of the block; each starts aligned and moves the position on by its
    // own length word.
    for (pos = aligned(pos + valueBytes); pos < blockEnd; pos = aligned(pos + word(pos)))
        block.children.push_back(readBlock(record, pos, blockEnd));
    return block;
}

// A text value without its terminator, which must be there.
QString textOf(const Block& block) {
    // Returns a marker instead of throwing, so a missing terminator shows up in the entry
    // comparison; otherwise 2*n+2 bytes give n characters.
    if (block.value.size() < 2 || !block.value.endsWith(QByteArray(2, '\0')))
        return "<no terminator>";
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(block.value.constData()),
                              block.value.size() / 2 - 1);
}

TEST(VersionInfo, ProgramRecordCarriesItsTextBlock) {
    const QByteArray* record = programModule().find(kVersionResourceType, kVersionResourceId);
    ASSERT_NE(record, nullptr);
    const Block root = readBlock(*record, 0, record->size());
    // The first length word must cover the whole record, so the root block reaches the end.
    EXPECT_EQ(qFromLittleEndian<uint16_t>(record->constData()), record->size());
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    // The root's value is the fixed part: thirteen 32-bit fields, 52 bytes.
    EXPECT_EQ(root.value.size(), 52);
    ASSERT_EQ(root.children.size(), 2u);

    const Block& fileInfo = root.children[0];
    EXPECT_EQ(fileInfo.key, "StringFileInfo");
    ASSERT_EQ(fileInfo.children.size(), 1u);
    const Block& table = fileInfo.children[0];
    EXPECT_EQ(table.key, "040904E4") << "US English, code page 1252";
    std::vector<std::pair<QString, QString>> entries;
    for (const Block& entry : table.children)
        entries.emplace_back(entry.key, textOf(entry));
    const std::vector<std::pair<QString, QString>> expected = {
        {"CompanyName", "Quorvel"}, {"FileDescription", "Lumivant"}, {"FileVersion", "3.2.1.1430"},
        {"InternalName", ""},       {"LegalCopyright", ""},          {"LegalTrademarks", ""},
        {"OriginalFilename", ""},   {"ProductName", "Lumivant"},     {"ProductVersion", ""},
        {"Comments", ""},
    };
    EXPECT_EQ(entries, expected);

    const Block& varInfo = root.children[1];
    EXPECT_EQ(varInfo.key, "VarFileInfo");
    ASSERT_EQ(varInfo.children.size(), 1u);
    EXPECT_EQ(varInfo.children[0].key, "Translation");
    EXPECT_EQ(varInfo.children[0].value, QByteArray("\x09\x04\xE4\x04", 4));
}

ResourceModule moduleWith(const QByteArray& record) {
    ResourceModule module;
    // Registered under the type and id the loader looks for, so only the record's contents decide
    // the outcome.
    module.add(kVersionResourceType, kVersionResourceId, record);
    return module;
}

TEST(VersionInfo, WordsInOrderAndBuildShownInFull) {
    VersionRecordFields fields;
    // High word 1 and low word 10 give 1.10; the least significant value 0x0000FFFF gives 0 and
    // build 65535.
    fields.fileVersionMS = 0x0001000A;
    fields.fileVersionLS = 0x0000FFFF;
    fields.productVersionMS = 0x00090009;
    fields.fileDateMS = 1;
    fields.fileDateLS = 2;
    TVersionInfo info;
    info.Load(moduleWith(toByteArray(encodeVersionRecord(fields))));
    EXPECT_EQ(VersionText(info.FixedInfo()), "Version 1.10.0 build 65535");
    EXPECT_EQ(info.FixedInfo().ProductVersion, (std::array<uint16_t, 4>{9, 9, 0, 0}));
    // FileDate puts the most significant value in the upper 32 bits: 1 << 32 | 2 is 0x100000002.
    EXPECT_EQ(info.FixedInfo().FileDate, 0x100000002u);
}

TEST(VersionInfo, MissingOrDamagedRecordRaisesAnError) {
    // Each case takes a copy of a good record and changes one byte, named by the field it falls
    // in, or keeps only its first 60 bytes.
    const QByteArray good = toByteArray(encodeVersionRecord(programVersionFields()));
    QByteArray badSignature = good;
    badSignature[40] = 0;
    QByteArray badKey = good;
    badKey[6] = 'X';
    QByteArray badLength = good;
    badLength[0] = 10;
    ResourceModule otherId;
    // Stored under id 2, so looking up id 1 fails with the same message as an empty module.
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
            // Reached only if Load returns normally.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
} // namespace
