#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmAbout;
}

// The program icon, the product name and the program's version.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent);
    ~TfrmAbout() override;

private:
    void FormCreate();

    std::unique_ptr<Ui::TfrmAbout> ui;
};
