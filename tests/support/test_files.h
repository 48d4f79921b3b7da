/*
 * Reads and writes whole files for tests. Writing throws std::runtime_error when the file cannot
 * be opened, while a file that cannot be read gives an empty array, just as an empty file does.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline void writeTextFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file " + path.toStdString());
    file.write(content);
}

inline QByteArray readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
