#include "app/ProgramWindows.h"

#include "app/Workspace.h"

#include "engine/EngineOptions.h"
#include "session/Simulation.h"
#include "ui/chart/GraphFormTexts.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/classroom/LessonActions.h"
#include "ui/classroom/LessonSetup.h"
#include "ui/classroom/ModelActions.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalWindow.h"
#include "ui/labs/LabActions.h"
#include "ui/main/MainFormTexts.h"
#include "ui/main/MainUnit.h"
#include "ui/main/ReadoutAccess.h"
#include "ui/projection/ProjectionActions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSlider>
#include <QString>
#include <QTextDocumentFragment>

#include <memory>
#include <utility>

namespace {

// What a lesson setup opens and closes, and its layout: the workspace's panels, docked or as
// windows of their own as the layout has them.
TLessonTarget LessonTarget(TWorkspace& Workspace) {
    TLessonTarget Target;
    Target.SetPanelOpen = [&Workspace](const QString& Panel, bool Open) {
        Workspace.SetPanelOpen(Panel, Open);
    };
    Target.PanelOpen = [&Workspace](const QString& Panel) { return Workspace.IsPanelOpen(Panel); };
    Target.SetLayout = [&Workspace](const QString& Id) { Workspace.SetLayout(Id); };
    Target.Layout = [&Workspace] { return Workspace.LayoutId(); };
    return Target;
}

// The heading the help page gives the section Anchor, in the language shown (the help window
// reads its page again only when it is next shown); empty when it has none.
QString HelpHeading(const QString& Anchor) {
    const QRegularExpression Heading(
        QStringLiteral("<a name=\"%1\"></a>(.*?)</h\\d>").arg(QRegularExpression::escape(Anchor)),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch Found = Heading.match(THelpWindow::PageHtml({}));
    return Found.hasMatch()
               ? QTextDocumentFragment::fromHtml(Found.captured(1)).toPlainText().simplified()
               : QString();
}

// A lab's setup as the lesson setup of the same keys, so that one applier sets both.
TLessonSetup LessonOf(const TLabSetup& Lab) {
    TLessonSetup Setup;
    if (Lab.Model) {
        Setup.Model = QString::fromLatin1(ModelName(*Lab.Model));
    }
    if (Lab.Gas) {
        Setup.Gas = QString::fromLatin1(GasName(*Lab.Gas));
    }
    const auto Number = [](const std::optional<Extended>& Value) -> std::optional<double> {
        return Value ? std::optional<double>(static_cast<double>(*Value)) : std::nullopt;
    };
    Setup.Compression = Number(Lab.Compression);
    Setup.Advance = Number(Lab.Advance);
    Setup.Throttle = Number(Lab.Throttle);
    Setup.Speed = Lab.Speed;
    Setup.AutoSpeed = Lab.AutoSpeed;
    if (Lab.HasPanels) {
        QStringList Panels;
        for (const std::string& Panel : Lab.Panels) {
            Panels.append(QString::fromStdString(Panel));
        }
        Panels.append(QStringLiteral("lab")); // the lab's own panel stays open
        Setup.Panels = Panels;
    }
    return Setup;
}

} // namespace

TProgramWindows::TProgramWindows() = default;

TProgramWindows::TProgramWindows(TProgramWindows&& Other) noexcept
    : Session(std::move(Other.Session))
    , Main(std::move(Other.Main))
    , Graph(std::move(Other.Graph))
    , Cycle(std::move(Other.Cycle))
    , Journal(std::move(Other.Journal))
    , Readouts(std::exchange(Other.Readouts, nullptr))
    , Workspace(std::move(Other.Workspace))
    , Lesson(std::move(Other.Lesson))
    , Labs(std::exchange(Other.Labs, nullptr)) {}

TProgramWindows& TProgramWindows::operator=(TProgramWindows&& Other) noexcept {
    if (this != &Other) {
        Close();
        Session = std::move(Other.Session);
        Main = std::move(Other.Main);
        Graph = std::move(Other.Graph);
        Cycle = std::move(Other.Cycle);
        Journal = std::move(Other.Journal);
        Readouts = std::exchange(Other.Readouts, nullptr);
        Workspace = std::move(Other.Workspace);
        Lesson = std::move(Other.Lesson);
        Labs = std::exchange(Other.Labs, nullptr);
    }
    return *this;
}

TProgramWindows::~TProgramWindows() { Close(); }

void TProgramWindows::Close() {
    Lesson.reset();
    Workspace.reset(); // the windows become windows of their own again
    Readouts = nullptr;
    Labs = nullptr;
    Journal.reset();
    Cycle.reset();
    if (Graph != nullptr && GraphForm == Graph.get()) {
        GraphForm = nullptr;
    }
    Graph.reset();
    Main.reset(); // the main window clears MainForm itself
    Session.reset();
}

TProgramWindows AssembleProgramWindows(const QString& JournalPath) {
    TProgramWindows Windows;
    Windows.Session = std::make_unique<TSimulation>(TModelActions::Stored());
    Windows.Main = std::make_unique<TMainForm>(*Windows.Session);
    TMainForm& Main = *Windows.Main;
    MainForm = &Main;
    Windows.Graph = std::make_unique<TGraphForm>(Windows.Session.get());
    TGraphForm& Graph = *Windows.Graph;
    GraphForm = &Graph;
    // The order of these calls matters; keep it. Qt gives an event to the filter installed last
    // first: the main window's texts, installed here after the window made its projection
    // tools, translate the title before the projection puts the recording mark back on it, so
    // the mark survives a language switch. Every window and button exists before the stored
    // zoom is applied.
    InstallMainFormTexts(Main);
    InstallGraphFormTexts(Graph);
    Windows.Readouts = &InstallReadoutAccess(Main);
    Windows.Cycle = InstallCycleWindow(Main);
    Windows.Journal = InstallJournalWindow(Main, JournalPath);
    // Before the language, which stays the last item of «Вид».
    Windows.Labs =
        new TLabActions(*Main.Menu->View, ProgramLabSources(*Windows.Journal, *Windows.Cycle));
    InstallLanguageMenu(*Main.Menu->View);
    Main.Projection->FollowZoom(&Graph);
    // A panel docked beside the client area keeps its windowed zoom in full screen, where the
    // client area takes what the panels leave.
    const auto PanelZoom = [&Main](const QWidget& Window, qreal Zoom) {
        const TProjectionActions& Projection = *Main.Projection;
        return !Window.isWindow() && Projection.FullScreen() ? Projection.WindowedZoom() : Zoom;
    };
    Main.Projection->OnZoomChanged([Window = Windows.Cycle.get(), PanelZoom](qreal Zoom) {
        Window->SetZoom(PanelZoom(*Window, Zoom));
    });
    Main.Projection->OnZoomChanged([Window = Windows.Journal.get(), PanelZoom](qreal Zoom) {
        Window->SetZoom(PanelZoom(*Window, Zoom));
    });
    // Every window answers the program's keys, the modal chart window too.
    Main.Classroom->AnswerKeysIn(Graph);
    Main.Classroom->AnswerKeysIn(*Windows.Cycle);
    Main.Classroom->AnswerKeysIn(*Windows.Journal);
    Main.Classroom->AnswerKeysIn(*Windows.Labs->Panel);
    Main.Projection->RestoreSettings();
    Windows.Workspace =
        std::make_unique<TWorkspace>(Main, *Windows.Cycle, *Windows.Journal, *Windows.Labs->Panel);
    Windows.Lesson = std::make_unique<TLessonActions>(
        TLessonHost{Main, *Main.Menu, *Main.MainScreen, *Windows.Session, *Main.Model,
                    *Main.Compression, *Main.Projection, *Main.Speed, *Main.PreDet, *Main.Axell,
                    *Main.AutoSpeed, [&Main] { Main.AutoSpeedClick(Main.AutoSpeed); },
                    *Main.Classroom->ResetAction},
        LessonTarget(*Windows.Workspace));
    Windows.Labs->ApplySetup = [Lesson = Windows.Lesson.get()](const TLabSetup& Setup) {
        Lesson->Apply(LessonOf(Setup));
    };
    Windows.Labs->Panel->Sources().HelpTitle = HelpHeading;
    Windows.Labs->Panel->Sources().ShowHelp = [&Main](const QString& Anchor) {
        Main.Classroom->ShowHelp(Anchor);
    };
    Windows.Labs->Panel->Sources().InForce = [&Main, &Session = *Windows.Session] {
        TLabInForce S;
        S.Model = ModelName(Session.Options());
        S.Gas = Session.Options().Gas;
        S.Compression = static_cast<double>(Main.Compression->Wanted());
        S.Advance = static_cast<double>(Session.Advance());
        S.Throttle = static_cast<double>(Session.Throttle());
        S.Speed = Main.Speed->value();
        S.AutoSpeed = Main.AutoSpeed->isChecked();
        return S;
    };
    return Windows;
}

TProgramArguments ParseProgramArguments(const QStringList& Arguments) {
    TProgramArguments Result;
    const auto Usage = [] {
        return QCoreApplication::translate(
            "ProgramArguments", "Запуск: carb-engine [ФАЙЛ.carb-lesson | --lesson ФАЙЛ]");
    };
    for (qsizetype I = 1; I < Arguments.size(); ++I) {
        const QString& Argument = Arguments[I];
        QString File;
        if (Argument == u"--lesson") {
            if (I + 1 >= Arguments.size()) {
                Result.Error = QCoreApplication::translate("ProgramArguments",
                                                           "после --lesson нужен файл урока");
                break;
            }
            File = Arguments[++I];
        } else if (Argument.startsWith(u'-') && Argument != u"-") {
            Result.Error =
                QCoreApplication::translate("ProgramArguments", "неизвестный параметр «%1»")
                    .arg(Argument);
            break;
        } else {
            File = Argument;
        }
        if (!Result.Lesson.isEmpty()) {
            Result.Error = QCoreApplication::translate("ProgramArguments",
                                                       "можно открыть только один файл урока");
            break;
        }
        Result.Lesson = File;
    }
    if (!Result.Error.isEmpty()) {
        Result.Lesson.clear();
        Result.Error = QStringLiteral("carb-engine: ") + Result.Error + u'\n' + Usage();
    }
    return Result;
}
