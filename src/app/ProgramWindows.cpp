#include "app/ProgramWindows.h"

#include "session/Simulation.h"
#include "ui/chart/GraphFormTexts.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalWindow.h"
#include "ui/labs/LabActions.h"
#include "ui/main/MainFormTexts.h"
#include "ui/main/MainUnit.h"
#include "ui/main/ReadoutAccess.h"
#include "ui/projection/ProjectionActions.h"

#include <utility>

TProgramWindows::TProgramWindows() = default;

TProgramWindows::TProgramWindows(TProgramWindows&& Other) noexcept
    : Session(std::move(Other.Session))
    , Main(std::move(Other.Main))
    , Graph(std::move(Other.Graph))
    , Cycle(std::move(Other.Cycle))
    , Journal(std::move(Other.Journal))
    , Readouts(std::exchange(Other.Readouts, nullptr))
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
        Labs = std::exchange(Other.Labs, nullptr);
    }
    return *this;
}

TProgramWindows::~TProgramWindows() { Close(); }

void TProgramWindows::Close() {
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
    Main.Projection->OnZoomChanged(
        [Window = Windows.Cycle.get()](qreal Zoom) { Window->SetZoom(Zoom); });
    Main.Projection->OnZoomChanged(
        [Window = Windows.Journal.get()](qreal Zoom) { Window->SetZoom(Zoom); });
    // Every window answers the program's keys, the modal chart window too.
    Main.Classroom->AnswerKeysIn(Graph);
    Main.Classroom->AnswerKeysIn(*Windows.Cycle);
    Main.Classroom->AnswerKeysIn(*Windows.Journal);
    Main.Classroom->AnswerKeysIn(*Windows.Labs->Panel);
    Main.Projection->RestoreSettings();
    return Windows;
}
