#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class TParcel;
namespace Ui {
class TfrmClearOverride;
}

// Removes the overrides of the parcel's lines: all of them, or the manual or the
// automatic ones.
class TfrmClearOverride : public QDialog {
    Q_OBJECT
public:
    TfrmClearOverride(TParcel& parcel, QWidget* parent);
    ~TfrmClearOverride() override;

private:
    void btnOkClick();

    TParcel& parcel_;
    std::unique_ptr<Ui::TfrmClearOverride> ui;
    QButtonGroup* clear_;
};
