#include "platform/enter_clicks_button.h"
#include "support/waits.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A window that is not a dialog (the Calculator), and a dialog whose buttons Qt already
// clicks on Enter: each click happens exactly once.
TEST(EnterOnAButton, InEveryWindowExactlyOnce) {
    installEnterClicksFocusedButton(*QCoreApplication::instance());
    QWidget window;
    QDialog dialog;
    for (QWidget* owner : std::initializer_list<QWidget*>{&window, &dialog}) {
        auto* layout = new QVBoxLayout(owner);
        auto* first = new QPushButton("First", owner);
        auto* second = new QPushButton("Second", owner);
        layout->addWidget(first);
        layout->addWidget(second);
        int clicks = 0;
        QObject::connect(second, &QPushButton::clicked, [&] { ++clicks; });
        owner->show();
        ASSERT_TRUE(activate(*owner));
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Return);
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicks, 2) << owner->metaObject()->className();
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(clicks, 2);
        owner->hide();
    }
}
} // namespace
