// The main window: its layout, start-up and the handlers of its controls.
#include "ui/main/MainUnit.h"

#include "images/SceneImages.h"
#include "platform/Application.h"
#include "runtime/FloatFaults.h"
#include "runtime/Random.h"
#include "session/Simulation.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/Announce.h"
#include "ui/projection/ProjectionActions.h"

#include <QBitmap>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

TMainForm* MainForm = nullptr;

const std::array<std::string, 5> StrokeNames = {
    QT_TRANSLATE_NOOP("TMainForm", "Нет"), QT_TRANSLATE_NOOP("TMainForm", "Впуск"),
    QT_TRANSLATE_NOOP("TMainForm", "Сжатие"), QT_TRANSLATE_NOOP("TMainForm", "Работа"),
    QT_TRANSLATE_NOOP("TMainForm", "Вывод")};

namespace {

// The layout's outer size is 625 x 452 with a caption and a sizeable border; this is what is
// left inside them: the client area under the menu bar.
constexpr int ClientWidth = 617;
constexpr int ClientHeight = 425;

QLabel* NewLabel(QWidget* Parent, const QString& Text, int Left, int Top) {
    auto* Label = new QLabel(Text, Parent);
    Label->move(Left, Top);
    Label->adjustSize(); // labels size themselves to their text
    return Label;
}

QFrame* NewBevel(QWidget* Parent, int Left, int Top, int Width, int Height) {
    auto* Bevel = new QFrame(Parent);
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel->setGeometry(Left, Top, Width, Height);
    Bevel->lower(); // a bevel only frames: it never covers a control
    return Bevel;
}

// The keys move a track bar the way a reader says its value: Up and Right (Page Up) raise it,
// Down and Left (Page Down) lower it, although the raised bar's handle moves down. The mouse
// wheel and Home and End stay as Qt's inverted bar has them.
class TTrackBarKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Bar = qobject_cast<QSlider*>(Watched);
        if (Bar == nullptr || Event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->modifiers() != Qt::NoModifier && Key->modifiers() != Qt::KeypadModifier) {
            return false;
        }
        switch (Key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Left:
            Bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_PageUp:
            Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return true;
        case Qt::Key_PageDown:
            Bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return true;
        default:
            return false;
        }
    }
};

// A vertical track bar with its minimum at the top end and no tick marks.
QSlider* NewTrackBar(QWidget* Parent, int Left, int Top, int Min, int Max, int Position,
                     const QString& Hint) {
    auto* Bar = new QSlider(Qt::Vertical, Parent);
    Bar->installEventFilter(new TTrackBarKeys(Bar));
    Bar->setGeometry(Left, Top, 25, 121);
    Bar->setRange(Min, Max);
    Bar->setValue(Position);
    Bar->setInvertedAppearance(true);
    Bar->setInvertedControls(true);
    Bar->setSingleStep(1);
    Bar->setPageStep(2);
    Bar->setTickPosition(QSlider::NoTicks);
    Bar->setToolTip(Hint);
    return Bar;
}

// The chart glyph, with the colour of its bottom-left pixel shown transparent.
QIcon ChartGlyph() {
    QPixmap Glyph(GlyphResource);
    if (!Glyph.isNull()) {
        const QImage Image = Glyph.toImage();
        const QColor Transparent = Image.pixelColor(0, Image.height() - 1);
        Glyph.setMask(
            QBitmap::fromImage(Image.createMaskFromColor(Transparent.rgb(), Qt::MaskInColor)));
    }
    return QIcon(Glyph);
}

} // namespace

TMainForm::TMainForm(QWidget* Parent)
    : TMainForm(std::make_unique<TSimulation>(TModelActions::Stored()), nullptr, Parent) {}

TMainForm::TMainForm(TSimulation& Session, QWidget* Parent)
    : TMainForm(nullptr, &Session, Parent) {}

