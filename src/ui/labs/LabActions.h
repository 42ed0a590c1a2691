#pragma once

// «Вид → Лабораторная работа»: the installed lab works, one item each by its title, and
// «Открыть лабораторную…» for a teacher's own file; each opens the lab panel in a window of
// its own with the lab. A file that is not a lab is refused with one message naming its line and
// field.

#include "ui/labs/LabPanel.h"

#include <QObject>

#include <functional>
#include <memory>

class QMenu;
class TCycleBalanceView;
class TCycleWindow;
class TJournalWindow;

class TLabActions : public QObject {
    Q_OBJECT

public:
    // Adds the submenu to View; the panel reads its measurements from Sources.
    TLabActions(QMenu& View, TLabSources Sources);
    ~TLabActions() override;

    // Opens the lab at Path in the panel and shows it; false (after the message) when the file
    // is not a lab.
    bool OpenLab(const QString& Path);
    // «Открыть лабораторную…»: asks for a file, then OpenLab.
    void ChooseLab();
    // Lists the installed labs in the menu again.
    void Refresh();

    // The folder of the installed labs: $CARB_ENGINE_LABS when set, else the package's.
    static QString InstalledFolder();

    // Seams for the tests: the open-file dialog and the message for a bad file (empty
    // functions restore the dialogs).
    using TChooseFile = std::function<QString(QWidget* Parent, const QString& Caption)>;
    static void SetChooseFile(TChooseFile Choose);
    using TReport = std::function<void(QWidget* Parent, const QString& Text)>;
    static void SetReport(TReport Report);

    // The lab's setup applied as it opens (the program applies it as a lesson setup); empty:
    // the controls stay as they are.
    std::function<void(const TLabSetup& Setup)> ApplySetup;

    QMenu* Menu;
    QAction* OpenAction;
    std::unique_ptr<TLabPanel> Panel;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Retranslate();
};

// The sources of the program's windows: the rows selected in the journal's table, and the cycles
// pinned in the cycle window.
TLabSources ProgramLabSources(const TJournalWindow& Journal, TCycleWindow& Cycle);

// The cycle window's balance table as its labels show it, for the report: the heads, then a row
// per figure (the name, the joules, the per cent, a column per pin).
std::vector<QStringList> BalanceTable(const TCycleBalanceView& View);
