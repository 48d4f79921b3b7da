#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
namespace Ui {
class TfrmDataPaths;
}

// Sets the folders the price-list and parcel file dialogs start in. Only folders that
// exist are taken; each one is stored as soon as it is found to exist.
class TfrmDataPaths : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDataPaths(QWidget* parent);
    ~TfrmDataPaths() override;

private:
    void FormCreate();
    void btnOkClick();
    void browse(QLineEdit* edit, const QString& title);

    std::unique_ptr<Ui::TfrmDataPaths> ui;
};
