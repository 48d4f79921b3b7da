#include "platform/settings_file.h"

#include "model/errors.h"
#include "model/file_bytes.h"
#include "model/format_settings.h"
#include "model/numformat.h"
#include "platform/atomic_write.h"
#include "platform/ini_text.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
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

// The file's bytes as they are now (a missing file is empty), or why it is not
// used: a path that is no regular file (a FIFO would block, /dev/zero would never
// end), one too large to be ours or one that cannot be read reads as empty. A NUL
// byte is left out: it would otherwise end the text for one reader and not for
// another.
QByteArray readContent(const QString& path, bool& hadNulBytes, QString& problem) {
    problem.clear();
    try {
        ReadOnlyFile file(QFile::encodeName(path).toStdString());
        const auto tooLarge = [&] {
            problem = QStringLiteral("is too large");
            return QByteArray();
        };
        if (file.Size() > static_cast<std::uint64_t>(kSettingsFileLimit))
            return tooLarge();
        // One byte more than the limit allows shows a file that grew beyond it.
        QByteArray data(static_cast<qsizetype>(file.Size()) + 1, Qt::Uninitialized);
        qsizetype size = 0;
        for (;;) {
            if (size == data.size()) {
                if (size > kSettingsFileLimit)
                    return tooLarge();
                data.resize(std::min<qsizetype>(size * 2 + 4096, kSettingsFileLimit + 1));
            }
            const std::size_t got =
                file.Read(std::span(reinterpret_cast<std::uint8_t*>(data.data()) + size,
                                    static_cast<std::size_t>(data.size() - size)));
            if (got == 0)
                break;
            size += static_cast<qsizetype>(got);
        }
        data.truncate(size);
        hadNulBytes = data.contains('\0');
        if (hadNulBytes)
            data.removeIf([](char c) { return c == '\0'; });
        return data;
    } catch (const NotRegularFileError&) {
        problem = QString::fromUtf8(kNotRegularFile);
    } catch (const FileAccessError& e) {
        // Missing, also where a file stands in for a folder: the first write says so.
        if (e.SystemError() != ENOENT && e.SystemError() != ENOTDIR)
            problem =
                "cannot be read (" + QString::fromLocal8Bit(std::strerror(e.SystemError())) + ")";
    }
    return {};
}

std::function<void(const QString&, const QString&)>& unusableFileHandler() {
    static std::function<void(const QString&, const QString&)> handler;
    return handler;
}

// A decimal text nearer to a float's largest value than to the next power of two
// rounds to that value; from half way on it would round to infinity.
const double kFloatRoundingLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
} // namespace

void setUnusableSettingsFileHandler(
    std::function<void(const QString& path, const QString& problem)> handler) {
    unusableFileHandler() = std::move(handler);
}

QString settingText(int value) {
    return QString::number(value);
}

QString settingText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString settingText(float value) {
    return generalFloatText(static_cast<double>(value));
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
    document_ = std::make_unique<IniDocument>(readContent(path_, hadNulBytes_, problem_));
}

SettingsFile::~SettingsFile() = default;

void SettingsFile::reload() noexcept {
    try {
        bool nulBytes = false;
        QString problem;
        document_ = std::make_unique<IniDocument>(readContent(path_, nulBytes, problem));
        hadNulBytes_ = nulBytes;
        problem_ = problem;
    } catch (...) {
        // Out of memory: reads keep what they saw.
    }
}

std::optional<QString> SettingsFile::value(const QString& section, const QString& key) const {
    const auto raw = document_->value(section, key);
    if (!raw)
        return std::nullopt;
    QString text = QString::fromUtf8(*raw);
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
    // The rate may have been written under a locale with the other decimal mark.
    // Both marks in one text is no number we write.
    const bool point = text->contains(u'.');
    const bool comma = text->contains(u',');
    if (point && comma)
        return defaultValue;
    FormatSettings notation = CurrentFormatSettings();
    if (point || comma)
        notation.DecimalSeparator = point ? "." : ",";
    double number = 0;
    try {
        number = ParseFloat(text->toStdString(), {}, notation);
    } catch (const ConvertError&) {
        return defaultValue;
    }
    // The value is kept as a 32-bit float: one that rounds beyond its range is as
    // unreadable. The largest float is written with 15 digits just above itself.
    if (!std::isfinite(number) || std::fabs(number) >= kFloatRoundingLimit)
        return defaultValue;
    if (std::fabs(number) > static_cast<double>(FLT_MAX))
        return number > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(number);
}

void SettingsFile::writeInt(const QString& section, const QString& key, int value) {
    SettingsBatch(*this).writeString(section, key, settingText(value)).commit();
}

void SettingsFile::writeBool(const QString& section, const QString& key, bool value) {
    SettingsBatch(*this).writeString(section, key, settingText(value)).commit();
}

void SettingsFile::writeString(const QString& section, const QString& key, const QString& value) {
    SettingsBatch(*this).writeString(section, key, value).commit();
}

void SettingsFile::writeFloat(const QString& section, const QString& key, float value) {
    SettingsBatch(*this).writeString(section, key, settingText(value)).commit();
}

std::unique_ptr<IniDocument> SettingsFile::apply(const QString& path,
                                                 const std::vector<Change>& changes) {
    // Start from the file as it is now, so that writes through another use of the
    // file since this one was opened are kept.
    bool nulBytes = false;
    QString problem;
    const QByteArray current = readContent(path, nulBytes, problem);
    auto document = std::make_unique<IniDocument>(current);
    // A path that is not used is not replaced either: its reads stay the defaults.
    if (!problem.isEmpty()) {
        if (const auto& handler = unusableFileHandler(); handler && !changes.empty())
            handler(path, problem);
        return document;
    }
    for (const Change& change : changes)
        document->set(change.section, change.key, change.value);
    const QByteArray content = document->text();
    if (content == current && !nulBytes)
        return document;
    writeFileAtomically(path, content);
    return document;
}

SettingsBatch& SettingsBatch::writeString(const QString& section, const QString& key,
                                          const QString& value) {
    // A line break would end the value early and turn the rest into lines of its own:
    // the value is stored without it.
    QString oneLine = value;
    oneLine.removeIf([](QChar c) { return c == u'\n' || c == u'\r'; });
    changes_.push_back(
        {section, key, oneLine.isEmpty() ? std::nullopt : std::optional(std::move(oneLine))});
    return *this;
}

void SettingsBatch::commit() {
    if (!file_) {
        SettingsFile::apply(path_, changes_);
    } else {
        // Reads through the open use see what is on disk now, written by this batch or
        // by another use; after a failed write, what was there.
        try {
            file_->document_ = SettingsFile::apply(path_, changes_);
            file_->hadNulBytes_ = false;
        } catch (...) {
            file_->reload();
            throw;
        }
    }
    changes_.clear();
}