TMainForm::TMainForm(std::unique_ptr<TSimulation> Own, TSimulation* Shared, QWidget* Parent)
    : QWidget(Parent)
    , FOwnSession(std::move(Own))
    , FSession(Shared != nullptr ? *Shared : *FOwnSession)
    , FEngine(FSession.FEngine)
    , Time(&FSession.Time)
    , EngineOptions(FSession.Options()) {
    // The window's own reactions come before any observer hears of the engine.
    FSession.OnStroke = [this](TCarbEngine& Sender) { EngineStroke(Sender); };
    FSession.OnFresh = [this] {
        // New sprites, exactly as at start-up; the old ones go with their engine.
        SEng = std::make_unique<TDXSpriteEngine>(*MainScreen);
        StartScene();
        ClearPV(); // the diagram waits for the new calibration, as after start-up
        ShowModelControls();
    };
    FSession.OnCompressionTaken = [this] { CompressionTaken(); };
    FSession.OnBenchStroke = [this](const TBenchEngine& Sender) { BenchStroke(Sender); };
    CreateComponents();
    FormCreate(this);
    Classroom = std::make_unique<TClassroomActions>(
        TClassroomHost{*this, *Menu, *ClientArea, *MainScreen, *Speed, *PreDet, *Axell, *Timer,
                       *Time, [this](int LagCount) { RunTick(LagCount); },
                       [this] { ResetSimulation(); }, [this] { RedrawPresentedFrame(); },
                       [this] { ShowCharts(); }, [this] { return Bench() != nullptr; }});
    Model = std::make_unique<TModelActions>(*this, *Menu->Simulation, *ClientArea, FSession,
                                            [this] { ResetSimulation(); });
    Compression = std::make_unique<TCompressionActions>(FSession, *Menu->Simulation, *ClientArea);
}

