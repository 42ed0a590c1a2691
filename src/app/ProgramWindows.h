#pragma once

// The program's windows put together as the program shows them: the session, the main window,
// the chart window, the cycle and journal windows, their texts, the readouts' accessibility,
// the language menu, zoom following, the lesson setups and the keys every window answers. main()
// and the tests that need the whole program make them through this one function.

#include <QString>
#include <QStringList>

#include <memory>

class TCycleWindow;
class TGraphForm;
class TJournalWindow;
class TLessonActions;
class TLabActions;
class TMainForm;
class TReadoutAccess;
class TSimulation;
class TWorkspace;

// Owns the windows and their session; destroys them in the reverse order of their making, and
// the global pointers to the main and chart windows go with them.
class TProgramWindows {
public:
    TProgramWindows();
    TProgramWindows(TProgramWindows&& Other) noexcept;
    // Closes what this one holds, in order, then takes Other's windows.
    TProgramWindows& operator=(TProgramWindows&& Other) noexcept;
    ~TProgramWindows();

    std::unique_ptr<TSimulation> Session;
    std::unique_ptr<TMainForm> Main;
    std::unique_ptr<TGraphForm> Graph;
    std::unique_ptr<TCycleWindow> Cycle;
    std::unique_ptr<TJournalWindow> Journal;
    TReadoutAccess* Readouts = nullptr; // belongs to Main
    // The panels and layouts around the others; it gives them back before it goes.
    std::unique_ptr<TWorkspace> Workspace;
    // «Открыть урок…», «Сохранить урок…»: a setup applied to these windows.
    std::unique_ptr<TLessonActions> Lesson;
    TLabActions* Labs = nullptr; // belongs to Main's «Вид» menu

    // Destroys the windows, the last made first, then the session.
    void Close();
};

// Every window made, hidden, with the stored zoom applied; the journal kept in JournalPath.
// The main window is the caller's to show (Workspace->RestoreAndShow() shows it in the layout
// remembered).
TProgramWindows AssembleProgramWindows(const QString& JournalPath);

// What the command line asks of the program: `carb-engine FILE` or `carb-engine --lesson FILE`
// opens a lesson setup; anything else is an error to tell (Error, in the interface's language).
struct TProgramArguments {
    QString Lesson;
    QString Error;
};
// Arguments as QCoreApplication::arguments() gives them, the program's name first.
TProgramArguments ParseProgramArguments(const QStringList& Arguments);
