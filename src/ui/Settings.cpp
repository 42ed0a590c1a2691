/*
 * Reads and writes settings through an INI store opened anew for each call, so a path given to
 * SetFilePath counts from the next call on. An empty path means the user's own file.
 */
#include "ui/Settings.h"

#include <QSettings>

#include <memory>

namespace {

QString& OverridePath() {
    static QString Path;
    return Path;
}

std::unique_ptr<QSettings> Open() {
    if (!OverridePath().isEmpty()) {
        return std::make_unique<QSettings>(OverridePath(), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "carb-engine",
                                       "carb-engine");
}

} // namespace

namespace Settings {

QVariant Value(const QString& Key, const QVariant& Default) {
    const auto Store = Open();
    if (Store->status() != QSettings::NoError) {
        return Default;
    }
    return Store->value(Key, Default);
}

// When the store reports an error the value is dropped without notice, just as Value falls back to
// its default.
void SetValue(const QString& Key, const QVariant& Value) {
    const auto Store = Open();
    if (Store->status() == QSettings::NoError) {
        Store->setValue(Key, Value);
    }
}

QString FilePath() { return Open()->fileName(); }

void SetFilePath(const QString& Path) { OverridePath() = Path; }

} // namespace Settings
