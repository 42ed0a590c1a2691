// The settings file: one store read once, and a file too large to be ours taken as damaged.
#include "ui/common/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the settings store against a real file in a temporary folder. SetUp points the store at
// that file and TearDown points it back, since the path outlives a single test. The tests reach
// the file both through Settings and past it, with Write, QFile or QSettings, so what the store
// answers can be compared with what the disk holds. Write plays another program, leaving changed,
// oversized or damaged contents that the next read has to notice.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        Saved = Settings::FilePath();
        Path = Home.filePath(QStringLiteral(".config/carb-engine/carb-engine.ini"));
        // Only the folder is made; with no file in it, each test starts from the defaults.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path).path()));
        Settings::SetFilePath(Path);
    }
    // Home is deleted with the fixture, so the store must not keep a path into it: a saved path
    // equal to Path goes back as an empty string.
    void TearDown() override { Settings::SetFilePath(Saved == Path ? QString() : Saved); }

    // A failed ASSERT in here ends only this function; the calling test runs on.
    void Write(const QByteArray& Contents, qint64 PadTo = 0) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(File.write(Contents), Contents.size());
        if (PadTo > 0) {
            // Blank lines after the values: still a readable file, only far too large.
            const QByteArray Line(1023, ' ');
            // Whole 1024-byte lines are added, so the file may overshoot PadTo by up to 1023
            // bytes: 14 bytes padded to 1000000 take 977 lines and end at 1000462.
            while (File.size() < PadTo) {
                ASSERT_EQ(File.write(Line + '\n'), 1024);
            }
        }
    }

    QTemporaryDir Home;
    QString Saved;
    QString Path;
};

TEST_F(SettingsTest, ValuesAreKeptAndReadBack) {
    EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 1.0);
    Settings::SetValue("view/zoom", 1.5);
    Settings::SetValue("view/language", "en");
    EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 1.5);
    EXPECT_EQ(Settings::Value("view/language", QString()).toString(), "en");
    // Written at once, for the next start.
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Text = File.readAll();
    EXPECT_TRUE(Text.contains("zoom=1.5")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("language=en")) << Text.toStdString();
}

TEST_F(SettingsTest, AFileChangedByAnotherProgramIsReadAgain) {
    Settings::SetValue("view/zoom", 1.5);
    // The store has just been given 1.5, so a 2 can come only from reading the file again.
    Write("[view]\nzoom=2\nlanguage=en\n");
    EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 2.0);
    EXPECT_EQ(Settings::Value("view/language", QString()).toString(), "en");
}

TEST_F(SettingsTest, AnImplausiblyLargeFileGivesTheDefaultsAndIsReplacedOnTheNextWrite) {
    // 50 MiB is far over the limit, 1049600 bytes just over it. The second pass also overwrites
    // the small valid file that the first one left.
    for (const qint64 Size : {qint64{50} * 1024 * 1024, qint64{1024} * 1024 + 1024}) {
        SCOPED_TRACE(Size);
        Write("[view]\nzoom=2\nlanguage=en\n", Size);
        ASSERT_GE(QFileInfo(Path).size(), Size);
        EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 1.0);
        EXPECT_EQ(Settings::Value("view/language", "ru").toString(), "ru");
        EXPECT_GE(QFileInfo(Path).size(), Size); // reading leaves it alone
        Settings::SetValue("simulation/background", true);
        EXPECT_LT(QFileInfo(Path).size(), 1024);
        EXPECT_TRUE(Settings::Value("simulation/background", false).toBool());
        EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 1.0); // none of the old ones
    }
    // Just under the limit it is still the user's file.
    Write("[view]\nzoom=2\n", 1000 * 1000);
    EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 2.0);
}

TEST_F(SettingsTest, ADamagedFileGivesTheDefaultsAndIsReplacedOnTheNextWrite) {
    static const char Damaged[] = "\x01\x02\xff[[[=\n\x00zoom";
    // The bytes include a zero, so the length comes from sizeof, less the closing zero: 13 bytes.
    // Taken as a C string they would end after 8.
    Write(QByteArray(Damaged, sizeof Damaged - 1));
    EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 1.0);
    Settings::SetValue("view/zoom", 1.5);
    EXPECT_EQ(Settings::Value("view/zoom", 1.0).toDouble(), 1.5);
}

// Each declared setting: its default when the file has none (or is damaged), what was written
// read back, the name the file keeps it under, and a number that is no number taken as the
// default.
TEST_F(SettingsTest, EveryDeclaredKeyRoundTripsAndFallsBackToItsDefault) {
    using namespace SettingKeys;
    const auto Check = [this](const auto& Key, const auto& Other, const char* Section,
                              const char* Entry) {
        SCOPED_TRACE(Key.Name);
        EXPECT_EQ(QStringLiteral("%1/%2").arg(Section, Entry), QString::fromLatin1(Key.Name));
        // Clears what the previous key's check left, so the first read meets no file.
        QFile::remove(Path);
        EXPECT_EQ(Settings::Read(Key), Key.Default);
        // If Other equalled the default, the read after the write would pass even with nothing
        // stored.
        ASSERT_NE(Other, Key.Default);
        Settings::Write(Key, Other);
        EXPECT_EQ(Settings::Read(Key), Other);
        QSettings File(Path, QSettings::IniFormat);
        // Compared as text, the form an INI file keeps: 8.5 as "8.5", true as "true".
        EXPECT_EQ(File.value(QString::fromLatin1(Key.Name)), QVariant(Other).toString());
        Write("\x01\x02\xff[[[=\n");
        EXPECT_EQ(Settings::Read(Key), Key.Default);
    };
    Check(Zoom, 1.5, "view", "zoom");
    Check(Contrast, true, "view", "contrast");
    Check(Language, QStringLiteral("en"), "view", "language");
    Check(Background, true, "simulation", "background");
    Check(Model, QStringLiteral("refined"), "simulation", "model");
    Check(Gas, QStringLiteral("air"), "simulation", "gas");
    Check(Compression, 8.5, "simulation", "compression");
    Check(CycleWindowOpen, true, "cycleWindow", "open");
    Check(JournalWindowOpen, true, "journalWindow", "open");
    Check(ChartLiveSweep, true, "chart", "liveSweep");
    Check(RecordingInterval, QStringLiteral("cycle"), "recording", "interval");
    for (const auto* Key : {&Zoom, &Compression}) {
        Write(QStringLiteral("[%1]\n%2=big\n")
                  .arg(QString::fromLatin1(Key->Name).section('/', 0, 0),
                       QString::fromLatin1(Key->Name).section('/', 1))
                  .toUtf8());
        // The raw value shows that the file itself was accepted, so the default below comes from
        // "big" not being a number.
        EXPECT_EQ(Settings::Value(QString::fromLatin1(Key->Name), 0).toString(), "big");
        EXPECT_EQ(Settings::Read(*Key), Key->Default) << Key->Name;
    }
}

} // namespace
