/*
 * Shows a lab one step at a time, keeps what the student enters and checks the measurements
 * against the model's answers. OpenFile reads a file and hands it to ShowLab, which works out the
 * answers and goes to the step last shown; GoToStep sets the step and ShowStep fills the widgets
 * from it. The lab, its answers and the step's index are the state the methods share, and the keys
 * of the settings are made from the lab's id and the step, so these must be set before anything is
 * read or saved. Entries are saved as they are typed, which lets ShowStep rebuild the page at any
 * time, a change of language included, without losing them.
 */
#include "ui/labs/LabPanel.h"

#include "labs/LabAnswers.h"

#include "analysis/JournalColumns.h"
#include "ui/common/Announce.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/Panel.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalFile.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

QLabel* Wrapped(QWidget* Parent) {
    auto* Label = new QLabel(Parent);
    Label->setWordWrap(true);
    // A lab's text comes from a file, so it is shown letter for letter and a < in it is not taken
    // for markup.
    Label->setTextFormat(Qt::PlainText);
    // These flags leave the label focusable by a click only; labels that Tab should reach get
    // StrongFocus after this call, as the call would undo an earlier one.
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return Label;
}

char Decimal() {
    const std::string Point = LocalDecimalPoint();
    // The check's words take a single char, so a separator of several bytes in UTF-8, or none,
    // gives way to a full stop.
    return Point.size() == 1 ? Point[0] : '.';
}

std::string Translated(const char* Text) {
    // Handed to CheckText as a function, so each phrase is looked up in the language current when
    // the words are made.
    return QCoreApplication::translate("TLabCheck", Text).toStdString();
}

// The settings of a point as the check's words name them: «ε = 8, Д = 30 %, Г = 100 %», and the
// model and the gas where they are not the specified model's monatomic gas.
QString PointText(const TLabSettings& S) {
    // A trailing zero is cut from the ratio: 8,0 becomes 8, while 8,5 stays. Advance and throttle
    // are held as fractions, so 0.3 is shown as 30 %.
    QString Text =
        TLabPanel::tr("ε = %1, Д = %2 %, Г = %3 %")
            .arg(LocalNumber(S.Compression, 1).remove(QRegularExpression(QStringLiteral("[.,]0$"))))
            .arg(LocalNumber(100 * S.Advance, 0))
            .arg(LocalNumber(100 * S.Throttle, 0));
    // Compared with the specified model on the point's own gas, so a different gas alone does not
    // add the model's name; the gas has its own words below.
    if (!(S.Options == TEngineOptions(TModel::Specified, S.Options.Gas))) {
        Text += QStringLiteral(", ") + QCoreApplication::translate("TLabCheck", "«Уточнённая»");
    }
    if (S.Options.Gas == TGas::Air) {
        Text += QStringLiteral(", ") + QCoreApplication::translate("TLabCheck", "воздух");
    }
    return Text;
}

// A bench step's settings, as the bench's menu and bars show them.
QString BenchText(const TLabBench& B) {
    // The ratio loses one final zero, the throttle all of them with the separator: 0,50 becomes
    // 0,5 and 1,00 becomes 1.
    return TLabPanel::tr("«Моторный стенд», %1 об/мин, горение %2°, ε = %3, Г = %4 атм")
        .arg(LocalNumber(B.Options.Rpm, 0), LocalNumber(B.Options.BurnDuration, 0))
        .arg(
            LocalNumber(B.Held.Compression, 1).remove(QRegularExpression(QStringLiteral("[.,]0$"))))
        .arg(
            LocalNumber(B.Held.Throttle, 2).remove(QRegularExpression(QStringLiteral("[.,]?0+$"))));
}

} // namespace

