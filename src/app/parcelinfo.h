#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class TParcel;
namespace Ui {
class TfrmParcelInfo;
}

// The open parcel's information: declared weight, date, time, exchange settings,
// description, seller, origin and action. Stores into the parcel only on a valid OK.
class TfrmParcelInfo : public QDialog {
    Q_OBJECT
public:
    TfrmParcelInfo(TParcel& parcel, QWidget* parent);
    ~TfrmParcelInfo() override;

private:
    void FormCreate();
    void btnOkClick();

    TParcel& parcel_;
    std::unique_ptr<Ui::TfrmParcelInfo> ui;
    QButtonGroup* conversion_;
    QButtonGroup* action_;
};
