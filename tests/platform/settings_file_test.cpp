#include "model/errors.h"
#include "model/format_settings.h"
#include "platform/atomic_write.h"
#include "platform/settings_file.h"
#include "support/ordinary_user.h"
#include "support/qt_printers.h"
#include "support/test_files.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
class SettingsFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        CurrentFormatSettings() = FormatSettings();
        setBeforeRenameHook({});
        setUnusableSettingsFileHandler({});
    }
    QString withContent(const QByteArray& content) {
        writeTextFile(path, content);
        return path;
    }
    QTemporaryDir dir;
    QString path = dir.filePath("lumivant.ini");
};

TEST_F(SettingsFileTest, MissingFileReadsEveryDefault) {
    const SettingsFile ini(path);
    EXPECT_EQ(ini.readInt("Lumivant", "Width", 500), 500);
    EXPECT_TRUE(ini.readBool("Lumivant", "ToolBar", true));
    EXPECT_EQ(ini.readString("Exchange Rate", "Symbol", "$"), "$");
    EXPECT_EQ(ini.readFloat("Exchange Rate", "Rate", 1.0f), 1.0f);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SettingsFileTest, EmptyValuesGiveDefaultsExceptForText) {
    const SettingsFile ini(withContent("[Lumivant]\nTop=\nHeight=\nToolBar=\nPriceFileDir=\n"
                                       "[Exchange Rate]\nSymbol=\nRate=\n"));
    EXPECT_EQ(ini.readInt("Lumivant", "Top", 0), 0);
    EXPECT_EQ(ini.readInt("Lumivant", "Height", 72), 72);
    EXPECT_TRUE(ini.readBool("Lumivant", "ToolBar", true));
    EXPECT_EQ(ini.readString("Lumivant", "PriceFileDir", "C:\\Lumv Data"), "");
    EXPECT_EQ(ini.readString("Exchange Rate", "Symbol", "$"), "");
    EXPECT_EQ(ini.readFloat("Exchange Rate", "Rate", 1.0f), 1.0f);
}

struct ValueCase {
    const char* value;
    bool asBool; // default true
    int asInt;   // default 7
};