TLabPanel::TLabPanel(TLabSources Sources, QWidget* Parent)
    : QWidget(Parent)
    , SendEvent(&QAccessible::updateAccessibility)
    , FSources(std::move(Sources)) {
    setObjectName(QStringLiteral("LabPanel"));
    // The lab's texts scroll; the step buttons stay in sight below them.
    auto* Outer = new QVBoxLayout(this);
    auto* Scroll = new QScrollArea(this);
    Scroll->setWidgetResizable(true);
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setFocusPolicy(Qt::NoFocus); // no stop of its own: it follows the field in focus
    auto* Content = new QWidget(Scroll);
    auto* Layout = new QVBoxLayout(Content);
    Scroll->setWidget(Content);
    Outer->addWidget(Scroll, 1);
    // The parts are made as children of the panel; adding them to Layout below moves them into
    // Content, inside the scroll area.
    Title = Wrapped(this);
    QFont Bold = Title->font();
    Bold.setBold(true);
    // A fifth larger than the panel's own font: 10 points become 12. The step's caption takes the
    // same font.
    Bold.setPointSizeF(Bold.pointSizeF() * 1.2);
    Title->setFont(Bold);
    Goal = Wrapped(this);
    Theory = Wrapped(this);
    HelpLinks = new QLabel(this);
    HelpLinks->setWordWrap(true);
    HelpLinks->setTextFormat(Qt::RichText);
    HelpLinks->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    HelpLinks->setFocusPolicy(Qt::StrongFocus); // Tab reaches its links
    connect(HelpLinks, &QLabel::linkActivated, this, [this](const QString& Anchor) {
        // QLabel does not open links itself unless told to, so without this source a click on a
        // link does nothing.
        if (FSources.ShowHelp) {
            FSources.ShowHelp(Anchor);
        }
    });
    TeacherView = new QCheckBox(this);
    StepCaption = Wrapped(this);
    StepCaption->setFont(Bold);
    StepText = Wrapped(this);
    PredictionCaption = new QLabel(this);
    NumberPrediction = new QLineEdit(this);
    Unit = new QLabel(this);
    ChoicePrediction = new QComboBox(this);
    // Each row a widget of its own: the zoom leaves to a layout only the widgets it holds itself.
    auto* PredictionRow = new QWidget(Content);
    auto* Prediction = new QHBoxLayout(PredictionRow);
    Prediction->setContentsMargins(0, 0, 0, 0);
    Prediction->addWidget(PredictionCaption);
    Prediction->addWidget(NumberPrediction, 1);
    Prediction->addWidget(Unit);
    Prediction->addWidget(ChoicePrediction, 1);
    // Only the first choice: ShowPrediction moves the buddy to the field the step uses, so that
    // the caption's shortcut leads to a visible one.
    PredictionCaption->setBuddy(NumberPrediction);
    Measurement = Wrapped(this);
    CheckButton = new QPushButton(this);
    Feedback = Wrapped(this);
    Feedback->setFocusPolicy(Qt::StrongFocus); // Tab comes back to the check's words
    Expected = Wrapped(this);
    // Holds the place of the questions between the expected values and the conclusion;
    // ShowQuestions fills it for each step.
    auto* QuestionBox = new QWidget(Content);
    FQuestions = new QVBoxLayout(QuestionBox);
    FQuestions->setContentsMargins(0, 0, 0, 0);
    Conclusion = Wrapped(this);
    ConclusionCaption = new QLabel(this);
    StudentConclusion = new QPlainTextEdit(this);
    // Otherwise Tab would type a tab character and the keyboard could not go on to the next field.
    StudentConclusion->setTabChangesFocus(true);
    StudentConclusion->setMaximumHeight(StudentConclusion->fontMetrics().lineSpacing() * 5);
    ConclusionCaption->setBuddy(StudentConclusion);
    // Makes the buttons and the student's fields, so it must come before the connections below and
    // before Retranslate, which sets their texts.
    QWidget* Steps = MakeStepRow();
    for (QWidget* Part : std::initializer_list<QWidget*>{Title, Goal, Theory, HelpLinks,
                                                         TeacherView, StepCaption, StepText}) {
        Layout->addWidget(Part);
    }
    Layout->addWidget(PredictionRow);
    Layout->addWidget(Measurement);
    Layout->addWidget(CheckButton, 0, Qt::AlignLeft);
    Layout->addWidget(Feedback);
    Layout->addWidget(Expected);
    Layout->addWidget(QuestionBox);
    Layout->addWidget(Conclusion);
    Layout->addWidget(ConclusionCaption);
    Layout->addWidget(StudentConclusion);
    Layout->addStretch();
    // Added to the outer layout, outside the scroll area, which keeps the buttons in sight.
    Outer->addWidget(Steps);
    // The lab's texts are stops of Tab too, so that the keyboard alone reads them.
    for (QLabel* Text :
         {Title, Goal, Theory, StepCaption, StepText, Measurement, Expected, Conclusion}) {
        Text->setFocusPolicy(Qt::StrongFocus);
    }
    // Beside the main window on a projector's 1366 × 768.
    resize(520, 640);
    connect(CheckButton, &QPushButton::clicked, this, [this] { CheckStep(); });
    connect(Back, &QPushButton::clicked, this, [this] { StepBy(-1); });
    connect(Next, &QPushButton::clicked, this, [this] { StepBy(1); });
    connect(TeacherView, &QCheckBox::toggled, this, &TLabPanel::SetTeacherView);
    // Also fires when ShowStep fills the field, which then saves the text just read, under the key
    // of the same lab. With no lab open there is no id to make a key from.
    connect(StudentConclusion, &QPlainTextEdit::textChanged, this, [this] {
        if (!FLab.Steps.empty()) {
            Settings::SetValue(Key(QStringLiteral("conclusion")), StudentConclusion->toPlainText());
        }
    });
    // textEdited, and activated below, come from the user's own input only, so ShowPrediction can
    // fill the fields without saving them again.
    connect(NumberPrediction, &QLineEdit::textEdited, this, [this] { SavePrediction(); });
    connect(ChoicePrediction, &QComboBox::activated, this, [this] { SavePrediction(); });
    // Comes last, as it sets texts on all the widgets made above; with no lab open yet it ends in
    // ShowNoLab.
    Retranslate();
}

