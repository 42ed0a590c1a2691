// The other windows put beside the main window: each is a view of the main window's session.
#include "ui/main/MainUnit.h"

#include "ui/cycle/CycleWindow.h"

#include <QMenu>

std::unique_ptr<TCycleWindow> InstallCycleWindow(TMainForm& Form) {
    return InstallCycleWindow(Form.Session(), Form, *Form.Menu->View, *Form.ClientArea);
}
