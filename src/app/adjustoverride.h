#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class TParcel;
namespace Ui {
class TfrmAdjustOverride;
}

// Gives the chosen lines of the parcel an automatic override: their list price
// changed by a percentage or by an amount.
class TfrmAdjustOverride : public QDialog {
    Q_OBJECT
public:
    TfrmAdjustOverride(TParcel& parcel, QWidget* parent);
    ~TfrmAdjustOverride() override;

private:
    void btnOkClick();
    void refuse(const QString& message);

    TParcel& parcel_;
    std::unique_ptr<Ui::TfrmAdjustOverride> ui;
    QButtonGroup* adjustment_;
    QButtonGroup* apply_;
};
