#pragma once

// The program's windows as the program puts them together, a settings store and a journal of
// their own, and a record of every text a user sees in them. The cycle and journal windows are
// held, not defined here: a test that looks into one includes its header (LanguageTestSupport.h
// for the cycle window), so the others do not rebuild when the engine observer changes.

#include "app/ProgramWindows.h"

#include "platform/Application.h"
#include "ui/chart/GraphFormTexts.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/main/MainFormTexts.h"
#include "ui/main/MainUnit.h"
#include "ui/main/ReadoutAccess.h"
#include "ui/projection/ProjectionActions.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

// Every text a user sees in Window, keyed by where it is: captions, hints, tab texts, menu
// titles and items, and the window title.
inline QMap<QString, QString> VisibleTexts(QWidget& Window) {
    QMap<QString, QString> Texts;
    const auto Key = [](const QObject* Object, const char* What) {
        return QStringLiteral("%1/%2:%3")
            .arg(Object->metaObject()->className())
            .arg(reinterpret_cast<quintptr>(Object), 0, 16)
            .arg(QLatin1String(What));
    };
    Texts[Key(&Window, "title")] = Window.windowTitle();
    for (QWidget* Widget : Window.findChildren<QWidget*>()) {
        if (!Widget->toolTip().isEmpty()) {
            Texts[Key(Widget, "hint")] = Widget->toolTip();
        }
        if (auto* Label = qobject_cast<QLabel*>(Widget)) {
            Texts[Key(Widget, "text")] = Label->text();
        } else if (auto* Button = qobject_cast<QAbstractButton*>(Widget)) {
            Texts[Key(Widget, "text")] = Button->text();
        } else if (auto* Box = qobject_cast<QGroupBox*>(Widget)) {
            Texts[Key(Widget, "text")] = Box->title();
        } else if (auto* Tabs = qobject_cast<QTabBar*>(Widget)) {
            for (int I = 0; I < Tabs->count(); ++I) {
                Texts[Key(Widget, "tab") + QString::number(I)] = Tabs->tabText(I);
            }
        } else if (auto* Menu = qobject_cast<QMenu*>(Widget)) {
            Texts[Key(Widget, "title")] = Menu->title();
            for (const QAction* Action : Menu->actions()) {
                if (!Action->isSeparator()) {
                    Texts[Key(Action, "text")] = Action->text();
                }
            }
        }
    }
    return Texts;
}

// The texts the chart window draws rather than shows in widgets: axis titles, the series'
// names in the legend and the "now" mark.
inline QMap<QString, QString> ChartTexts(TGraphForm& Graph) {
    QMap<QString, QString> Texts;
    QChart* Chart = Graph.Chart1->chart();
    for (const QAbstractAxis* Axis : Chart->axes()) {
        Texts[QStringLiteral("axis %1").arg(int(Axis->alignment()))] = Axis->titleText();
    }
    TGraphInstrument& Instrument = *Graph.Instrument;
    Texts["ideal"] = Instrument.IdealSeries->name();
    Texts["peak"] = Instrument.PeakSeries->name();
    Texts["exhaust"] = Instrument.ExhaustSeries->name();
    Texts["model"] = Graph.DataSeries->name();
    Texts["now"] = Instrument.NowText()->text();
    Texts["spark"] = Instrument.SparkSeries->name();
    Texts["held"] = Instrument.HeldItem()->text();
    Texts["now note"] = Instrument.NowNoteText();
    Texts["what's this"] = Graph.Chart1->whatsThis();
    return Texts;
}

inline bool HasCyrillic(const QString& Text) {
    for (const QChar Char : Text) {
        if (Char.script() == QChar::Script_Cyrillic) {
            return true;
        }
    }
    return false;
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Store.isValid());
        SavedPath = Settings::FilePath();
        Settings::SetFilePath(Store.filePath("settings.ini"));
        ASSERT_EQ(CurrentLanguage(), TLanguage::Russian);
        // The font the program sets before it makes its windows.
        SavedFont = QApplication::font();
        QApplication::setFont(QFont(TCanvasFont().Name, 8));
        Windows = AssembleProgramWindows(Store.filePath("journal.csv"));
        Main->Timer->SetEnabled(false);
        Readouts = Windows.Readouts;
    }

    void TearDown() override {
        SetLanguage(TLanguage::Russian);
        Windows.Close();
        Settings::SetFilePath(SavedPath);
        QApplication::setFont(SavedFont);
    }

    QAction* LanguageAction(const char* Name) {
        return Main->Menu->View->findChild<QAction*>(QLatin1String(Name));
    }

    QTemporaryDir Store;
    TReadoutAccess* Readouts = nullptr;
    QString SavedPath;
    QFont SavedFont;
    TProgramWindows Windows;
    std::unique_ptr<TMainForm>& Main = Windows.Main;
    std::unique_ptr<TGraphForm>& Graph = Windows.Graph;
    std::unique_ptr<TCycleWindow>& Cycle = Windows.Cycle;
};
