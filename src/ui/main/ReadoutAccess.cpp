#include "ui/main/ReadoutAccess.h"

#include "analysis/Units.h"
#include "runtime/Format.h"
#include "session/Simulation.h"
#include "session/TimeControl.h"
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/common/Announce.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/WindowAccess.h"
#include "ui/i18n/Language.h"
#include "ui/main/MainUnit.h"
#include "ui/main/Readouts.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The role decides which accessible class the factory makes. Cylinder and Diagram share one class
// and differ only in their description.
enum class TPart { Cylinder, Diagram, TrackBar, Setting };

struct TEntry {
    // Becomes null when the owner is destroyed. An entry or an interface can outlive the owner, so
    // the accessible classes test this before using it.
    QPointer<TReadoutAccess> Owner;
    TPart Part;
    const QSlider* Bar; // the track bar a setting readout shows
};

// The widgets whose interfaces are ours; the factory is a plain function, so the table is global.
QHash<const QObject*, TEntry>& Entries() {
    // Built at the first call, so it does not depend on the order in which other globals are set
    // up.
    static QHash<const QObject*, TEntry> Table;
    return Table;
}

// The drawing surfaces: a picture whose description is the readouts it shows.
class TSurfaceAccessible : public QAccessibleWidget {
public:
    TSurfaceAccessible(QWidget* Widget, TEntry Entry)
        : QAccessibleWidget(Widget, QAccessible::Graphic)
        , FEntry(std::move(Entry)) {}

    QString text(QAccessible::Text What) const override {
        if (FEntry.Owner == nullptr) {
            return QAccessibleWidget::text(What);
        }
        // The cylinder's description is the live readouts alone, and its fixed description moves
        // to the help text below. The diagram keeps its fixed description and adds the scale and
        // current values.
        if (What == QAccessible::Description) {
            return FEntry.Part == TPart::Cylinder
                       ? FEntry.Owner->ReadoutText()
                       : widget()->accessibleDescription() + QStringLiteral("; ") +
                             FEntry.Owner->DiagramText();
        }
        if (What == QAccessible::Help && FEntry.Part == TPart::Cylinder) {
            return widget()->accessibleDescription(); // what the picture shows
        }
        return QAccessibleWidget::text(What);
    }

private:
    TEntry FEntry;
};

// A track bar: its position stays the numeric value, the value text says it in its unit.
class TTrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TTrackBarAccessible(QSlider* Bar, TEntry Entry)
        : QAccessibleWidget(Bar, QAccessible::Slider)
        , FEntry(std::move(Entry)) {}

    void* interface_cast(QAccessible::InterfaceType Type) override {
        return Type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(Type);
    }
    QString text(QAccessible::Text What) const override {
        if (What == QAccessible::Value && FEntry.Owner != nullptr) {
            return FEntry.Owner->TrackBarText(widget());
        }
        return QAccessibleWidget::text(What);
    }
    // In the bar's unit, as the screen shows it: per cent for «Д» and «Г», steps for «С»; on the
    // bench degrees for «Д» and atmospheres for «Г».
    QVariant currentValue() const override { return Bar()->value() * Unit(); }
    void setCurrentValue(const QVariant& Value) override {
        Bar()->setValue(qRound(Value.toDouble() / Unit()));
    }
    QVariant maximumValue() const override { return Bar()->maximum() * Unit(); }
    QVariant minimumValue() const override { return Bar()->minimum() * Unit(); }
    QVariant minimumStepSize() const override { return Bar()->singleStep() * Unit(); }

private:
    QSlider* Bar() const { return static_cast<QSlider*>(widget()); }
    double Unit() const { return FEntry.Owner != nullptr ? FEntry.Owner->TrackBarUnit(Bar()) : 1; }
    TEntry FEntry;
};

