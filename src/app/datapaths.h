#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
struct MainWindowState;
namespace Ui {
class TfrmDataPaths;
}

// Sets the folders the price-list and parcel file dialogs start in. Only folders that
// exist are taken; each one is stored as soon as it is found to exist.
class TfrmDataPaths : public QDialog {
    Q_OBJECT
public:
    // Shows and stores the two folders of `state`.
    TfrmDataPaths(MainWindowState& state, QWidget* parent);
    ~TfrmDataPaths() override;

private:
    void FormCreate();
    void btnOkClick();
    void browse(QLineEdit* edit, const QString& title);

    MainWindowState& state_;
    std::unique_ptr<Ui::TfrmDataPaths> ui;
};
