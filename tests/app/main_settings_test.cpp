#include "app/main_settings.h"
#include "platform/settings_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every key the main window keeps, in the order the file has always held them, and
// each read back from the key it was written to.
TEST(MainSettings, WritesEveryKeyInItsOrderAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("lumivant.ini");
    MainSettings written;
    written.bounds = {98, 40, 600, 400};
    written.sizeStored = true;
    written.maximised = true;
    written.toolBar = false;
    written.state.PriceFileDir = "/prices";
    written.state.ParcelFileDir = "/parcels";
    written.state.DefaultExchange = {7.5f, "R", 1};
    written.state.PrintSummary = 2;
    written.state.SortScreen = true;
    written.state.SortPrimary = 3;
    written.state.SortPrimaryOrder = 1;
    written.state.SortSecondary = 4;
    written.state.SortSecondaryOrder = 1;
    written.showSummary = true;
    SettingsBatch batch(path);
    written.save(batch);
    batch.commit();

    EXPECT_EQ(QString::fromUtf8(readTextFile(path)),
              "[Lumivant]\nTop=40\nLeft=98\nHeight=400\nWidth=600\nWindow State=1\n"
              "ToolBar=0\nMessageBar=1\nPrintSummary=2\nSortScreen=1\nSortPrinter=0\n"
              "SortPrimary=3\nSortPrimaryOrder=1\nSortSecondary=4\nSortSecondaryOrder=1\n"
              "PriceFileDir=/prices\nParcelFileDir=/parcels\n"
              "\n[Price List]\nShow=0\n\n[Summary]\nShow=1\n"
              "\n[Parcel List]\nShow=0\n"
              "\n[Exchange Rate]\nRate=7.5\nSymbol=R\nConversion=1\n");

    MainSettings read;
    read.load(SettingsFile(path));
    EXPECT_EQ(read, written);
}

} // namespace