QWidget* TLabPanel::MakeStepRow() {
    Back = new QPushButton(this);
    Next = new QPushButton(this);
    StudentName = new QLineEdit(this);
    StudentClass = new QLineEdit(this);
    // These keys have no lab id in them, so the name and class are entered once and serve every
    // lab.
    StudentName->setText(Settings::Value(QStringLiteral("labs/student/name"), {}).toString());
    StudentClass->setText(Settings::Value(QStringLiteral("labs/student/class"), {}).toString());
    connect(StudentName, &QLineEdit::textEdited, this, [](const QString& Text) {
        Settings::SetValue(QStringLiteral("labs/student/name"), Text);
    });
    connect(StudentClass, &QLineEdit::textEdited, this, [](const QString& Text) {
        Settings::SetValue(QStringLiteral("labs/student/class"), Text);
    });
    // The report as a PDF or on paper, from one button (the row stays as narrow as it was).
    ReportButton = new QPushButton(this);
    auto* ReportMenu = new QMenu(ReportButton);
    // The empty texts here and on the buttons are filled in by Retranslate.
    PdfAction = ReportMenu->addAction(QString(), this, [this] { SaveReport(); });
    PrintAction = ReportMenu->addAction(QString(), this, [this] { PrintReport(); });
    PdfAction->setObjectName(QStringLiteral("ReportPdf"));
    PrintAction->setObjectName(QStringLiteral("ReportPrint"));
    ReportButton->setMenu(ReportMenu);
    auto* Row = new QWidget(this);
    auto* Steps = new QHBoxLayout(Row);
    Steps->setContentsMargins(0, 0, 0, 0);
    Steps->addWidget(Back);
    Steps->addStretch();
    Steps->addWidget(StudentName);
    Steps->addWidget(StudentClass);
    Steps->addWidget(ReportButton);
    Steps->addStretch();
    Steps->addWidget(Next);
    return Row;
}

std::string TLabPanel::Language() const {
    // Anything but English reads the lab's Russian texts.
    return CurrentLanguage() == TLanguage::English ? "en" : "ru";
}

QString TLabPanel::Key(const QString& Name) const {
    // Both parts are put in by one call of arg, so a % sign in the id is not taken for a place to
    // fill.
    return QStringLiteral("labs/%1/%2").arg(Q(FLab.Id), Name);
}

QString TLabPanel::StepKey(const QString& Name) const {
    // Steps are numbered from 1 in the keys: with the id abc and FStep 1, the name prediction
    // gives labs/abc/step2/prediction. The key follows the current step, so a caller that means
    // another step cannot use it.
    return Key(QStringLiteral("step%1/%2").arg(FStep + 1).arg(Name));
}

bool TLabPanel::OpenFile(const QString& Path, QString& Error) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        Error = tr("Файл «%1» не открывается: %2").arg(Path, File.errorString());
        return false;
    }
    // One byte past the limit is enough to refuse the file for its size.
    const QByteArray Bytes = File.read(static_cast<qint64>(MaxLabFileBytes) + 1);
    // Read into a lab of its own, so that a file refused halfway leaves the one on show untouched.
    TLab Read;
    TLabError Fault;
    if (!ReadLab(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())), Read,
                 Fault)) {
        // A fault that belongs to no one field has an empty name and is told as one of the whole
        // file.
        Error = tr("«%1» — не лабораторная работа: строка %2, поле «%3»: %4")
                    .arg(Path)
                    .arg(Fault.Line)
                    .arg(Fault.Field.empty() ? tr("(весь файл)") : Q(Fault.Field))
                    .arg(Q(Fault.Message));
        return false;
    }
    ShowLab(Read);
    return true;
}

