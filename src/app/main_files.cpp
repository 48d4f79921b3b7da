// The main window's file commands: the save question, New, Open, recent files,
// Save, Save As and Open Price List.
#include "app/main.h"

#include "app/calculator.h"
#include "app/settings_keys.h"
#include "components/historyfiles.h"
#include "model/file_bytes.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "model/price.h"
#include "platform/prompts.h"
#include "platform/settings_file.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

const QString parcelFilter = QStringLiteral("Lumivant Files (*.lvx)|*.lvx");
const QString parcelExtension = QStringLiteral(".lvx");

FileDialogOptions OpenPriceListDialog(const MainWindowState& state) {
    return {"Open existing file", "Price List Files (*.plf)|*.plf",
            QString::fromStdString(state.PriceFileDir), ".plf"};
}

FileDialogOptions OpenParcelDialog(const MainWindowState& state) {
    return {"Open existing Parcel file", parcelFilter, QString::fromStdString(state.ParcelFileDir),
            parcelExtension};
}

FileDialogOptions SaveParcelDialog(const MainWindowState& state) {
    return {"Save file as", parcelFilter, QString::fromStdString(state.ParcelFileDir),
            parcelExtension};
}

// The confirmation box: Yes, No and Cancel, after the system beep.
PromptButton askConfirmation(const QString& text) {
    prompts().beep();
    return prompts().confirm("Confirm", text);
}

} // namespace

void TfrmMain::buildHistoryFiles() {
    HistoryFiles = new THistoryFiles(this);
    HistoryFiles->setObjectName("HistoryFiles");
    HistoryFiles->SetMaxItems(10);
    HistoryFiles->SetIniKey("History Files");
    HistoryFiles->SetShowFullPath(false);
    HistoryFiles->SetFileMustExist(true);
    HistoryFiles->SetParentMenu(mnuFileRecentFiles);
    HistoryFiles->OnClickHistoryItem = [this](THistoryFiles*, QAction*, const QString& name) {
        HistoryFilesClickHistoryItem(name);
    };
}

bool TfrmMain::QuerySaveParcel() {
    if (!parcel_ || !parcel_->Modified())
        return true;
    switch (askConfirmation("Parcel file has changed. Save File?")) {
    case PromptButton::Yes:
        // A Save As that ends without saving stops the caller: the changes are kept.
        if (parcel_->FileName.empty())
            return saveParcelAs();
        return parcel_->SaveToFile(parcel_->FileName);
    case PromptButton::No:
        return true;
    default:
        return false;
    }
}

void TfrmMain::endCalculatorEdit() {
    if (frmCalculator)
        frmCalculator->endEdit();
    // A later choice of the same line must reach the Calculator again.
    txtParcel->setText("0");
}

void TfrmMain::FileNewExecute() {
    if (!QuerySaveParcel())
        return;
    endCalculatorEdit();
    parcel_->New();
}

void TfrmMain::loadParcel(const QString& fileName) {
    // A FIFO or a device is refused before a line being edited is given up.
    RefuseIfNotRegularFile(fileName.toStdString());
    endCalculatorEdit();
    // An unrecognised version has been reported by the loader; the name is still recorded.
    parcel_->LoadFromFile(fileName.toStdString());
    HistoryFiles->UpdateList(fileName);
}

void TfrmMain::FileOpenExecute() {
    if (!QuerySaveParcel())
        return;
    const std::optional<QString> fileName = prompts().openFile(OpenParcelDialog(*this));
    if (!fileName)
        return;
    loadParcel(*fileName);
}

void TfrmMain::HistoryFilesClickHistoryItem(const QString& fileName) {
    if (!QuerySaveParcel())
        return;
    if (!QFileInfo(fileName).isFile())
        return;
    loadParcel(fileName);
}

void TfrmMain::FileSaveExecute() {
    if (parcel_->FileName.empty())
        saveParcelAs();
    else
        parcel_->SaveToFile(parcel_->FileName);
}

void TfrmMain::FileSaveAsExecute() {
    saveParcelAs();
}

bool TfrmMain::saveParcelAs() {
    for (;;) {
        std::optional<QString> fileName = prompts().saveFile(SaveParcelDialog(*this));
        if (!fileName)
            return false;
        if (QFileInfo(*fileName).suffix().isEmpty())
            *fileName += parcelExtension;
        if (QFileInfo::exists(*fileName)) {
            const PromptButton answer = askConfirmation("File already exists. Overwrite File?");
            if (answer == PromptButton::No)
                continue;
            if (answer != PromptButton::Yes)
                return false;
        }
        parcel_->SaveToFile(fileName->toStdString());
        parcel_->FileName = fileName->toStdString();
        if (parcelListWindow_.subWindow && parcelListWindow_.update)
            parcelListWindow_.update();
        HistoryFiles->UpdateList(*fileName);
        return true;
    }
}

void TfrmMain::FileOpenPriceListExecute() {
    const std::optional<QString> fileName = prompts().openFile(OpenPriceListDialog(*this));
    if (!fileName)
        return;
    // An unrecognised version has been reported by the loader; the name is still stored.
    priceList_->LoadFromFile(fileName->toStdString());
    updatePriceListState();
    for (ChildWindow* child : {&priceListWindow_, &summaryWindow_})
        if (child->subWindow && child->update)
            child->update();
    SettingsFile(IniFileName).write(PriceListKeys::File, *fileName);
}
