#include "app/main_support.h"
#include "app/parcellist.h"
#include "app/summary.h"
#include "model/file_size_limit.h"
#include "model/messages.h"
#include "model/summary_table.h"
#include "platform/prompts.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace {

// File > Print through the scripted print dialog, onto a PDF file.
class MainPrintTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        pdf = file("parcel.pdf");
    }

    void startWithParcel(const QByteArray& settings = {}, int lines = 1) {
        writeSettings(settings);
        start();
        Parcel->New();
        Parcel->SetParcelWeight(10);
        TParcelStone s;
        s.Weight = 2;
        s.Stones = 1;
        s.AvgWeight = 2;
        s.Detail = true;
        s.PricePerCt = 500;
        for (int i = 0; i < lines; ++i)
            Parcel->AddLine(s);
        main->printer().setOutputFormat(QPrinter::PdfFormat);
        main->printer().setOutputFileName(pdf);
        main->printer().setPageSize(QPageSize(QPageSize::A4));
        main->MainTimerTimer(); // enables Print
    }

    QString printed() {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        pdftotext.waitForFinished(kStateWaitMs);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QString pdf;
};

// A parcel file whose rate is below 0 opens with the default rate and says so;
// neither the Parcel Information nor the report shows the stored rate.
TEST_F(MainPrintTest, AStoredRateBelowZeroGivesWayToTheDefault) {
    startWithParcel("[Exchange Rate]\nRate=2.5\nSymbol=R\nConversion=1\n");
    // The model's messages reach the prompts, as in the program.
    installModelMessageHook();
    struct HookRemoved {
        ~HookRemoved() { SetMessageHook({}); }
    } hookRemoved;
    const QString stored = file("negative.lvx");
    ASSERT_TRUE(Parcel->SaveToFile(stored.toStdString()));
    {
        QFile bytes(stored);
        ASSERT_TRUE(bytes.open(QIODevice::ReadWrite));
        const float rate = -2;
        bytes.seek(143);
        bytes.write(reinterpret_cast<const char*>(&rate), sizeof rate);
    }
    prompts->answerFile(stored);
    command("FileOpen")->trigger();
    ASSERT_EQ(Parcel->LineCount(), 1);
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 0u);
    ASSERT_EQ(prompts->asked(PromptKind::Message).size(), 1u);
    EXPECT_EQ(prompts->asked(PromptKind::Message)[0].text,
              "The exchange rate stored in " + stored +
                  " (-2.0000) is not a number above 0. The default rate 2.5000 is used.");
    EXPECT_EQ(Parcel->GetRate(), 2.5f);

    onNextDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtParcelRate")->text(), "2.5000");
        dialog.reject();
    });
    command("ViewParcelInfo")->trigger();

    main->MainTimerTimer();
    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    const QString text = printed();
    EXPECT_TRUE(text.contains(QRegularExpression("Exchange Rate *: *R2.50"))) << text.toStdString();
    EXPECT_FALSE(text.contains("-2.00")) << text.toStdString();
}

TEST_F(MainPrintTest, CancelledDialogPrintsNothing) {
    startWithParcel();
    ASSERT_TRUE(command("FilePrint")->isEnabled());
    command("FilePrint")->trigger();
    ASSERT_EQ(prompts->asked(PromptKind::PrintDialog).size(), 1u);
    EXPECT_EQ(prompts->asked(PromptKind::PrintDialog)[0].caption, "Print Parcel");
    EXPECT_TRUE(prompts->asked(PromptKind::PrintDialog)[0].offerPageRange);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MainPrintTest, CurrentSummaryComesFromTheSettingsWhenNoWindowIsOpen) {
    struct Case {
        QByteArray settings;
        const char* printedTitle;
    } cases[] = {
        {"[Lumivant]\nPrintSummary=1\n", "Parcel Summary by Size"}, // no stored kind
        {"[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=2\n", "Parcel Summary by Purity"},
        // A number that names no kind prints no summary.
        {"[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=-1\n", nullptr},
        {"[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=7\n", nullptr},
        {"[Lumivant]\nPrintSummary=0\n[Summary]\nSummary=2\n", nullptr},
    };
    for (const Case& c : cases) {
        startWithParcel(c.settings);
        prompts->answerPrint(true);
        command("FilePrint")->trigger();
        const QString text = printed();
        EXPECT_TRUE(text.contains("Untitled - Page 1")) << c.settings.toStdString();
        EXPECT_EQ(text.count("Parcel Summary"), c.printedTitle ? 1 : 0) << c.settings.toStdString();
        if (c.printedTitle) {
            EXPECT_TRUE(text.contains(c.printedTitle)) << c.settings.toStdString();
        }
        main.reset();
        QFile::remove(pdf);
    }
}

