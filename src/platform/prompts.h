#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

enum class PromptButton { Ok, Cancel, Yes, No };
enum class MessageIcon { None, Information, Warning, Error };

struct FileDialogOptions {
    QString title;
    // "Description|*.ext" pairs, as in "Lumivant Files (*.lvx)|*.lvx".
    QString filter;
    QString folder;
    // With its dot, as ".lvx"; added to a name typed without extension.
    QString defaultExtension;
};

// The sign of life of a long job, with a Cancel button.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows `text` and `done` of `total`; false once the user has cancelled.
    virtual bool update(const QString& text, int done, int total) = 0;
};

// Everything that asks the user or the platform. Windows and layers reach it
// through prompts(), so tests can script the answers.
class Prompts {
public:
    virtual ~Prompts() = default;

    // One OK button. An empty caption means the application's title.
    virtual void message(const QString& caption, const QString& text,
                         MessageIcon icon = MessageIcon::None) = 0;
    // Yes, No and Cancel; closing the box answers Cancel.
    virtual PromptButton confirm(const QString& caption, const QString& text) = 0;
    // Error icon, OK and Cancel; Esc and closing the box answer OK.
    virtual PromptButton error(const QString& caption, const QString& text) = 0;
    virtual void beep() = 0;

    // The chosen file's full path, or nothing when cancelled. Open offers only
    // existing files; save asks nothing about overwriting.
    virtual std::optional<QString> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> pickFolder(const QString& title, const QString& folder) = 0;

    // True when the user confirmed; the choices go into printer.
    virtual bool printDialog(QPrinter& printer, const QString& title, bool offerPageRange) = 0;
    virtual bool printerSetup(QPrinter& printer, const QString& title) = 0;
    // A progress dialog for a job that may take long; it shows only once the job has
    // run for about a second, and closes when the object is destroyed.
    virtual std::unique_ptr<Progress> progress(const QString& caption) = 0;

    // Hands an address to the platform's default opener; false when it refused.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The one instance in use; a QtPrompts unless one was set.
Prompts& prompts();
// Installs p and returns the one it replaces.
std::unique_ptr<Prompts> setPrompts(std::unique_ptr<Prompts> p);

// Routes the model's messages (plain box, one OK button) to prompts().
void installModelMessageHook();
