#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QWidget;
class SettingsFile;

// What a Price List, Parcel List or Summary window needs of the main window.
struct ChildWindowLinks {
    QString settingsFileName;
    // The View command that opens and closes the window, and its Window-menu item.
    QAction* view = nullptr;
    QAction* window = nullptr;
    // Checks the Window-menu item among the other windows' items.
    std::function<void()> activated;
};

// Where a child window stands when its section holds no geometry.
struct ChildGeometry {
    int top;
    int left;
    int height;
    int width;
};

// The MDI frame of a window that the View menu opens and closes: it shows the
// window's Window-menu item while it lives, checks it on activation, and on
// closing writes the geometry and the window's own keys to its section in one go,
// unchecks the View command, hides the item and frees the window.
class MdiChild : public QObject {
    Q_OBJECT
public:
    MdiChild(QWidget* content, QMdiArea* area, ChildWindowLinks links, QString section,
             ChildGeometry defaults);

    QMdiSubWindow* subWindow() const { return subWindow_; }
    const ChildWindowLinks& links() const { return links_; }
    const QString& section() const { return section_; }

    // Position, size and maximised state from the section.
    void restoreGeometry(const SettingsFile& file);
    // Called on closing, with the settings open, after the geometry was written.
    std::function<void(SettingsFile&)> storeSettings;
    // Called last on closing, also when the settings could not be written.
    std::function<void()> closed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close();
    void storeGeometry(SettingsFile& file) const;

    QMdiSubWindow* subWindow_ = nullptr;
    ChildWindowLinks links_;
    QString section_;
    ChildGeometry defaults_;
    QRect normalGeometry_;
    bool closing_ = false;
};
