#include "platform/atomic_write.h"

#include "model/errors.h"

#include <QSaveFile>

#include <utility>

namespace {
std::function<void()>& beforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

[[noreturn]] void failWriting(const QString& path) {
    throw InOutError(("Unable to write to " + path).toStdString());
}
} // namespace

void setBeforeRenameHook(std::function<void()> hook) {
    beforeRenameHook() = std::move(hook);
}

void writeFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWriting(path);
    if (file.write(data) != data.size() || !file.flush())
        failWriting(path);
    // Without a commit the destructor removes the temporary file.
    if (const auto& hook = beforeRenameHook())
        hook();
    if (!file.commit())
        failWriting(path);
}
