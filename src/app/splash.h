#pragma once

#include <QWidget>

#include <memory>

class QTimer;
namespace Ui {
class TfrmSplash;
}

// The borderless start-up window: picture, product name and version. It closes itself
// after 3000 ms or on a click on the picture or the border, and is freed when closed.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    TfrmSplash();
    ~TfrmSplash() override;

    static constexpr int kShowMilliseconds = 3000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClick();
    void Timer1Timer();

    std::unique_ptr<Ui::TfrmSplash> ui;
    QTimer* Timer1;
};

// Creates a splash window, shows and paints it at once and starts its timer. Several may
// be up at the same time; each closes and frees itself.
TfrmSplash* showSplash();
