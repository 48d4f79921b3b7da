#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QWidget;
class SettingsBatch;
class SettingsFile;
struct WindowKeys;

// What a Price List, Parcel List or Summary window needs of the main window.
struct ChildWindowLinks {
    QString settingsFileName;
    // The View command that opens and closes the window, and its Window-menu item.
    QAction* view = nullptr;
    QAction* window = nullptr;
    // Checks the Window-menu item among the other windows' items.
    std::function<void()> activated;
};

// A started timer of `owner`, named `name`, that runs `tick` every second: the
// child windows that follow the parcel redraw from it.
QTimer* startRedrawTimer(QWidget* owner, const QString& name, std::function<void()> tick);

// The place and size of an MDI child, kept in its settings section. It follows the
// child's moves and resizes, so a maximised child is stored at the place it comes
// back to.
class ChildGeometry : public QObject {
    Q_OBJECT
public:
    // `keys` name the section and the geometry a window without stored keys takes.
    ChildGeometry(QMdiSubWindow* subWindow, const WindowKeys& keys);

    // Position, size and maximised state from the section. A window without a stored
    // place opens inside the visible part of the MDI area; without a stored size it takes
    // the section's default size, grown to its content's size hint when `fitContent`.
    void restore(const SettingsFile& file, bool fitContent = false);
    // Top, Left, Height, Width and Window State.
    SettingsBatch& store(SettingsBatch& batch) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiSubWindow* subWindow_;
    const WindowKeys& keys_;
    QRect normalGeometry_;
};

// The MDI frame of a window that the View menu opens and closes: it shows the
// window's Window-menu item while it lives, checks it on activation, and on
// closing writes the geometry and the window's own keys to its section in one go,
// unchecks the View command, hides the item and frees the window.
class MdiChild : public QObject {
    Q_OBJECT
public:
    // `keys` name the section and the geometry a window without stored keys takes.
    MdiChild(QWidget* content, QMdiArea* area, ChildWindowLinks links, const WindowKeys& keys);

    QMdiSubWindow* subWindow() const { return subWindow_; }
    const ChildWindowLinks& links() const { return links_; }

    // See ChildGeometry::restore.
    void restoreGeometry(const SettingsFile& file, bool fitContent = false) {
        geometry_->restore(file, fitContent);
    }
    // Called on closing, after the geometry, with the keys the closing writes in one go.
    std::function<void(SettingsBatch&)> storeSettings;
    // Called last on closing, also when the settings could not be written.
    std::function<void()> closed;
    // Points the global that names the open window at it until it closes.
    template <class W> void setInstance(W*& instance, W* window) {
        instance = window;
        closed = [&instance, window] {
            if (instance == window)
                instance = nullptr;
        };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close();

    QMdiSubWindow* subWindow_ = nullptr;
    ChildGeometry* geometry_ = nullptr;
    ChildWindowLinks links_;
    bool closing_ = false;
};
