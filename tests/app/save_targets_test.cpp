// Files that are not what they seem as targets of Save As and Print, and settings values
// the file cannot hold as they are.
#include "app/main_support.h"
#include "components/historyfiles.h"
#include "model/file_size_limit.h"
#include "model/parcel_support.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>

#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace {

class SaveTargetsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QDir().mkpath(file("kept"));
    }
    // Started with an untitled parcel of one line, not saved, ready to print to `pdf`.
    void startWithParcel(const QByteArray& settings = {}) {
        writeSettings(settings);
        start();
        main->ParcelFileDir = folder.path().toStdString();
        StartParcel(*Parcel);
        Parcel->AddLine(SmallStone(0.5f, 100));
        main->printer().setOutputFormat(QPrinter::PdfFormat);
        main->printer().setPageSize(QPageSize(QPageSize::A4));
        main->MainTimerTimer(); // enables Print and Save As
    }
    void saveAs(const QString& name) {
        prompts->answerFile(name);
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
            prompts->answerButton(PromptButton::Yes);
        command("FileSaveAs")->trigger();
    }
    void print(const QString& pdf) {
        main->printer().setOutputFileName(pdf);
        prompts->answerPrint(true);
        command("FilePrint")->trigger();
    }
    static mode_t modeOf(const QString& path) {
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info.st_mode;
    }
    static bool makeFifo(const QString& path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
};

// A link is written through: the file it leads to gets the parcel and the report, in its
// own folder and with its own permissions, and the link stays.
TEST_F(SaveTargetsTest, SaveAsAndPrintWriteThroughALink) {
    startWithParcel();
    const QString real = file("kept/lot.lvx");
    writeTextFile(real, "old");
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString link = file("lot.lvx");
    ASSERT_TRUE(QFile::link("kept/lot.lvx", link));
    saveAs(link);
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_EQ(modeOf(real) & 07777, 0640u);
    TParcel saved;
    ASSERT_TRUE(saved.LoadFromFile(link.toStdString()));
    EXPECT_EQ(saved.LineCount(), 1);
    EXPECT_EQ(Parcel->FileName, link.toStdString());
    EXPECT_EQ(recentItems(), QStringList{"&1 lot.lvx"});

    const QString realPdf = file("kept/lot.pdf");
    writeTextFile(realPdf, "old");
    QFile::setPermissions(realPdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(realPdf, file("lot.pdf")));
    print(file("lot.pdf"));
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
    EXPECT_EQ(QFileInfo(file("lot.pdf")).symLinkTarget(), realPdf);
    EXPECT_TRUE(readTextFile(realPdf).startsWith("%PDF"));
    EXPECT_EQ(modeOf(realPdf) & 07777, 0640u);
    EXPECT_EQ(QDir(file("kept")).entryList(QDir::Files), (QStringList{"lot.lvx", "lot.pdf"}));
}

// A FIFO would block, a device would become a plain file and a folder cannot be
// written: each is refused with one error box naming it, and stays as it was.
TEST_F(SaveTargetsTest, TargetsThatAreNoRegularFilesAreRefused) {
    startWithParcel();
    const QString fifo = file("pipe.lvx");
    ASSERT_TRUE(makeFifo(fifo));
    saveAs(fifo);
    QStringList errors = asked(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("File access denied. File \"" + fifo +
                                     "\": the file is not a regular file.\n"))
        << errors[0].toStdString();
    EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
    EXPECT_EQ(Parcel->GetFileName(), "Untitled");
    EXPECT_TRUE(Parcel->Modified());
    EXPECT_TRUE(recentItems().isEmpty());

    const struct {
        const char* kind;
        QString path;
        std::function<bool()> make;
    } targets[] = {
        {"FIFO", file("pipe.pdf"), [&] { return makeFifo(file("pipe.pdf")); }},
        {"folder", file("folder.pdf"), [&] { return QDir().mkdir(file("folder.pdf")); }},
        {"link to a FIFO", file("linked.pdf"),
         [&] { return QFile::link(file("pipe.pdf"), file("linked.pdf")); }},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.kind);
        ASSERT_TRUE(target.make());
        const mode_t before = modeOf(target.path);
        prompts->clearAsked();
        print(target.path);
        errors = asked(PromptKind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith("The report could not be written to " + target.path +
                                         ": the file is not a regular file.\n"))
            << errors[0].toStdString();
        EXPECT_EQ(modeOf(target.path), before);
    }
    EXPECT_EQ(QDir(folder.path()).entryList({"*.tmp"}, QDir::Files), QStringList{});
}

// A read-only PDF is kept as it is, as a read-only parcel is.
TEST_F(SaveTargetsTest, PrintOverAReadOnlyPdfIsRefused) {
    startWithParcel();
    const QString pdf = file("lot.pdf");
    writeTextFile(pdf, "old");
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::ReadGroup);
    print(pdf);
    const QStringList errors = asked(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("The report could not be written to " + pdf +
                                     ": the file is read-only.\n"))
        << errors[0].toStdString();
    EXPECT_EQ(readTextFile(pdf), "old");
    EXPECT_EQ(modeOf(pdf) & 07777, 0440u);
    EXPECT_EQ(QDir(folder.path()).entryList({"lot.pdf*"}, QDir::Files), QStringList{"lot.pdf"});
}

