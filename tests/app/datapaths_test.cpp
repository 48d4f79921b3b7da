#include "app/datapaths.h"
#include "app/dialog_support.h"
#include "app/main_state.h"
#include "support/test_files.h"

#include <QDir>
#include <QToolButton>

namespace {
class DataPathsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        QDir(folder.path()).mkdir("prices");
        QDir(folder.path()).mkdir("parcels");
        writeTextFile(path("a file"), "not a folder");
        state.PriceFileDir = "old prices";
        state.ParcelFileDir = "old parcels";
    }
    QString path(const char* name) const { return folder.filePath(name); }

    MainWindowState state;
};

TEST_F(DataPathsTest, ShowsTheFoldersAndStoresBothWhenTheyExist) {
    TfrmDataPaths dialog(state, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Data Paths");
    EXPECT_EQ(text(dialog, "dirPriceFile"), "old prices");
    EXPECT_EQ(text(dialog, "dirParcelFile"), "old parcels");
    dialog.show();
    const QString prices = path("prices") + "/"; // kept exactly as typed
    type(dialog, "dirPriceFile", prices);
    type(dialog, "dirParcelFile", path("parcels"));
    click(dialog, "btnOk");

    EXPECT_TRUE(prompts->asked().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state.PriceFileDir, prices.toStdString());
    EXPECT_EQ(state.ParcelFileDir, path("parcels").toStdString());
}

TEST_F(DataPathsTest, AMissingFolderIsReportedAloneAndTheOtherStoredAtOnce) {
    const QString missing = path("missing");
    struct Case {
        QString price;
        QString parcel;
        QString message;
        const char* focus;
        const char* priceDir;
        const char* parcelDir;
    } const cases[] = {
        {missing, path("parcels"), "Price File Directory \"" + missing + "\" does not exist.",
         "dirPriceFile", "old prices", "parcels"},
        {path("prices"), missing, "Parcel File Directory \"" + missing + "\" does not exist.",
         "dirParcelFile", "prices", "old parcels"},
        {missing, "", "Price File Directory \"" + missing + "\" does not exist.", "dirPriceFile",
         "old prices", "old parcels"},
        {path("prices"), "", "Parcel File Directory \"\" does not exist.", "dirParcelFile",
         "prices", "old parcels"},
        {path("a file"), path("parcels"),
         "Price File Directory \"" + path("a file") + "\" does not exist.", "dirPriceFile",
         "old prices", "parcels"},
    };
    auto stored = [&](const char* expected) {
        const QString name = QString::fromLatin1(expected);
        return (name.startsWith("old") ? name : path(expected)).toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        state.PriceFileDir = "old prices";
        state.ParcelFileDir = "old parcels";
        prompts->clearAsked();
        TfrmDataPaths dialog(state, nullptr);
        showActive(dialog);
        type(dialog, "dirPriceFile", c.price);
        type(dialog, "dirParcelFile", c.parcel);
        click(dialog, "btnOk");

        ASSERT_EQ(prompts->asked().size(), 1u) << "one message, no beep";
        EXPECT_EQ(prompts->asked()[0].kind, PromptKind::Message);
        EXPECT_EQ(prompts->asked()[0].text, c.message);
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(state.PriceFileDir, stored(c.priceDir));
        EXPECT_EQ(state.ParcelFileDir, stored(c.parcelDir));

        click(dialog, "btnCancel"); // what an earlier OK stored stays
        EXPECT_EQ(state.PriceFileDir, stored(c.priceDir));
        EXPECT_EQ(state.ParcelFileDir, stored(c.parcelDir));
    }
}

TEST_F(DataPathsTest, BrowseButtonsPickAFolderThroughThePrompts) {
    TfrmDataPaths dialog(state, nullptr);
    dialog.show();
    prompts->answerFolder(path("parcels"));
    child<QToolButton>(dialog, "btnParcelFileBrowse")->click();
    prompts->answerFolderCancel();
    child<QToolButton>(dialog, "btnPriceFileBrowse")->click();

    const auto picks = prompts->asked(PromptKind::PickFolder);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].caption, "Parcel File Directory");
    EXPECT_EQ(picks[0].file.folder, "old parcels");
    EXPECT_EQ(text(dialog, "dirParcelFile"), path("parcels"));
    EXPECT_EQ(text(dialog, "dirPriceFile"), "old prices");
    EXPECT_EQ(state.ParcelFileDir, "old parcels") << "stored only by OK";
}

// The browse buttons belong to their fields: the mouse reaches them, Tab passes them by.
TEST_F(DataPathsTest, TabRunsThroughTheFieldsAndButtonsButNotTheBrowseButtons) {
    TfrmDataPaths dialog(state, nullptr);
    showActive(dialog);
    child(dialog, "dirPriceFile")->setFocus();
    EXPECT_EQ(tabOrder(5),
              QStringList({"dirPriceFile", "dirParcelFile", "btnOk", "btnCancel", "dirPriceFile"}));
    for (const char* browse : {"btnPriceFileBrowse", "btnParcelFileBrowse"}) {
        SCOPED_TRACE(browse);
        auto* button = child<QToolButton>(dialog, browse);
        EXPECT_FALSE(button->focusPolicy() & Qt::TabFocus);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(prompts->asked(PromptKind::PickFolder).size(), 2u);
    EXPECT_EQ(focusName(), "dirPriceFile") << "a click leaves the focus where it was";
}
} // namespace
