#pragma once

// The main window: the cut-away cylinder, readouts, traces, the PV diagram and the controls.

#include "engine/CarbEngine.h"
#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
#include "platform/ImageList.h"
#include "platform/Sprites.h"
#include "ui/classroom/MainMenu.h"
#include "ui/main/Readouts.h"
#include "ui/main/StrokeNames.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class TBenchEngine;
class TClassroomActions;
class TCompressionActions;
class TEngineObserver;
class TModelActions;
class TProjectionActions;
class TSimulation;
class TTimeControl;

struct TPoint {
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const TPoint&) const = default;
};

class TMainForm : public QWidget {
    Q_OBJECT

    // A window made without a session owns one (tests make windows alone).
    std::unique_ptr<TSimulation> FOwnSession;
    TSimulation& FSession;

public:
    // With a session of its own, at the model options remembered from the last run.
    explicit TMainForm(QWidget* Parent = nullptr);
    // A view of Session, which outlives the window.
    explicit TMainForm(TSimulation& Session, QWidget* Parent = nullptr);
    ~TMainForm() override;

    // The running simulation the window shows and drives.
    TSimulation& Session() const { return FSession; }

    // The menu bar above the client area, and the client area that holds the layout's components
    // at their places (the window is the bar plus this area).
    std::unique_ptr<TMainMenu> Menu;
    QWidget* ClientArea;

    // The layout's components, in declared order. Widgets belong to the window.
    TDXDraw* MainScreen;
    std::unique_ptr<TDXSpriteEngine> SEng;
    TDXTimer* Timer;
    std::unique_ptr<TDXImageList> ImgList;
    QPushButton* Button1;
    QSlider* Speed;
    TDXDraw* PV;
    QSlider* PreDet;
    QLabel* Label1;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QFrame* Bevel3;
    QCheckBox* AutoSpeed;
    QLabel* Label6;
    QSlider* Axell;
    QFrame* Bevel4;
    QToolButton* SpeedButton1;

    // Zoom, full screen, snapshots and recording (made before FormCreate, so that the recorder
    // sees the first intake).
    std::unique_ptr<TProjectionActions> Projection;

    // Handlers bound by the layout; each ignores its sender.
    void FormCreate(QObject* Sender);
    void TimerTimer(QObject* Sender, int LagCount);
    void Button1Click(QObject* Sender);
    void PreDetChange(QObject* Sender);
    void Button2Click(QObject* Sender);
    void AutoSpeedClick(QObject* Sender);
    void AxellChange(QObject* Sender);

    // The window's own state, in declared order.
    TImageSprite* FEngineSprite = nullptr;
    TImageSprite* FSparkSprite = nullptr;
    TImageSprite* FArrowSprite = nullptr;
    TImageSprite* FPistonSprite = nullptr;
    // The session's engine: a reset replaces it there.
    std::unique_ptr<TCarbEngine>& FEngine;
    Extended FPistonBottomY = 0;
    Extended FPistonTopY = 0;
    Extended FBurnEnergy = 0;
    Extended FExhaustEnergy = 0;
    Extended FEfficiency = 0;
    Extended FMaxPressure = 0;
    Extended FMaxVolume = 0;
    bool FCalibrating = false;
    std::array<TImageSprite*, 300> FFlames{};
    std::array<TPoint, 50> FPVPoints{};
    std::array<std::int32_t, 50> FPistonTrace{};
    std::array<std::int32_t, 50> FTempTrace{};

    void UpdateAutoSpeed();
    // How far the current stroke has gone, 0 .. 1.
    Extended GetStrokeProgress() const;
    void EngineStroke(TCarbEngine& Sender);
    void DrawPV();
    void DrawTraces();
    // The parts of a tick's drawing that read the state without changing it.
    void PaintTraces();
    void DrawTexts();

    // The classroom controls over the specified window: the session's time control, which the
    // tick consults, and the menu items, keys, tool buttons and settings readouts that drive it.
    TTimeControl* const Time;
    std::unique_ptr<TClassroomActions> Classroom;
    // The session's model and gas (the chart's too), and their menus and caption.
    const TEngineOptions& EngineOptions;
    std::unique_ptr<TModelActions> Model;
    // The compression ratio as a live control, taken at the engine's intake entries.
    std::unique_ptr<TCompressionActions> Compression;
    // One frame tick as the timer runs it; a failing tick pauses the simulation and re-applies
    // the scene of the engine's stroke before the failure is reported.
    void RunTick(int LagCount);
    // Starts over as after start-up, the new engine taking the bars' advance and throttle.
    void ResetSimulation();
    // The scene of the engine's current stroke: flame strip, spark and arrow.
    void ReapplyStrokeScene();
    // Draws the presented frame again from the window's state, advancing nothing: the same
    // pictures, traces and sprites, with the texts in the language now chosen (a switch of
    // language while paused). Nothing happens before the first frame.
    void RedrawPresentedFrame();

    // The session's observers: not owned; one must be removed before it is destroyed.
    void AddEngineObserver(TEngineObserver* Observer);
    void RemoveEngineObserver(TEngineObserver* Observer);
    const std::vector<TEngineObserver*>& EngineObservers() const;

    struct TReadout {
        TReadoutKey Key;
        int Y;
        std::string Text;
    };
    // The readout lines the tick writes at x 250, one per row of the readouts' table, in the
    // locale's decimal separator.
    std::vector<TReadout> ReadoutLines() const;
    TReadout Readout(TReadoutKey Key) const;

    // What the scene, the traces and the readouts show of the running model: the test bench's
    // engine while it is the session's model, otherwise FEngine's.
    const TBenchEngine* Bench() const;
    Extended ScenePressure() const;
    Extended SceneVolume() const;
    // 1 at top dead centre, 0 at bottom dead centre.
    Extended ScenePistonPos() const;
    Extended SceneTemperature() const;
    TStroke SceneStroke() const;
    // The bars' hints and the settings readouts of the model in force.
    void ShowModelControls();

private:
    TMainForm(std::unique_ptr<TSimulation> Own, TSimulation* Shared, QWidget* Parent);
    void CreateComponents();
    // The state the scene starts from, at start-up and after a reset: readouts, traces, the PV
    // diagram's calibration and fresh sprites.
    void StartScene();
    // The top of the piston's travel for the engine's compression ratio.
    Extended PistonTopY() const;
    // The engine has taken a new compression ratio at its intake entry.
    void CompressionTaken();
    // «Вид → Графики»: the chart window raised where it is open, else the chart button's handler.
    void ShowCharts();
    // The PV diagram measures the next cycle before it draws: no scale, no points yet.
    void Recalibrate();
    // A blank PV diagram, presented.
    void ClearPV();
    // The scene's rule for each stroke: the flame strip (none before the first stroke) and the
    // intake arrow, running in intake and stopped at its first frame otherwise.
    static const char* FlameStrip(TStroke Stroke);
    void ShowArrow(TStroke Stroke);
    // No frame shows a NaN or an infinity: a state that is not finite fails the tick.
    void RequireFiniteReadouts() const;
    void SetUpSprites();
    TImageSprite& NewSprite(const char* ImageName);
    void RestyleFlames(const char* ImageName);
    void ScatterFlames();
    // The bench's share of the tick and of the strokes: its stroke changes (efficiency, flames,
    // arrow) and the spark as the crank passes the spark angle.
    void BenchStroke(const TBenchEngine& Sender);
    void ShowSpark();
    void SparkIfPassed(double AngleBefore, long long CyclesBefore);
    int BenchAutoSpeed() const;
};

extern TMainForm* MainForm;
