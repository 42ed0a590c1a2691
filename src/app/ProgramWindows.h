#pragma once

// The program's windows put together as the program shows them: the session, the main window,
// the chart window, the cycle and journal windows, their texts, the readouts' accessibility,
// the language menu, zoom following and the keys every window answers. main() and the tests
// that need the whole program make them through this one function.

#include <QString>

#include <memory>

class TCycleWindow;
class TGraphForm;
class TJournalWindow;
class TLabActions;
class TMainForm;
class TReadoutAccess;
class TSimulation;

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
    TLabActions* Labs = nullptr;        // belongs to Main's «Вид» menu

    // Destroys the windows, the last made first, then the session.
    void Close();
};

// Every window made, hidden, with the stored zoom applied; the journal kept in JournalPath.
// The main window is the caller's to show.
TProgramWindows AssembleProgramWindows(const QString& JournalPath);
