#include "ui/common/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

// A few hundred bytes are ours; a file this large was not written by the program, and parsing
// it on every start would freeze the window: it is taken as damaged.
constexpr qint64 LargestPlausibleSize = 1024 * 1024;

// The one settings object, read once. It is read again only when the file changed under it
// (another program, a test) or another file was chosen.
struct TStore {
    QString Path;
    std::unique_ptr<QSettings> Settings; // null while the file is damaged
    bool Exists = false;
    qint64 Size = -1;
    QDateTime Modified;

    bool Current(const QString& Wanted) const {
        const QFileInfo Info(Wanted);
        return Wanted == Path && Info.exists() == Exists && Info.size() == Size &&
               Info.lastModified() == Modified;
    }
    void Stamp() {
        const QFileInfo Info(Path);
        Exists = Info.exists();
        Size = Info.size();
        Modified = Info.lastModified();
    }
    void Open(const QString& Wanted) {
        Settings.reset();
        Path = Wanted;
        if (QFileInfo(Wanted).size() <= LargestPlausibleSize) {
            Settings = std::make_unique<QSettings>(Wanted, QSettings::IniFormat);
        }
        Stamp();
    }
    bool Usable() const { return Settings && Settings->status() == QSettings::NoError; }
};

QString& OverridePath() {
    static QString Path;
    return Path;
}

// Where QSettings keeps an INI file of the user's scope: ~/.config (or $XDG_CONFIG_HOME).
QString DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("carb-engine/carb-engine.ini"));
}

TStore& Store() {
    static TStore Instance;
    const QString Wanted = Settings::FilePath();
    if (!Instance.Current(Wanted)) {
        Instance.Open(Wanted);
    }
    return Instance;
}

} // namespace

namespace Settings {

QVariant Value(const QString& Key, const QVariant& Default) {
    const TStore& Current = Store();
    if (!Current.Usable()) {
        return Default;
    }
    return Current.Settings->value(Key, Default);
}

void SetValue(const QString& Key, const QVariant& Value) {
    TStore& Current = Store();
    // A damaged file gives way to a fresh one with this value; QSettings may find the damage
    // only when it merges the file on writing.
    for (int Attempt = 0; Attempt < 2; ++Attempt) {
        if (!Current.Usable()) {
            QFile::remove(Current.Path);
            Current.Open(Current.Path);
            if (!Current.Usable()) {
                return;
            }
        }
        Current.Settings->setValue(Key, Value);
        Current.Settings->sync();
        if (Current.Usable()) {
            break;
        }
    }
    Current.Stamp();
}

bool Read(const TSettingKey<bool>& Key) {
    return Value(QString::fromLatin1(Key.Name), Key.Default).toBool();
}

double Read(const TSettingKey<double>& Key) {
    bool Ok = false;
    const double Stored = Value(QString::fromLatin1(Key.Name), Key.Default).toDouble(&Ok);
    return Ok ? Stored : Key.Default;
}

QString Read(const TSettingKey<QString>& Key) {
    return Value(QString::fromLatin1(Key.Name), Key.Default).toString();
}

void Write(const TSettingKey<bool>& Key, bool Value) {
    SetValue(QString::fromLatin1(Key.Name), Value);
}

void Write(const TSettingKey<double>& Key, double Value) {
    SetValue(QString::fromLatin1(Key.Name), Value);
}

void Write(const TSettingKey<QString>& Key, const QString& Value) {
    SetValue(QString::fromLatin1(Key.Name), Value);
}

QString FilePath() { return OverridePath().isEmpty() ? DefaultPath() : OverridePath(); }

void SetFilePath(const QString& Path) { OverridePath() = Path; }

} // namespace Settings
