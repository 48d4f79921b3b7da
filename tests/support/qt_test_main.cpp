#include "platform/error_log.h"
#include "platform/program_paths.h"
#include "support/error_reports.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every temporary file of the process goes into one folder, removed at the end. A death
    // test's child runs this main again and makes its folder inside its parent's, so what the
    // child leaves when it ends without unwinding goes with the parent's folder.
    QTemporaryDir runFolder(QDir::tempPath() + "/lumivant-tests-XXXXXX");
    if (!runFolder.isValid()) {
        std::fprintf(stderr, "Cannot make a temporary folder in %s\n",
                     qPrintable(QDir::tempPath()));
        return EXIT_FAILURE;
    }
    qputenv("TMPDIR", runFolder.path().toLocal8Bit());
    // Keep every test away from the user's real settings.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    const QString besideTheBinary = errorLogPath();
    const bool logWasThere = QFile::exists(besideTheBinary);
    QTemporaryDir programFolder;
    redirectErrorReportsOfTheProcess(programFolder.path());
    const int result = RUN_ALL_TESTS();
    if (!logWasThere && QFile::exists(besideTheBinary)) {
        std::fprintf(stderr, "A test wrote %s\n", qPrintable(besideTheBinary));
        return EXIT_FAILURE;
    }
    return result;
}
