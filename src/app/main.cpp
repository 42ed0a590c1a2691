// The simulator: the program's windows, the main one shown, then the message loop until the main
// window closes.
#include "app/ProgramWindows.h"
#include "app/Workspace.h"

#include "platform/Application.h"
#include "ui/classroom/LessonActions.h"
#include "ui/common/UserFiles.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalFile.h"
#include "ui/main/MainUnit.h"

#include <QFont>
#include <QIcon>
#include <QTimer>

#include <cstdio>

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

    // `carb-engine FILE` or `carb-engine --lesson FILE`: a lesson setup, opened once the main
    // window is up ("fit" is resolved against the screen it is on).
    const TProgramArguments Arguments = ParseProgramArguments(TApplication::arguments());
    if (!Arguments.Error.isEmpty()) {
        std::fputs(qPrintable(Arguments.Error + u'\n'), stderr);
        return 2;
    }
    int Status = 1;
    CallHandler([&] {
        TProgramWindows Windows = AssembleProgramWindows(JournalFile::DefaultPath());
        Windows.Workspace->RestoreAndShow();
        if (!Arguments.Lesson.isEmpty()) {
            // After the windows remembered open have opened (each waits for the loop as this
            // does), so that the setup's panels are the last word.
            QTimer::singleShot(0, Windows.Main.get(),
                               [&Windows, &Arguments] { Windows.Lesson->Open(Arguments.Lesson); });
        }
        Status = TApplication::exec();
    });
    return Status;
}