// The report is saved by the parcel's rule: the old file's permissions stay, and the
// temporaries a killed print left beside it go with the next print.
TEST_F(SaveTargetsTest, PrintKeepsThePermissionsAndRemovesStaleTemporaries) {
    startWithParcel();
    const QString pdf = file("lot.pdf");
    writeTextFile(pdf, "old");
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QStringList stale{"lot.pdf.0123456789abcdef.tmp", "lot.pdf.fedcba9876543210.tmp"};
    for (const QString& name : stale)
        writeTextFile(file(name), QByteArray(1000, 'x'));
    writeTextFile(file("other.pdf.0123456789abcdef.tmp"), "not ours");
    print(pdf);
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
    EXPECT_TRUE(readTextFile(pdf).startsWith("%PDF"));
    EXPECT_EQ(modeOf(pdf) & 07777, 0640u);
    EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf*"}, QDir::Files),
              (QStringList{"lot.pdf", "other.pdf.0123456789abcdef.tmp"}));
}

// The name is saved under and taken by the parcel, but no key could hold it.
TEST_F(SaveTargetsTest, ANameWithALineBreakStaysOutOfTheRecentFiles) {
    startWithParcel();
    saveAs(file("kept.lvx"));
    const QString broken = file("a\nb.lvx");
    saveAs(broken);
    EXPECT_EQ(prompts->asked(PromptKind::SaveFile).size(), 2u);
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
    EXPECT_TRUE(prompts->asked(PromptKind::Message).empty());
    EXPECT_TRUE(QFileInfo(broken).isFile());
    EXPECT_EQ(Parcel->FileName, broken.toStdString());
    EXPECT_EQ(recentItems(), QStringList{"&1 kept.lvx"});
    EXPECT_EQ(readSetting("History Files", "1"), file("kept.lvx"));
    EXPECT_EQ(readSetting("History Files", "2"), "<missing>");
    ASSERT_TRUE(main->close());
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
}

// Every save error names the file and the system's reason after the usual text.
TEST_F(SaveTargetsTest, SaveErrorsNameTheFileAndTheReason) {
    startWithParcel();
    const QString tooLong = file(QString(300, u'a') + ".lvx");
    saveAs(tooLong);
    QStringList errors = asked(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Cannot create file \"" + tooLong + "\": " +
                                     QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)) + ".\n"))
        << errors[0].toStdString();
    EXPECT_EQ(Parcel->GetFileName(), "Untitled");

    // A file-size limit fails the writes part-way, as a full disk does, also for root.
    const QString lot = file("lot.lvx");
    saveAs(lot);
    for (int i = 0; i < 200; ++i)
        Parcel->AddLine(SmallStone(0.5f, 100));
    main->MainTimerTimer();
    const QByteArray before = readTextFile(lot);
    prompts->clearAsked();
    {
        const FileSizeLimit small(1000);
        command("FileSave")->trigger();
    }
    errors = asked(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Disk write error. File \"" + lot +
                                     "\": " + QString::fromLocal8Bit(std::strerror(EFBIG)) + ".\n"))
        << errors[0].toStdString();
    EXPECT_EQ(readTextFile(lot), before);
    EXPECT_TRUE(Parcel->Modified());
}

// A value that came with a line break in a hand-edited file is written back without
// it, and every other key is written as well.
TEST_F(SaveTargetsTest, LineBreaksInSettingsValuesCostNoKey) {
    writeSettings("[Lumivant]\nParcelFileDir=/tmp\rX\nPrintSummary=2\n"
                  "[Exchange Rate]\nRate=2.5\nSymbol=$\rY\n");
    start();
    ASSERT_TRUE(main->close());
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
    EXPECT_EQ(readSetting("Lumivant", "ParcelFileDir"), "/tmpX");
    EXPECT_EQ(readSetting("Exchange Rate", "Symbol"), "$Y");
    EXPECT_EQ(readSetting("Exchange Rate", "Rate"), "2.5");
    EXPECT_EQ(readSetting("Lumivant", "PrintSummary"), "2");
    EXPECT_NE(readSetting("Lumivant", "Width"), "<missing>");
    EXPECT_FALSE(readTextFile(iniPath()).contains('\r'));
}

// The Exchange Rate dialog takes no rate of 0 or less, nor one outside 0.0001 to
// 1,000,000; one stored by hand reads as 1.
TEST_F(SaveTargetsTest, StoredRateTheDialogWouldRefuseReadsAs1) {
    for (const char* stored :
         {"-2", "0", "-0", "1e-50", "nan", "-inf", "-3.4e38", "1e-40", "3.4e38", "1000001"}) {
        SCOPED_TRACE(stored);
        writeSettings(QByteArray("[Exchange Rate]\nRate=") + stored + "\n");
        start();
        EXPECT_EQ(main->DefaultExchange.Rate, 1.0f);
        Parcel->New();
        EXPECT_EQ(Parcel->GetRate(), 1.0f);
        ASSERT_TRUE(main->close());
        EXPECT_EQ(readSetting("Exchange Rate", "Rate"), "1");
        main.reset();
    }
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
}

} // namespace
