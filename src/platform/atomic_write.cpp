#include "platform/atomic_write.h"

#include "model/errors.h"
#include "model/safe_save.h"

#include <QFile>

#include <string>
#include <string_view>
#include <utility>

void setBeforeRenameHook(std::function<void()> hook) {
    SetBeforeReplaceHook(std::move(hook));
}

void writeFileAtomically(const QString& path, const QByteArray& data) {
    try {
        SaveFileSafely(QFile::encodeName(path).toStdString(),
                       std::string_view(data.constData(), static_cast<size_t>(data.size())));
    } catch (const SaveError& e) {
        const std::string reason = e.Reason().empty() ? std::string() : ": " + e.Reason();
        throw InOutError(("Unable to write to " + path).toStdString() + reason);
    } catch (const InOutError&) {
        throw InOutError(("Unable to write to " + path).toStdString());
    }
}
