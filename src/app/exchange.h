#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmExchange;
}

// Edits the default exchange settings (rate, symbol, conversion) that a new parcel
// starts with. The open parcel is not touched.
class TfrmExchange : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExchange(QWidget* parent);
    ~TfrmExchange() override;

private:
    void FormCreate();
    void btnOkClick();
    // Beep, the message, then the focus into the field to correct.
    void refuse(const QString& message, QWidget* field);

    std::unique_ptr<Ui::TfrmExchange> ui;
};
