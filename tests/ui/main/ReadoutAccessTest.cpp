// What a screen reader gets of the readouts, the diagram and the track bars, and when the
// readouts are announced.
#include "LanguageTestSupport.h"

#include "platform/DXDraw.h"
#include "session/TimeControl.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/Announce.h"
#include "ui/common/NumberFormat.h"
#include "ui/projection/Zoom.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

QString Read(QObject* Object, QAccessible::Text What) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface != nullptr ? Interface->text(What) : QString();
}

// The number a drawn readout line shows.
QString Number(const TMainForm& Form, TReadoutKey Key) {
    const QString Text = QString::fromStdString(Form.Readout(Key).Text);
    return Text.mid(Text.lastIndexOf(QLatin1Char(':')) + 1).trimmed();
}

// The sentences announced while a test makes an accessibility client active.
std::vector<QString>& Sent() {
    static std::vector<QString> Sentences;
    return Sentences;
}

void Record(QAccessibleEvent* Event) {
    ASSERT_EQ(Event->type(), QAccessible::ObjectShow);
    Sent().push_back(Read(Event->object(), QAccessible::Name));
}

// An accessibility client for the scope, as Qt tells it to its observers; the announcements
// are recorded instead of sent to a bridge (the offscreen platform has none).
class TActiveClient {
public:
    TActiveClient() {
        Sent().clear();
        FSaved = std::exchange(AnnounceSink(), {[] { return true; }, Record});
        QAccessible::setActive(true);
    }
    ~TActiveClient() {
        QAccessible::setActive(false);
        AnnounceSink() = FSaved;
    }

private:
    TAnnounceSink FSaved;
};

} // namespace

class ReadoutAccessTest : public LanguageTest {};

TEST_F(ReadoutAccessTest, TheCylinderDescribesTheReadoutsAsDrawnWithTheirUnits) {
    for (int I = 0; I < 30; ++I) {
        Main->RunTick(0);
    }
    struct TCase {
        TLanguage Language;
        QString Template;
    };
    const TCase Cases[] = {
        {TLanguage::Russian,
         "Температура %1 К, давление %2 атм, объём %3 л, количество газа %4 моль, КПД %5 %, "
         "энергия %6 Дж, скорость %7 об/с, такт: %8"},
        {TLanguage::English, "Temperature %1 K, pressure %2 atm, volume %3 L, amount of gas %4 "
                             "mol, efficiency %5 %, energy %6 J, %7 cycles per second, stroke: %8"},
    };
    for (const TCase& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        const QString Stroke = Case.Language == TLanguage::Russian ? QStringLiteral("Впуск")
                                                                   : QStringLiteral("Intake");
        ASSERT_EQ(Main->FEngine->FStroke, stIntake);
        using K = TReadoutKey;
        const QString Expected = Case.Template.arg(
            Number(*Main, K::Temperature), Number(*Main, K::Pressure), Number(*Main, K::Volume),
            Number(*Main, K::Amount), Number(*Main, K::Efficiency), Number(*Main, K::Energy),
            Number(*Main, K::Speed), Stroke);
        EXPECT_EQ(Read(Main->MainScreen, QAccessible::Description), Expected);
        EXPECT_FALSE(Number(*Main, K::Temperature).isEmpty());
        // What the picture shows stays with the surface, as its help text.
        EXPECT_EQ(Read(Main->MainScreen, QAccessible::Help),
                  Main->MainScreen->accessibleDescription());
    }
}

// The frame the help and the README quote: 1450 steps after the start, in the second cycle's
// compression, the state the engine really reaches there.
TEST_F(ReadoutAccessTest, TheCylinderReadsTheFrameTheHelpQuotes) {
    Main->Speed->setValue(50);
    for (int I = 0; I < 29; ++I) {
        Main->RunTick(0);
    }
    ASSERT_EQ(Main->FEngine->FStroke, stCompression);
    const QString Dot = QLocale().decimalPoint();
    struct TCase {
        TLanguage Language;
        QString Quoted;
    };
    const TCase Cases[] = {
        {TLanguage::Russian, "Температура 722 К, давление 10 атм, объём 0,40 л, количество газа "
                             "0,06696 моль, КПД 70 %, "
                             "энергия 603 Дж, скорость 2000 об/с, такт: Сжатие"},
        {TLanguage::English,
         "Temperature 722 K, pressure 10 atm, volume 0.40 L, amount of gas 0.06696 mol, efficiency "
         "70 %, energy 603 J, 2000 cycles per second, stroke: Compression"},
    };
    for (const TCase& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        QString Expected = Case.Quoted;
        // The readouts write the desktop's decimal separator; the texts quote a Russian and an
        // English one.
        Expected.replace(QStringLiteral("0,"), QStringLiteral("0") + Dot)
            .replace(QStringLiteral("0."), QStringLiteral("0") + Dot);
        EXPECT_EQ(Read(Main->MainScreen, QAccessible::Description), Expected);
    }
}

