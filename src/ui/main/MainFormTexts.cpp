/*
 * Sets the main window's captions, hints and spoken descriptions, and keeps them current through
 * three kinds of change: a moved track bar, a zoom and a new language. InstallMainFormTexts hooks
 * a handler to each, and the language handler sets the texts again from the form's present state.
 * The wording for the advance and throttle bars depends on the model, which is asked of
 * Form.Bench() whenever a text is made and never remembered here. ShowModelTexts therefore has to
 * run after the model changes, since no handler here hears of that.
 */
#include "ui/main/MainFormTexts.h"

#include "session/Simulation.h"
#include "ui/common/NumberFormat.h"
#include "ui/i18n/Language.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/ProjectionActions.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace {

void SetAccessible(QWidget& Widget, const QString& Name, const QString& Description) {
    Widget.setAccessibleName(Name);
    Widget.setAccessibleDescription(Description);
}

// The track bars' descriptions say where they stand, in the quantity they set.
QString SpeedDescription(int Position) {
    return TMainForm::tr("Шагов двигателя по 0,5 мкс за кадр: %1").arg(Position);
}

// On the test bench in its units: the spark advance in degrees, the intake pressure in atm.
QString AdvanceDescription(const TMainForm& Form, int Position) {
    if (Form.Bench() != nullptr) {
        return TMainForm::tr("Опережение зажигания: %1° до ВМТ")
            .arg(qRound(TSimulation::BenchAdvance(Position * 0.1L)));
    }
    // The bar counts tenths: position 3 reads as 30 % here, while on the bench the same position
    // goes in as 0.3 and comes back as degrees, rounded to whole ones.
    return TMainForm::tr("Опережение зажигания: %1 %").arg(Position * 10);
}

QString ThrottleDescription(const TMainForm& Form, int Position) {
    if (Form.Bench() != nullptr) {
        return TMainForm::tr("Давление на впуске: %1 атм")
            .arg(LocalNumber(TSimulation::BenchThrottle(Position * 0.1L), 1));
    }
    return TMainForm::tr("Доля теплоты сгорания: %1 %").arg(Position * 10);
}

// Keeps a track bar's description at its position, whoever moves it.
void DescribePosition(TMainForm& Form, QSlider& Bar, QString (*Describe)(const TMainForm&, int)) {
    // The bar is also the connection's context, so the connection ends with it; the form is held
    // by reference and must outlive the bar's signals. valueChanged stays silent while the value
    // is the same, so the first description, and a new one after a change of model or language,
    // must be set directly.
    QObject::connect(&Bar, &QSlider::valueChanged, &Bar, [&Form, &Bar, Describe](int Position) {
        Bar.setAccessibleDescription(Describe(Form, Position));
    });
}

void RetranslateMenu(TMainMenu& Menu) {
    // Looked up in the QMenuBar context, so a translation filed under TMainForm would not be
    // found.
    Menu.File->setTitle(QMenuBar::tr("&Файл"));
    Menu.View->setTitle(QMenuBar::tr("&Вид"));
    Menu.Simulation->setTitle(QMenuBar::tr("&Симуляция"));
    Menu.Help->setTitle(QMenuBar::tr("С&правка"));
}

// «Авто-С» as laid out (57 × 17 at 100 %), wider where its caption needs it. A zoom puts back
// the size of the first zoom, which may have been taken in the other language.
void FitAutoSpeed(TMainForm& Form) {
    const qreal Zoom = Form.Projection ? Form.Projection->Zoom() : 1;
    QCheckBox& Box = *Form.AutoSpeed;
    // At a zoom of 1.5 the laid-out size is 86 × 26 (85.5 and 25.5 rounded); a caption needing 95
    // makes it 95 × 26. Without a projection the factor is 1.
    Box.resize(std::max(qRound(57 * Zoom), Box.sizeHint().width()), qRound(17 * Zoom));
}

// After a zoom: only widened, the zoom's own size kept where the caption fits.
void WidenAutoSpeed(TMainForm& Form) {
    QCheckBox& Box = *Form.AutoSpeed;
    if (Box.width() < Box.sizeHint().width()) {
        Box.resize(Box.sizeHint().width(), Box.height());
    }
}

void ShowControlHints(TMainForm& Form) {
    const bool Bench = Form.Bench() != nullptr;
    Form.PreDet->setToolTip(Bench ? TMainForm::tr("Опережение зажигания: 0–60° до ВМТ")
                                  : TMainForm::tr("Опережение детонации"));
    Form.Axell->setToolTip(Bench ? TMainForm::tr("Дроссель: давление на впуске 0,3–1 атм")
                                 : TMainForm::tr("Акселератор"));
    // A change of model need not move the bars, so their descriptions are renewed here together
    // with the hints, or they would keep the old unit.
    Form.PreDet->setAccessibleDescription(AdvanceDescription(Form, Form.PreDet->value()));
    Form.Axell->setAccessibleDescription(ThrottleDescription(Form, Form.Axell->value()));
}

