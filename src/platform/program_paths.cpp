/*
 * Builds the program's folder and file paths, each folder ending in "/"; tests can replace the
 * program folder through a static override read on every call.
 */
#include "platform/program_paths.h"

#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Empty means no override; only setProgramDirForTests writes it.
QString& programDirOverride() {
    static QString folder;
    return folder;
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
} // namespace

void setProgramDirForTests(const QString& folder) {
    programDirOverride() = folder;
}

QString programFilePath() {
    return QCoreApplication::applicationFilePath();
}

QString programDir() {
    if (!programDirOverride().isEmpty())
        return withSeparator(programDirOverride());
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString applicationTitle() {
    return QString::fromLatin1(kProgramDisplayName);
}

QString configDir() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a platform configuration folder, the settings and the fallback log go to the program
    // folder, with no subfolder.
    if (base.isEmpty())
        return programDir();
    return withSeparator(base) + QString::fromLatin1(kProgramName) + u'/';
}

void ensureConfigDir() {
    const QString folder = configDir();
    if (QFileInfo(folder).isDir())
        return;
    // A new account may have no configuration folder at all.
    if (!QDir().mkpath(folder))
        throw InOutError(("Cannot create " + folder).toStdString());
}

QString settingsFilePath() {
    return configDir() + QString::fromLatin1(kProgramName) + ".ini";
}

QString errorLogPath() {
    return programDir() + QString::fromLatin1(kProgramName) + ".err";
}

// Same file name as errorLogPath, under the configuration folder.
QString fallbackErrorLogPath() {
    return configDir() + QString::fromLatin1(kProgramName) + ".err";
}

QString defaultDataDir() {
#ifdef _WIN32
    return QStringLiteral("C:\\Lumv Data");
#else
    return QDir::homePath() + QStringLiteral("/Lumv Data");
#endif
}