TEST_F(ReadoutAccessTest, TheDiagramDescribesItsScaleAndItsCurrentPoint) {
    Main->RunTick(0);
    const QString Dot = QLocale().decimalPoint();
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    const QString Now =
        QStringLiteral("now %1 L, %2 atm")
            .arg(Number(*Main, TReadoutKey::Volume), Number(*Main, TReadoutKey::Pressure));
    EXPECT_EQ(Read(Main->PV, QAccessible::Description),
              QStringLiteral("Pressure against volume over the last 50 frames; the scale is set "
                             "during the first cycle; ") +
                  Now);
    Main->FCalibrating = false;
    Main->FMaxVolume = 0.0005L;   // 0.5 L
    Main->FMaxPressure = 2020000; // 20 atm, the axis reaching half as high again
    EXPECT_EQ(Read(Main->PV, QAccessible::Description),
              QStringLiteral("Pressure against volume over the last 50 frames; volume from 0 to "
                             "0") +
                  Dot + QStringLiteral("50 L across, pressure from 0 to 30 atm up; ") + Now);
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_TRUE(Read(Main->PV, QAccessible::Description)
                    .endsWith(QStringLiteral("по горизонтали объём от 0 до 0") + Dot +
                              QStringLiteral("50 л, по вертикали давление от 0 до 30 атм; "
                                             "сейчас ") +
                              Number(*Main, TReadoutKey::Volume) + QStringLiteral(" л, ") +
                              Number(*Main, TReadoutKey::Pressure) + QStringLiteral(" атм")));
}

TEST_F(ReadoutAccessTest, TrackBarsAndTheirReadoutsSayTheirValueInTheirUnit) {
    struct TCase {
        QSlider* Bar;
        QLabel* Readout;
        int Value; // as a reader reads and sets it, in the bar's unit
        int Position;
        int Minimum;
        int Maximum;
        int Step;
        QString Russian;
        QString English;
    };
    TClassroomActions& Classroom = *Main->Classroom;
    const TCase Cases[] = {
        {Main->Speed, Classroom.SpeedValue, 13, 13, 0, 100, 1, "С: 13 шаг/кадр",
         "S: 13 steps/frame"},
        {Main->Speed, Classroom.SpeedValue, 1, 1, 0, 100, 1, "С: 1 шаг/кадр", "S: 1 steps/frame"},
        {Main->PreDet, Classroom.AdvanceValue, 30, 3, 0, 100, 10, "Д: 30 %", "A: 30 %"},
        {Main->PreDet, Classroom.AdvanceValue, 0, 0, 0, 100, 10, "Д: 0 %", "A: 0 %"},
        {Main->Axell, Classroom.ThrottleValue, 100, 10, 10, 100, 10, "Г: 100 %", "Th: 100 %"},
        {Main->Axell, Classroom.ThrottleValue, 40, 4, 10, 100, 10, "Г: 40 %", "Th: 40 %"},
    };
    for (const TCase& Case : Cases) {
        QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Case.Bar);
        ASSERT_NE(Interface, nullptr);
        ASSERT_NE(Interface->valueInterface(), nullptr);
        // A reader sets the value as it reads it: in per cent, or in steps a frame.
        Interface->valueInterface()->setCurrentValue(Case.Value);
        EXPECT_EQ(Case.Bar->value(), Case.Position);
        EXPECT_EQ(Interface->valueInterface()->currentValue().toInt(), Case.Value);
        EXPECT_EQ(Interface->valueInterface()->minimumValue().toInt(), Case.Minimum);
        EXPECT_EQ(Interface->valueInterface()->maximumValue().toInt(), Case.Maximum);
        EXPECT_EQ(Interface->valueInterface()->minimumStepSize().toInt(), Case.Step);
        for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
            ASSERT_TRUE(SetLanguage(Language));
            const QString Expected = Language == TLanguage::English ? Case.English : Case.Russian;
            EXPECT_EQ(Interface->text(QAccessible::Value), Expected);
            EXPECT_EQ(Read(Case.Readout, QAccessible::Name), Expected);
            EXPECT_EQ(Read(Case.Readout, QAccessible::Description), Case.Readout->accessibleName());
            EXPECT_FALSE(Case.Readout->accessibleName().isEmpty());
        }
    }
}

