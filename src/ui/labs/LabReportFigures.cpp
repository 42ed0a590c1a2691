// The report's figures and tables: the controls in force, the journal's plot of the rows the
// checks read, the cycle window's PV loop with its pins, and its balance table. The figures
// are drawn onto the page by the text layout itself, so that a PDF keeps their texts as text.
#include "analysis/JournalColumns.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/Settings.h"
#include "ui/journal/JournalEntries.h"
#include "ui/journal/JournalPlot.h"
#include "ui/labs/LabPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <algorithm>

namespace {

constexpr int FigureObject = QTextFormat::UserObject + 1;
constexpr int FigureKind = QTextFormat::UserProperty + 1;
enum TFigure { figPlot, figLoop };

// Draws the figures where the layout put their characters: half the line's width each.
class TReportFigures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    TReportFigures(const TLabPanel& Panel, QObject* Parent)
        : QObject(Parent)
        , FPanel(Panel) {}

    QSizeF intrinsicSize(QTextDocument* Document, int, const QTextFormat&) override {
        const qreal Line = Document->pageSize().width() - 2 * Document->documentMargin();
        const qreal Width = Line * 0.25; // the balance table beside the two

        return {Width, Width * 0.7};
    }

    void drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument*, int,
                    const QTextFormat& Format) override {
        Painter->save();
        if (Format.intProperty(FigureKind) == figPlot) {
            FPanel.DrawRowsPlot(*Painter, Rect);
        } else if (FPanel.Sources().DrawLoop) {
            FPanel.Sources().DrawLoop(*Painter, Rect);
        }
        Painter->restore();
    }

private:
    const TLabPanel& FPanel;
};

QString StepKeyOf(const TLab& Lab, int Step, const char* Name) {
    return QStringLiteral("labs/%1/step%2/%3")
        .arg(QString::fromStdString(Lab.Id))
        .arg(Step + 1)
        .arg(QLatin1String(Name));
}

// The ratio as the check's words give it: «8», «7,5».
QString Ratio(double Value) {
    return LocalNumber(Value, 1).remove(QRegularExpression(QStringLiteral("[.,]0$")));
}

} // namespace

QString TLabPanel::InForceText() const {
    if (!FSources.InForce) {
        return {};
    }
    const TLabInForce S = FSources.InForce();
    const QString Model = S.Model == "specified" ? tr("«Как задано»")
                          : S.Model == "refined" ? tr("«Уточнённая»")
                                                 : QString::fromStdString(S.Model);
    const QString Gas = S.Gas == TGas::Air ? tr("воздух") : tr("одноатомный газ");
    return tr("Настройки: модель %1, рабочее тело — %2, ε = %3, опережение зажигания %4 %, "
              "акселератор %5 %, скорость симуляции %6.")
        .arg(Model, Gas, Ratio(S.Compression), LocalNumber(100 * S.Advance, 0),
             LocalNumber(100 * S.Throttle, 0),
             S.AutoSpeed ? tr("«Авто-С»") : QString::number(S.Speed));
}

std::vector<TCycleJournalRow> TLabPanel::CheckedRows(int Step) const {
    std::vector<TCycleJournalRow> Rows;
    for (const QString& Line : Settings::Value(StepKeyOf(FLab, Step, "rows"), {}).toStringList()) {
        TJournalEntry Entry;
        const std::string Text = Line.toStdString();
        const bool Read = JournalFile::TLayout(true).Parse(Text, Entry) ||
                          (Entry = {}, JournalFile::Parse(Text, Entry));
        if (Read && !Entry.Separator) {
            Rows.push_back(Entry.Row);
        }
    }
    return Rows;
}

int TLabPanel::PlottedStep() const {
    int Best = -1;
    std::size_t Most = 0;
    for (int Step = 0; Step < static_cast<int>(FLab.Steps.size()); ++Step) {
        const std::size_t Count =
            FLab.Steps[static_cast<std::size_t>(Step)].Measure ? CheckedRows(Step).size() : 0;
        if (Count > Most) {
            Most = Count;
            Best = Step;
        }
    }
    return Best;
}

bool TLabPanel::HasRowsPlot() const { return PlottedStep() >= 0; }

