#include "ui/classroom/LessonActions.h"

#include "engine/EngineOptions.h"
#include "session/Simulation.h"
#include "ui/classroom/ActionTable.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/MainMenu.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/UserFiles.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Contrast.h"
#include "ui/projection/ProjectionActions.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// How long the message of what a setup set stays on the scene.
constexpr int NoteMilliseconds = 12000;

QString FileFilter() { return TLessonActions::tr("Уроки (*.carb-lesson);;Все файлы (*)"); }

// Where the dialogs start: the user's documents, as the program's other files.
QString LessonFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

TLessonActions::TLessonActions(TLessonHost Host, TLessonTarget Target)
    : FHost(std::move(Host))
    , FTarget(std::move(Target)) {
    TActionTable& Table = *FHost.Menu.Actions;
    OpenAction = Table.Bind(TActionId::OpenLesson, this, [this] { ChooseAndOpen(); });
    SaveAction = Table.Bind(TActionId::SaveLesson, this, [this] { ChooseAndSave(); });
    QMenu& File = *FHost.Menu.File;
    QAction* First = File.actions().isEmpty() ? nullptr : File.actions().first();
    File.insertActions(First, {OpenAction, SaveAction});
    File.insertSeparator(First);
    // Over the top of the scene, where the pause sign never stands; its place is fixed so that
    // the zoom scales it with the scene.
    Note = new QLabel(&FHost.Scene);
    Note->setObjectName("LessonNote");
    Note->setGeometry(4, 4, 392, 100);
    Note->setWordWrap(true);
    Note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Note->setMargin(4);
    Note->setStyleSheet("color: rgb(255, 255, 255); background: rgba(0, 0, 0, 170);");
    Note->hide();
    NoteTimer = new QTimer(this);
    NoteTimer->setSingleShot(true);
    NoteTimer->setInterval(NoteMilliseconds);
    connect(NoteTimer, &QTimer::timeout, Note, &QLabel::hide);
    // Its height follows its text at the zoom it was shown at; a new zoom puts it away.
    // The label is the scene's, so the handler holds it rather than these actions.
    FHost.Projection.OnZoomChanged([Shown = QPointer<QLabel>(Note)](qreal) {
        if (Shown != nullptr) {
            Shown->hide();
        }
    });
}

TLessonActions::~TLessonActions() = default;

void TLessonActions::ChooseAndOpen() {
    const QString Path =
        UserFiles::ChooseOpenFile(&FHost.Window, tr("Открыть урок"), LessonFolder(), FileFilter());
    if (!Path.isEmpty()) {
        Open(Path);
    }
}

void TLessonActions::ChooseAndSave() {
    const QString Name = FTitle ? FTitle->In(LanguageCode(CurrentLanguage())).simplified()
                                : QStringLiteral("carb-engine");
    const QString Suggested =
        QDir(LessonFolder())
            .filePath(Name.isEmpty() ? QStringLiteral("carb-engine.carb-lesson")
                                     : Name + QStringLiteral(".carb-lesson"));
    QString Path =
        UserFiles::ChooseSaveFile(&FHost.Window, tr("Сохранить урок"), Suggested, FileFilter());
    if (Path.isEmpty()) {
        return;
    }
    if (QFileInfo(Path).suffix().isEmpty()) {
        Path += QStringLiteral(".carb-lesson");
    }
    Save(Path);
}

bool TLessonActions::Open(const QString& Path) {
    const auto Refuse = [&](const QString& Text) {
        UserFiles::ReportFailure(&FHost.Window, Text, UserFiles::TFailure::Reading);
        return false;
    };
    const QString Shown = QDir::toNativeSeparators(Path);
    const QFileInfo Info(Path);
    // A pipe or a device is never opened: reading one could wait for ever.
    if (!Info.exists()) {
        return Refuse(tr("Файл урока «%1» не найден.").arg(Shown));
    }
    if (!Info.isFile()) {
        return Refuse(tr("«%1» — не файл урока (папка, канал или устройство).").arg(Shown));
    }
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        return Refuse(tr("Файл урока «%1» не удалось прочитать: %2.")
                          .arg(Shown, UserFiles::FailureReason(EACCES, Path)));
    }
    // One byte past the limit is enough to know the file is too large.
    const QByteArray Bytes = File.read(LessonMaxBytes + 1);
    const TLessonParsed Parsed = ParseLessonSetup(Bytes);
    if (!Parsed.Setup) {
        return Refuse(LessonErrorMessage(Path, Parsed.Error));
    }
    // The language first, so that the message of what was set is in it; it is the one field
    // that can fail, and then nothing else is applied.
    if (const auto& Code = Parsed.Setup->Language) {
        for (const TLanguage Language : EveryLanguage()) {
            if (LanguageCode(Language) == *Code && Language != CurrentLanguage() &&
                !SetLanguage(Language)) {
                return Refuse(tr("Файл урока «%1» не открыт: язык «%2» не удалось загрузить.")
                                  .arg(Shown, *Code));
            }
        }
    }
    Apply(*Parsed.Setup);
    return true;
}

