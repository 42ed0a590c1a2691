#pragma once

// «Лабораторная работа»: a lab work as the student does it, one step at a time: the step's task,
// the prediction asked before measuring, the check of the measurement (the journal's selected
// rows or the cycle window's pins, read from them, never typed), its feedback in words, the
// questions answered in words, and the conclusion. The teacher's view adds what the model
// expects for every point and the teacher's answers. What the student entered is kept in the
// settings, per lab, so that closing the panel or the program keeps it.

#include "labs/LabCheck.h"
#include "labs/LabFile.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAccessibleEvent;
class QAction;
class QCheckBox;
class QDate;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QTextDocument;
class QPushButton;
class QRectF;
class QVBoxLayout;

// The controls in force as the report names them.
struct TLabInForce {
    std::string Model; // ModelName's text: "specified", "refined" or the switches
    TGas Gas = TGas::Monatomic;
    double Compression = 0;
    double Advance = 0; // fractions, as the engine keeps them
    double Throttle = 0;
    int Speed = 0;
    bool AutoSpeed = false;
};

// Where the panel reads measurements from: the rows the student selected in the journal and the
// cycles pinned in the cycle window, as journal rows; and, for the report, the controls in
// force, the cycle window's PV diagram with its pins drawn into a rectangle of a page, and its
// balance table as text (the heads first, then one row per figure: the name, the joules, the
// per cent and a column per pin). Any of the report's may be empty: that part is left out.
struct TLabSources {
    std::function<std::vector<TCycleJournalRow>()> MarkedRows;
    std::function<std::vector<TCycleJournalRow>()> PinnedRows;
    std::function<TLabInForce()> InForce;
    std::function<void(QPainter& Painter, const QRectF& Target)> DrawLoop;
    std::function<std::vector<QStringList>()> BalanceRows;
    // The theory's links: the help's heading of a section (empty: the section's id is shown),
    // and the help opened at that section.
    std::function<QString(const QString& Anchor)> HelpTitle;
    std::function<void(const QString& Anchor)> ShowHelp;
};

class TLabPanel : public QWidget {
    Q_OBJECT

public:
    explicit TLabPanel(TLabSources Sources, QWidget* Parent = nullptr);

    // Reads a lab file; false with Error (its line and field) when it is not a lab, leaving the
    // lab shown as it was.
    bool OpenFile(const QString& Path, QString& Error);
    // Shows Lab at the step and with the entries its kept progress has.
    void ShowLab(const TLab& Lab);
    const TLab& Lab() const { return FLab; }

    // The step shown, from 0.
    int Step() const { return FStep; }
    void GoToStep(int Step);
    // «Назад» / «Далее»: Steps from the step shown, the step reached told to a screen reader.
    void StepBy(int Steps);
    // «Проверить»: reads the step's measurement from the sources and checks it; the feedback
    // shows each point's words and the file's feedback.
    TStepCheck CheckStep();
    void SetTeacherView(bool On);
    // Shows the panel: in front of the panels tabbed with it in the workspace's «Урок», else as
    // a window of its own.
    void Open();
    void Retranslate();

    // The student's report: the name, class and date, the lab's title and goal, and every step
    // with the prediction, the check's words (the measurement and the model's value) and the
    // answers, then the conclusion; made from what the student did (labs/LabReport.cpp).
    QString ReportHtml() const;
    // The report as an A4 PDF (QByteArray of the file); its page count in Pages.
    QByteArray ReportPdf(int* Pages = nullptr) const;
    // «Отчёт… → PDF…»: asks for a file and writes the PDF there; false when cancelled or not
    // written.
    bool SaveReport();
    // «Отчёт… → Печать…»: the print dialog, then the report on its printer; false when
    // cancelled.
    bool PrintReport();
    // The seam for tests: what stands for the print dialog (true: print); empty: the dialog.
    using TPrintDialog = std::function<bool(QPrinter& Printer, QWidget* Parent)>;
    static void SetPrintDialog(TPrintDialog Dialog);
    // The report's date, in the interface's language's long form; the seam gives the day
    // (empty: today).
    static QString ReportDate();
    static void SetReportDate(std::function<QDate()> Date);