bool TLabPanel::DrawRowsPlot(QPainter& Painter, const QRectF& Target) const {
    const int Plotted = PlottedStep();
    if (Plotted < 0) {
        return false;
    }
    const TLabStep& Step = FLab.Steps[static_cast<std::size_t>(Plotted)];
    // Across what the step's points vary in: the advance, else the compression ratio.
    const bool Advance = std::any_of(Step.Points.begin(), Step.Points.end(), [&](const auto& P) {
        return P.Advance != Step.Points.front().Advance;
    });
    // A bench step's rows are its sweep: the brake efficiency against the spark advance.
    const int X = JournalColumnIndex(Step.Bench ? "spark_advance"
                                     : Advance  ? "advance"
                                                : "compression");
    int Y = Step.Bench ? JournalColumnIndex("brake_efficiency") : Step.Measure->Column;
    if (!JournalColumnTable()[static_cast<std::size_t>(Y)].Plotted) {
        Y = JournalColumnIndex("efficiency");
    }
    // Every step's rows; the plotted step's marked, as the journal marks the rows with a note.
    std::vector<TJournalEntry> Entries;
    for (int S = 0; S < static_cast<int>(FLab.Steps.size()); ++S) {
        for (const TCycleJournalRow& Row : CheckedRows(S)) {
            TJournalEntry Entry;
            Entry.Row = Row;
            Entry.Note = S == Plotted ? tr("шаг %1").arg(S + 1) : QString();
            Entries.push_back(std::move(Entry));
        }
    }
    const TJournalEntries Held(std::move(Entries));
    TJournalPlot Plot(Held);
    // Laid out as shown, never on the screen.
    Plot.setAttribute(Qt::WA_DontShowOnScreen);
    Plot.resize(800, 560);
    Plot.SetZoom(2); // its texts readable at a third of the page's width
    Plot.show();
    Plot.SetColumns(X, Y);
    // Its axis's last figure reaches past the chart: room kept for it inside Target.
    Painter.setClipRect(Target);
    Plot.Render(Painter, Target.adjusted(0, 0, -Target.width() * 0.05, 0));
    return true;
}

QString TLabPanel::BalanceHtml() const {
    const std::vector<QStringList> Rows =
        FSources.BalanceRows ? FSources.BalanceRows() : std::vector<QStringList>{};
    if (Rows.size() < 2) {
        return {};
    }
    QString Out = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\">");
    for (std::size_t R = 0; R < Rows.size(); ++R) {
        Out += QStringLiteral("<tr>");
        for (qsizetype C = 0; C < Rows[R].size(); ++C) {
            const QString Cell = Rows[R][C].toHtmlEscaped();
            // Small and the figures on one line each, so that the table stands beside the figures.
            const QString Style = QStringLiteral(" style=\"font-size:7pt; white-space:nowrap\"");
            const QString Name = QStringLiteral(" style=\"font-size:7pt\"");
            Out += R == 0   ? QStringLiteral("<th%1>%2</th>").arg(C == 0 ? Name : Style, Cell)
                   : C == 0 ? QStringLiteral("<td%1>%2</td>").arg(Name, Cell)
                            : QStringLiteral("<td align=\"right\"%1>%2</td>").arg(Style, Cell);
        }
        Out += QStringLiteral("</tr>");
    }
    return Out + QStringLiteral("</table>");
}

void TLabPanel::LayOutReport(QTextDocument& Document, QPagedPaintDevice& Device) const {
    QFont Font = Document.defaultFont();
    Font.setPointSizeF(9.5);
    Document.setDefaultFont(Font);
    Document.setHtml(ReportBody(true));
    Document.setPageSize(QSizeF(Device.width(), Device.height()));
    Document.documentLayout()->setPaintDevice(&Device);
    Document.setPageSize(QSizeF(Device.width(), Device.height()));
    Document.documentLayout()->registerHandler(FigureObject, new TReportFigures(*this, &Document));
    for (const TFigure Figure : {figPlot, figLoop}) {
        QTextCursor Mark = Document.find(Figure == figPlot ? PlotMark : LoopMark);
        if (!Mark.isNull()) {
            QTextCharFormat Format;
            Format.setObjectType(FigureObject);
            Format.setProperty(FigureKind, static_cast<int>(Figure));
            Mark.insertText(QString(QChar::ObjectReplacementCharacter), Format);
        }
    }
}

#include "LabReportFigures.moc"