// A settings readout under «Авто-С»: named by what it reads, described by what it is.
class TSettingAccessible : public QAccessibleWidget {
public:
    TSettingAccessible(QWidget* Label, TEntry Entry)
        : QAccessibleWidget(Label, QAccessible::StaticText)
        , FEntry(std::move(Entry)) {}

    QString text(QAccessible::Text What) const override {
        if (FEntry.Owner == nullptr) {
            return QAccessibleWidget::text(What);
        }
        // The name is the reading itself, so a reader speaks the setting. The label's own
        // accessible name, which says what it is, serves as the description.
        if (What == QAccessible::Name) {
            return FEntry.Owner->TrackBarText(FEntry.Bar);
        }
        if (What == QAccessible::Description) {
            return widget()->accessibleName();
        }
        return QAccessibleWidget::text(What);
    }

private:
    TEntry FEntry;
};

// A null result leaves the object to Qt's other factories. Objects missing from the table take
// that way, as do those that are not widgets, which the cast below could not take.
QAccessibleInterface* Factory(const QString&, QObject* Object) {
    const auto Found = Entries().constFind(Object);
    if (Found == Entries().constEnd() || !Object->isWidgetType()) {
        return nullptr;
    }
    auto* Widget = static_cast<QWidget*>(Object);
    switch (Found->Part) {
    case TPart::Cylinder:
    case TPart::Diagram:
        return new TSurfaceAccessible(Widget, *Found);
    case TPart::TrackBar:
        return new TTrackBarAccessible(static_cast<QSlider*>(Widget), *Found);
    case TPart::Setting:
        return new TSettingAccessible(Widget, *Found);
    }
    return nullptr;
}

// Gives Object our interface, dropping one Qt may already have made for it (events sent
// while an accessibility client is active make them).
void Register(QObject* Object, TEntry Entry) {
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
    // The entry must be in the table before the query below, since that query may call the
    // factory.
    Entries().insert(Object, std::move(Entry));
    // The key is an address, and a later object may get the same one. Removing the entry here
    // keeps that object from inheriting the role.
    QObject::connect(Object, &QObject::destroyed, [Object] { Entries().remove(Object); });
    // The query returns the interface Qt has cached or has one made. Only a widget interface that
    // is none of our three classes is deleted, and the next query then makes ours.
    if (QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Object)) {
        if (dynamic_cast<QAccessibleWidget*>(Old) != nullptr &&
            dynamic_cast<TSurfaceAccessible*>(Old) == nullptr &&
            dynamic_cast<TTrackBarAccessible*>(Old) == nullptr &&
            dynamic_cast<TSettingAccessible*>(Old) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        }
    }
}

} // namespace

