// The main window's Print and Print Setup commands: the print dialog, then the report on the
// chosen printer. A job the user cancels in the progress dialog ends without a word.
#include "app/main.h"

#include "app/parcellist.h"
#include "app/report.h"
#include "app/settings_keys.h"
#include "app/summary.h"
#include "model/parcel.h"
#include "model/price.h"
#include "platform/prompts.h"
#include "platform/settings_file.h"

#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <initializer_list>
#include <vector>

namespace {
// Stops the running timers among `timers` and starts them again at the end of the scope.
class PausedTimers {
public:
    explicit PausedTimers(std::initializer_list<QTimer*> timers) {
        for (QTimer* timer : timers)
            if (timer && timer->isActive()) {
                timer->stop();
                paused_.emplace_back(timer);
            }
    }
    ~PausedTimers() {
        for (const QPointer<QTimer>& timer : paused_)
            if (timer)
                timer->start();
    }
    PausedTimers(const PausedTimers&) = delete;
    PausedTimers& operator=(const PausedTimers&) = delete;

private:
    std::vector<QPointer<QTimer>> paused_;
};
} // namespace

void TfrmMain::FilePrintExecute() {
    if (!parcel_ || !prompts().printDialog(printer(), "Print Parcel", true))
        return;
    TParcelReport::Options options;
    options.Sort = {SortPrinter, SortPrimary, SortPrimaryOrder, SortSecondary, SortSecondaryOrder};
    options.PrintSummary = PrintSummary;
    if (PrintSummary > 0)
        options.SummaryKind = static_cast<TSummaryType>(currentSummaryKind());
    static const TPrice noPriceList;
    // The report runs events while it prints: no timer may redraw or re-sort the parcel
    // it is reading.
    const PausedTimers paused{MainTimer, frmParcelList ? frmParcelList->ParcelListTimer : nullptr,
                              frmSummary ? frmSummary->SummeryTimer : nullptr};
    TParcelReport(*parcel_, priceList_ ? *priceList_ : noPriceList, options).Print(printer());
}

int TfrmMain::currentSummaryKind() const {
    if (frmSummary)
        return frmSummary->SummaryType();
    return SettingsFile(IniFileName).read(SummaryKeys::Summary);
}

QPrinter& TfrmMain::printer() {
    if (!printer_)
        // The report is laid out in the printer's own device pixels, not the screen's.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TfrmMain::FilePrintSetupExecute() {
    prompts().printerSetup(printer(), "Printer Setup");
}
