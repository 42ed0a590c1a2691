// The English help says the same as the Russian one, section by section: the same sections under
// the same anchors, in the same order, and the same figures in each.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString Page(const char* Path) {
    QFile File(QString::fromLatin1(Path));
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Path;
    return QString::fromUtf8(File.readAll());
}

QStringList Anchors(const QString& Html) {
    QStringList Names;
    const QRegularExpression Anchor(QStringLiteral("<h3><a name=\"([a-z]+)\"></a>"));
    for (const QRegularExpressionMatch& Match : Anchor.globalMatch(Html)) {
        Names << Match.captured(1);
    }
    return Names;
}

// The figures of each section as written, with the decimal comma read as a point; the page's
// head (before the first section) counts as a section of its own.
std::vector<QStringList> FiguresBySection(const QString& Html) {
    std::vector<QStringList> Sections;
    const QRegularExpression Number(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    for (QString Section : Html.split(QStringLiteral("<h3>"))) {
        Section.remove(QRegularExpression(QStringLiteral("<[^>]*>|&[a-z]+;")));
        QStringList Figures;
        for (const QRegularExpressionMatch& Match : Number.globalMatch(Section)) {
            Figures << Match.captured(0).replace(QLatin1Char(','), QLatin1Char('.'));
        }
        Figures.sort();
        Sections.push_back(Figures);
    }
    return Sections;
}

TEST(HelpSections, TheEnglishPageHasTheRussianPagesSectionsInOrder) {
    const QStringList Russian = Anchors(Page(":/help/help.html"));
    EXPECT_EQ(Anchors(Page(":/help/help_en.html")), Russian);
    for (const char* Name : {"controls", "readouts", "strokes", "pv", "chart", "cycle", "model",
                             "teaching", "labs", "keys"}) {
        EXPECT_TRUE(Russian.contains(QString::fromLatin1(Name))) << Name;
    }
}

TEST(HelpSections, EachSectionStatesTheSameFiguresInBothLanguages) {
    const std::vector<QStringList> Russian = FiguresBySection(Page(":/help/help.html"));
    const std::vector<QStringList> English = FiguresBySection(Page(":/help/help_en.html"));
    ASSERT_EQ(English.size(), Russian.size());
    for (std::size_t I = 0; I < Russian.size(); ++I) {
        EXPECT_EQ(English[I].join(QLatin1Char(' ')).toStdString(),
                  Russian[I].join(QLatin1Char(' ')).toStdString())
            << "section " << I;
    }
}

} // namespace
