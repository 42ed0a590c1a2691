// The student's report of a lab work: what they predicted, what the check found in the rows and
// pins they marked, and what they answered, on A4.
#include "ui/common/Settings.h"
#include "ui/common/UserFiles.h"
#include "ui/i18n/Language.h"
#include "ui/labs/LabPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

// Escapes the text, so a "<" or "&" in a lab file shows as a character instead of being read as
// markup in the report.
QString Html(const std::string& Text) { return QString::fromStdString(Text).toHtmlEscaped(); }

// Shared by every panel in the process and kept until SetPrintDialog replaces it; while it is
// empty, PrintReport shows the real dialog.
TLabPanel::TPrintDialog PrintSeam;
std::function<QDate()> DateSeam;

// Escaping must come before the line breaks are replaced, or the inserted tags would be escaped
// too: "a<b", a newline and "c" become "a&lt;b<br>c".
QString Paragraphs(const QString& Text) {
    return Text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

} // namespace

// Reads the prediction from the settings, not from the panel's fields, so steps other than the one
// shown can be reported. Step counts from 0 and must be within FLab.Steps. The result is plain
// text: the caller escapes it before putting it into HTML.
QString TLabPanel::PredictionShown(int Step) const {
    const TLabStep& S = FLab.Steps[static_cast<std::size_t>(Step)];
    // Steps are numbered from 1 in the settings: Step 0 is kept under "step1". StepReport builds
    // the same prefix, so the two must change together.
    const QString Key = QStringLiteral("labs/%1/step%2/prediction")
                            .arg(QString::fromStdString(FLab.Id))
                            .arg(Step + 1);
    const QString Kept = Settings::Value(Key, {}).toString();
    if (!S.Prediction || Kept.isEmpty()) {
        return tr("нет");
    }
    switch (S.Prediction->Kind) {
    case TPredictionKind::Number:
        return Kept + QLatin1Char(' ') + QString::fromStdString(S.Prediction->Unit.In(Language()));
    case TPredictionKind::Choice: {
        // A choice is kept as its number from 1, so "2" gives index 1. Text that is not a number
        // converts to 0 and gives -1, which the range check turns into "no prediction", as it does
        // a number beyond the lab's choices.
        const int Index = Kept.toInt() - 1;
        return Index >= 0 && Index < static_cast<int>(S.Prediction->Choices.size())
                   ? QString::fromStdString(
                         S.Prediction->Choices[static_cast<std::size_t>(Index)].In(Language()))
                   : tr("нет");
    }
    case TPredictionKind::Trend: {
        // The order is part of the kept format: "1" is the first word and "3" the last. Reordering
        // the words would change what predictions already kept say.
        const QString Words[] = {tr("растёт"), tr("падает"), tr("не меняется")};
        const int Index = Kept.toInt() - 1;
        return Index >= 0 && Index < 3 ? Words[Index] : tr("нет");
    }
    }
    return {};
}

QString TLabPanel::StepReport(int Step) const {
    const TLabStep& S = FLab.Steps[static_cast<std::size_t>(Step)];
    const QString Base =
        QStringLiteral("labs/%1/step%2/").arg(QString::fromStdString(FLab.Id)).arg(Step + 1);
    QString Out = QStringLiteral("<p><b>%1</b> %2</p>")
                      .arg(tr("Шаг %1.").arg(Step + 1), Html(S.Text.In(Language())));
    if (S.Prediction) {
        Out += QStringLiteral("<p>%1</p>")
                   .arg(tr("Предсказание: %1").arg(PredictionShown(Step).toHtmlEscaped()));
    }
    if (S.Measure) {
        // Empty words mean the step has no check to report; the passed flag is then left out of
        // the choice, so its default of false is not reported as a failed check.
        const QString Said = KeptFeedback(Step);
        const bool Passed = Settings::Value(Base + QStringLiteral("passed"), false).toBool();
        Out += QStringLiteral("<p>%1<br>%2</p>")
                   .arg(Said.isEmpty()
                            ? tr("Измерение не проверено.")
                            : (Passed ? tr("Проверка пройдена:") : tr("Проверка не пройдена:")),
                        Paragraphs(Said));
    }
    for (std::size_t Q = 0; Q < S.Questions.size(); ++Q) {
        // Answers are numbered from 1 like the steps: the first question of the first step is read
        // from "step1/answer1" under the lab's id.
        const QString Answer =
            Settings::Value(Base + QStringLiteral("answer%1").arg(Q + 1), {}).toString();
        Out += QStringLiteral("<p><i>%1</i><br>%2</p>")
                   .arg(Html(S.Questions[Q].Text.In(Language())),
                        Answer.isEmpty() ? tr("(нет ответа)") : Paragraphs(Answer));
    }
    return Out;
}

QString TLabPanel::ReportHtml() const { return ReportBody(false); }