// On the test bench «Д» is the spark advance in degrees and «Г» the intake pressure in atm: the
// bars' values, their texts and descriptions say so, as the readouts under «Авто-С» show them.
TEST_F(ReadoutAccessTest, OnTheBenchTheBarsSayDegreesAndAtmospheres) {
    Main->Model->BenchAction->trigger();
    ASSERT_NE(Main->Bench(), nullptr);
    TClassroomActions& Classroom = *Main->Classroom;
    QAccessibleInterface* Advance = QAccessible::queryAccessibleInterface(Main->PreDet);
    QAccessibleInterface* Throttle = QAccessible::queryAccessibleInterface(Main->Axell);
    ASSERT_NE(Advance->valueInterface(), nullptr);
    ASSERT_NE(Throttle->valueInterface(), nullptr);
    Advance->valueInterface()->setCurrentValue(24);
    Throttle->valueInterface()->setCurrentValue(0.6);
    EXPECT_EQ(Main->PreDet->value(), 4);
    EXPECT_EQ(Main->Axell->value(), 6);
    EXPECT_DOUBLE_EQ(Advance->valueInterface()->currentValue().toDouble(), 24);
    EXPECT_DOUBLE_EQ(Advance->valueInterface()->maximumValue().toDouble(), 60);
    EXPECT_DOUBLE_EQ(Advance->valueInterface()->minimumStepSize().toDouble(), 6);
    EXPECT_DOUBLE_EQ(Throttle->valueInterface()->currentValue().toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(Throttle->valueInterface()->maximumValue().toDouble(), 1);
    EXPECT_DOUBLE_EQ(Throttle->valueInterface()->minimumStepSize().toDouble(), 0.1);
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        const bool English = Language == TLanguage::English;
        EXPECT_EQ(Advance->text(QAccessible::Value),
                  English ? QStringLiteral("A: 24°") : QStringLiteral("Д: 24°"));
        // The decimal separator is the desktop's, as on the screen.
        const QString Atm =
            QStringLiteral("0") + QString::fromStdString(LocalDecimalPoint()) + QStringLiteral("6");
        EXPECT_EQ(Throttle->text(QAccessible::Value),
                  English ? "Th: " + Atm + " atm" : "Г: " + Atm + " атм");
        EXPECT_EQ(Read(Classroom.AdvanceValue, QAccessible::Name),
                  Advance->text(QAccessible::Value));
        EXPECT_EQ(Read(Classroom.ThrottleValue, QAccessible::Name),
                  Throttle->text(QAccessible::Value));
        EXPECT_EQ(Classroom.ThrottleValue->text(), Throttle->text(QAccessible::Value));
        EXPECT_EQ(Main->PreDet->accessibleDescription(),
                  English ? QStringLiteral("Ignition advance: 24° before TDC")
                          : QStringLiteral("Опережение зажигания: 24° до ВМТ"));
        EXPECT_EQ(Main->Axell->accessibleDescription(),
                  English ? "Intake pressure: " + Atm + " atm"
                          : "Давление на впуске: " + Atm + " атм");
    }
    // Back on the other models: per cent again.
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    Main->Model->SpecifiedAction->trigger();
    EXPECT_EQ(Advance->text(QAccessible::Value), QStringLiteral("Д: 40 %"));
    EXPECT_EQ(Main->Axell->accessibleDescription(), QStringLiteral("Доля теплоты сгорания: 60 %"));
}

// The bars keep their minimum at the top, but a key raises the value the way it is spoken.
TEST_F(ReadoutAccessTest, UpAndRightRaiseATrackBarsValueDownAndLeftLowerIt) {
    struct TPress {
        Qt::Key Key;
        int Position; // of «Д», from 3 (30 %)
    };
    const TPress Presses[] = {
        {Qt::Key_Up, 4},     {Qt::Key_Right, 5},    {Qt::Key_Down, 4}, {Qt::Key_Left, 3},
        {Qt::Key_PageUp, 5}, {Qt::Key_PageDown, 3}, {Qt::Key_End, 10}, {Qt::Key_Home, 0},
    };
    for (QSlider* Bar : {Main->Speed, Main->PreDet, Main->Axell}) {
        EXPECT_TRUE(Bar->invertedAppearance()); // the minimum at the top end, as drawn
    }
    Main->PreDet->setValue(3);
    for (const TPress& Press : Presses) {
        QTest::keyClick(Main->PreDet, Press.Key);
        EXPECT_EQ(Main->PreDet->value(), Press.Position)
            << QKeySequence(Press.Key).toString().toStdString();
    }
    Main->Speed->setValue(10);
    QTest::keyClick(Main->Speed, Qt::Key_Up);
    EXPECT_EQ(Main->Speed->value(), 11);
    Main->Axell->setValue(5);
    QTest::keyClick(Main->Axell, Qt::Key_Right);
    EXPECT_EQ(Main->Axell->value(), 6);
}