void TLabPanel::ShowLab(const TLab& Lab) {
    // Set first: the answers are worked out from it and the key of the kept step holds its id.
    FLab = Lab;
    // Worked out once for all the steps; AnswersOf only picks from them, so they must be made anew
    // whenever FLab changes.
    FAnswers = LabAnswers(FLab);
    FStep = -1;
    // Kept from 1, used from 0: a kept 3 goes to index 2, and a lab never opened starts at index
    // 0. GoToStep brings a number past the end of a shortened lab back to its last step.
    GoToStep(Settings::Value(Key(QStringLiteral("step")), 1).toInt() - 1);
}

std::vector<TLabAnswer> TLabPanel::StepAnswers() const { return AnswersOf(FStep); }

std::vector<TLabAnswer> TLabPanel::AnswersOf(int Step) const {
    std::vector<TLabAnswer> Result;
    for (const TLabAnswer& Answer : FAnswers) {
        // The answers count steps from 1 and the panel from 0, so index 0 takes the answers of
        // step 1.
        if (Answer.Step == Step + 1) {
            Result.push_back(Answer);
        }
    }
    return Result;
}

void TLabPanel::GoToStep(int Step) {
    // Without steps the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (FLab.Steps.empty()) {
        return;
    }
    // In a lab of four steps, -1 gives 0 and 7 gives 3, so the callers need not check the range.
    FStep = std::clamp(Step, 0, static_cast<int>(FLab.Steps.size()) - 1);
    // Saved after the clamp, so the settings hold a step the lab has.
    Settings::SetValue(Key(QStringLiteral("step")), FStep + 1);
    ShowStep();
}

void TLabPanel::StepBy(int Steps) {
    GoToStep(FStep + Steps);
    // The focus stays on the button: a screen reader is told the step it came to.
    Announce(this, StepCaption->text() + QStringLiteral(". ") + StepText->text());
}

void TLabPanel::ShowPrediction(const TLabStep& Step) {
    const bool Has = Step.Prediction.has_value();
    // A number is typed into the line; a choice and a trend share the list.
    const bool Number = Has && Step.Prediction->Kind == TPredictionKind::Number;
    PredictionCaption->setVisible(Has);
    NumberPrediction->setVisible(Number);
    Unit->setVisible(Number);
    ChoicePrediction->setVisible(Has && !Number);
    ChoicePrediction->clear();
    // One key serves all kinds: it holds the text as typed for a number and the index in the list
    // for the others.
    const QString Kept = Settings::Value(StepKey(QStringLiteral("prediction")), {}).toString();
    NumberPrediction->setText(Number ? Kept : QString());
    // The fields are hidden and emptied by now, and Step.Prediction must not be read below this
    // point.
    if (!Has) {
        return;
    }
    Unit->setText(Q(Step.Prediction->Unit.In(Language())));
    PredictionCaption->setBuddy(Number ? static_cast<QWidget*>(NumberPrediction)
                                       : static_cast<QWidget*>(ChoicePrediction));
    // Takes index 0, so the answers start at 1: a kept 2 on a trend step is «падает». Adding or
    // moving an item would change the meaning of the predictions already saved.
    ChoicePrediction->addItem(tr("— выберите —"));
    if (Step.Prediction->Kind == TPredictionKind::Choice) {
        for (const TLabText& Choice : Step.Prediction->Choices) {
            ChoicePrediction->addItem(Q(Choice.In(Language())));
        }
    } else if (Step.Prediction->Kind == TPredictionKind::Trend) {
        ChoicePrediction->addItems({tr("растёт"), tr("падает"), tr("не меняется")});
    }
    // Nothing kept reads as 0 and lands on the line that asks to choose.
    ChoicePrediction->setCurrentIndex(Number ? 0 : Kept.toInt());
    // Named by the step and the unit, so that a screen reader says what is asked for.
    NumberPrediction->setAccessibleName(
        tr("Предсказание к шагу %1, %2").arg(FStep + 1).arg(Unit->text()));
    ChoicePrediction->setAccessibleName(tr("Предсказание к шагу %1").arg(FStep + 1));
    // A reader names a field by the label it is labelled by, the caption: the same words.
    PredictionCaption->setAccessibleName(Number ? NumberPrediction->accessibleName()
                                                : ChoicePrediction->accessibleName());
    // Taken from the label, so ShowStep must have set the step's text before it calls this method.
    NumberPrediction->setAccessibleDescription(StepText->text());
    ChoicePrediction->setAccessibleDescription(StepText->text());
}

