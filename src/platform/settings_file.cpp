#include "platform/settings_file.h"

#include "model/errors.h"
#include "model/format_settings.h"
#include "model/numformat.h"
#include "platform/atomic_write.h"
#include "platform/ini_text.h"

#include <QFile>
#include <QFileInfo>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {
// Up to 15 significant digits in the locale's notation: 1 -> "1", 7.35f widened ->
// "7.34999990463257". to_chars, unlike printf, ignores the C library's locale,
// which need not have the separator of ours.
QString generalFloatText(double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    std::string text(buffer, end);
    if (const auto exponent = text.find('e'); exponent != std::string::npos)
        text[exponent] = 'E';
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, CurrentFormatSettings().DecimalSeparator);
    return QString::fromStdString(text);
}
} // namespace

struct SettingsFile::Document {
    CSimpleIniA ini{false, false, false};

    // Reads the content on disk now (a missing file is empty) and returns it.
    QByteArray load(const QString& path) {
        ini.Reset();
        ini.SetSpaces(false);
        QFile file(path);
        if (!file.exists())
            return {};
        if (!file.open(QIODevice::ReadOnly))
            throw InOutError(("Unable to read " + path).toStdString());
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw InOutError(("Unable to read " + path).toStdString());
        ini.LoadData(data.constData(), static_cast<size_t>(data.size()));
        return data;
    }
};

SettingsFile::SettingsFile(QString path)
    : path_(std::move(path)), document_(std::make_unique<Document>()) {
    document_->load(path_);
}

SettingsFile::~SettingsFile() = default;

std::optional<QString> SettingsFile::value(const QString& section, const QString& key) const {
    const char* raw =
        document_->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!raw)
        return std::nullopt;
    QString text = QString::fromUtf8(raw);
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
        text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

int SettingsFile::readInt(const QString& section, const QString& key, int defaultValue) const {
    const auto text = value(section, key);
    if (!text)
        return defaultValue;
    // Decimal digits with an optional sign, within the range of a 32-bit integer.
    const std::string s = text->toStdString();
    const char* begin = s.data() + (!s.empty() && s.front() == '+' ? 1 : 0);
    int result = 0;
    const auto [stop, error] = std::from_chars(begin, s.data() + s.size(), result);
    if (begin == s.data() + s.size() || error != std::errc() || stop != s.data() + s.size())
        return defaultValue;
    return result;
}

bool SettingsFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const auto text = value(section, key);
    if (!text || text->isEmpty())
        return defaultValue;
    return text->startsWith(u'1');
}

QString SettingsFile::readString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    return value(section, key).value_or(defaultValue);
}

float SettingsFile::readFloat(const QString& section, const QString& key,
                              float defaultValue) const {
    const auto text = value(section, key);
    if (!text)
        return defaultValue;
    double number = 0;
    try {
        number = ParseFloat(text->toStdString());
    } catch (const ConvertError&) {
        return defaultValue;
    }
    // The value is kept as a 32-bit float: one beyond its range is as unreadable.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
        return defaultValue;
    return static_cast<float>(number);
}

void SettingsFile::writeInt(const QString& section, const QString& key, int value) {
    store(section, key, QString::number(value));
}

void SettingsFile::writeBool(const QString& section, const QString& key, bool value) {
    store(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsFile::writeString(const QString& section, const QString& key, const QString& value) {
    store(section, key, value);
}

void SettingsFile::writeFloat(const QString& section, const QString& key, float value) {
    store(section, key, generalFloatText(static_cast<double>(value)));
}

void SettingsFile::store(const QString& section, const QString& key, const QString& value) {
    // A line break would end the value early and turn the rest into lines of its own.
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw InOutError(("Unable to write a line break into " + path_).toStdString());
    // Start from the file as it is now, so that writes through another use of the
    // file since this one was opened are kept.
    const QByteArray current = document_->load(path_);
    const QByteArray content =
        setIniValue(current, section, key, value.isEmpty() ? std::nullopt : std::optional(value));
    if (content == current)
        return;
    try {
        writeFileAtomically(path_, content);
        document_->load(path_);
    } catch (...) {
        // Reads through this use must not see what never reached the disk.
        document_->load(path_);
        throw;
    }
}
