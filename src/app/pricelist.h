#pragma once

#include "app/mdichild.h"

#include <QWidget>

#include <memory>

class FigureRow;
class QMdiArea;
class QMdiSubWindow;
class TPrice;

namespace Ui {
class TfrmPriceList;
}

// The loaded price list one weight band and one shape at a time: the band's lower
// bound, the shape, the four recovery figures and the grid of prices per carat.
// Frees itself when closed.
class TfrmPriceList : public QWidget {
    Q_OBJECT
public:
    // Creates its own frame in `area`, placed and turned to the band and shape its
    // settings hold.
    TfrmPriceList(const TPrice& price, ChildWindowLinks links, QMdiArea* area);
    ~TfrmPriceList() override;

    QMdiSubWindow* subWindow() const { return frame_->subWindow(); }

    // Rows and columns of a small band (colour and purity groups) or a large one.
    void SetupGrid(int band);
    // The recovery figures and every visible price of a band and shape.
    void ShowPrices(int band, int shape);
    // Grid and figures again from the list, for the band and shape shown.
    void RefreshList();
    // Turns to the stone's band and shape and selects its price.
    void ShowStone(int colour, int purity, float weight, int shape);
    // "Price List - " and the loaded list's file name.
    void ShowFileName();

    int band() const { return FBand; }
    int shape() const { return FShape; }

    // Room for the whole grid of every band of the list, with its margins.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormClose(SettingsBatch& batch);
    void spnWeightClick(bool up);
    void spnShapeClick();
    void fitColumns();
    // The figures in as many rows as the window's width needs, the grid below them.
    void layoutFigures();
    // The highest shape code of a band: a shape-group code in the small bands.
    int lastShape(int band) const;
    QString boundText(int band) const;
    QString shapeText(int band, int shape) const;

    const TPrice& price_;
    std::unique_ptr<Ui::TfrmPriceList> ui;
    MdiChild* frame_ = nullptr;
    std::unique_ptr<FigureRow> figures_;
    int FBand = 0;
    int FShape = 0;
};

// The open Price List window; null while none is open.
extern TfrmPriceList* frmPriceList;
