#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QMainWindow;

// The main window's message bar beyond the hints of its own controls: a note that stays
// while no hint is shown, and the long hints of the modal dialogs the window owns, which
// Qt otherwise stops at the dialog.
class MessageBar : public QObject {
    Q_OBJECT
public:
    explicit MessageBar(QMainWindow& window);

    // Shown whenever no hint is; empty for none.
    void setNote(const QString& text);
    QString note() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    QLabel* note_ = nullptr;
};
