#pragma once

// Points the program's settings at a test's own file for the fixture's life and puts the caller's
// file back afterwards, so no test reads or writes the real settings.

#include "ui/common/Settings.h"

#include <QString>

class TSettingsFileScope {
public:
    explicit TSettingsFileScope(const QString& Path)
        : FSaved(Settings::FilePath()) {
        Settings::SetFilePath(Path);
    }
    ~TSettingsFileScope() { Settings::SetFilePath(FSaved); }
    TSettingsFileScope(const TSettingsFileScope&) = delete;
    TSettingsFileScope& operator=(const TSettingsFileScope&) = delete;

private:
    QString FSaved;
};