void TLabPanel::ShowQuestions(const TLabStep& Step) {
    // The number of questions differs from step to step, so the old fields are deleted and made
    // anew. Their texts are not lost: each was saved as it was typed.
    for (QLabel* Label : FQuestionLabels) {
        delete Label;
    }
    for (QPlainTextEdit* Edit : Answers) {
        delete Edit;
    }
    FQuestionLabels.clear();
    Answers.clear();
    for (std::size_t Q = 0; Q < Step.Questions.size(); ++Q) {
        QLabel* Label = Wrapped(this);
        // The loop's index hides the function of the same name, which is why it is called as ::Q.
        Label->setText(
            tr("Вопрос %1. %2").arg(Q + 1).arg(::Q(Step.Questions[Q].Text.In(Language()))));
        auto* Edit = new QPlainTextEdit(this);
        Edit->setTabChangesFocus(true);
        Edit->setMaximumHeight(Edit->fontMetrics().lineSpacing() * 4);
        Edit->setAccessibleName(Label->text());
        const QString Name = QStringLiteral("answer%1").arg(Q + 1);
        // Filled before the connection below, so that showing a step does not write its answers
        // back.
        Edit->setPlainText(Settings::Value(StepKey(Name), {}).toString());
        // The key is made at each change from the step then shown; this holds because the fields
        // live only as long as their step is on show.
        connect(Edit, &QPlainTextEdit::textChanged, this,
                [this, Edit, Name] { Settings::SetValue(StepKey(Name), Edit->toPlainText()); });
        FQuestions->addWidget(Label);
        FQuestions->addWidget(Edit);
        // Shown now, not once the events in hand are through, as a layout shows a new child.
        Label->show();
        Edit->show();
        FQuestionLabels.push_back(Label);
        Answers.push_back(Edit);
    }
}

QString TLabPanel::MeasurementText(const TLabStep& Step) const {
    if (!Step.Measure) {
        return {};
    }
    // The column's value is used as an index, so the table must keep the order of that
    // enumeration.
    const TJournalColumn& Column =
        JournalColumnTable()[static_cast<std::size_t>(Step.Measure->Column)];
    // The titles are the journal window's strings and are translated in its context, so the
    // student reads the very name the table shows.
    const QString Title = QCoreApplication::translate("TJournalWindow", Column.Title);
    // A bench step is described by its bench settings alone; its points are not listed.
    if (Step.Bench) {
        return tr("Измерение: «%1» той из выделенных строк журнала, где эффективный КПД "
                  "наибольший, "
                  "на стенде: %2.")
            .arg(Title, BenchText(*Step.Bench));
    }
    QStringList Points;
    for (const TLabSettings& Point : Step.Points) {
        Points << PointText(Point);
    }
    return (Step.Measure->Source == TMeasureSource::Pin
                ? tr("Измерение: «%1» закреплённых циклов диаграммы цикла, при %2.")
                : tr("Измерение: «%1» выделенных строк журнала, при %2."))
        .arg(Title, Points.join(QStringLiteral("; ")));
}

QString TLabPanel::ExpectedText(const TLabStep& Step) const {
    QStringList Lines;
    // These are the current step's answers, so Step must be the step FStep points to.
    for (const TLabAnswer& Answer : StepAnswers()) {
        // The unit of the column's title, as the journal window shows it.
        const QString Title = QCoreApplication::translate(
            "TJournalWindow", JournalColumnTable()[static_cast<std::size_t>(Answer.Column)].Title);
        // What follows the last comma and space is the unit: a title «P, кПа» gives «кПа». A title
        // without them gives no unit.
        const QString Unit = Title.contains(QLatin1String(", "))
                                 ? Title.section(QStringLiteral(", "), -1)
                                 : QString();
        // %3 stands twice, so the unit follows both the value and the tolerance. An answer with no
        // value to show reads «нет».
        Lines << tr("Модель при %1: %2 %3 (допуск ± %4 %3)")
                     .arg(Answer.Bench ? BenchText(*Answer.Bench) : PointText(Answer.Settings),
                          Answer.Shown ? LocalNumber(*Answer.Shown, 2) : tr("нет"), Unit,
                          Q(ShownNumber(Answer.Tolerance, 3, Decimal())));
    }
    const std::optional<TTrend> Trend = ExpectedTrend(StepAnswers());
    // Only where the student predicts a trend: elsewhere the points are not a series.
    if (Trend && Step.Prediction && Step.Prediction->Kind == TPredictionKind::Trend) {
        // In the order of TTrend's values, which index it. ShowPrediction lists the same words in
        // the same order, one place further on.
        const QString Words[] = {tr("растёт"), tr("падает"), tr("не меняется")};
        Lines << tr("Тенденция: %1").arg(Words[static_cast<int>(*Trend)]);
    }
    // A negative answer means that none was given. The index counts the choices from 0, without
    // the list's first line: 1 here is item 2 in the list.
    if (Step.Prediction && Step.Prediction->Answer >= 0) {
        Lines << tr("Верный выбор: %1")
                     .arg(Q(
                         Step.Prediction->Choices[static_cast<std::size_t>(Step.Prediction->Answer)]
                             .In(Language())));
    }
    for (std::size_t Q = 0; Q < Step.Questions.size(); ++Q) {
        const std::string& Answer = Step.Questions[Q].Answer.In(Language());
        // A question without an answer gets no line, and the others keep their own numbers: with
        // the first one empty, the list starts at «Ответ 2».
        if (!Answer.empty()) {
            Lines << tr("Ответ %1: %2").arg(Q + 1).arg(::Q(Answer));
        }
    }
    return Lines.join(QLatin1Char('\n'));
}

