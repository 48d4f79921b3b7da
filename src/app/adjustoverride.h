#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class QKeyEvent;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnOkClick();
    // True when the key is dropped.
    bool txtAmountKeyPress(const QKeyEvent* key) const;
    void refuse(const QString& message);

    TParcel& parcel_;
    std::unique_ptr<Ui::TfrmAdjustOverride> ui;
    QButtonGroup* adjustment_;
    QButtonGroup* apply_;
};