TReadoutAccess::TReadoutAccess(TMainForm& Form)
    : QObject(&Form)
    , FForm(Form)
    , FRunning(new QTimer(this)) {
    Register(Form.MainScreen, {this, TPart::Cylinder, nullptr});
    Register(Form.PV, {this, TPart::Diagram, nullptr});
    for (QSlider* Bar : {Form.Speed, Form.PreDet, Form.Axell}) {
        Register(Bar, {this, TPart::TrackBar, Bar});
    }
    TClassroomActions& Classroom = *Form.Classroom;
    Register(Classroom.SpeedValue, {this, TPart::Setting, Form.Speed});
    Register(Classroom.AdvanceValue, {this, TPart::Setting, Form.PreDet});
    Register(Classroom.ThrottleValue, {this, TPart::Setting, Form.Axell});

    ReadAction = Form.Menu->Actions->Bind(TActionId::ReadReadouts, this, [this] { Announce(); });
    // After «Клавиши», before the separator above «О программе».
    QAction* Before = nullptr;
    for (QAction* Item : Form.Menu->Help->actions()) {
        if (Item->isSeparator()) {
            Before = Item;
            break;
        }
    }
    Form.Menu->Help->insertAction(Before, ReadAction);
    // After the reset itself: the readouts are those of the new engine. A step, a run to the next
    // stroke and a pause all end in the paused mode.
    connect(Classroom.ResetAction, &QAction::triggered, this, [this] { AnnounceLater(); });
    QPointer<TReadoutAccess> Self(this);
    Form.Time->OnChange = [Self, Previous = std::move(Form.Time->OnChange)] {
        if (Previous) {
            Previous();
        }
        if (Self != nullptr) {
            Self->ModeChanged();
        }
    };
    FLastMode = Form.Time->Mode();

    FRunning->setInterval(RunningInterval);
    connect(FRunning, &QTimer::timeout, this, [this] {
        // A run to the next stroke says where it stopped, not where it passes. A reader's
        // announcement cuts off whatever it is saying: the readouts run on by themselves only
        // for a student listening to the cylinder, and Ctrl+I reads them from anywhere.
        if (FForm.Time->Mode() == TTimeControl::TMode::Running && FForm.MainScreen->hasFocus()) {
            Announce();
        }
    });
    // The frames group what they surround on the screen: a reader names them by it.
    OnLanguageChange(Form, *this, [&Form] {
        const std::pair<QFrame*, std::pair<QString, QString>> Frames[] = {
            {Form.Bevel1,
             {tr("Рамка графика PV"), tr("График давление — объём с началом и концом шкалы")}},
            {Form.Bevel2,
             {tr("Рамка настроек двигателя"),
              tr("Скорость симуляции, опережение зажигания, акселератор и «Авто-С» с "
                 "показаниями настроек")}},
            {Form.Bevel3,
             {tr("Рамка кнопок управления"),
              tr("Поджиг смеси, пауза, шаг, сброс и кнопки окон графиков КПД, диаграммы цикла и "
                 "журнала циклов")}},
            {Form.Bevel4,
             {tr("Рамка «Авто-С»"),
              tr("Флажок «Авто-С» и показания скорости, опережения и акселератора")}}};
        for (const auto& [Frame, Texts] : Frames) {
            Frame->setAccessibleName(Texts.first);
            Frame->setAccessibleDescription(Texts.second);
        }
    });
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

// Qt holds a plain pointer to the observer, which would dangle if it were not removed here.
TReadoutAccess::~TReadoutAccess() { QAccessible::removeActivationObserver(this); }

QString TReadoutAccess::ReadoutText() const {
    std::vector<const TReadoutRow*> Spoken;
    for (const TReadoutRow& Row : ReadoutRows()) {
        if (Row.SpokenPlace > 0) {
            Spoken.push_back(&Row);
        }
    }
    std::sort(Spoken.begin(), Spoken.end(), [](const TReadoutRow* A, const TReadoutRow* B) {
        return A->SpokenPlace < B->SpokenPlace;
    });
    QStringList Phrases;
    for (const TReadoutRow* Row : Spoken) {
        Phrases << ReadoutSpoken(*Row, FForm);
    }
    Phrases << tr("такт: %1").arg(TMainForm::tr(StrokeNames[FForm.FEngine->FStroke].c_str()));
    // The scene's «Пауза» sign, which a reader cannot see.
    if (FForm.Time->Paused()) {
        Phrases << tr("пауза");
    }
    QString Text = Phrases.join(QStringLiteral(", "));
    // A sentence: whichever readout comes first, it begins with a capital.
    Text[0] = Text[0].toUpper();
    return Text;
}

QString TReadoutAccess::DiagramText() const {
    const QString Now = tr("сейчас %1, %2")
                            .arg(ReadoutQuantity(ReadoutRow(TReadoutKey::Volume), FForm),
                                 ReadoutQuantity(ReadoutRow(TReadoutKey::Pressure), FForm));
    if (FForm.FCalibrating) {
        return tr("шкала выбирается за первый цикл; %1").arg(Now);
    }
    const std::string Sep = LocalDecimalPoint();
    // The volume axis spans the largest volume, the pressure axis one and a half the largest
    // pressure of the first cycle.
    const QString Volume =
        QString::fromStdString(FormatFixed(FForm.FMaxVolume * Units::CubicMetreToLitre, 2, Sep));
    const QString Pressure = QString::fromStdString(
        FormatFixed(FForm.FMaxPressure * 1.5L / Units::ModelAtmosphere, 0, Sep));
    return tr("по горизонтали объём от 0 до %1 л, по вертикали давление от 0 до %2 атм; %3")
        .arg(Volume, Pressure, Now);
}

double TReadoutAccess::TrackBarUnit(const QObject* Bar) const {
    const bool Bench = FForm.Bench() != nullptr;
    if (Bar == FForm.PreDet) {
        return Bench ? TSimulation::BenchAdvance(0.1L) : 10;
    }
    if (Bar == FForm.Axell) {
        return Bench ? 0.1 : 10;
    }
    return 1;
}

QString TReadoutAccess::TrackBarText(const QObject* Bar) const {
    // The wording of the settings readouts under «Авто-С».
    if (Bar == FForm.Speed) {
        return tr("С: %1 шаг/кадр").arg(FForm.Speed->value());
    }
    if (FForm.Bench() != nullptr && (Bar == FForm.PreDet || Bar == FForm.Axell)) {
        // As the bench's readouts: the spark advance in degrees, the intake pressure in atm.
        const double Advance = TSimulation::BenchAdvance(FForm.PreDet->value() * 0.1L);
        const double Throttle = TSimulation::BenchThrottle(FForm.Axell->value() * 0.1L);
        return Bar == FForm.PreDet ? TClassroomActions::tr("Д: %1°").arg(qRound(Advance))
                                   : TClassroomActions::tr("Г: %1 атм")
                                         .arg(QString::fromStdString(
                                             FormatFixed(Throttle, 1, LocalDecimalPoint())));
    }
    if (Bar == FForm.PreDet) {
        return TClassroomActions::tr("Д: %1 %").arg(FForm.PreDet->value() * 10);
    }
    if (Bar == FForm.Axell) {
        return TClassroomActions::tr("Г: %1 %").arg(FForm.Axell->value() * 10);
    }
    return QString();
}

void TReadoutAccess::Announce() { Say(ReadoutText()); }

void TReadoutAccess::Say(const QString& Text) {
    if (FActive) {
        ::Announce(&FForm, Text);
    }
}

void TReadoutAccess::AnnounceLater() {
    QTimer::singleShot(0, this, [this] { Say(tr("Сброс. %1").arg(ReadoutText())); });
}

void TReadoutAccess::ModeChanged() {
    using TMode = TTimeControl::TMode;
    const TMode Mode = FForm.Time->Mode();
    // A pause of the running engine says so; a step or a run to the next stroke ends in a pause
    // too, and says where it stopped.
    if (Mode == TMode::Paused && FLastMode == TMode::Running) {
        Say(tr("Пауза. %1").arg(ReadoutText()));
    } else if (Mode == TMode::Paused && FLastMode != TMode::Paused) {
        Announce();
    } else if (Mode == TMode::Running && FLastMode == TMode::Paused) {
        Say(tr("Пуск"));
    } else if (Mode == TMode::RunToStroke && FLastMode != TMode::RunToStroke) {
        // A slow run may take many seconds to the stroke: the key is answered at once.
        Say(tr("До следующего такта"));
    }
    FLastMode = Mode;
}

// The timer runs only while a client is active, and FActive also holds back announcements from the
// other sources.
void TReadoutAccess::accessibilityActiveChanged(bool Active) {
    FActive = Active;
    if (Active) {
        FRunning->start();
    } else {
        FRunning->stop();
    }
}

// The form owns the new object, so the caller gets a reference and must not delete it.
TReadoutAccess& InstallReadoutAccess(TMainForm& Form) {
    InstallWindowAccess();
    return *new TReadoutAccess(Form);
}
