#pragma once

// Settings that last between runs (zoom, background running, language, the cycle window), in
// the platform's ordinary place. A missing, unreadable or corrupt file gives the defaults.

#include <QString>
#include <QVariant>

namespace Settings {

// The stored value of Key, or Default when there is none or the store cannot be read.
QVariant Value(const QString& Key, const QVariant& Default);
void SetValue(const QString& Key, const QVariant& Value);

// Where the settings are kept (a test points this at a folder of its own).
QString FilePath();
void SetFilePath(const QString& Path);

} // namespace Settings