// The captions, sized as the window's construction sizes them.
void RetranslateMainCaptions(TMainForm& Form) {
    Form.setWindowTitle(TMainForm::tr("MainForm"));
    Form.Button1->setText(TMainForm::tr("Detonate"));
    Form.Speed->setToolTip(TMainForm::tr("Скорость симуляции"));
    ShowControlHints(Form);
    // QT_TRANSLATE_NOOP only marks the literals for extraction; the lookup is the tr() in the
    // loop, made afresh on each call. Label4 is left out because its caption is the digit 0.
    const std::pair<QLabel*, const char*> Labels[] = {
        {Form.Label1, QT_TRANSLATE_NOOP("TMainForm", "График PV")},
        {Form.Label2, QT_TRANSLATE_NOOP("TMainForm", "С")},
        {Form.Label3, QT_TRANSLATE_NOOP("TMainForm", "Д")},
        {Form.Label5, QT_TRANSLATE_NOOP("TMainForm", "M")},
        {Form.Label6, QT_TRANSLATE_NOOP("TMainForm", "Г")}};
    for (const auto& [Label, Text] : Labels) {
        Label->setText(TMainForm::tr(Text));
        Label->adjustSize();
    }
    Form.AutoSpeed->setText(TMainForm::tr("Авто-С"));
    // Comes after setText, because the fit measures the caption now in the box.
    FitAutoSpeed(Form);
}

void DescribeMainForm(TMainForm& Form) {
    SetAccessible(*Form.MainScreen, TMainForm::tr("Цилиндр"),
                  TMainForm::tr("Цилиндр в разрезе с поршнем и пламенем, показания двигателя и "
                                "графики положения поршня и температуры газа"));
    SetAccessible(*Form.PV, TMainForm::tr("График PV"),
                  TMainForm::tr("Диаграмма давление — объём за последние 50 кадров"));
    // The spoken name begins with the caption.
    SetAccessible(*Form.Button1, TMainForm::tr("Detonate: поджечь смесь"),
                  TMainForm::tr("Поджигает смесь сразу; действует только в такте сжатия"));
    SetAccessible(*Form.Speed, TMainForm::tr("Скорость симуляции"),
                  SpeedDescription(Form.Speed->value()));
    SetAccessible(*Form.PreDet, TMainForm::tr("Опережение зажигания"),
                  AdvanceDescription(Form, Form.PreDet->value()));
    SetAccessible(*Form.Axell, TMainForm::tr("Акселератор"),
                  ThrottleDescription(Form, Form.Axell->value()));
    SetAccessible(*Form.AutoSpeed, TMainForm::tr("Авто-С: автоматическая скорость"),
                  TMainForm::tr("Подбирает скорость симуляции так, чтобы цикл двигателя длился "
                                "около 75 кадров"));
    SetAccessible(*Form.SpeedButton1, TMainForm::tr("Графики КПД"),
                  TMainForm::tr("Открывает окно графиков КПД"));
    // The one-letter captions name the track bars below them.
    Form.Label2->setAccessibleName(TMainForm::tr("Скорость симуляции"));
    Form.Label3->setAccessibleName(TMainForm::tr("Опережение зажигания"));
    Form.Label6->setAccessibleName(TMainForm::tr("Акселератор"));
    // Named for their meaning, as a reader would otherwise speak only the captions «0» and «M».
    Form.Label4->setAccessibleName(TMainForm::tr("Начало шкалы"));
    Form.Label5->setAccessibleName(TMainForm::tr("Конец шкалы"));
}

} // namespace

void ShowModelTexts(TMainForm& Form) { ShowControlHints(Form); }

// Call once, after the controls, the menu and any projection exist: a second call would connect
// every bar again, and a projection made later would not be followed.
void InstallMainFormTexts(TMainForm& Form) {
    // The wrapper fits SpeedDescription, which needs no form, to the signature shared by the three
    // bars; it captures nothing, so it converts to a plain function pointer.
    DescribePosition(Form, *Form.Speed,
                     [](const TMainForm&, int Position) { return SpeedDescription(Position); });
    DescribePosition(Form, *Form.PreDet, AdvanceDescription);
    DescribePosition(Form, *Form.Axell, ThrottleDescription);
    if (Form.Projection) {
        Form.Projection->OnZoomChanged([&Form](qreal) { WidenAutoSpeed(Form); });
    }
    OnLanguageChange(Form, [&Form] {
        RetranslateMenu(*Form.Menu);
        RetranslateMainCaptions(Form);
        DescribeMainForm(Form);
    });
}