TMainForm::~TMainForm() {
    FSession.OnStroke = nullptr;
    FSession.OnFresh = nullptr;
    FSession.OnCompressionTaken = nullptr;
    FSession.OnBenchStroke = nullptr;
    Compression.reset();
    Projection.reset(); // it watches the engine through the session
    // The sprites point into the image list; free them first.
    SEng.reset();
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::CreateComponents() {
    setObjectName("MainForm");
    setWindowTitle(tr("MainForm"));
    setFont(QFont(TCanvasFont().Name, 8));
    Menu = std::make_unique<TMainMenu>(this);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName("ClientArea");
    ClientArea->setFixedSize(ClientWidth, ClientHeight);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->setMenuBar(Menu->Bar);
    // The controls keep their places when the window is enlarged.
    Layout->addWidget(ClientArea, 0, Qt::AlignLeft | Qt::AlignTop);
    Layout->addStretch();
    move(54, 83);
    resize(ClientWidth, ClientHeight + Menu->Bar->sizeHint().height());

    QWidget* const Client = ClientArea;
    MainScreen = new TDXDraw(400, 400, Client);
    MainScreen->move(8, 8);
    SEng = std::make_unique<TDXSpriteEngine>(*MainScreen);
    Timer = new TDXTimer(this);
    Timer->Interval = 50;
    Timer->ActiveOnly = true;
    Timer->MaxLag = 10;
    Timer->FirstTickWhenInactive = true; // the surfaces are never blank before the first tick
    ImgList = std::make_unique<TDXImageList>();
    for (const TSceneImage& Entry : SceneImages) {
        ImgList->AddFromResource(Entry.Name, Entry.ResourcePath, Entry.PatternWidth,
                                 Entry.PatternHeight, Entry.SystemMemory);
    }

    Bevel1 = NewBevel(Client, 416, 8, 193, 153);
    Bevel2 = NewBevel(Client, 416, 168, 193, 153);
    Bevel3 = NewBevel(Client, 416, 328, 193, 89);
    Bevel4 = NewBevel(Client, 528, 176, 73, 137);

    Button1 = new QPushButton(tr("Detonate"), Client);
    Button1->setGeometry(472, 336, 75, 25);
    Speed = NewTrackBar(Client, 432, 192, 0, 100, 1, tr("Скорость симуляции"));
    PV = new TDXDraw(120, 120, Client);
    PV->move(424, 32);
    PreDet = NewTrackBar(Client, 464, 192, 0, 10, 0, tr("Опережение детонации"));
    Label1 = NewLabel(Client, tr("График PV"), 424, 16);
    Label2 = NewLabel(Client, tr("С"), 440, 176);
    Label3 = NewLabel(Client, tr("Д"), 472, 176);
    Label4 = NewLabel(Client, "0", 424, 200);
    Label5 = NewLabel(Client, tr("M"), 424, 288);
    AutoSpeed = new QCheckBox(tr("Авто-С"), Client);
    AutoSpeed->move(536, 184);
    AutoSpeed->resize(std::max(57, AutoSpeed->sizeHint().width()), 17);
    Label6 = NewLabel(Client, tr("Г"), 504, 176);
    Axell = NewTrackBar(Client, 496, 192, 1, 10, 10, tr("Акселератор"));
    SpeedButton1 = new QToolButton(Client);
    SpeedButton1->setGeometry(424, 336, 40, 40);
    SpeedButton1->setAutoRaise(true); // flat
    SpeedButton1->setIcon(ChartGlyph());
    SpeedButton1->setIconSize(QSize(30, 30));

    MainScreen->setFocusPolicy(Qt::StrongFocus);
    PV->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(MainScreen, Button1);
    setTabOrder(Button1, Speed);
    setTabOrder(Speed, PV);
    setTabOrder(PV, PreDet);
    setTabOrder(PreDet, AutoSpeed);
    setTabOrder(AutoSpeed, Axell);

    // Qt does not carry exceptions through its own frames: every handler reports its own (the
    // frame timer does so for its ticks).
    Timer->OnTimer = [this](TDXTimer&, int LagCount) { RunTick(LagCount); };
    connect(Button1, &QPushButton::clicked, this,
            [this] { CallHandler([this] { Button1Click(Button1); }); });
    // valueChanged comes from the user only: no code sets PreDet or Axell.
    connect(PreDet, &QSlider::valueChanged, this,
            [this] { CallHandler([this] { PreDetChange(PreDet); }); });
    connect(Axell, &QSlider::valueChanged, this,
            [this] { CallHandler([this] { AxellChange(Axell); }); });
    connect(AutoSpeed, &QCheckBox::clicked, this,
            [this] { CallHandler([this] { AutoSpeedClick(AutoSpeed); }); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { CallHandler([this] { Button2Click(SpeedButton1); }); });
    Projection = std::make_unique<TProjectionActions>(
        TProjectionHost{*this, *Menu, *ClientArea, *MainScreen, *Speed, FSession});
}

void TMainForm::FormCreate(QObject*) {
    Randomize();
    // The session made the engine; it enters intake once the scene is there to show it.
    StartScene();
    FSession.EnterFirstIntake();
}

void TMainForm::StartScene() {
    FBurnEnergy = 1.0L;
    FExhaustEnergy = 0;
    FEfficiency = 0;
    Recalibrate();
    FPistonTrace.fill(160);
    FTempTrace.fill(240);
    SetUpSprites();
}

void TMainForm::CompressionTaken() {
    FloatGuarded([this] { FPistonTopY = PistonTopY(); });
    // The diagram's scale belongs to the old geometry: measure the new cycle first.
    Recalibrate();
    ClearPV();
}

void TMainForm::Recalibrate() {
    FCalibrating = true;
    FMaxPressure = 0;
    FMaxVolume = 0;
    FPVPoints.fill(TPoint{10, 110});
}

void TMainForm::ClearPV() {
    PV->Surface().Fill(0);
    PV->Flip();
}

void TMainForm::Button1Click(QObject*) {
    if (Bench() != nullptr) {
        return; // the bench sparks at its advance
    }
    if (FEngine->FStroke == stCompression) {
        FloatGuarded([this] { FEngine->SetStroke(stPower); });
    }
}

void TMainForm::PreDetChange(QObject*) { FSession.SetAdvance(PreDet->value() * 0.1L); }

void TMainForm::AxellChange(QObject*) { FSession.SetThrottle(Axell->value() * 0.1L); }

void TMainForm::AutoSpeedClick(QObject*) {
    Speed->setEnabled(!AutoSpeed->isChecked());
    UpdateAutoSpeed();
}

void TMainForm::Button2Click(QObject*) {
    if (GraphForm != nullptr) {
        GraphForm->exec();
    }
}

void TMainForm::ShowCharts() {
    if (GraphForm != nullptr && GraphForm->isVisible()) {
        PresentOpenedWindow(*GraphForm);
    } else {
        Button2Click(SpeedButton1); // modal
    }
}

void TMainForm::UpdateAutoSpeed() {
    if (!AutoSpeed->isChecked()) {
        return;
    }
    if (Bench() != nullptr) {
        Speed->setValue(BenchAutoSpeed());
        return;
    }
    // The reciprocal of the tick's engine step as the whole number it stands for: the extended
    // quotient 1 / StepLength falls just short of it.
    constexpr Extended StepsPerSecond = static_cast<long long>(1 / TCarbEngine::StepLength + 0.5L);
    constexpr Extended OneOver150 = 1.0L / 150;
    const Extended Steps =
        FloatGuarded([this] { return ((FEngine->FPeriod * StepsPerSecond) * 2) * OneOver150; });
    // Clamp before rounding so that no period, however long, leaves the Int64 range.
    Speed->setValue(static_cast<int>(Round(std::min<Extended>(Steps, Speed->maximum() + 1))));
}

void TMainForm::AddEngineObserver(TEngineObserver* Observer) { FSession.AddObserver(Observer); }

void TMainForm::RemoveEngineObserver(TEngineObserver* Observer) {
    FSession.RemoveObserver(Observer);
}

const std::vector<TEngineObserver*>& TMainForm::EngineObservers() const {
    return FSession.Observers();
}

// The moc output compiles here rather than in the target's one file of mocs, which would
// otherwise rebuild whenever a header this one includes changes.
#include "moc_MainUnit.cpp"