TEST_F(SettingsFileTest, BooleansBeginWithOneAndIntegersAreWholeNumbers) {
    const ValueCase cases[] = {
        {"1", true, 1},     {"0", false, 0},     {"yes", false, 7},  {"1xyz", true, 7},
        {"2", false, 2},    {"-12", false, -12}, {"+3", false, 3},   {"\"1\"", true, 1},
        {"'0'", false, 0},  {"4.5", false, 7},   {"12abc", true, 7}, {"99999999999", false, 7},
        {"true", false, 7}, {"\"\"", true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const SettingsFile ini(withContent(QByteArray("[Lumivant]\nKey=") + c.value + "\n"));
        EXPECT_EQ(ini.readBool("Lumivant", "Key", true), c.asBool);
        EXPECT_EQ(ini.readInt("Lumivant", "Key", 7), c.asInt);
    }
}

TEST_F(SettingsFileTest, ShowDisclaimerReadAsIntegerAndAsBoolean) {
    struct Case {
        const char* line;
        int asInt;
        bool asBool;
    } const cases[] = {
        {"Show Disclaimer=1\n", 1, true},
        {"Show Disclaimer=0\n", 0, false},
        {"Show Disclaimer=2\n", 2, false},
        {"Show Disclaimer=\n", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const SettingsFile ini(withContent(QByteArray("[Disclaimer]\n") + c.line));
        EXPECT_EQ(ini.readInt("Disclaimer", "Show Disclaimer", 0), c.asInt);
        EXPECT_EQ(ini.readBool("Disclaimer", "Show Disclaimer", false), c.asBool);
    }
}

TEST_F(SettingsFileTest, NamesMatchWithoutCaseAndQuotesAreRemoved) {
    const SettingsFile ini(withContent("[lumivant]\ntop=5\n[Exchange Rate]\nSymbol=\"R$\"\n"
                                       "[Price List]\nFile='/data/a b.plf'\nOther=\"x'\n"));
    EXPECT_EQ(ini.readInt("Lumivant", "Top", 0), 5);
    EXPECT_EQ(ini.readInt("LUMIVANT", "TOP", 0), 5);
    EXPECT_EQ(ini.readString("exchange rate", "symbol", "$"), "R$");
    EXPECT_EQ(ini.readString("Price List", "File", ""), "/data/a b.plf");
    EXPECT_EQ(ini.readString("Price List", "Other", ""), "\"x'");
}

// Either decimal mark reads, so a rate written under another locale keeps its value.
TEST_F(SettingsFileTest, RateIsReadWithEitherDecimalMark) {
    struct Case {
        const char* separator;
        const char* stored;
        float expected;
    } const cases[] = {
        {".", "7.35", 7.35f},
        {".", "1,5", 1.5f},
        {".", "abc", 1.0f},
        {".", " 2.5 ", 2.5f},
        {",", "1,5", 1.5f},
        {",", "1.5", 1.5f},
        {",", "7.34999990463257", 7.35f},
        {".", "1e3", 1000.0f},
        {".", "1e300", 1.0f},
        {".", "inf", 1.0f},
        {".", "1,000.5", 1.0f},
        {",", "1.000,5", 1.0f},
        {".", "1,5,", 1.0f},
        // Half way between the largest float and the next power of two rounds away.
        {".", "3.4028235677973366E+38", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.separator) + " " + c.stored);
        CurrentFormatSettings().DecimalSeparator = c.separator;
        const SettingsFile ini(withContent(QByteArray("[Exchange Rate]\nRate=") + c.stored));
        EXPECT_EQ(ini.readFloat("Exchange Rate", "Rate", 1.0f), c.expected);
    }
}

TEST_F(SettingsFileTest, RateIsWrittenWithFifteenDigitsAndReadBack) {
    struct Case {
        const char* separator;
        float value;
        const char* written;
    } const cases[] = {
        {".", 1.0f, "Rate=1\n"},
        {".", 7.35f, "Rate=7.34999990463257\n"},
        {",", 7.35f, "Rate=7,34999990463257\n"},
        {".", 0.125f, "Rate=0.125\n"},
        {".", FLT_MAX, "Rate=3.40282346638529E+38\n"},
        {",", -FLT_MAX, "Rate=-3,40282346638529E+38\n"},
        {".", FLT_MIN, "Rate=1.17549435082229E-38\n"},
        {".", std::numeric_limits<float>::denorm_min(), "Rate=1.40129846432482E-45\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QFile::remove(path);
        CurrentFormatSettings().DecimalSeparator = c.separator;
        SettingsFile(path).writeFloat("Exchange Rate", "Rate", c.value);
        EXPECT_TRUE(readTextFile(path).contains(c.written)) << readTextFile(path).constData();
        EXPECT_EQ(SettingsFile(path).readFloat("Exchange Rate", "Rate", -1.0f), c.value);
    }
}

TEST_F(SettingsFileTest, RateTextFollowsOurNotationNotTheCLibrarys) {
    // The application object sets the C library's locale from the environment;
    // one with a decimal comma must not leak into a file read with a point.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        << "scripts/install-deps.sh generates the de_DE.UTF-8 locale";
    SettingsFile(path).writeFloat("Exchange Rate", "Rate", 7.35f);
    const float readBack = SettingsFile(path).readFloat("Exchange Rate", "Rate", 1.0f);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(readTextFile(path), "[Exchange Rate]\nRate=7.34999990463257\n");
    EXPECT_EQ(readBack, 7.35f);
}

TEST_F(SettingsFileTest, WritesKeyEqualsValueAndEmptyTextRemovesTheKey) {
    SettingsFile ini(path);
    ini.writeInt("Lumivant", "Top", -4);
    ini.writeBool("Lumivant", "ToolBar", true);
    ini.writeBool("Lumivant", "MessageBar", false);
    ini.writeString("Lumivant", "PriceFileDir", "C:\\Lumv Data");
    ini.writeString("Exchange Rate", "Symbol", "$");
    EXPECT_EQ(readTextFile(path), "[Lumivant]\nTop=-4\nToolBar=1\nMessageBar=0\n"
                                  "PriceFileDir=C:\\Lumv Data\n\n[Exchange Rate]\nSymbol=$\n");

    ini.writeString("Lumivant", "PriceFileDir", "");
    EXPECT_FALSE(readTextFile(path).contains("PriceFileDir"));
    EXPECT_EQ(SettingsFile(path).readString("Lumivant", "PriceFileDir", "default"), "default");
}

TEST_F(SettingsFileTest, HandEditedContentSurvivesOurWrites) {
    withContent("; written by hand\n\n[Foreign]\n; keep me\nalpha = 1\n\n"
                "[lumivant]\n# hash comment\ntop = 5\n");
    SettingsFile ini(path);
    ini.writeInt("Lumivant", "Top", 9);
    ini.writeInt("Lumivant", "Left", 3);
    const QByteArray content = readTextFile(path);
    EXPECT_EQ(content, "; written by hand\n\n[Foreign]\n; keep me\nalpha = 1\n\n"
                       "[lumivant]\n# hash comment\ntop=9\nLeft=3\n");
}

TEST_F(SettingsFileTest, WritesThroughTwoOpenUsesAreBothKept) {
    SettingsFile outer(path);
    outer.writeString("History Files", "1", "/a.lvx");
    {
        SettingsFile inner(path);
        inner.writeString("History Files", "2", "/b.lvx");
    }
    outer.writeString("History Files", "3", "/c.lvx");
    const SettingsFile check(path);
    EXPECT_EQ(check.readString("History Files", "1", ""), "/a.lvx");
    EXPECT_EQ(check.readString("History Files", "2", ""), "/b.lvx");
    EXPECT_EQ(check.readString("History Files", "3", ""), "/c.lvx");
}

TEST_F(SettingsFileTest, ConfigparserReadsWhatWeWrite) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    SettingsFile ini(path);
    ini.writeInt("Lumivant", "Width", 500);
    ini.writeBool("Lumivant", "Window State", false);
    ini.writeString("Lumivant", "ParcelFileDir", "/home/ann/Lumv Data");
    ini.writeFloat("Exchange Rate", "Rate", 7.35f);
    ini.writeString("Exchange Rate", "Symbol", "R$ %");
    ini.writeString("History Files", "1", "/home/ann/Parcels/März.lvx");

    QProcess process;
    process.start(python, {"-c", R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='utf-8')
for s in c.sections():
    for k, v in c.items(s):
        print(f'{s}|{k}|{v}')
)",
                           path});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              "Lumivant|Width|500\nLumivant|Window State|0\n"
              "Lumivant|ParcelFileDir|/home/ann/Lumv Data\nExchange Rate|Rate|7.34999990463257\n"
              "Exchange Rate|Symbol|R$ %\nHistory Files|1|/home/ann/Parcels/März.lvx\n");
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileIntact) {
    const QByteArray old = "[Lumivant]\nTop=1\n";
    withContent(old);
    SettingsFile ini(path);
    setBeforeRenameHook([] { throw InOutError("disk full"); });
    EXPECT_THROW(ini.writeInt("Lumivant", "Top", 2), InOutError);
    setBeforeRenameHook({});
    EXPECT_EQ(readTextFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"lumivant.ini"});
    // What never reached the disk is not seen through this use either.
    EXPECT_EQ(ini.readInt("Lumivant", "Top", 0), 1);
}

