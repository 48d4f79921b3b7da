#include "platform/error_log.h"

#include "model/format_settings.h"
#include "platform/clock.h"
#include "platform/local_format.h"
#include "platform/program_paths.h"

#include <QFile>

namespace {
bool appendLine(const QString& path, const QByteArray& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(line) == line.size() && file.flush();
}
} // namespace

QString errorLogLine(const QDateTime& when, const QString& message, const FormatSettings& format) {
    QString text = formatDateTimePattern(when, format.ShortDateFormat, format);
    const QTime time = when.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += u' ' + formatDateTimePattern(when, format.LongTimeFormat, format);
    return text + u':' + message;
}

QString appendToErrorLog(const QString& message) {
    const QByteArray line =
        (errorLogLine(currentDateTime(), message, CurrentFormatSettings()) + u'\n').toUtf8();
    for (const QString& path : {errorLogPath(), fallbackErrorLogPath()})
        if (appendLine(path, line))
            return path;
    return {};
}
