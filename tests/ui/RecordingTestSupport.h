#pragma once

// Reading back what a recording wrote.

#include <QFile>
#include <QString>

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) {
        Result.push_back(Line);
    }
    return Result;
}

// The whole file, or nothing when it cannot be read.
inline std::string ReadAll(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
}
