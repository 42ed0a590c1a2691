// The other windows put beside the main window: each is a view of the main window's session.
#include "ui/main/MainUnit.h"

#include "ui/classroom/MainMenu.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/journal/JournalWindow.h"

#include <QMenu>
#include <QPushButton>
#include <QSlider>

std::unique_ptr<TCycleWindow> InstallCycleWindow(TMainForm& Form) {
    return InstallCycleWindow(Form.Session(), Form, *Form.Menu->Actions, *Form.Menu->View,
                              *Form.ClientArea);
}

std::unique_ptr<TJournalWindow> InstallJournalWindow(TMainForm& Form, const QString& FilePath) {
    return InstallJournalWindow(
        Form.Session(), Form, *Form.Button1, [&Form] { return Form.Speed->value(); },
        *Form.Menu->Actions, *Form.Menu->View, *Form.ClientArea, FilePath);
}

std::unique_ptr<TJournalWindow> InstallJournalWindow(TMainForm& Form) {
    return InstallJournalWindow(Form, JournalFile::DefaultPath());
}