// The scene's «Пауза» sign is in the cylinder's text.
TEST_F(ReadoutAccessTest, TheCylinderSaysWhenTheEngineIsPaused) {
    const struct {
        TLanguage Language;
        QString Paused;
        QString Stroke;
    } Cases[] = {
        {TLanguage::Russian, "такт: Впуск, пауза", "такт: Впуск"},
        {TLanguage::English, "stroke: Intake, paused", "stroke: Intake"},
    };
    for (const auto& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        ASSERT_FALSE(Main->Time->Paused());
        EXPECT_TRUE(Read(Main->MainScreen, QAccessible::Description).endsWith(Case.Stroke));
        Main->Time->TogglePause();
        ASSERT_TRUE(Main->Time->Paused());
        EXPECT_TRUE(Read(Main->MainScreen, QAccessible::Description).endsWith(Case.Paused))
            << Read(Main->MainScreen, QAccessible::Description).toStdString();
        Main->Time->TogglePause();
    }
}

TEST_F(ReadoutAccessTest, SpokenNamesBeginWithTheCaption) {
    Main->show();
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (QAbstractButton* Button : Main->findChildren<QAbstractButton*>()) {
            const QString Caption = QString(Button->text()).remove(QLatin1Char('&'));
            if (Caption.isEmpty() || !Button->isVisible()) {
                continue;
            }
            EXPECT_TRUE(Read(Button, QAccessible::Name).startsWith(Caption))
                << Read(Button, QAccessible::Name).toStdString() << " / " << Caption.toStdString();
        }
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_TRUE(Read(Main->Button1, QAccessible::Name).startsWith(QStringLiteral("Detonate")));
}

TEST_F(ReadoutAccessTest, TheReadoutsAreAnnouncedOnPauseStepRunToStrokeResetAndCtrlI) {
    TActiveClient Client;
    TClassroomActions& Classroom = *Main->Classroom;
    // Running ticks announce nothing by themselves; the running timer does, every few seconds.
    for (int I = 0; I < 5; ++I) {
        Main->RunTick(0);
    }
    EXPECT_TRUE(Sent().empty());
    auto* Running = Readouts->findChild<QTimer*>();
    ASSERT_NE(Running, nullptr);
    EXPECT_TRUE(Running->isActive());
    EXPECT_GE(Running->interval(), 2000);
    EXPECT_LE(Running->interval(), 5000);

    struct TStep {
        const char* What;
        std::function<void()> Do;
        QString Begins; // what the sentence says before the readouts
        QString Before; // a sentence said at once, before the readouts' (none if empty)
    };
    const TStep Steps[] = {
        {"pause", [&] { Classroom.PauseAction->trigger(); }, QStringLiteral("Пауза. "), QString()},
        {"step", [&] { Classroom.StepAction->trigger(); }, QString(), QString()},
        {"run to the next stroke",
         [&] {
             Classroom.RunToStrokeAction->trigger();
             for (int I = 0; I < 1000 && !Main->Time->Paused(); ++I) {
                 Main->RunTick(0);
             }
         },
         QString(), QStringLiteral("До следующего такта")},
        {"reset",
         [&] {
             Classroom.ResetAction->trigger();
             QCoreApplication::processEvents();
         },
         QStringLiteral("Сброс. "), QString()},
        {"Ctrl+I", [&] { Readouts->ReadAction->trigger(); }, QString(), QString()},
    };
    for (const TStep& Step : Steps) {
        Sent().clear();
        Step.Do();
        const std::size_t Before = Step.Before.isEmpty() ? 0 : 1;
        ASSERT_EQ(Sent().size(), Before + 1) << Step.What;
        if (Before != 0) {
            EXPECT_EQ(Sent()[0], Step.Before) << Step.What;
        }
        EXPECT_EQ(Sent()[Before], Step.Begins + Readouts->ReadoutText()) << Step.What;
    }
    // Resuming says so; the running timer takes over the readouts.
    ASSERT_TRUE(Main->Time->Paused()); // a reset keeps the pause of the run to the next stroke
    Sent().clear();
    Classroom.PauseAction->trigger();
    ASSERT_FALSE(Main->Time->Paused());
    EXPECT_EQ(Sent(), std::vector<QString>{QStringLiteral("Пуск")});
}