// Builds the one text behind both forms of the report. Without Mark the balance table follows the
// steps directly and no placeholder appears; with Mark the placeholders share a table row with it.
// Steps and conclusion come from the settings, while the name and class are read from the panel's
// fields.
QString TLabPanel::ReportBody(bool Mark) const {
    QString Out = QStringLiteral("<h2>%1</h2>").arg(Html(FLab.Title.In(Language())));
    Out += QStringLiteral("<p>%1</p>")
               .arg(tr("Ученик: %1 · класс: %2 · %3")
                        .arg(StudentName->text().toHtmlEscaped(),
                             StudentClass->text().toHtmlEscaped(), ReportDate()));
    Out += QStringLiteral("<p>%1</p>").arg(tr("Цель: %1").arg(Html(FLab.Goal.In(Language()))));
    if (const QString InForce = InForceText(); !InForce.isEmpty()) {
        Out += QStringLiteral("<p>%1</p>").arg(InForce.toHtmlEscaped());
    }
    for (int Step = 0; Step < static_cast<int>(FLab.Steps.size()); ++Step) {
        Out += StepReport(Step);
    }
    // The plot, the loop and the balance side by side, below the steps.
    if (Mark) {
        Out += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
        // A figure's cell is added only when there is something to draw, so no placeholder is left
        // without a figure. The balance cell is always written, which keeps the row from being
        // empty.
        if (HasRowsPlot()) {
            Out += QStringLiteral("<td>%1</td>").arg(PlotMark);
        }
        if (FSources.DrawLoop) {
            Out += QStringLiteral("<td>%1</td>").arg(LoopMark);
        }
        Out += QStringLiteral("<td>%1</td></tr></table>").arg(BalanceHtml());
    } else {
        Out += BalanceHtml();
    }
    // The student's conclusion, in their words (the lab's own is the teacher's).
    const QString Written =
        Settings::Value(QStringLiteral("labs/%1/conclusion").arg(QString::fromStdString(FLab.Id)),
                        {})
            .toString()
            .trimmed();
    // The text was trimmed above, so a conclusion of spaces or blank lines alone counts as not
    // written.
    Out += QStringLiteral("<p><b>%1</b> %2</p>")
               .arg(tr("Вывод:"), Written.isEmpty() ? tr("(нет вывода)") : Paragraphs(Written));
    return Out;
}

// Builds the whole PDF in memory through a buffer. Page size and margins are set before the layout
// because LayOutReport fits the document to the device's pages, and the page count is taken only
// after it.
QByteArray TLabPanel::ReportPdf(int* Pages) const {
    QByteArray Bytes;
    QBuffer Sink(&Bytes);
    Sink.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Sink);
    Writer.setPageSize(QPageSize(QPageSize::A4));
    // On A4, 210 by 297 mm, these margins leave 180 by 267 mm. PrintReport starts from the same
    // values.
    Writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    Writer.setTitle(QString::fromStdString(FLab.Title.In(Language())));
    QTextDocument Document;
    LayOutReport(Document, Writer);
    if (Pages != nullptr) {
        *Pages = Document.pageCount();
    }
    Document.print(&Writer);
    Sink.close();
    return Bytes;
}

bool TLabPanel::SaveReport() {
    const QString Path = UserFiles::ChooseSaveFile(
        this, tr("Сохранить отчёт"), QString::fromStdString(FLab.Id) + QStringLiteral(".pdf"),
        tr("PDF (*.pdf)"));
    if (Path.isEmpty()) {
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves an earlier report at this path as it was.
    QSaveFile File(Path);
    const QByteArray Bytes = ReportPdf();
    // The order matters: a failed open or a short write stops the chain before commit, and the
    // message below then takes its reason from the file.
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit()) {
        QMessageBox::warning(
            this, tr("Отчёт"),
            tr("Не удалось сохранить отчёт в файл «%1»: %2").arg(Path, File.errorString()));
        return false;
    }
    return true;
}

void TLabPanel::SetReportDate(std::function<QDate()> Date) { DateSeam = std::move(Date); }

QString TLabPanel::ReportDate() {
    // In the interface's language, as the journal's printed page dates itself; the figures keep
    // the desktop's decimal separator.
    const QLocale Interface(LanguageCode(CurrentLanguage()));
    return Interface.toString(DateSeam ? DateSeam() : QDate::currentDate(), QLocale::LongFormat);
}

void TLabPanel::SetPrintDialog(TPrintDialog Dialog) { PrintSeam = std::move(Dialog); }

bool TLabPanel::PrintReport() {
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setPageSize(QPageSize(QPageSize::A4));
    Printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    Printer.setDocName(QString::fromStdString(FLab.Title.In(Language())));
    // The seam, when set, replaces the dialog entirely; either one can refuse, and then nothing is
    // laid out or printed.
    if (PrintSeam) {
        if (!PrintSeam(Printer, this)) {
            return false;
        }
    } else {
        QPrintDialog Dialog(&Printer, this);
        Dialog.setWindowTitle(tr("Печать отчёта"));
        if (Dialog.exec() != QDialog::Accepted) {
            return false;
        }
    }
    QTextDocument Document;
    // Laid out only after the dialog, since the student may have picked another printer or paper
    // there and the pages must fit that choice.
    LayOutReport(Document, Printer);
    Document.print(&Printer);
    return true;
}