    // Where the check's words are announced to a screen reader (tests record them).
    std::function<void(QAccessibleEvent*)> SendEvent;

    TLabSources& Sources() { return FSources; }
    const TLabSources& Sources() const { return FSources; }
    // The report's parts: the controls in force in words, the balance table (HTML), and the
    // rows each step's last check read (kept with the progress).
    QString InForceText() const;
    QString BalanceHtml() const;
    std::vector<TCycleJournalRow> CheckedRows(int Step) const;
    // The journal's plot of the lab's checked rows with the ideal curve, the step with the most
    // points on it, drawn into Target; false when no step has rows.
    bool DrawRowsPlot(QPainter& Painter, const QRectF& Target) const;
    bool HasRowsPlot() const;

    QLabel* Title;
    QLabel* Goal;
    QLabel* Theory;
    QLabel* HelpLinks; // the theory's sections of the help, each a link that opens it there
    QCheckBox* TeacherView;
    QLabel* StepCaption;
    QLabel* StepText;
    QLabel* PredictionCaption;
    QLineEdit* NumberPrediction; // a number's
    QLabel* Unit;
    QComboBox* ChoicePrediction; // a choice's or a trend's
    QLabel* Measurement;
    QPushButton* CheckButton;
    QLabel* Feedback;
    QLabel* Expected; // the teacher's view
    std::vector<QPlainTextEdit*> Answers;
    QLabel* Conclusion; // the lab's own, in the teacher's view
    QLabel* ConclusionCaption;
    QPlainTextEdit* StudentConclusion; // the student's, on the last step, kept and reported
    QPushButton* Back;
    QPushButton* Next;
    QLineEdit* StudentName; // asked once, kept in the settings for every lab
    QLineEdit* StudentClass;
    QPushButton* ReportButton; // its menu: PDF or print
    QAction* PdfAction;
    QAction* PrintAction;

protected:
    void changeEvent(QEvent* Event) override;

private:
    TLabSources FSources;
    TLab FLab;
    std::vector<TLabAnswer> FAnswers;
    int FStep = 0;
    QVBoxLayout* FQuestions;
    std::vector<QLabel*> FQuestionLabels;

    // The student's fields, «Отчёт…» and the step buttons below the lab.
    QWidget* MakeStepRow();
    std::string Language() const;
    QString Key(const QString& Name) const;
    QString StepKey(const QString& Name) const;
    std::vector<TLabAnswer> StepAnswers() const;
    std::vector<TLabAnswer> AnswersOf(int Step) const;
    // The check's words in the language shown: each point's, then the file's pass or fail.
    QString CheckWords(int Step, const TStepCheck& Check) const;
    // The words of the step's last check, worded from the rows it read.
    QString KeptFeedback(int Step) const;
    void ShowStep();
    void ShowHelpLinks();
    void OrderTabs();
    // No lab opened yet: where to open one, and no step's fields.
    void ShowNoLab();
    void ShowPrediction(const TLabStep& Step);
    void ShowQuestions(const TLabStep& Step);
    QString MeasurementText(const TLabStep& Step) const;
    QString ExpectedText(const TLabStep& Step) const;
    QString PredictionShown(int Step) const;
    QString StepReport(int Step) const;
    // Lays the report out on Device's pages: the texts, the plot and the PV loop side by side,
    // the balance table and the conclusion.
    void LayOutReport(QTextDocument& Document, QPagedPaintDevice& Device) const;
    int PlottedStep() const;
    static inline const QString PlotMark = QStringLiteral("[[plot]]");
    static inline const QString LoopMark = QStringLiteral("[[loop]]");
    // The report's HTML; with Mark, PlotMark and LoopMark stand where the figures go.
    QString ReportBody(bool Mark) const;
    void SavePrediction();
    void ShowFeedback(const QString& Text);
};
