// Every translation is complete: every text in the sources is in each language's .ts file, and
// every one has a finished translation that keeps its placeholders.
#include "ui/i18n/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <vector>

namespace {

struct TMessage {
    QString Context;
    QString Source;
    QString Translation;
    QString Type; // empty when finished; "unfinished", "vanished" or "obsolete" otherwise
};

std::vector<TMessage> ReadTs(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << Path.toStdString();
        return {};
    }
    std::vector<TMessage> Messages;
    QXmlStreamReader Xml(&File);
    QString Context;
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto Name = Xml.name();
        if (Name == QLatin1String("name")) {
            Context = Xml.readElementText();
        } else if (Name == QLatin1String("message")) {
            Messages.push_back({Context, {}, {}, {}});
        } else if (Name == QLatin1String("source") && !Messages.empty()) {
            Messages.back().Source = Xml.readElementText();
        } else if (Name == QLatin1String("translation") && !Messages.empty()) {
            Messages.back().Type = Xml.attributes().value(QLatin1String("type")).toString();
            Messages.back().Translation =
                Xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
    return Messages;
}

QStringList Placeholders(const QString& Text) {
    static const QRegularExpression Marker(QStringLiteral("%[0-9]+"));
    QStringList Found;
    for (const auto& Match : Marker.globalMatch(Text)) {
        Found << Match.captured();
    }
    Found.sort();
    return Found;
}

void ExpectComplete(const std::vector<TMessage>& Messages, const char* What) {
    for (const TMessage& Message : Messages) {
        const std::string Where =
            What + (" " + Message.Context + ": " + Message.Source).toStdString();
        EXPECT_TRUE(Message.Type.isEmpty()) << Where << " is " << Message.Type.toStdString();
        EXPECT_FALSE(Message.Translation.isEmpty()) << Where;
        EXPECT_EQ(Placeholders(Message.Translation), Placeholders(Message.Source)) << Where;
    }
}

// The .ts file of every translated language of the table, by its code.
QStringList TsFiles() {
    QStringList Files;
    for (const TLanguageInfo& Row : Languages()) {
        if (Row.Translation != nullptr) {
            Files << QStringLiteral(CARB_TRANSLATIONS_DIR "/carb-engine_%1.ts")
                         .arg(QString::fromLatin1(Row.Code));
        }
    }
    return Files;
}

} // namespace

TEST(TranslationFile, EveryTextHasAFinishedTranslationInEveryLanguage) {
    ASSERT_FALSE(TsFiles().isEmpty());
    for (const QString& File : TsFiles()) {
        SCOPED_TRACE(File.toStdString());
        const std::vector<TMessage> Messages = ReadTs(File);
        EXPECT_GE(Messages.size(), 60u);
        ExpectComplete(Messages, qPrintable(QFileInfo(File).fileName()));
    }
}

// lupdate reads every name of its list as a file of the sources; a generated file (the build
// folder's resource code) or a path joined twice makes Qt 6.8's lupdate stop.
TEST(TranslationFile, TheSourceListNamesOnlyFilesOfTheSourceTree) {
    QFile List(QStringLiteral(CARB_LUPDATE_SOURCES));
    ASSERT_TRUE(List.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString Sources = QFileInfo(QStringLiteral(CARB_SOURCE_INCLUDE)).canonicalFilePath();
    int Count = 0;
    for (const QString& Line : QString::fromUtf8(List.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QFileInfo Source(Line);
        EXPECT_TRUE(Source.isAbsolute() && Source.isFile()) << Line.toStdString();
        EXPECT_TRUE(Source.canonicalFilePath().startsWith(Sources + u'/')) << Line.toStdString();
        EXPECT_FALSE(Line.contains(QLatin1String("/.qt/"))) << Line.toStdString();
        ++Count;
    }
    EXPECT_GE(Count, 20);
}

// lupdate, run on the sources as the refresh target runs it, finds nothing new and nothing gone.
TEST(TranslationFile, ListsEveryTranslatableTextOfTheSources) {
    for (const QString& File : TsFiles()) {
        SCOPED_TRACE(File.toStdString());
        QTemporaryDir Work;
        ASSERT_TRUE(Work.isValid());
        const QString Copy = Work.filePath(QFileInfo(File).fileName());
        ASSERT_TRUE(QFile::copy(File, Copy));
        QFile::setPermissions(Copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess Lupdate;
        Lupdate.start(QStringLiteral(CARB_LUPDATE),
                      {QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-source-language"), QStringLiteral("ru"),
                       QStringLiteral("-I"), QStringLiteral(CARB_SOURCE_INCLUDE),
                       QStringLiteral("@" CARB_LUPDATE_SOURCES), QStringLiteral("-ts"), Copy});
        ASSERT_TRUE(Lupdate.waitForFinished(60000));
        const QString Output =
            QString::fromUtf8(Lupdate.readAllStandardOutput() + Lupdate.readAllStandardError());
        ASSERT_EQ(Lupdate.exitCode(), 0) << Output.toStdString();
        // A tr() in a class without Q_OBJECT would be looked up under another context at run
        // time.
        EXPECT_FALSE(Output.contains(QLatin1String("lacks Q_OBJECT"))) << Output.toStdString();
        EXPECT_FALSE(Output.contains(QLatin1String("Cannot invoke"))) << Output.toStdString();
        const std::vector<TMessage> Refreshed = ReadTs(Copy);
        EXPECT_EQ(Refreshed.size(), ReadTs(File).size());
        ExpectComplete(Refreshed, "after lupdate:");
    }
}

// Every translated row of the table names a translation the program carries, in its language.
TEST(TranslationFile, EveryLanguageOfTheTableHasItsCompiledTranslation) {
    for (const TLanguageInfo& Row : Languages()) {
        if (Row.Translation != nullptr) {
            QTranslator Translator;
            ASSERT_TRUE(Translator.load(QString::fromLatin1(Row.Translation))) << Row.Code;
            EXPECT_EQ(Translator.language(), QLatin1String(Row.Code));
            EXPECT_NE(Translator.translate("QMenuBar", "&Файл"), QString()) << Row.Code;
        }
    }
}

TEST(TranslationFile, TheProgramCarriesTheCompiledTranslation) {
    QTranslator Translator;
    ASSERT_TRUE(Translator.load(QString::fromLatin1(LanguageInfo(TLanguage::English).Translation)));
    EXPECT_EQ(Translator.translate("TMainForm", "Вывод"), QStringLiteral("Exhaust"));
    EXPECT_EQ(Translator.translate("TMainForm", "Опережение детонации"),
              QStringLiteral("Ignition advance"));
    EXPECT_EQ(Translator.translate("QMenuBar", "&Файл"), QStringLiteral("&File"));
    EXPECT_EQ(Translator.language(), QStringLiteral("en"));
}