void TLabPanel::ShowStep() {
    // Needs a lab with steps and FStep within them. GoToStep sees to both; Retranslate checks for
    // steps before it calls.
    const TLabStep& Step = FLab.Steps[static_cast<std::size_t>(FStep)];
    const std::string L = Language();
    // Shown in every step, after ShowNoLab may have hidden them. The other parts it hides are set
    // visible or not below, each by its own condition.
    for (QWidget* Part :
         std::initializer_list<QWidget*>{TeacherView, StepCaption, StepText, Feedback, Back, Next,
                                         StudentName, StudentClass, ReportButton}) {
        Part->show();
    }
    Title->setText(Q(FLab.Title.In(L)));
    Goal->setText(tr("Цель: %1").arg(Q(FLab.Goal.In(L))));
    QString TheoryText = Q(FLab.Theory.In(L));
    for (const TLabText& Formula : FLab.Formulas) {
        // Each formula goes on an indented line of its own under the theory; a lab with formulas
        // but no theory still shows them.
        TheoryText += QStringLiteral("\n    ") + Q(Formula.In(L));
    }
    Theory->setText(TheoryText);
    Theory->setVisible(!TheoryText.isEmpty());
    ShowHelpLinks();
    StepCaption->setText(tr("Шаг %1 из %2").arg(FStep + 1).arg(FLab.Steps.size()));
    StepText->setText(Q(Step.Text.In(L)));
    ShowPrediction(Step);
    Measurement->setText(MeasurementText(Step));
    Measurement->setVisible(Step.Measure.has_value());
    CheckButton->setVisible(Step.Measure.has_value());
    // Made from what was kept, so the result of a check comes back when the student returns to the
    // step.
    Feedback->setText(KeptFeedback(FStep));
    Feedback->setAccessibleDescription(Feedback->text());
    // Filled even while hidden, so that SetTeacherView has only to show it.
    Expected->setText(ExpectedText(Step));
    Expected->setVisible(TeacherView->isChecked() && !Expected->text().isEmpty());
    ShowQuestions(Step);
    // The conclusion belongs to the whole lab and is asked for at its last step only.
    const bool Last = FStep + 1 == static_cast<int>(FLab.Steps.size());
    Conclusion->setText(tr("Вывод: %1").arg(Q(FLab.Conclusion.In(L))));
    Conclusion->setVisible(Last && TeacherView->isChecked() && !FLab.Conclusion.In(L).empty());
    ConclusionCaption->setVisible(Last);
    StudentConclusion->setVisible(Last);
    const QString Kept = Settings::Value(Key(QStringLiteral("conclusion")), {}).toString();
    // Setting the same text again would throw the cursor back to the start, for instance when the
    // language changes while the student writes.
    if (StudentConclusion->toPlainText() != Kept) {
        StudentConclusion->setPlainText(Kept);
    }
    Back->setEnabled(FStep > 0);
    Next->setEnabled(!Last);
    // After ShowQuestions, whose new fields would otherwise come last in the order of Tab.
    OrderTabs();
}

void TLabPanel::OrderTabs() {
    // In reading order; the questions' fields are made anew for each step, after the buttons.
    std::vector<QWidget*> Order{
        Title,       Goal,     Theory,           HelpLinks,        TeacherView,
        StepCaption, StepText, NumberPrediction, ChoicePrediction, Measurement,
        CheckButton, Feedback, Expected};
    for (std::size_t Q = 0; Q < Answers.size(); ++Q) {
        // The two lists are filled in pairs by ShowQuestions, so one index serves both.
        Order.push_back(FQuestionLabels[Q]);
        Order.push_back(Answers[Q]);
    }
    Order.insert(Order.end(), {Conclusion, StudentConclusion, Back, StudentName, StudentClass,
                               ReportButton, Next});
    // setTabOrder links one pair at a time, so the chain is built from the first on. Hidden parts
    // may stay in it, as Tab passes over them.
    for (std::size_t I = 1; I < Order.size(); ++I) {
        setTabOrder(Order[I - 1], Order[I]);
    }
}