QString TLessonActions::Apply(const TLessonSetup& Setup) {
    if (Setup.Title) {
        FTitle = Setup.Title;
    }
    if (Setup.Note) {
        FNote = Setup.Note;
    }
    ApplyView(Setup);
    ApplyEngine(Setup);
    ShowMessage(Describe(Setup));
    return FMessage;
}

void TLessonActions::ApplyEngine(const TLessonSetup& Setup) {
    TSimulation& Session = FHost.Session;
    const bool Bench = Setup.Model == u"bench";
    if (Bench) {
        // Through the model menu's bench item, with the speed and burn the setup names.
        TBenchOptions Options = Session.BenchOptions();
        Options.Rpm = Setup.Rpm.value_or(static_cast<int>(Options.Rpm));
        Options.BurnDuration = Setup.BurnDuration.value_or(static_cast<int>(Options.BurnDuration));
        FHost.Model.ChooseBench(Options);
    } else if (Setup.Model || Setup.Gas) {
        TEngineOptions Options = Session.Options();
        if (Setup.Model) {
            ParseModel(Setup.Model->toStdString(), Options);
        }
        if (Setup.Gas) {
            ParseGas(Setup.Gas->toStdString(), Options.Gas);
        }
        FHost.Model.Choose(Options);
    }
    if (Setup.Compression) {
        FHost.Compression.Choose(static_cast<Extended>(*Setup.Compression));
    }
    if (Setup.Advance) {
        // On the bench in degrees, 6 a step of the bar.
        FHost.Advance.setValue(
            static_cast<int>(std::lround(Bench ? *Setup.Advance / 6 : *Setup.Advance * 10)));
    }
    if (Setup.Throttle) {
        FHost.Throttle.setValue(static_cast<int>(std::lround(*Setup.Throttle * 10)));
    }
    if (Setup.Speed) {
        FHost.Speed.setValue(*Setup.Speed);
    }
    if (Setup.AutoSpeed && *Setup.AutoSpeed != FHost.AutoSpeed.isChecked()) {
        FHost.AutoSpeed.setChecked(*Setup.AutoSpeed);
        FHost.AutoSpeedClicked();
    }
    // Afresh, as «Сброс»: the new engine takes the bars and the ratio at its first intake.
    FHost.Reset.trigger();
}

void TLessonActions::ApplyView(const TLessonSetup& Setup) {
    if (Setup.Contrast) {
        FHost.Projection.ContrastAction->setChecked(*Setup.Contrast);
    }
    if (Setup.Layout && FTarget.SetLayout) {
        FTarget.SetLayout(*Setup.Layout);
    }
    if (Setup.Panels && FTarget.SetPanelOpen) {
        for (const char* Id : LessonPanelIds()) {
            const QString Panel = QString::fromLatin1(Id);
            FTarget.SetPanelOpen(Panel, Setup.Panels->contains(Panel));
        }
    }
    // After the panels, so that "fit" counts what they take of the screen.
    if (Setup.Zoom) {
        if (*Setup.Zoom == LessonFitZoom) {
            FFitZoom = ResolveFit();
        } else {
            FHost.Projection.SetZoom(*Setup.Zoom / 100.0);
            FFitZoom = -1;
        }
    }
}

int TLessonActions::ResolveFit() {
    TProjectionActions& Projection = FHost.Projection;
    int Percent = 0;
    if (FTarget.FitZoom) {
        Percent = FTarget.FitZoom();
    } else {
        // The window takes the largest step up to the one asked for at which it fits.
        Projection.SetZoom(ZoomSteps[std::size(ZoomSteps) - 1]);
        Percent = static_cast<int>(std::lround(Projection.Zoom() * 100));
    }
    Projection.SetZoom(Percent / 100.0);
    return static_cast<int>(std::lround(Projection.WantedZoom() * 100));
}

TLessonSetup TLessonActions::Current() const {
    TLessonSetup Setup;
    Setup.Title = FTitle;
    Setup.Note = FNote;
    const TEngineOptions& Options = FHost.Session.Options();
    const bool Bench = FHost.Session.BenchChosen();
    Setup.Model = Bench ? QStringLiteral("bench") : QString::fromStdString(ModelName(Options));
    if (Bench) {
        Setup.Rpm = static_cast<int>(FHost.Session.BenchOptions().Rpm);
        Setup.BurnDuration = static_cast<int>(FHost.Session.BenchOptions().BurnDuration);
    } else {
        Setup.Gas = QString::fromLatin1(GasName(Options.Gas));
    }
    Setup.Compression = static_cast<double>(FHost.Compression.Wanted());
    Setup.Advance = Bench ? FHost.Advance.value() * 6.0 : FHost.Advance.value() / 10.0;
    Setup.Throttle = FHost.Throttle.value() / 10.0;
    Setup.AutoSpeed = FHost.AutoSpeed.isChecked();
    // «Авто-С» sets the speed itself: the bar's position then is not a choice to keep.
    if (!*Setup.AutoSpeed) {
        Setup.Speed = FHost.Speed.value();
    }
    const int Zoom = static_cast<int>(std::lround(FHost.Projection.WantedZoom() * 100));
    Setup.Zoom = Zoom == FFitZoom ? LessonFitZoom : Zoom;
    Setup.Contrast = TContrast::On();
    Setup.Language = LanguageCode(CurrentLanguage());
    if (FTarget.Layout) {
        Setup.Layout = FTarget.Layout();
    }
    if (FTarget.PanelOpen) {
        QStringList Panels;
        for (const char* Id : LessonPanelIds()) {
            if (FTarget.PanelOpen(QString::fromLatin1(Id))) {
                Panels << QString::fromLatin1(Id);
            }
        }
        Setup.Panels = Panels;
    }
    return Setup;
}

