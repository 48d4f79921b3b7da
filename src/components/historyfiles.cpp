/*
 * Keeps a most-recently-used list of file names in one settings section and mirrors it as actions
 * inside a menu. UpdateList reads the stored keys, puts the new name first without duplicates,
 * writes the list back in one batch and then calls UpdateParentMenu. UpdateParentMenu removes the
 * actions it inserted earlier and rebuilds them from the keys. It can drop missing files from
 * storage through ShiftUp along the way. The inserted actions form one block starting at
 * position_, counted by insertedCount_. itemNames_ and fileItems_ share indexes, so a click on an
 * action can be mapped back to its stored name.
 */
#include "components/historyfiles.h"

#include "platform/guard.h"
#include "platform/prompts.h"
#include "platform/settings_file.h"

#include <QAction>
#include <QCollator>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {
// Only A to Z are folded, by adding the fixed ASCII offset, so every other code unit compares
// exactly.
QChar foldAscii(QChar c) {
    return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

// Empty, or only blanks and control characters.
bool isBlank(const QString& value) {
    // Works on UTF-16 code units: anything up to 32 counts, space included.
    return std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() <= 32; });
}

// Index just past the folder part: after the last "\", "/" or ":"; 0 without one.
qsizetype folderPartLength(const QString& name) {
    // Scans from the end, so the last separator wins; "C:\dir\a.txt" gives 7, the index of "a",
    // and "C:a.txt" gives 2.
    for (qsizetype i = name.size(); i > 0; --i) {
        const QChar c = name[i - 1];
        if (c == u'\\' || c == u'/' || c == u':')
            return i;
    }
    return 0;
}

bool fileExists(const QString& name) {
    const QFileInfo info(name);
    // A directory of that name does not count as an existing file.
    return info.exists() && !info.isDir();
}

void showError(const QString& text) {
    prompts().message("Error", text, MessageIcon::Error);
}
} // namespace

// Folding maps one code unit to one, so names of different length can never match.
bool SameFileName(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

THistoryFiles::THistoryFiles(QObject* owner) : QObject(owner) {}

void THistoryFiles::UpdateList(const QString& FileName) {
    // A key holds one line: such a name cannot be stored, nor found again by its item.
    if (FileName.contains(u'\n') || FileName.contains(u'\r'))
        return;
    SettingsFile ini(iniFile_);
    // A bare name gets localPath_ in front, so "a.txt" with localPath_ "D:\work\" is stored as
    // "D:\work\a.txt".
    const QString name = folderPartLength(FileName) == 0 ? localPath_ + FileName : FileName;

    QStringList list{name};
    // With maxItems_ 5 and a name not yet stored, the list can reach 6 entries; the sixth goes to
    // the spare key.
    for (int i = 1; i <= maxItems_; ++i) {
        const QString value = ini.readString(iniKey_, QString::number(i), QString());
        if (!SameFileName(value, name) && !isBlank(value))
            list << value;
    }
    // The collator compares case-insensitively and stable_sort keeps equal names in their old
    // order; the new name no longer stays at the head.
    if (sorted_) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(list.begin(), list.end(), collator);
    }
    // Padding makes sure every visible key is written, so a key left over from a blank stored
    // value is cleared.
    while (list.size() < maxItems_)
        list << QString();
    // The spare key is written only when the list holds a name for it.
    SettingsBatch batch(ini);
    for (qsizetype k = 0; k < list.size(); ++k)
        batch.writeString(iniKey_, QString::number(k + 1), list[k]);
    batch.commit();

    // The menu is rebuilt from what was just written, not from the local list.
    UpdateParentMenu();
}

// Key from takes key from + 1, and key maxItems_ takes the spare, so a hidden name comes into
// view. With from 2 and maxItems_ 5: 2←3, 3←4, 4←5, 5←6, then 6 is emptied.
void THistoryFiles::ShiftUp(SettingsFile& ini, int from) {
    // Each key takes the value the next one has before the shift.
    SettingsBatch batch(ini);
    for (int j = from; j <= maxItems_; ++j)
        batch.writeString(iniKey_, QString::number(j),
                          ini.readString(iniKey_, QString::number(j + 1), QString()));
    batch.writeString(iniKey_, QString::number(maxItems_ + 1), QString());
    batch.commit();
}

QString THistoryFiles::ShownName(const QString& value) const {
    const qsizetype folder = folderPartLength(value);
    // The folder part keeps its closing separator, so it matches localPath_ only when that also
    // ends with one; "D:\work\a.txt" is then shown as "a.txt", and a name in another folder is
    // shown in full.
    if (!showFullPath_ || SameFileName(value.left(folder), localPath_))
        return value.mid(folder);
    return value;
}