void TLabPanel::ShowHelpLinks() {
    QStringList Links;
    for (const std::string& Section : FLab.HelpSections) {
        const QString Anchor = Q(Section);
        QString Title = FSources.HelpTitle ? FSources.HelpTitle(Anchor) : QString();
        // A section whose title is not known is still offered, under its anchor.
        if (Title.isEmpty()) {
            Title = Anchor;
        }
        // The label shows rich text, so a title with < or & in it must be escaped to appear as
        // written.
        Links << QStringLiteral("<a href=\"%1\">%2</a>").arg(Anchor, Title.toHtmlEscaped());
    }
    HelpLinks->setText(tr("Справка: %1").arg(Links.join(QStringLiteral(", "))));
    HelpLinks->setVisible(!Links.isEmpty());
    HelpLinks->setAccessibleName(tr("Разделы справки к теории"));
}

void TLabPanel::ShowNoLab() {
    // The title and the goal serve as the notice here; ShowStep writes the lab's own texts over
    // them.
    Title->setText(tr("Лабораторная работа не открыта"));
    Goal->setText(tr("Выберите её в меню «Вид → Лабораторная работа»."));
    for (QWidget* Part : std::initializer_list<QWidget*>{Theory,
                                                         HelpLinks,
                                                         TeacherView,
                                                         StepCaption,
                                                         StepText,
                                                         PredictionCaption,
                                                         NumberPrediction,
                                                         Unit,
                                                         ChoicePrediction,
                                                         Measurement,
                                                         CheckButton,
                                                         Feedback,
                                                         Expected,
                                                         Conclusion,
                                                         ConclusionCaption,
                                                         StudentConclusion,
                                                         Back,
                                                         Next,
                                                         StudentName,
                                                         StudentClass,
                                                         ReportButton}) {
        Part->hide();
    }
}

void TLabPanel::Open() {
    // Shown as a window of its own only when ShowAsPanel declines; raise and activateWindow bring
    // forward one that is already open behind others.
    if (!ShowAsPanel(*this)) {
        show();
        raise();
        activateWindow();
    }
    // At the lab's title, so that a screen reader starts there.
    Title->setFocus(Qt::OtherFocusReason);
}

void TLabPanel::SavePrediction() {
    const TLabStep& Step = FLab.Steps[static_cast<std::size_t>(FStep)];
    const bool Number = !Step.Prediction || Step.Prediction->Kind == TPredictionKind::Number;
    // The list's index is saved with its first line counted, as ShowPrediction reads it back;
    // going back to that line saves 0, the same as no prediction.
    Settings::SetValue(StepKey(QStringLiteral("prediction")),
                       Number ? QVariant(NumberPrediction->text())
                              : QVariant(ChoicePrediction->currentIndex()));
}

TStepCheck TLabPanel::CheckStep() {
    // A step without a measurement gives an empty check and saves nothing.
    if (FLab.Steps.empty() || !FLab.Steps[static_cast<std::size_t>(FStep)].Measure) {
        return {};
    }
    const TLabStep& Step = FLab.Steps[static_cast<std::size_t>(FStep)];
    const bool Pin = Step.Measure->Source == TMeasureSource::Pin;
    const auto& Source = Pin ? FSources.PinnedRows : FSources.MarkedRows;
    // A source not set counts as one with no rows: the check still runs, and its words tell the
    // student the result.
    const std::vector<TCycleJournalRow> Rows = Source ? Source() : std::vector<TCycleJournalRow>{};
    // The :: is needed, as the bare name would find this method and not the function that compares
    // the answers with the rows.
    const TStepCheck Check = ::CheckStep(StepAnswers(), Rows);
    Settings::SetValue(StepKey(QStringLiteral("passed")), Check.Passed());
    // The rows read, for the report's plot after a restart too.
    QStringList Read;
    for (const TCycleJournalRow& Row : Rows) {
        TJournalEntry Entry;
        // Kept as journal lines, each written by the layout its own row needs, so bench rows and
        // plain ones can stand in one list.
        Entry.Row = Row;
        // A bench row keeps its bench figures, which only the bench's layout writes.
        Read << QString::fromStdString(JournalFile::TLayout(Row.Bench.Given()).Line(Entry));
    }
    Settings::SetValue(StepKey(QStringLiteral("rows")), Read);
    // Comes after the rows are saved and saves the words as well, for KeptFeedback to fall back
    // on.
    ShowFeedback(CheckWords(FStep, Check));
    return Check;
}