bool TLessonActions::Save(const QString& Path) {
    QString Reason;
    if (!UserFiles::WriteWholeFile(Path, SerializeLessonSetup(Current()).toStdString(), Reason)) {
        UserFiles::ReportFailure(&FHost.Window, tr("Не удалось сохранить урок в файл «%1»: %2.")
                                                    .arg(QDir::toNativeSeparators(Path), Reason));
        return false;
    }
    ShowMessage(tr("Урок сохранён в файл «%1».").arg(QFileInfo(Path).fileName()));
    return true;
}

QString TLessonActions::Describe(const TLessonSetup& Setup) const {
    QStringList Parts;
    const bool Bench = Setup.Model == u"bench";
    if (Bench) {
        Parts << TModelActions::DescribeBench(FHost.Session.BenchOptions());
    } else if (Setup.Model || Setup.Gas) {
        Parts << TModelActions::Describe(FHost.Session.Options());
    }
    if (Setup.Compression) {
        const double Ratio = *Setup.Compression;
        Parts
            << tr("степень сжатия %1").arg(LocalNumber(Ratio, Ratio == std::floor(Ratio) ? 0 : 1));
    }
    const auto Percent = [](double Share) { return QString::number(std::lround(Share * 100)); };
    if (Setup.Advance) {
        Parts << (Bench ? tr("опережение %1° до ВМТ").arg(std::lround(*Setup.Advance))
                        : tr("опережение %1 %").arg(Percent(*Setup.Advance)));
    }
    if (Setup.Throttle) {
        Parts << (Bench ? tr("давление на впуске %1 атм").arg(LocalNumber(*Setup.Throttle, 1))
                        : tr("акселератор %1 %").arg(Percent(*Setup.Throttle)));
    }
    if (Setup.Speed) {
        Parts << tr("скорость %1 шаг/кадр").arg(*Setup.Speed);
    }
    if (Setup.AutoSpeed) {
        Parts << (*Setup.AutoSpeed ? tr("«Авто-С» включено") : tr("«Авто-С» выключено"));
    }
    if (Setup.Zoom) {
        Parts << tr("масштаб %1 %").arg(Percent(FHost.Projection.WantedZoom()));
    }
    if (Setup.Contrast) {
        Parts << (*Setup.Contrast ? tr("контрастные цвета") : tr("обычные цвета"));
    }
    if (Setup.Language) {
        Parts << tr("язык: %1").arg(QString::fromUtf8(LanguageInfo(CurrentLanguage()).NativeName));
    }
    if (Setup.Layout) {
        Parts << (*Setup.Layout == u"lesson" ? tr("раскладка «Урок»")
                                             : tr("раскладка «Отдельные окна»"));
    }
    if (Setup.Panels) {
        QStringList Open;
        for (const QString& Panel : *Setup.Panels) {
            Open << (Panel == u"cycle"     ? tr("цикл")
                     : Panel == u"journal" ? tr("журнал")
                     : Panel == u"lab"     ? tr("лабораторная работа")
                                           : tr("справка"));
        }
        Parts << (Open.isEmpty() ? tr("панели закрыты")
                                 : tr("открыты: %1").arg(Open.join(QStringLiteral(", "))));
    }
    const QString Code = LanguageCode(CurrentLanguage());
    QString Text = FTitle ? tr("Урок «%1» открыт").arg(FTitle->In(Code)) : tr("Урок открыт");
    if (!Parts.isEmpty()) {
        Text += QStringLiteral(": ") + Parts.join(QStringLiteral(", "));
    }
    Text += u'.';
    if (const QString Note = Setup.Note ? Setup.Note->In(Code) : QString(); !Note.isEmpty()) {
        Text += u'\n' + Note;
    }
    return Text;
}

void TLessonActions::ShowMessage(const QString& Text) {
    FMessage = Text;
    if (FTarget.ShowMessage) {
        FTarget.ShowMessage(Text);
        return;
    }
    Note->setText(Text);
    Note->setToolTip(Text);
    // At the scene's foot, under the stroke's name, where it hides neither the cylinder nor the
    // readouts.
    const int Height = std::min(Note->heightForWidth(Note->width()), FHost.Scene.height() / 2);
    Note->setGeometry(Note->x(), FHost.Scene.height() - Height - Note->x(), Note->width(), Height);
    Note->show();
    Note->raise();
    NoteTimer->start();
}

// The moc output compiles here rather than in the target's one file of mocs.
#include "moc_LessonActions.cpp"