// Codes only a hand-edited file holds read as None and Ascending, for the
// parcel's order and the report's line alike.
TEST_F(MainPrintTest, StoredSortCodesOutsideTheirRangesReadAsNoneAndAscending) {
    const struct {
        const char* stored;
        int primary, primaryOrder, secondary, secondaryOrder;
        const char* printed;
    } cases[] = {
        {"SortPrimary=99\nSortPrimaryOrder=-5\nSortSecondary=3\nSortSecondaryOrder=1\n", 0, 0, 3, 1,
         "None"},
        {"SortPrimary=3\nSortPrimaryOrder=-5\nSortSecondary=-1\nSortSecondaryOrder=7\n", 3, 0, 0, 0,
         "Weight (A), None"},
        {"SortPrimary=3\nSortPrimaryOrder=2\nSortSecondary=9\nSortSecondaryOrder=1\n", 3, 0, 0, 1,
         "Weight (A), None"},
        {"SortPrimary=8\nSortPrimaryOrder=1\nSortSecondary=1\nSortSecondaryOrder=99\n", 8, 1, 1, 0,
         "Price (D), Avg Wt (A)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        startWithParcel(QByteArray("[Lumivant]\nSortPrinter=1\n") + c.stored);
        EXPECT_EQ(Parcel->SortPrimary(), c.primary);
        EXPECT_EQ(Parcel->SortPrimaryOrder(), c.primaryOrder);
        EXPECT_EQ(Parcel->SortSecondary(), c.secondary);
        EXPECT_EQ(Parcel->SortSecondaryOrder(), c.secondaryOrder);
        prompts->answerPrint(true);
        command("FilePrint")->trigger();
        const QString text = printed();
        const QRegularExpression line("Sort Order +: " + QRegularExpression::escape(c.printed) +
                                      "( {2,}|\n)");
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
        main.reset();
        QFile::remove(pdf);
    }
}

TEST_F(MainPrintTest, CurrentSummaryIsTheOpenWindowsKind) {
    startWithParcel("[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=0\n");
    command("ViewSummary")->trigger();
    ASSERT_NE(frmSummary, nullptr);
    frmSummary->SetSummaryType(stPurity);
    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    const QString text = printed();
    EXPECT_EQ(text.count("Parcel Summary"), 1);
    EXPECT_TRUE(text.contains("Parcel Summary by Purity"));
}

// The paper chosen in Print Setup is the report's, on a PDF file too.
TEST_F(MainPrintTest, ReportPrintsOnThePaperChosenInPrintSetup) {
    startWithParcel();
    prompts->answerPageSetup(QPageSize(QPageSize::A5), QPageLayout::Landscape);
    command("FilePrintSetup")->trigger();
    ASSERT_EQ(prompts->asked(PromptKind::PrinterSetup).size(), 1u);
    EXPECT_EQ(prompts->asked(PromptKind::PrinterSetup)[0].caption, "Printer Setup");
    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {pdf});
    pdfinfo.waitForFinished(kStateWaitMs);
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // A5 lying on its side: 210 x 148 mm.
    const QRegularExpressionMatch size =
        QRegularExpression("Page size: +([\\d.]+) x ([\\d.]+) pts \\(A5\\)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
    EXPECT_TRUE(printed().contains("Lumivant 3.0.0"));
}

TEST_F(MainPrintTest, TheReportIsLaidOutAtThePrintersOwnResolution) {
    startWithParcel();
    EXPECT_EQ(main->printer().resolution(), 1200); // a PDF's; never the screen's 96
    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    EXPECT_TRUE(printed().contains("Untitled - Page 1"));
}

// A long print shows its page in a progress dialog; Cancel there ends the job without a
// file and without a message, and the program prints again afterwards.
TEST_F(MainPrintTest, CancelInTheProgressDialogLeavesNoFile) {
    startWithParcel({}, 500);
    const bool modified = Parcel->Modified();
    QStringList shown;
    prompts->answerProgress([&](const QString& text, int, int) {
        shown << text;
        return text != "Printing page 3";
    });
    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    ASSERT_EQ(prompts->asked(PromptKind::Progress).size(), 1u);
    EXPECT_EQ(prompts->asked(PromptKind::Progress)[0].caption, "Printing");
    EXPECT_TRUE(shown.contains("Printing page 2"));
    EXPECT_EQ(shown.last(), "Printing page 3");
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf*"}, QDir::Files), QStringList{});
    EXPECT_EQ(Parcel->Modified(), modified);

    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    EXPECT_TRUE(printed().contains("Untitled - Page 1"));
    EXPECT_EQ(prompts->asked(PromptKind::Progress).back().text, "Printing page 9");
    EXPECT_EQ(prompts->asked(PromptKind::Progress).back().done, 500);
}

// The report runs events while it prints; the timers that redraw or re-sort the parcel
// wait until it is done.
TEST_F(MainPrintTest, TimersRestWhileAReportPrints) {
    startWithParcel({}, 500);
    command("ViewParcelList")->trigger();
    command("ViewSummary")->trigger();
    ASSERT_NE(frmParcelList, nullptr);
    ASSERT_NE(frmSummary, nullptr);
    const QList<QTimer*> timers{main->MainTimer, frmParcelList->ParcelListTimer,
                                frmSummary->SummeryTimer};
    for (QTimer* timer : timers)
        ASSERT_TRUE(timer->isActive()) << timer->objectName().toStdString();
    QStringList runningWhilePrinting;
    prompts->answerProgress([&](const QString&, int, int) {
        for (QTimer* timer : timers)
            if (timer->isActive() && !runningWhilePrinting.contains(timer->objectName()))
                runningWhilePrinting << timer->objectName();
        return true;
    });
    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    ASSERT_EQ(prompts->asked(PromptKind::Progress).size(), 1u);
    EXPECT_EQ(runningWhilePrinting, QStringList{});
    for (QTimer* timer : timers)
        EXPECT_TRUE(timer->isActive()) << timer->objectName().toStdString();
}

// A file that cannot be written whole is reported with its name and the system's
// reason, and nothing of it is left; the parcel stays as it was.
TEST_F(MainPrintTest, AReportThatCannotBeWrittenWholeLeavesNoFile) {
    struct Case {
        const char* name;
        std::function<void()> during; // on the second page
        const char* reason;
    };
    std::optional<FileSizeLimit> limit;
    const Case cases[] = {
        {"full",
         [&] {
             // A file-size limit fails the writes part-way, also for root; the
             // limit is the test process's own.
             limit.emplace(20000);
         },
         "File too large"},
        {"vanished", [&] { QDir(QFileInfo(pdf).path()).removeRecursively(); },
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pdf = file(QString("%1/parcel.pdf").arg(c.name));
        QDir().mkpath(QFileInfo(pdf).path());
        startWithParcel({}, 500);
        prompts->clearAsked();
        const bool modified = Parcel->Modified();
        prompts->answerProgress([&](const QString& text, int, int) {
            if (text == "Printing page 2")
                c.during();
            return true;
        });
        prompts->answerPrint(true);
        command("FilePrint")->trigger();
        limit.reset();

        const std::vector<AskedPrompt> errors = prompts->asked(PromptKind::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].text.contains(pdf)) << errors[0].text.toStdString();
        EXPECT_TRUE(errors[0].text.contains(c.reason)) << errors[0].text.toStdString();
        EXPECT_EQ(QDir(QFileInfo(pdf).path()).entryList(QDir::Files), QStringList{});
        EXPECT_EQ(Parcel->LineCount(), 500);
        EXPECT_EQ(Parcel->Modified(), modified);
        main.reset();
    }
}

} // namespace
