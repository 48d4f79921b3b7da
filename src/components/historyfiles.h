#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class SettingsFile;

enum class TSeparatorStyle { sepNone = 0, sepTop = 1, sepBottom = 2, sepBoth = 3 };

class THistoryFiles;
// Sender, the menu item concerned and the stored full name of that item.
using THistoryItemClick = std::function<void(THistoryFiles*, QAction*, const QString&)>;
using THistoryCreateItem = std::function<void(THistoryFiles*, QAction*, const QString&)>;

// A most-recently-used list of file names kept in one section of a settings
// file (keys "1", "2", ...; key MaxItems + 1 is a hidden spare) and mirrored as
// numbered items inside a menu.
class THistoryFiles : public QObject {
    Q_OBJECT
public:
    explicit THistoryFiles(QObject* owner = nullptr);

    uint8_t MaxItems() const { return maxItems_; }
    void SetMaxItems(uint8_t value) { maxItems_ = value == 0 ? 1 : value; }
    const QString& IniKey() const { return iniKey_; }
    void SetIniKey(const QString& value) { iniKey_ = value; }
    // A folder written with its closing separator.
    const QString& LocalPath() const { return localPath_; }
    void SetLocalPath(const QString& value) { localPath_ = value; }
    bool ShowFullPath() const { return showFullPath_; }
    void SetShowFullPath(bool value) { showFullPath_ = value; }
    const QString& IniFile() const { return iniFile_; }
    void SetIniFile(const QString& value) { iniFile_ = value; }
    QMenu* ParentMenu() const { return parentMenu_; }
    void SetParentMenu(QMenu* menu);
    TSeparatorStyle Separator() const { return separator_; }
    void SetSeparator(TSeparatorStyle value) { separator_ = value; }
    int Position() const { return position_; }
    void SetPosition(int value);
    bool FileMustExist() const { return fileMustExist_; }
    void SetFileMustExist(bool value) { fileMustExist_ = value; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value) { sorted_ = value; }
    bool ShowNumber() const { return showNumber_; }
    void SetShowNumber(bool value) { showNumber_ = value; }

    THistoryItemClick OnClickHistoryItem;
    THistoryCreateItem OnCreateItem;

    // Puts FileName at the head of the stored list, writes the list and rebuilds the menu.
    // A name holding a line break is left out.
    void UpdateList(const QString& FileName);
    // Rebuilds the file items from the stored keys, dropping files that are gone
    // when FileMustExist is on.
    void UpdateParentMenu();
    // Removes the items inserted earlier from Menu.
    void ClearMenu(QMenu* Menu);

    // The stored names of the file items now in the menu, in menu order.
    const QStringList& ItemNames() const { return itemNames_; }
    int InsertedCount() const { return insertedCount_; }

private:
    void DoItemClick(QAction* item);
    // Inserts at Position + InsertedCount; the caller counts it.
    void InsertItem(QAction* item);
    void ShiftUp(SettingsFile& ini, int from);
    QString ShownName(const QString& value) const;

    uint8_t maxItems_ = 5;
    QString iniKey_ = "History Files";
    QString localPath_;
    bool showFullPath_ = true;
    QString iniFile_ = "History.ini";
    QPointer<QMenu> parentMenu_;
    TSeparatorStyle separator_ = TSeparatorStyle::sepNone;
    int position_ = 0;
    bool fileMustExist_ = false;
    bool sorted_ = false;
    bool showNumber_ = true;

    QStringList itemNames_;
    std::vector<QAction*> fileItems_; // parallel to itemNames_
    int insertedCount_ = 0;
};

// Equal names: the ASCII letters a to z match either case; every other
// character, accented letters included, must match exactly.
bool SameFileName(const QString& a, const QString& b);