// Permission bits do not stop root: as root, the process first gives up the rights that pass
// over them, and then meets the bits as the owner of its files.
// Ends the process: 0 when the write failed and left the file as it was.
[[noreturn]] void writeIntoReadOnlyFolderAsAnOrdinaryUser() {
    auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::_Exit(1);
    };
    if (geteuid() == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3]{};
        if (syscall(SYS_capget, &header, rights) != 0)
            fail("cannot read the process's rights");
        for (const unsigned right :
             {0u + CAP_DAC_OVERRIDE, 0u + CAP_DAC_READ_SEARCH, 0u + CAP_FOWNER})
            rights[right / 32].effective &= ~(1u << (right % 32));
        if (syscall(SYS_capset, &header, rights) != 0)
            fail("cannot give up the rights");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("lumivant.ini");
    const QByteArray old = "[Lumivant]\nTop=1\n";
    writeTextFile(path, old);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    bool refused = false;
    try {
        SettingsFile(path).writeInt("Lumivant", "Top", 2);
    } catch (const InOutError&) {
        refused = true;
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!refused)
        fail("the write into the read-only folder succeeded");
    if (readTextFile(path) != old)
        fail("the file changed");
    std::_Exit(0);
}

TEST_F(SettingsFileTest, WriteIntoReadOnlyFolderFailsAndKeepsTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeIntoReadOnlyFolderAsAnOrdinaryUser(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsFileTest, WriteWhereNoFileCanBeRaisesAnError) {
    writeTextFile(dir.filePath("plain"), "not a folder");
    SettingsFile ini(dir.filePath("plain/lumivant.ini"));
    EXPECT_EQ(ini.readInt("Lumivant", "Top", 3), 3);
    try {
        ini.writeInt("Lumivant", "Top", 2);
        FAIL() << "no error";
    } catch (const InOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " +
                                             dir.filePath("plain/lumivant.ini").toStdString() +
                                             ": Not a directory");
    }
}

