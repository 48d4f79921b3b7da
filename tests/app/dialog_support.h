#pragma once

#include "model/datetime.h"
#include "model/format_settings.h"
#include "model/grades.h"
#include "support/error_reports.h"
#include "support/qt_printers.h"
#include "support/scoped_prompts.h"
#include "support/waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// 5 March 2011, 14:03:27.
inline TDateTime fixedMoment() {
    return EncodeDate(2011, 3, 5) + EncodeTime(14, 3, 27);
}

// What every dialog test needs: scripted prompts, a fixed clock and notation, and the
// error log kept in a temporary folder.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetClock(fixedMoment);
        CurrentFormatSettings() = FormatSettings();
    }
    void TearDown() override {
        SetClock({});
        CurrentFormatSettings() = FormatSettings();
    }

    template <class T = QWidget> static T* child(QWidget& window, const char* name) {
        T* found = window.findChild<T*>(name);
        if (!found)
            ADD_FAILURE() << "no control " << name;
        return found;
    }
    static QString text(QWidget& window, const char* name) {
        return child<QLineEdit>(window, name)->text();
    }
    static void type(QWidget& window, const char* name, const QString& value) {
        child<QLineEdit>(window, name)->setText(value);
    }
    static void click(QWidget& window, const char* name) {
        child<QAbstractButton>(window, name)->click();
    }
    static bool checked(QWidget& window, const char* name) {
        return child<QRadioButton>(window, name)->isChecked();
    }
    static void choose(QWidget& window, const char* name) {
        child<QRadioButton>(window, name)->setChecked(true);
    }
    // Shown and active, so that focus and the default button work as for a user.
    static void showActive(QWidget& window) {
        window.show();
        ASSERT_TRUE(activate(window));
    }
    static QString focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // The focus order from the focused control on, by the Tab key.
    static QStringList tabOrder(int stops) {
        QStringList names{focusName()};
        for (int i = 1; i < stops; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << focusName();
        }
        return names;
    }

    // The texts of the questions of one kind, in order.
    QStringList asked(PromptKind kind) const {
        QStringList texts;
        for (const AskedPrompt& prompt : prompts->asked(kind))
            texts << prompt.text;
        return texts;
    }

    QTemporaryDir folder;
    ErrorReportScope errorReports{folder.path()};
    ScopedScriptedPrompts prompts;
};
