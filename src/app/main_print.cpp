// The main window's Print and Print Setup commands: the print dialog, then the report on the
// chosen printer. A job the user cancels in the progress dialog ends without a word.
#include "app/main.h"

#include "app/report.h"
#include "app/settings_keys.h"
#include "app/summary.h"
#include "model/parcel.h"
#include "model/price.h"
#include "platform/prompts.h"
#include "platform/settings_file.h"

#include <QPrinter>

void TfrmMain::FilePrintExecute() {
    if (!parcel_ || !prompts().printDialog(printer(), "Print Parcel", true))
        return;
    TParcelReport::Options options;
    options.Sort = {SortPrinter, SortPrimary, SortPrimaryOrder, SortSecondary, SortSecondaryOrder};
    options.PrintSummary = PrintSummary;
    if (PrintSummary > 0)
        options.SummaryKind = static_cast<TSummaryType>(currentSummaryKind());
    static const TPrice noPriceList;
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