QString TLabPanel::CheckWords(int Step, const TStepCheck& Check) const {
    const TLabStep& S = FLab.Steps[static_cast<std::size_t>(Step)];
    QStringList Lines;
    for (const TPointCheck& Point : Check.Points) {
        const QString Words = Q(CheckText(Point, Translated, Decimal()));
        // Numbered only when there are several points; a single one reads without «Пункт 1».
        Lines << (Check.Points.size() > 1 ? tr("Пункт %1: %2").arg(Point.Point).arg(Words) : Words);
    }
    // The lab's own words for a pass or a failure close the text, and are left out where the lab
    // has none in this language.
    const TLabText& Said = Check.Passed() ? S.Pass : S.Fail;
    if (!Said.In(Language()).empty()) {
        Lines << Q(Said.In(Language()));
    }
    return Lines.join(QLatin1Char('\n'));
}

QString TLabPanel::KeptFeedback(int Step) const {
    // Worded anew from the rows kept, in the language shown now, not in the one it was made in.
    const QString Base = QStringLiteral("labs/%1/step%2/").arg(Q(FLab.Id)).arg(Step + 1);
    if (Settings::Value(Base + QStringLiteral("rows"), {}).isValid() &&
        FLab.Steps[static_cast<std::size_t>(Step)].Measure) {
        return CheckWords(Step, ::CheckStep(AnswersOf(Step), CheckedRows(Step)));
    }
    // Without kept rows, or where the step no longer measures anything, the saved words are shown
    // in the language they were made in.
    return Settings::Value(Base + QStringLiteral("feedback"), {}).toString();
}

void TLabPanel::ShowFeedback(const QString& Text) {
    // Saved under the current step, so the words passed in must be that step's.
    Settings::SetValue(StepKey(QStringLiteral("feedback")), Text);
    Feedback->setText(Text);
    Feedback->setAccessibleDescription(Text);
    // A screen reader speaks the check's words as they come.
    QAccessibleEvent Event(Feedback, QAccessible::DescriptionChanged);
    // The function can be replaced, and an empty one sends nothing.
    if (SendEvent) {
        SendEvent(&Event);
    }
    // Orca speaks a description change only of the focused control, and the focus is on
    // «Проверить»: the words are told as a notification too.
    Announce(this, QString(Text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void TLabPanel::SetTeacherView(bool On) {
    // When this changes the box, its signal calls this method once more with the same value; that
    // call changes nothing in the box, so it ends there.
    TeacherView->setChecked(On);
    Expected->setVisible(On && !Expected->text().isEmpty());
    // The student's field is visible only at the last step, so it tells whether the conclusion has
    // its place now. isVisibleTo answers this even while the panel itself is closed.
    Conclusion->setVisible(On && StudentConclusion->isVisibleTo(this) &&
                           !FLab.Conclusion.In(Language()).empty());
}

void TLabPanel::Retranslate() {
    setWindowTitle(tr("Лабораторная работа"));
    TeacherView->setText(tr("Вид &учителя: ожидаемые значения и ответы"));
    PredictionCaption->setText(tr("Предсказ&ание:"));
    CheckButton->setText(tr("Прове&рить измерение"));
    Back->setText(tr("&Назад"));
    Next->setText(tr("&Далее"));
    Feedback->setAccessibleName(tr("Результат проверки"));
    ConclusionCaption->setText(tr("Ваш вывод:"));
    StudentConclusion->setAccessibleName(tr("Ваш вывод"));
    StudentName->setPlaceholderText(tr("Ученик"));
    StudentName->setAccessibleName(tr("Ученик"));
    StudentClass->setPlaceholderText(tr("Класс"));
    StudentClass->setAccessibleName(tr("Класс"));
    ReportButton->setText(tr("&Отчёт…"));
    PdfAction->setText(tr("Сохранить в &PDF…"));
    PrintAction->setText(tr("&Печать…"));
    // ShowStep makes the lab's texts, the questions and the check's words anew in the new
    // language; what the student has entered comes back from the settings.
    if (!FLab.Steps.empty()) {
        ShowStep();
    } else {
        ShowNoLab();
    }
}

void TLabPanel::changeEvent(QEvent* Event) {
    // Qt sends this event when a translator is installed or removed, so an open panel changes its
    // language in place and at the same step.
    if (Event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QWidget::changeEvent(Event);
}
