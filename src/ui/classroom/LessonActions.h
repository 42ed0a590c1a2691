#pragma once

// «Файл → Открыть урок…» and «Сохранить урок…»: a lesson setup (LessonSetup.h) applied to the
// main window and its panels, or the window's state written as one. Opening checks the whole
// file first and either refuses it with one message, changing nothing, or applies every field
// it has, starts the engine afresh as «Сброс» does and tells on the scene what it set.

#include "ui/classroom/LessonSetup.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QSlider;
class QTimer;
class QWidget;
class TCompressionActions;
class TModelActions;
class TProjectionActions;
class TSimulation;
struct TMainMenu;

// The main window's parts a setup sets, which outlive the actions.
struct TLessonHost {
    QWidget& Window; // the parent of the dialogs and the messages
    TMainMenu& Menu;
    QWidget& Scene; // the message's place (MainScreen)
    TSimulation& Session;
    TModelActions& Model;
    TCompressionActions& Compression;
    TProjectionActions& Projection;
    QSlider& Speed;
    QSlider& Advance;  // PreDet
    QSlider& Throttle; // Axell
    QCheckBox& AutoSpeed;
    std::function<void()> AutoSpeedClicked; // the window's handler of «Авто-С»
    QAction& Reset;                         // «Сброс»
};

// What a setup reaches beyond the main window's own controls, wired where the windows are put
// together: the panels by their ids (LessonPanelIds) and the layout (LessonLayoutIds).
struct TLessonTarget {
    std::function<void(const QString& Panel, bool Open)> SetPanelOpen;
    std::function<bool(const QString& Panel)> PanelOpen;
    std::function<void(const QString& Layout)> SetLayout;
    std::function<QString()> Layout;
    // The zoom "fit" stands for, in per cent; empty: the largest step at which the main window
    // fits its screen.
    std::function<int()> FitZoom;
    // Where the short message of what was set goes; empty: the note on the scene.
    std::function<void(const QString& Text)> ShowMessage;
};

class TLessonActions : public QObject {
    Q_OBJECT
public:
    // The items go to the top of the window's «Файл»; the actions live no longer than it.
    TLessonActions(TLessonHost Host, TLessonTarget Target);
    ~TLessonActions() override;

    QAction* OpenAction = nullptr; // «Открыть урок…», Ctrl+O
    QAction* SaveAction = nullptr; // «Сохранить урок…», Ctrl+Shift+S
    // The short message on the scene, hidden again when NoteTimer ends (tests end it by hand).
    QLabel* Note = nullptr;
    QTimer* NoteTimer = nullptr;

    // Reads Path and applies it; false, with the user told once and nothing changed, when the
    // file is refused or cannot be read.
    bool Open(const QString& Path);
    // Applies a setup already checked; the message of what was set is returned and shown.
    QString Apply(const TLessonSetup& Setup);
    // The state now, as a setup: every field, with the title and note of the setup last opened.
    TLessonSetup Current() const;
    // Writes Current() to Path; false (the user told) when it cannot.
    bool Save(const QString& Path);
    // The message of the last setup applied.
    const QString& LastMessage() const { return FMessage; }

private:
    TLessonHost FHost;
    TLessonTarget FTarget;
    std::optional<TLessonText> FTitle;
    std::optional<TLessonText> FNote;
    int FFitZoom = -1; // the zoom "fit" last gave, while it is the zoom chosen
    QString FMessage;

    void ChooseAndOpen();
    void ChooseAndSave();
    void ApplyEngine(const TLessonSetup& Setup);
    void ApplyView(const TLessonSetup& Setup);
    int ResolveFit();
    QString Describe(const TLessonSetup& Setup) const;
    void ShowMessage(const QString& Text);
};
