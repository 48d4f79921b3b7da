#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmExchange;
}
struct ExchangeSettings;

// Edits the default exchange settings (rate, symbol, conversion) that a new parcel
// starts with. The open parcel is not touched.
class TfrmExchange : public QDialog {
    Q_OBJECT
public:
    TfrmExchange(ExchangeSettings& defaults, QWidget* parent);
    ~TfrmExchange() override;

private:
    void FormCreate();
    void btnOkClick();
    // Beep, the message, then the focus into the field to correct.
    void refuse(const QString& message, QWidget* field);

    ExchangeSettings& defaults_;
    std::unique_ptr<Ui::TfrmExchange> ui;
};
