#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDisclaimer;
}

// The disclaimer shown at start-up until the user suppresses it. "I Don't Agree"
// ends the program; every closing stores the check box in the settings file.
class TfrmDisclaimer : public QDialog {
    Q_OBJECT
public:
    TfrmDisclaimer(const QString& iniFileName, QWidget* parent);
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
};
