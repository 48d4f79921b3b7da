#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
struct MainWindowState;

namespace Ui {
class TfrmSort;
}

// "Sort Options": edits the main window's six sort settings and keeps the secondary
// field apart from the primary one. OK writes what is shown into them; every other
// way out writes nothing.
class TfrmSort : public QDialog {
    Q_OBJECT
public:
    TfrmSort(MainWindowState& state, QWidget* parent);
    ~TfrmSort() override;

private:
    void FormCreate();
    void rbgPrimaryChange();
    void btnOkClick();

    MainWindowState& state_;
    std::unique_ptr<Ui::TfrmSort> ui;
    QButtonGroup* primarySort_ = nullptr;
    QButtonGroup* primaryOrder_ = nullptr;
    QButtonGroup* secondarySort_ = nullptr;
    QButtonGroup* secondaryOrder_ = nullptr;
    int FPrimarySort = 0;
    int FSecondarySort = 0;
};
