#pragma once

#include "app/mdichild.h"
#include "model/summary_table.h"

#include <QWidget>

#include <memory>

// The kind of a window no kind has been applied to: a stored kind of the same
// number applies nothing, and the laid-out rows stay.
inline constexpr TSummaryType NoSummaryType = static_cast<TSummaryType>(-1);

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

    // Rows, labels and caption of a kind; nothing when it is the kind shown. A number
    // that names no kind leaves only the title row and the caption as it is.
    void SetSummaryType(TSummaryType kind);
    // The figures of the kind shown, from the parcel's sums.
    void UpdateSummary();
    // The size labels from the loaded price list, when sizes are shown.
    void RefreshSizeLabels();
    // The kind shown; NoSummaryType until one is applied.
    TSummaryType SummaryType() const { return FSummaryType; }

    QTimer* SummeryTimer = nullptr;

    // Room for every column whole, the label column for the widest label of any kind.
    QSize sizeHint() const override;

private:
    void FormCreate();
    void FormClose(SettingsBatch& batch);
    void btnAnyClick(const QPushButton* button);
    void SummeryTimerTimer();
    void writeFigures(int row, const SummaryFigureTexts& figures);

    TParcel& parcel_;
    const TPrice& price_;
    std::unique_ptr<Ui::TfrmSummary> ui;
    MdiChild* frame_ = nullptr;
    TSummaryType FSummaryType = NoSummaryType;
    int labelWidth_ = 0;
};

// The open Summary window; null while none is open.
extern TfrmSummary* frmSummary;