void THistoryFiles::UpdateParentMenu() {
    if (!parentMenu_) {
        showError("ParentMenu not assigned");
        return;
    }
    SettingsFile ini(iniFile_);
    // Clearing first resets insertedCount_, so the first new item goes in at position_.
    ClearMenu(parentMenu_);
    bool topSeparatorAdded = false;
    for (int i = 1; i <= maxItems_; ++i) {
        const QString key = QString::number(i);
        QString value = ini.readString(iniKey_, key, QString());
        // After each shift, key i holds the next name, which is tested in turn; the loop stops on
        // an empty key or an existing file, and the removals stay in the settings file.
        while (!value.isEmpty() && fileMustExist_ && !fileExists(value)) {
            ShiftUp(ini, i);
            value = ini.readString(iniKey_, key, QString());
        }
        // Empty keys add no item, but their number is still used, so labels can skip numbers.
        if (value.isEmpty())
            continue;
        // The top separator is added just before the first file item, so a list with no items gets
        // none.
        if (!topSeparatorAdded &&
            (separator_ == TSeparatorStyle::sepTop || separator_ == TSeparatorStyle::sepBoth)) {
            auto* separatorItem = new QAction(parentMenu_);
            separatorItem->setSeparator(true);
            InsertItem(separatorItem);
            ++insertedCount_;
            topSeparatorAdded = true;
        }
        const QString shown = ShownName(value);
        // The "&" makes the key number the mnemonic, as in "&2 a.txt".
        auto* item = new QAction(showNumber_ ? "&" + key + " " + shown : shown, parentMenu_);
        item->setData(i); // the key number, as the item's tag
        // The action pointer is captured and looked up again in fileItems_ on click.
        connect(item, &QAction::triggered, this, guardedSlot([this, item] { DoItemClick(item); }));
        // Appended together, so itemNames_[k] is the stored name of fileItems_[k].
        itemNames_ << value;
        fileItems_.push_back(item);
        InsertItem(item);
        if (OnCreateItem)
            OnCreateItem(this, item, value);
        ++insertedCount_;
    }
    // The top separator only comes along with a file item, so a non-zero count means at least one
    // file item stands in the menu.
    if (insertedCount_ > 0 &&
        (separator_ == TSeparatorStyle::sepBottom || separator_ == TSeparatorStyle::sepBoth)) {
        auto* separatorItem = new QAction(parentMenu_);
        separatorItem->setSeparator(true);
        InsertItem(separatorItem);
        ++insertedCount_;
    }
}

void THistoryFiles::InsertItem(QAction* item) {
    const QList<QAction*> actions = parentMenu_->actions();
    // Inserting before the action at position_ + insertedCount_ puts each new item right after the
    // previous one; with position_ 2 and two inserted, it goes before actions[4], or at the end
    // when the menu is shorter.
    const qsizetype index = position_ + insertedCount_;
    parentMenu_->insertAction(index < actions.size() ? actions[index] : nullptr, item);
}

void THistoryFiles::ClearMenu(QMenu* Menu) {
    // Each pass removes the action at position_, which moves the next inserted one into that
    // place; the list is read again on every pass for that reason.
    for (int n = 0; Menu && n < insertedCount_; ++n) {
        const QList<QAction*> actions = Menu->actions();
        if (position_ >= actions.size())
            break;
        QAction* item = actions[position_];
        Menu->removeAction(item);
        // Deleting the action also ends its triggered connection.
        delete item;
    }
    // The counters are reset even when Menu is null or shorter than expected.
    insertedCount_ = 0;
    itemNames_.clear();
    fileItems_.clear();
}

void THistoryFiles::DoItemClick(QAction* item) {
    if (!OnClickHistoryItem)
        return;
    // Matching by pointer ignores any action that is no longer among the current file items.
    const auto it = std::find(fileItems_.begin(), fileItems_.end(), item);
    if (it == fileItems_.end())
        return;
    const QString name = itemNames_[it - fileItems_.begin()];
    if (!name.isEmpty())
        OnClickHistoryItem(this, item, name);
}

void THistoryFiles::SetPosition(int value) {
    // A value equal to the number of actions is allowed and means after the last one; without a
    // menu any value is kept.
    if (parentMenu_ && value > parentMenu_->actions().size()) {
        showError("Position out of range");
        return;
    }
    position_ = value;
}

void THistoryFiles::SetParentMenu(QMenu* menu) {
    // A menu destroyed meanwhile took its items with it; only the count remains to reset.
    ClearMenu(parentMenu_);
    parentMenu_ = menu;
    // The position is clamped to the new menu's action count, so items are appended at the end.
    if (menu && menu->actions().size() < position_)
        position_ = static_cast<int>(menu->actions().size());
}
