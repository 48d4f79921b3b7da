/*
 * Tests IniDocument, which sets or removes one key in INI text while keeping every other byte. It
 * also reads a key from the same line a write would replace. Sections and keys match without
 * regard to case, and a missing section or key is appended. Added lines reuse the file's own line
 * ends.
 */
#include "platform/ini_text.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    // nullopt asks for the key to be removed rather than set.
    std::optional<QString> value;
    const char* after;
};

const Case cases[] = {
    {"empty file gets the section", "", "Lumivant", "Top", "5", "[Lumivant]\nTop=5\n"},
    {"new section after a blank line", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
    {"new key after the last key of its section, blank line and comment kept",
     "[A]\nx=1\n\n; about B\n[B]\nz=3\n", "a", "y", "2", "[A]\nx=1\ny=2\n\n; about B\n[B]\nz=3\n"},
    {"value replaced in place, spelling and neighbours kept",
     "[A]\n; note\nTOP = 1 ; old\nleft=2\n", "a", "top", "7", "[A]\n; note\nTOP=7\nleft=2\n"},
    {"removal drops every copy", "[A]\nx=1\ny=2\nX=3\n", "A", "x", std::nullopt, "[A]\ny=2\n"},
    {"removal of a missing key changes nothing", "[A]\n\n  y = 2\n", "A", "x", std::nullopt,
     "[A]\n\n  y = 2\n"},
    {"a repeated section holds the key once", "[A]\nx=1\n[B]\n[a]\nx=2\n", "A", "x", "9",
     "[A]\nx=9\n[B]\n[a]\n"},
    {"line ends of the file are kept", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
    {"comment lines that look like keys are left", "[A]\n;x=1\n", "A", "x", "2",
     "[A]\nx=2\n;x=1\n"},
    {"a byte order mark before the first section", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2",
     "\xEF\xBB\xBF[A]\nx=2\n"},
};

TEST(IniText, EditsOneKeyAndKeepsEverythingElse) {
    for (const Case& c : cases) {
        IniDocument document(c.before);
        // Every copy of the key, across every copy of the section, collapses to one line at the
        // first copy's place, or to none on removal.
        document.set(c.section, c.key, c.value);
        EXPECT_EQ(document.text(), QByteArray(c.after)) << c.name;
    }
}
} // namespace

namespace {
// The reader takes the line a write would replace, so the two never disagree.
TEST(IniText, ReadsTheLineAWriteWouldReplace) {
    struct Read {
        const char* text;
        const char* section;
        const char* key;
        std::optional<QByteArray> value;
    };
    // The first copy wins, and spaces around the value are trimmed. Keys before any section,
    // comment lines and lines without = are not read as keys, and quotes stay part of the value.
    const Read reads[] = {
        {"[A]\nx = 1 \nx=2\n", "a", "X", "1"},
        {"[A]\n[B]\nx=3\n[a]\nx=4\n", "A", "x", "4"},
        {"x=0\n[A]\ny=1\n", "A", "x", std::nullopt},
        {"[A]\n;x=1\nx\n=2\n", "A", "x", std::nullopt},
        {"\xEF\xBB\xBF[A]\r\nx=\"q\"\r\n", "A", "x", "\"q\""},
        {"[ÄB]\nk=5\n", "äb", "K", "5"},
    };
    for (const Read& r : reads)
        EXPECT_EQ(IniDocument(r.text).value(r.section, r.key), r.value) << r.text;
}

TEST(IniText, SectionsNotEditedKeepTheirBytes) {
    // The text has no final line end. The added lines take the first line's \r\n, and even an
    // unedited document ends its last line with \r\n.
    const QByteArray text = "[Other]\r\nz = 1\n\n[A]\nx=1";
    IniDocument document(text);
    document.set("B", "y", "2");
    EXPECT_EQ(document.text(), "[Other]\r\nz = 1\n\n[A]\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(IniDocument(text).text(), text + "\r\n");
}
} // namespace
