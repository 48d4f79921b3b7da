#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmDisclaimer;
}

// The disclaimer shown at start-up until the user suppresses it. "I Don't Agree"
// ends the program; every closing stores the check box in the settings file.
class TfrmDisclaimer : public QDialog {
    Q_OBJECT
public:
    // After "I Don't Agree" has closed the dialog, `mayEnd` decides whether the program
    // ends (false keeps it running); without one it ends.
    TfrmDisclaimer(const QString& iniFileName, QWidget* parent, std::function<bool()> mayEnd = {});
    ~TfrmDisclaimer() override;

    // Every way of closing (either button, the close box) passes here.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void btnCancelClick();

    std::unique_ptr<Ui::TfrmDisclaimer> ui;
    QString iniFileName_;
    std::function<bool()> mayEnd_;
};
