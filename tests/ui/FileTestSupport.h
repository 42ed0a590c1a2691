#pragma once

// Reading and writing the files the windows write, for the journal and recording tests.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// The whole file, or nothing when it cannot be read.
inline std::string FileBytes(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
}

inline void WriteFile(const QString& Path, const std::string& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly)) << Path.toStdString();
    File.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
}

inline std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) {
        Result.push_back(Line);
    }
    return Result;
}
