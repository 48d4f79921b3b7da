#pragma once

#include "app/mdichild.h"

#include <QWidget>

#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;
class TParcel;
class TPrice;

namespace Ui {
class TfrmSummary;
}

// The parcel broken down by one kind of category at a time (size, shape, purity
// or colour): weight, share, stones, price per carat and price of every category.
// It polls the parcel's summary flag once a second and frees itself when closed.
class TfrmSummary : public QWidget {
    Q_OBJECT
public:
    // Creates its own frame in `area`, placed and set to the kind its settings hold.
    TfrmSummary(TParcel& parcel, const TPrice& price, ChildWindowLinks links, QMdiArea* area);
    ~TfrmSummary() override;

    QMdiSubWindow* subWindow() const { return frame_->subWindow(); }

    // Rows, labels and caption of a kind; nothing when it is the kind shown.
    void SetSummaryType(int kind);
    // The figures of the kind shown, from the parcel's sums.
    void UpdateSummary();
    // The size labels from the loaded price list, when sizes are shown.
    void RefreshSizeLabels();
    // The kind shown: -1 until one is applied.
    int SummaryType() const { return FSummaryType; }

    QTimer* SummeryTimer = nullptr;

    // Room for every column whole, the label column for the widest label of any kind.
    QSize sizeHint() const override;

private:
    void FormCreate();
    void FormClose(SettingsBatch& batch);
    void btnAnyClick(const QPushButton* button);
    void SummeryTimerTimer();
    void writeFigures(int row, const std::array<std::string, 5>& figures);

    TParcel& parcel_;
    const TPrice& price_;
    std::unique_ptr<Ui::TfrmSummary> ui;
    MdiChild* frame_ = nullptr;
    int FSummaryType = -1;
    int labelWidth_ = 0;
};

// The open Summary window; null while none is open.
extern TfrmSummary* frmSummary;
