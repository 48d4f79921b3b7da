#include "platform/error_log.h"

#include "model/format_settings.h"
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

QString errorLogLine(TDateTime when, const QString& message, const FormatSettings& format) {
    std::string text = FormatDateTime(format.ShortDateFormat, when, format);
    const TimeParts time = DecodeTime(when);
    if (time.Hour != 0 || time.Minute != 0 || time.Second != 0)
        text += ' ' + FormatDateTime(format.LongTimeFormat, when, format);
    // One line per error: line breaks inside the message show as escapes.
    QString escaped = message;
    escaped.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return QString::fromStdString(text) + u':' + escaped;
}

QString appendToErrorLog(const QString& message) {
    const QByteArray line =
        (errorLogLine(Now(), message, CurrentFormatSettings()) + u'\n').toUtf8();
    for (const QString& path : {errorLogPath(), fallbackErrorLogPath()})
        if (appendLine(path, line))
            return path;
    return {};
}
