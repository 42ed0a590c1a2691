#pragma once

// Settings that last between runs (zoom, background running, language, the cycle window), in
// the platform's ordinary place. A missing, unreadable or corrupt file gives the defaults.
// Every setting the program keeps is declared below with its default, and read and written
// through that one declaration.

#include <QString>
#include <QVariant>

// A setting: where the file keeps it and what it is when the file has none.
template <typename T> struct TSettingKey {
    const char* Name;
    T Default;
};

namespace SettingKeys {

inline const TSettingKey<double> Zoom{"view/zoom", 1.0};
inline const TSettingKey<bool> Contrast{"view/contrast", false};
inline const TSettingKey<QString> Language{"view/language", QStringLiteral("ru")}; // ru, en
inline const TSettingKey<bool> Background{"simulation/background", false};
inline const TSettingKey<QString> Model{"simulation/model", QStringLiteral("specified")};
inline const TSettingKey<QString> Gas{"simulation/gas", QStringLiteral("monatomic")};
inline const TSettingKey<double> Compression{"simulation/compression", 6.0};
inline const TSettingKey<bool> CycleWindowOpen{"cycleWindow/open", false};
inline const TSettingKey<bool> JournalWindowOpen{"journalWindow/open", false};
// «Развёртка при текущих настройках» in the chart window
inline const TSettingKey<bool> ChartLiveSweep{"chart/liveSweep", false};
// step, frame or cycle
inline const TSettingKey<QString> RecordingInterval{"recording/interval", QStringLiteral("step")};

} // namespace SettingKeys

namespace Settings {

// The stored value of Key, or its default when there is none, the store cannot be read or (for
// a number) what is stored is no number.
bool Read(const TSettingKey<bool>& Key);
double Read(const TSettingKey<double>& Key);
QString Read(const TSettingKey<QString>& Key);
void Write(const TSettingKey<bool>& Key, bool Value);
void Write(const TSettingKey<double>& Key, double Value);
void Write(const TSettingKey<QString>& Key, const QString& Value);

// The stored value of Key, or Default when there is none or the store cannot be read.
QVariant Value(const QString& Key, const QVariant& Default);
void SetValue(const QString& Key, const QVariant& Value);

// Where the settings are kept (a test points this at a folder of its own).
QString FilePath();
void SetFilePath(const QString& Path);

} // namespace Settings
