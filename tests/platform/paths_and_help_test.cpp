/*
 * Tests where the configuration folder and the settings file lie below XDG_CONFIG_HOME, how that
 * folder is made, and how help is opened. Help goes through the scripted prompts as a request to
 * open a URL for the help file in the program folder.
 */
#include "model/errors.h"
#include "platform/help.h"
#include "platform/program_paths.h"
#include "support/error_reports.h"
#include "support/qt_printers.h"
#include "support/scoped_prompts.h"
#include "support/test_files.h"
#include "support/waits.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
class ConfigHome : public ::testing::Test {
protected:
    void point(const QString& folder) { qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit()); }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved); }
    // Saved when the fixture is built, before any test points the variable elsewhere, and put back
    // in TearDown.
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir home;
};

TEST_F(ConfigHome, ConfigurationFolderIsCreatedWithItsMissingParents) {
    // A new account: no ~/.config yet.
    point(home.filePath("home/.config"));
    EXPECT_EQ(configDir(), home.filePath("home/.config/lumivant/"));
    EXPECT_EQ(settingsFilePath(), home.filePath("home/.config/lumivant/lumivant.ini"));
    // Called twice to show that making a folder that already exists raises nothing.
    ensureConfigDir();
    ensureConfigDir();
    EXPECT_TRUE(QDir(home.filePath("home/.config/lumivant")).exists());
}

TEST_F(ConfigHome, FolderThatCannotBeCreatedRaisesCannotCreate) {
    // A file where a folder of the path should be: no user can make that folder.
    writeTextFile(home.filePath("config"), "not a folder");
    point(home.filePath("config"));
    try {
        ensureConfigDir();
        FAIL() << "no error";
    } catch (const InOutError& e) {
        // The message names the folder path with its trailing slash.
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create " + home.filePath("config/lumivant/").toStdString());
    }
}

class Help : public ::testing::Test {
protected:
    QUrl helpUrl() const { return QUrl::fromLocalFile(programFolder.filePath("lumvhelp.chm")); }
    QTemporaryDir programFolder;
    // Makes the temporary folder the program folder, so the help file path lies inside it.
    ErrorReportScope programDir{programFolder.path()};
    ScopedScriptedPrompts prompts;
};

TEST_F(Help, ContentsAndF1OpenTheHelpFileBesideTheProgram) {
    showHelp();
    QWidget window;
    installHelpKey(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kStateWaitMs));
    QTest::keyClick(&window, Qt::Key_F1);

    const auto opened = prompts->asked(PromptKind::OpenUrl);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].url, helpUrl());
    EXPECT_EQ(opened[1].url, helpUrl());
    EXPECT_EQ(prompts->asked().size(), 2u);
}

TEST_F(Help, F1InAChildWindowThatHasTheKeyAsWellOpensTheHelpOnce) {
    QWidget window;
    auto* child = new QWidget(&window);
    installHelpKey(&window);
    installHelpKey(child);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kStateWaitMs));
    child->setFocus();
    // Two presses give two requests. So when a child and its window both have the key, help still
    // opens once per press.
    QTest::keyClick(child, Qt::Key_F1);
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(prompts->asked(PromptKind::OpenUrl).size(), 2u);
}

TEST_F(Help, OpenerThatRefusesIsReported) {
    prompts->answerOpener(false);
    showHelp();
    // A refused opener is reported in a message box whose text ends with the help file's path.
    const auto messages = prompts->asked(PromptKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.endsWith(programFolder.filePath("lumvhelp.chm")));
}
} // namespace
