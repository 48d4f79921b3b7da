#pragma once

#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class IniDocument;

// A key of the settings file with its type and default. Text keys keep their
// default as UTF-8 so that tables of keys stay constant. An integer key may name
// the values it holds: any other stored value reads as the default.
template <class T> struct SettingKey {
    using Default = std::conditional_t<std::is_same_v<T, QString>, const char*, T>;
    const char* section;
    const char* name;
    Default defaultValue;
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
};

// One use of the settings file: opening reads and parses its current content (a
// missing file reads as empty); every write rewrites the whole file at once,
// atomically, and closing writes nothing. Section and key names match without
// letter case.
//
// Values follow one rule for all keys:
// - integer: decimal text; missing, empty or not a whole number gives the default;
// - Boolean: "1"/"0"; missing or empty gives the default, otherwise true exactly
//   when the value begins with "1";
// - text: written without its line breaks (a key is one line), otherwise
//   unchanged; an empty text removes the key; a missing key gives
//   the default, a key with an empty value gives empty text;
// - float (the exchange rate): up to 15 significant digits in the locale's
//   notation; read with either "." or "," as the decimal mark, so a rate written
//   under another locale keeps its value; a value that does not read as a number
//   gives the default.
// A value in matching double or single quotes is read without them.
//
// A path that is not a regular file (after following links), a file larger than
// kSettingsFileLimit or one that cannot be read reads as empty and is never
// written; problem() says why. A link is written through.
inline constexpr qint64 kSettingsFileLimit = 64 * 1024 * 1024;

// Called with the path and the problem (as problem() words it) when a write finds
// the file unusable, made so since it was opened, and so writes nothing. By
// default nothing is called; an empty function restores that.
void setUnusableSettingsFileHandler(
    std::function<void(const QString& path, const QString& problem)> handler);

class SettingsFile {
public:
    explicit SettingsFile(QString path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const QString& path() const { return path_; }

    // The file held NUL bytes. Reads and writes both see the text without them,
    // so the first write leaves them out of the file.
    bool hadNulBytes() const { return hadNulBytes_; }
    // Why the file is not used, after its path ("is not a regular file", "is too
    // large", "cannot be read (Permission denied)"); empty when it is.
    const QString& problem() const { return problem_; }

    template <class T> T read(const SettingKey<T>& key) const {
        return read(key, T(key.defaultValue));
    }
    // With a default known only at run time (a folder of the platform).
    template <class T>
    T read(const SettingKey<T>& key, const std::type_identity_t<T>& fallback) const;
    // Throws InOutError when the file cannot be written; it then stays as it was.
    template <class T> void write(const SettingKey<T>& key, const std::type_identity_t<T>& value);

    // Keys named at run time (the recent-files list numbers its keys).
    int readInt(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    float readFloat(const QString& section, const QString& key, float defaultValue) const;

    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeFloat(const QString& section, const QString& key, float value);

private:
    friend class SettingsBatch;
    struct Change {
        QString section;
        QString key;
        std::optional<QString> value; // none removes the key
    };

    std::optional<QString> value(const QString& section, const QString& key) const;
    void reload() noexcept;
    // One read of the file as it is now, one parse, every change, one replace.
    // Returns the document now on disk.
    static std::unique_ptr<IniDocument> apply(const QString& path,
                                              const std::vector<Change>& changes);

    QString path_;
    std::unique_ptr<IniDocument> document_;
    bool hadNulBytes_ = false;
    QString problem_;
};

// Keys written together: one read, one parse and one atomic replace of the file
// at commit(). Reads through the file meanwhile still see it as it was.
class SettingsBatch {
public:
    // Writes to the file at path without reading it before the commit.
    explicit SettingsBatch(QString path) : path_(std::move(path)) {}
    // Writes through an open use of the file, whose reads then see the result.
    explicit SettingsBatch(SettingsFile& file) : path_(file.path()), file_(&file) {}

    template <class T>
    SettingsBatch& write(const SettingKey<T>& key, const std::type_identity_t<T>& value);
    SettingsBatch& writeString(const QString& section, const QString& key, const QString& value);

    // Throws InOutError when the file cannot be written; it then stays as it was.
    // Nothing is written when the batch ends without it.
    void commit();

private:
    QString path_;
    SettingsFile* file_ = nullptr;
    std::vector<SettingsFile::Change> changes_;
};

// The stored text of each type; text is stored without line breaks (empty removes the key).
QString settingText(int value);
QString settingText(bool value);
QString settingText(float value);
inline const QString& settingText(const QString& value) {
    return value;
}

template <class T>
T SettingsFile::read(const SettingKey<T>& key, const std::type_identity_t<T>& fallback) const {
    const QString section = QString::fromUtf8(key.section);
    const QString name = QString::fromUtf8(key.name);
    if constexpr (std::is_same_v<T, int>) {
        const int value = readInt(section, name, fallback);
        return value < key.low || value > key.high ? fallback : value;
    } else if constexpr (std::is_same_v<T, bool>)
        return readBool(section, name, fallback);
    else if constexpr (std::is_same_v<T, float>)
        return readFloat(section, name, fallback);
    else
        return readString(section, name, fallback);
}

template <class T>
void SettingsFile::write(const SettingKey<T>& key, const std::type_identity_t<T>& value) {
    SettingsBatch(*this).write(key, value).commit();
}

template <class T>
SettingsBatch& SettingsBatch::write(const SettingKey<T>& key,
                                    const std::type_identity_t<T>& value) {
    return writeString(QString::fromUtf8(key.section), QString::fromUtf8(key.name),
                       settingText(value));
}
