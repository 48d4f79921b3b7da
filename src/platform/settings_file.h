#pragma once

#include <QString>

#include <memory>
#include <optional>

// One use of the settings file: opening reads its current content (a missing
// file reads as empty); every write rewrites the whole file at once, atomically,
// and closing writes nothing. Section and key names match without letter case.
//
// Values follow one rule for all keys:
// - integer: decimal text; missing, empty or not a whole number gives the default;
// - Boolean: "1"/"0"; missing or empty gives the default, otherwise true exactly
//   when the value begins with "1";
// - text: written unchanged, an empty text removes the key; a missing key gives
//   the default, a key with an empty value gives empty text;
// - float (the exchange rate): up to 15 significant digits in the locale's
//   notation; a value that does not read as a number gives the default.
// A value in matching double or single quotes is read without them.
class SettingsFile {
public:
    // Throws InOutError when the file exists but cannot be read.
    explicit SettingsFile(QString path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const QString& path() const { return path_; }

    int readInt(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    float readFloat(const QString& section, const QString& key, float defaultValue) const;

    // Each write throws InOutError when the file cannot be written; the file on
    // disk then stays as it was.
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeFloat(const QString& section, const QString& key, float value);

private:
    std::optional<QString> value(const QString& section, const QString& key) const;
    void store(const QString& section, const QString& key, const QString& value);

    QString path_;
    struct Document;
    std::unique_ptr<Document> document_;
};