// Every announcement interrupts the reader: the running readouts speak only while the student
// listens to the cylinder, not over a control, the help or another window.
TEST_F(ReadoutAccessTest, TheRunningReadoutsAreSpokenOnlyWithTheFocusOnTheCylinder) {
    TActiveClient Client;
    auto* Running = Readouts->findChild<QTimer*>();
    ASSERT_NE(Running, nullptr);
    Main->show();
    Main->activateWindow();
    // The offscreen platform activates no window by itself; Qt 6.8 deprecates this way.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(Main.get());
    QT_WARNING_POP
    ASSERT_FALSE(Main->Time->Paused());
    const std::pair<QWidget*, std::size_t> Cases[] = {
        {Main->MainScreen, 1}, {Main->Speed, 0}, {Main->MainScreen, 1}, {nullptr, 0}};
    for (const auto& [Focus, Said] : Cases) {
        if (Focus != nullptr) {
            Focus->setFocus();
        } else {
            Main->MainScreen->clearFocus();
        }
        Sent().clear();
        QMetaObject::invokeMethod(Running, "timeout", Qt::DirectConnection);
        ASSERT_EQ(Sent().size(), Said) << (Focus ? Focus->objectName().toStdString() : "none");
        if (Said != 0) {
            EXPECT_EQ(Sent()[0], Readouts->ReadoutText());
        }
    }
}

TEST_F(ReadoutAccessTest, WithoutAnAccessibilityClientNothingIsAnnouncedOrTimed) {
    ASSERT_FALSE(QAccessible::isActive());
    auto* Running = Readouts->findChild<QTimer*>();
    ASSERT_NE(Running, nullptr);
    EXPECT_FALSE(Running->isActive());
    {
        TActiveClient Client;
        EXPECT_TRUE(Running->isActive());
    }
    EXPECT_FALSE(Running->isActive());
}

TEST_F(ReadoutAccessTest, CtrlIReadsTheReadoutsFromTheHelpMenuAndTheKeyList) {
    for (const auto& [Language, Text] : {std::pair{TLanguage::Russian, "Прочитать показания"},
                                         std::pair{TLanguage::English, "Read the readouts"}}) {
        ASSERT_TRUE(SetLanguage(Language));
        EXPECT_EQ(QString(Readouts->ReadAction->text()).remove(QLatin1Char('&')),
                  QString::fromUtf8(Text));
        EXPECT_TRUE(Main->Menu->Help->actions().contains(Readouts->ReadAction));
        const auto Keys = Main->Classroom->KeyList();
        const QString Key = QKeySequence(Qt::CTRL | Qt::Key_I).toString(QKeySequence::NativeText);
        EXPECT_TRUE(Keys.contains(QPair<QString, QString>(Key, QString::fromUtf8(Text))))
            << Key.toStdString();
    }
}

// At 200 % the focus frame is twice as wide: 4 px of white, then the dashes.
TEST_F(ReadoutAccessTest, TheFocusFrameScalesWithTheZoom) {
    Main->show();
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    ApplyZoom(Main.get(), 2);
    Main->PV->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Main->PV->hasFocus());
    const QImage Framed = Main->PV->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Framed.width(), 240);
    for (int D = 0; D < 4; ++D) {
        EXPECT_EQ(Framed.pixel(D, 120), qRgb(255, 255, 255)) << D;
        EXPECT_EQ(Framed.pixel(120, 239 - D), qRgb(255, 255, 255)) << D;
    }
    ApplyZoom(Main.get(), 1);
}

// A model chosen from the menu is said, which model and gas now run: the cylinder's readouts alone
// would not tell a blind student that anything changed.
TEST_F(ReadoutAccessTest, AModelChosenIsAnnounced) {
    const TActiveClient Client;
    Main->Model->RefinedAction->trigger();
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back(), Main->Model->Caption->text());
    EXPECT_TRUE(Sent().back().contains(QStringLiteral("уточнённая")))
        << Sent().back().toStdString();
    Main->Model->BenchAction->trigger();
    EXPECT_EQ(Sent().back(), Main->Model->Caption->text());
    EXPECT_TRUE(Sent().back().contains(QStringLiteral("стенд"))) << Sent().back().toStdString();
}
