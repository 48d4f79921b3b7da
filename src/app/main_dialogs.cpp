// The main window's commands that run a dialog.
#include "app/main.h"

#include "app/about.h"
#include "app/adjustoverride.h"
#include "app/clearoverride.h"
#include "app/datapaths.h"
#include "app/disclaimer.h"
#include "app/exchange.h"
#include "app/parcelinfo.h"
#include "app/sort.h"
#include "app/splash.h"
#include "model/parcel.h"

void TfrmMain::CalcAdjustOverrideExecute() {
    TfrmAdjustOverride dialog(openParcel(), this);
    dialog.exec();
}

void TfrmMain::CalcClearOverrideExecute() {
    TfrmClearOverride dialog(openParcel(), this);
    dialog.exec();
}

void TfrmMain::ViewParcelInfoExecute() {
    TfrmParcelInfo dialog(openParcel(), this);
    dialog.exec();
}

void TfrmMain::OptionExchangeRateExecute() {
    TfrmExchange dialog(DefaultExchange, this);
    dialog.exec();
}

void TfrmMain::OptionSortExecute() {
    {
        TfrmSort dialog(*this, this);
        dialog.exec();
    }
    // Whichever way the dialog closed, the parcel takes the settings and the list redraws.
    parcel_->SetSortOrder(SortPrimary, SortPrimaryOrder, SortSecondary, SortSecondaryOrder);
    parcel_->ListChanged = true;
}

void TfrmMain::OptionDataPathsExecute() {
    TfrmDataPaths dialog(*this, this);
    dialog.exec();
}

void TfrmMain::HelpDisclaimerExecute() {
    // Disagreeing ends the program after the same save question as closing the window.
    TfrmDisclaimer dialog(IniFileName, this, [this] { return QuerySaveParcel(); });
    dialog.exec();
}

void TfrmMain::HelpAboutExecute() {
    TfrmAbout dialog(this);
    dialog.exec();
}

void TfrmMain::HelpSplashExecute() {
    showSplash();
}