// A FIFO would block the start for ever and /dev/zero would read without end; a
// folder or a huge file read as empty would be replaced by our keys alone.
TEST_F(SettingsFileTest, PathThatIsNoUsableFileReadsAsEmptyAndIsLeftAlone) {
    const QByteArray name = QFile::encodeName(path);
    const struct {
        const char* kind;
        std::function<bool()> make;
        const char* problem;
    } cases[] = {
        {"FIFO", [&] { return ::mkfifo(name.constData(), 0600) == 0; }, "is not a regular file"},
        {"link to /dev/zero", [&] { return ::symlink("/dev/zero", name.constData()) == 0; },
         "is not a regular file"},
        {"folder", [&] { return QDir().mkdir(path); }, "is not a regular file"},
        {"file beyond the limit",
         [&] {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(kSettingsFileLimit + 1);
         },
         "is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QFile::remove(path);
        QDir().rmdir(path);
        ASSERT_TRUE(c.make());
        struct stat before {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);

        auto use = std::async(std::launch::async, [&] {
            SettingsFile ini(path);
            const QString problem = ini.problem();
            const int top = ini.readInt("Lumivant", "Top", 3);
            ini.writeInt("Lumivant", "Top", 2);
            SettingsBatch(path).writeString("Lumivant", "Left", "4").commit();
            return std::pair(problem, top == 3 && ini.readInt("Lumivant", "Top", 3) == 3);
        });
        if (use.wait_for(std::chrono::milliseconds(kStateWaitMs)) != std::future_status::ready) {
            // Lets a reader blocked on the FIFO go before the test fails.
            ::close(::open(name.constData(), O_WRONLY | O_NONBLOCK));
            FAIL() << "still reading after " << kStateWaitMs << " ms";
        }
        const auto [problem, readDefaults] = use.get();
        EXPECT_EQ(problem, c.problem);
        EXPECT_TRUE(readDefaults);
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

// Read as empty and written, it would be replaced with our keys alone.
TEST_F(SettingsFileTest, FileThatCannotBeReadIsUnusedAndLeftAlone) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray stored = "[Lumivant]\nTop=9\n";
    const struct {
        const char* kind;
        std::function<bool()> make;
    } cases[] = {
        {"file whose reads fail", [&] { return QFile::link("/proc/self/mem", path); }},
        {"file of mode 000",
         [&] {
             writeTextFile(path, stored);
             return QFile::setPermissions(path, {});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QFile::remove(path);
        ASSERT_TRUE(c.make());
        struct stat before {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        {
            const OrdinaryUserRights ordinary;
            SettingsFile ini(path);
            EXPECT_TRUE(ini.problem().startsWith("cannot be read ("))
                << ini.problem().toStdString();
            EXPECT_EQ(ini.readInt("Lumivant", "Top", 3), 3);
            ini.writeInt("Lumivant", "Top", 2);
            SettingsBatch(path).writeString("Lumivant", "Left", "4").commit();
        }
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readTextFile(path), stored);
}

// A file made unusable after it was opened (its mode changed, reads that fail) is left
// as it is by every write, and each such write says so with the path and why.
TEST_F(SettingsFileTest, WriteThatFindsTheFileMadeUnusableLeavesItAndSaysWhy) {
    const QByteArray name = QFile::encodeName(path);
    QStringList told;
    setUnusableSettingsFileHandler(
        [&](const QString& at, const QString& problem) { told << at + ": " + problem; });
    const struct {
        const char* kind;
        std::function<bool()> spoil;
        const char* problem;
    } cases[] = {
        {"mode changed to 000", [&] { return QFile::setPermissions(path, {}); },
         "cannot be read (Permission denied)"},
        {"reads that fail",
         [&] { return QFile::remove(path) && QFile::link("/proc/self/mem", path); },
         "cannot be read (Input/output error)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QFile::remove(path);
        withContent("[Lumivant]\nTop=9\n");
        told.clear();
        SettingsFile ini(path);
        ini.writeInt("Lumivant", "Left", 1);
        EXPECT_EQ(told, QStringList{});
        ASSERT_TRUE(c.spoil());
        struct stat before {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        {
            const OrdinaryUserRights ordinary;
            ini.writeInt("Lumivant", "Top", 2);
            SettingsBatch(path).writeString("Lumivant", "Left", "4").commit();
        }
        EXPECT_EQ(told, QStringList(2, path + ": " + c.problem));
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

TEST_F(SettingsFileTest, FileOfTheLimitIsRead) {
    withContent("[Lumivant]\nTop=9\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(kSettingsFileLimit));
    const SettingsFile ini(path);
    EXPECT_TRUE(ini.problem().isEmpty());
    EXPECT_EQ(ini.readInt("Lumivant", "Top", 0), 9);
}

// A settings file kept elsewhere (a folder of dotfiles) and linked into place is
// written through the link, in the folder of the file itself.
TEST_F(SettingsFileTest, LinkedFileIsWrittenThroughTheLink) {
    QDir(dir.path()).mkdir("dotfiles");
    const QString real = dir.filePath("dotfiles/lumivant.ini");
    writeTextFile(real, "[Lumivant]\nTop=1\n");
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link("dotfiles/lumivant.ini", path)); // relative, as ln -s makes it
    SettingsFile ini(path);
    EXPECT_EQ(ini.readInt("Lumivant", "Top", 0), 1);
    ini.writeInt("Lumivant", "Top", 2);
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), real);
    EXPECT_EQ(readTextFile(real), "[Lumivant]\nTop=2\n");
    EXPECT_EQ(QFile::permissions(real), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                            QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(QDir(dir.filePath("dotfiles")).entryList(QDir::Files), QStringList{"lumivant.ini"});
    EXPECT_EQ(SettingsFile(path).readInt("Lumivant", "Top", 0), 2);
}

// A line break would end the value and turn the rest into keys of their own; one that
// came with a hand-edited file must not stop the other keys from being written.
TEST_F(SettingsFileTest, TextIsStoredWithoutItsLineBreaks) {
    withContent("[Lumivant]\nParcelFileDir=/tmp\rX\nTop=1\n");
    SettingsFile ini(path);
    const QString hand = ini.readString("Lumivant", "ParcelFileDir", "");
    EXPECT_EQ(hand, "/tmp\rX");
    SettingsBatch(ini)
        .writeString("Lumivant", "ParcelFileDir", hand)
        .writeString("Lumivant", "Top", "2")
        .writeString("Exchange Rate", "Symbol", "$\r\nY")
        .writeString("History Files", "1", "/a\n[Lumivant]\nTop=1")
        .writeString("History Files", "2", "\r\n")
        .commit();
    EXPECT_EQ(readTextFile(path), "[Lumivant]\nParcelFileDir=/tmpX\nTop=2\n\n"
                                  "[Exchange Rate]\nSymbol=$Y\n\n"
                                  "[History Files]\n1=/a[Lumivant]Top=1\n");
    EXPECT_EQ(ini.readString("Lumivant", "ParcelFileDir", ""), "/tmpX");
}

TEST_F(SettingsFileTest, TypedKeysReadTheirDefaultsAndWriteTheirTypes) {
    constexpr SettingKey<int> top{"Lumivant", "Top", 109};
    constexpr SettingKey<bool> toolBar{"Lumivant", "ToolBar", true};
    constexpr SettingKey<float> rate{"Exchange Rate", "Rate", 1.0f};
    constexpr SettingKey<QString> symbol{"Exchange Rate", "Symbol", "$"};
    SettingsFile ini(path);
    EXPECT_EQ(ini.read(top), 109);
    EXPECT_EQ(ini.read(top, 5), 5);
    EXPECT_TRUE(ini.read(toolBar));
    EXPECT_EQ(ini.read(rate), 1.0f);
    EXPECT_EQ(ini.read(symbol), "$");

    ini.write(top, -4);
    ini.write(toolBar, false);
    ini.write(rate, 7.35f);
    ini.write(symbol, QStringLiteral("R"));
    EXPECT_EQ(readTextFile(path), "[Lumivant]\nTop=-4\nToolBar=0\n\n"
                                  "[Exchange Rate]\nRate=7.34999990463257\nSymbol=R\n");
    EXPECT_EQ(ini.read(top), -4);
    EXPECT_EQ(ini.read(rate), 7.35f);
}

TEST_F(SettingsFileTest, IntegerKeyWithARangeReadsItsDefaultOutsideIt) {
    constexpr SettingKey<int> kind{"Summary", "Summary", 0, 0, 3};
    const struct {
        const char* stored;
        int read;
        int readWithDefault2;
    } cases[] = {{"0", 0, 0},  {"3", 3, 3},           {"-1", 0, 2},          {"4", 0, 2},
                 {"99", 0, 2}, {"-2147483648", 0, 2}, {"not a number", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const SettingsFile ini(withContent(QByteArray("[Summary]\nSummary=") + c.stored + "\n"));
        EXPECT_EQ(ini.read(kind), c.read);
        EXPECT_EQ(ini.read(kind, 2), c.readWithDefault2);
    }
}

TEST_F(SettingsFileTest, BatchWritesEveryKeyInOneReplaceAtCommit) {
    withContent("[Lumivant]\nTop=1\n; mine\n");
    SettingsFile ini(path);
    int replaces = 0;
    setBeforeRenameHook([&] { ++replaces; });
    SettingsBatch batch(ini);
    batch.writeString("Lumivant", "Top", "2").writeString("Lumivant", "Left", "3");
    batch.writeString("Summary", "Show", "1").writeString("Lumivant", "Top", "4");
    EXPECT_EQ(replaces, 0);
    EXPECT_EQ(ini.readInt("Lumivant", "Top", 0), 1);
    batch.commit();
    EXPECT_EQ(replaces, 1);
    EXPECT_EQ(readTextFile(path), "[Lumivant]\nTop=4\nLeft=3\n; mine\n\n[Summary]\nShow=1\n");
    EXPECT_EQ(ini.readInt("Lumivant", "Left", 0), 3);
}

TEST_F(SettingsFileTest, FailedBatchWritesNoneOfItsKeys) {
    const QByteArray old = "[Lumivant]\nTop=1\n";
    withContent(old);
    SettingsFile ini(path);
    setBeforeRenameHook([] { throw InOutError("disk full"); });
    SettingsBatch batch(ini);
    batch.writeString("Lumivant", "Top", "2").writeString("Lumivant", "Left", "3");
    EXPECT_THROW(batch.commit(), InOutError);
    EXPECT_EQ(readTextFile(path), old);
    EXPECT_EQ(ini.readInt("Lumivant", "Left", 0), 0);
    // A batch left without commit writes nothing.
    setBeforeRenameHook({});
    SettingsBatch(ini).writeString("Lumivant", "Top", "5");
    EXPECT_EQ(readTextFile(path), old);
}

// A NUL byte must not end the text for the reader while the writer sees the rest:
// the keys after it would read as defaults and be written back as such.
TEST_F(SettingsFileTest, NulBytesAreLeftOutByReaderAndWriterAlike) {
    using namespace std::string_literals;
    const std::string cases[] = {
        "[Exchange Rate]\nRate=7.5\nSymbol=R\n\0\0\0\0"s, // a tail of zeros after a crash
        "[Lumivant]\nTop=5\0\n[Exchange Rate]\nRate=7.5\nSymbol=R\n"s,
        "\0[Exchange Rate]\nRa\0te=7.5\nSymbol=\0R\n"s,
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(testing::PrintToString(content));
        withContent(QByteArray::fromStdString(content));
        SettingsFile ini(path);
        EXPECT_TRUE(ini.hadNulBytes());
        EXPECT_EQ(ini.readFloat("Exchange Rate", "Rate", 1.0f), 7.5f);
        EXPECT_EQ(ini.readString("Exchange Rate", "Symbol", "$"), "R");
        ini.writeInt("Exchange Rate", "Conversion", 1);
        const QByteArray written = readTextFile(path);
        EXPECT_FALSE(written.contains('\0'));
        const SettingsFile again(path);
        EXPECT_FALSE(again.hadNulBytes());
        EXPECT_EQ(again.readFloat("Exchange Rate", "Rate", 1.0f), 7.5f);
        EXPECT_EQ(again.readString("Exchange Rate", "Symbol", "$"), "R");
        EXPECT_EQ(again.readInt("Exchange Rate", "Conversion", 0), 1);
    }
}
} // namespace
