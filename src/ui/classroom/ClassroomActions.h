#pragma once

// The classroom controls of the main window: the «Симуляция» and «Справка» menu items (made
// by the table of actions) with their handlers, the pause/step/reset tool buttons in Bevel3, the
// settings readouts in Bevel4 and the pause sign on the scene. They drive the window's time
// control; the specified components are not touched.

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QSlider;
class QToolButton;
class QWidget;
class TDXTimer;
class THelpWindow;
struct TMainMenu;
class TTimeControl;

// What the controls take of the main window: its parts, which outlive them, and the window's
// handlers they run.
struct TClassroomHost {
    QWidget& Window; // owns the controls; the help and the about box are its own
    TMainMenu& Menu;
    QWidget& ClientArea; // the tool buttons and the settings readouts
    QWidget& Scene;      // the pause sign (MainScreen)
    QSlider& Speed;
    QSlider& Advance;  // PreDet
    QSlider& Throttle; // Axell
    TDXTimer& Timer;
    TTimeControl& Time;
    std::function<void(int LagCount)> RunTick;
    std::function<void()> ResetSimulation;
    std::function<void()> RedrawPresentedFrame;
    // The chart window raised where it is open, otherwise the chart button's own handler (modal).
    std::function<void()> OpenCharts;
    // Whether the test bench is the model: the readouts then say «Д» as the spark advance in
    // degrees and «Г» as the intake pressure (none: never).
    std::function<bool()> OnBench = nullptr;
};

class TClassroomActions : public QObject {
    Q_OBJECT
public:
    explicit TClassroomActions(TClassroomHost Host);
    ~TClassroomActions() override;

    QAction* PauseAction = nullptr;       // «Пауза» / «Пуск», F5 and Pause
    QAction* StepAction = nullptr;        // «Шаг», F6
    QAction* RunToStrokeAction = nullptr; // «До следующего такта», F7
    QAction* ResetAction = nullptr;       // «Сброс», F8
    QAction* ChartAction = nullptr;       // «Вид → Графики КПД», F4
    QAction* BackgroundAction = nullptr; // «Работать в фоне», remembered between runs
    QAction* HelpAction = nullptr;       // «Как пользоваться», F1
    QAction* KeysAction = nullptr;       // «Клавиши»
    QAction* AboutAction = nullptr;      // «О программе»

    QToolButton* PauseButton = nullptr;
    QToolButton* StepButton = nullptr;
    QToolButton* ResetButton = nullptr;

    QLabel* SpeedValue = nullptr;    // «С: 13 шаг/кадр»
    QLabel* AdvanceValue = nullptr;  // «Д: 30 %»
    QLabel* ThrottleValue = nullptr; // «Г: 100 %»
    QLabel* PauseSign = nullptr;     // «Пауза» on the scene while paused

    // The settings readouts, again (the model has changed).
    void ShowSettings();

    // The help window, made when first asked for.
    THelpWindow& Help();
    // Shows the help at Anchor; over a modal window (the chart window) it opens as that
    // window's own, since a modal window blocks every other.
    void ShowHelp(const QString& Anchor);
    // Where no modal window is up, the help goes where this puts it (the workspace's panel) when
    // it returns true; empty or false, it is a window of its own.
    std::function<bool(THelpWindow&)> HelpPanel;
    // Window answers the program's keys, those of the whole table of actions (Esc stays the
    // main window's own).
    void AnswerKeysIn(QWidget& Window);
    // The about box's text: name, version and release date, licence.
    static QString AboutText();
    // Every key of the table's actions, one line each: key, then what it does.
    QList<QPair<QString, QString>> KeyList() const;

private:
    void CreateActions();
    void CreateButtons();
    void CreateReadouts();
    void Step();
    void RunToNextStroke();
    void Reset();
    void SetBackground(bool On);
    void ShowAbout();
    void ShowCharts();
    void ShowPauseState();
    void Retranslate();

    TClassroomHost FHost;
    QPointer<THelpWindow> FHelp; // a modal owner may take it with it
};
