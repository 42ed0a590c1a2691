// The simulator: the main window, then the hidden chart window, then the message loop until the
// main window closes.
#include "platform/Application.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/common/UserFiles.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/FormTexts.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalWindow.h"
#include "ui/main/MainUnit.h"
#include "ui/main/ReadoutAccess.h"
#include "ui/projection/ProjectionActions.h"

#include <QFont>
#include <QIcon>

#include <memory>

int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    // A file-size limit or a vanished reader fails a write (reported) instead of ending the run.
    UserFiles::IgnoreFileSignals();
    TApplication::setApplicationName("carb-engine");
    TApplication::setDesktopFileName("org.carbengine.Simulator");
    QIcon Icon;
    Icon.addFile(":/icons/48x48/apps/org.carbengine.Simulator.png");
    Icon.addFile(":/icons/128x128/apps/org.carbengine.Simulator.png");
    TApplication::setWindowIcon(QIcon::fromTheme("org.carbengine.Simulator", Icon));
    // The windows are laid out for an 8-point sans-serif with Cyrillic.
    TApplication::setFont(QFont(TCanvasFont().Name, 8));
    // Russian unless the user chose English; the windows are made in that language.
    ApplyStoredLanguage();

    int Status = 1;
    CallHandler([&] {
        auto Main = std::make_unique<TMainForm>();
        MainForm = Main.get();
        auto Graph = std::make_unique<TGraphForm>(&Main->Session());
        GraphForm = Graph.get();
        InstallMainFormTexts(*Main);
        InstallGraphFormTexts(*Graph);
        InstallReadoutAccess(*Main);
        // Every window and button exists before the stored zoom is applied.
        const auto Cycle = InstallCycleWindow(*Main);
        const auto Journal = InstallJournalWindow(*Main);
        InstallLanguageMenu(*Main);
        Main->Projection->FollowZoom(GraphForm);
        Main->Projection->OnZoomChanged(
            [Window = Cycle.get()](qreal Zoom) { Window->SetZoom(Zoom); });
        Main->Projection->OnZoomChanged(
            [Window = Journal.get()](qreal Zoom) { Window->SetZoom(Zoom); });
        // Every window answers the program's keys, the modal chart window too.
        Main->Classroom->AnswerKeysIn(*Graph);
        Main->Classroom->AnswerKeysIn(*Cycle);
        Main->Classroom->AnswerKeysIn(*Journal);
        Main->Projection->RestoreSettings();
        Main->show();
        Status = TApplication::exec();
        GraphForm = nullptr;
    });
    return Status;
}
