#include "ui/journal/JournalTable.h"

#include "analysis/Units.h"
#include "ui/common/ModelTexts.h"
#include "ui/common/NumberFormat.h"
#include "ui/journal/JournalWindow.h"

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QLocale>

namespace JournalColumns {

namespace {

double D(Extended Value) { return static_cast<double>(Value); }

} // namespace

QString Title(int Column) {
    switch (Column) {
    case Cycle:
        return TJournalWindow::tr("Цикл");
    case Model:
        return TJournalWindow::tr("Модель");
    case Gas:
        return TJournalWindow::tr("Рабочее тело");
    case Compression:
        return TJournalWindow::tr("Степень сжатия ε");
    case Advance:
        return TJournalWindow::tr("Опережение «Д», %");
    case Throttle:
        return TJournalWindow::tr("Акселератор «Г», %");
    case Speed:
        return TJournalWindow::tr("Скорость «С», шаг/кадр");
    case Detonated:
        return TJournalWindow::tr("Detonate");
    case Changed:
        return TJournalWindow::tr("Менялись настройки");
    case Steps:
        return TJournalWindow::tr("Шагов");
    case Period:
        return TJournalWindow::tr("Период, мс");
    case HeatAdded:
        return TJournalWindow::tr("Подведённая теплота, Дж");
    case CompressionWork:
        return TJournalWindow::tr("Работа сжатия, Дж");
    case ExpansionWork:
        return TJournalWindow::tr("Работа расширения, Дж");
    case NetWork:
        return TJournalWindow::tr("Работа тактов, Дж");
    case PvWork:
        return TJournalWindow::tr("Работа за цикл Σp·ΔV, Дж");
    case PumpingWork:
        return TJournalWindow::tr("Насосная работа, Дж");
    case Efficiency:
        return TJournalWindow::tr("КПД модели, %");
    case ThermalEfficiency:
        return TJournalWindow::tr("КПД по тактам, %");
    case LoopEfficiency:
        return TJournalWindow::tr("Индикаторный КПД, %");
    case IdealEfficiency:
        return TJournalWindow::tr("КПД цикла Отто, %");
    case PeakTemperature:
        return TJournalWindow::tr("Наибольшая температура, К");
    case PeakPressure:
        return TJournalWindow::tr("Наибольшее давление, атм");
    case ExhaustTemperature:
        return TJournalWindow::tr("Температура выпуска, К");
    case Note:
        return TJournalWindow::tr("Заметка");
    default:
        return {};
    }
}

std::optional<double> Value(const TCycleJournalRow& Row, int Column) {
    const auto Figures = GivenFigures(Row.Balance);
    const auto Given = [](bool Is, double V) {
        return Is ? std::optional<double>(V) : std::nullopt;
    };
    // A figure of the balance, in the column's unit, where the cycle gives it.
    const auto Figure = [&Figures](TBalanceFigure Which, double Scale) {
        const TGivenFigure& F = Figures[static_cast<std::size_t>(Which)];
        return F.Given ? std::optional<double>(Scale * D(F.Value)) : std::nullopt;
    };
    switch (Column) {
    case Cycle:
        return static_cast<double>(Row.Number);
    case Compression:
        return D(Row.Compression);
    case Advance:
        return 100 * D(Row.Advance);
    case Throttle:
        return 100 * D(Row.Throttle);
    case Speed:
        return Given(Row.Speed >= 0, Row.Speed);
    case Steps:
        return Row.Steps;
    case Period:
        return D(Units::SecondToMillisecond) * D(Row.Period);
    case HeatAdded:
        return Figure(TBalanceFigure::HeatAdded, 1);
    case CompressionWork:
        return Figure(TBalanceFigure::CompressionWork, 1);
    case ExpansionWork:
        return Figure(TBalanceFigure::ExpansionWork, 1);
    case NetWork:
        return Figure(TBalanceFigure::NetWork, 1);
    case PvWork:
        return Figure(TBalanceFigure::PvWork, 1);
    case PumpingWork:
        return Figure(TBalanceFigure::PumpingWork, 1);
    case Efficiency:
        return Figure(TBalanceFigure::Efficiency, 100);
    case ThermalEfficiency:
        return Figure(TBalanceFigure::ThermalEfficiency, 100);
    case LoopEfficiency:
        return Figure(TBalanceFigure::LoopEfficiency, 100);
    case IdealEfficiency:
        return Figure(TBalanceFigure::IdealEfficiency, 100);
    case PeakTemperature:
        return D(Row.PeakTemperature);
    case PeakPressure:
        return D(Row.PeakPressure) / D(Units::ModelAtmosphere); // as the readouts
    case ExhaustTemperature:
        return Given(Row.ReachedExhaust, D(Row.ExhaustTemperature));
    default:
        return std::nullopt;
    }
}

int Digits(int Column) {
    switch (Column) {
    case Cycle:
    case Speed:
    case Steps:
    case PeakTemperature:
    case ExhaustTemperature:
        return 0;
    case Compression:
    case Advance:
    case Throttle:
        return 1;
    case PeakPressure:
    case Efficiency:
    case ThermalEfficiency:
    case LoopEfficiency:
    case IdealEfficiency:
        return 2;
    default:
        return 3;
    }
}

bool IsNumeric(int Column) {
    return Column != Model && Column != Gas && Column != Detonated && Column != Changed &&
           Column != Note && Column >= 0 && Column < Count;
}

bool IsEfficiency(int Column) { return Column >= Efficiency && Column <= IdealEfficiency; }

QString ModelText(const TEngineOptions& Options) { return ModelTexts::Model(Options); }

QString GasText(TGas Gas) { return ModelTexts::Gas(Gas); }

QString Text(const TJournalEntry& Entry, int Column, bool Full) {
    if (Entry.Separator) {
        return Column == Cycle ? TJournalWindow::tr("Запуск %1").arg(Entry.When) : QString();
    }
    const TCycleJournalRow& Row = Entry.Row;
    switch (Column) {
    case Model:
        return ModelText(Row.Options);
    case Gas:
        return GasText(Row.Options.Gas);
    case Detonated:
        return Row.Detonated ? TJournalWindow::tr("да") : QString();
    case Changed:
        return Row.Changed ? TJournalWindow::tr("да") : QString();
    case Note:
        return Entry.Note;
    default:
        break;
    }
    const std::optional<double> Number = Value(Row, Column);
    if (!Number) {
        return {};
    }
    const int Places = Digits(Column);
    if (Places == 0 && Column != PeakTemperature && Column != ExhaustTemperature) {
        return QString::number(static_cast<long long>(*Number));
    }
    return Full ? LocalNumber(*Number, 15, 'g') : LocalNumber(*Number, Places);
}

} // namespace JournalColumns

TJournalModel::TJournalModel(std::vector<TJournalEntry>& Entries, QObject* Parent)
    : QAbstractTableModel(Parent)
    , FEntries(Entries)
    , FShown(static_cast<int>(Entries.size())) {}

int TJournalModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FShown;
}

int TJournalModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : JournalColumns::Count;
}

QVariant TJournalModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= rowCount()) {
        return {};
    }
    const TJournalEntry& Entry = FEntries[static_cast<std::size_t>(Index.row())];
    // A cycle whose loop gives negative work says so in its row: a student reads on past a minus.
    const bool Negative = !Entry.Separator && LoopWorkNegative(Entry.Row.Balance);
    switch (Role) {
    case Qt::DisplayRole:
        if (Negative && Index.column() == JournalColumns::PvWork) {
            return TJournalWindow::tr("%1 — заглох бы")
                .arg(JournalColumns::Text(Entry, Index.column()));
        }
        return JournalColumns::Text(Entry, Index.column());
    case Qt::EditRole:
        return JournalColumns::Text(Entry, Index.column());
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return Negative ? QVariant(NegativeLoopText()) : QVariant();
    case Qt::ForegroundRole:
        return Negative && Index.column() == JournalColumns::PvWork
                   ? QVariant(QBrush(QColor(170, 0, 0)))
                   : QVariant();
    case Qt::TextAlignmentRole:
        return JournalColumns::IsNumeric(Index.column())
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (Entry.Separator) {
            return QBrush(QColor(210, 210, 210));
        }
        // A row a student marked with a note stands out.
        return Entry.Note.isEmpty() ? QVariant() : QVariant(QBrush(QColor(255, 236, 160)));
    default:
        return {};
    }
}

QString TJournalModel::NegativeLoopText() {
    return TJournalWindow::tr("Работа за цикл Σp·ΔV отрицательна: коленвал не окупает впуск и "
                              "выпуск, и настоящий двигатель здесь заглох бы. Модель без трения и "
                              "нагрузки крутится дальше.");
}

QVariant TJournalModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole) {
        return {};
    }
    return Orientation == Qt::Horizontal ? QVariant(JournalColumns::Title(Section))
                                         : QVariant(Section + 1);
}

Qt::ItemFlags TJournalModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags Flags = QAbstractTableModel::flags(Index);
    if (Index.isValid() && Index.column() == JournalColumns::Note &&
        !FEntries[static_cast<std::size_t>(Index.row())].Separator) {
        Flags |= Qt::ItemIsEditable;
    }
    return Flags;
}

bool TJournalModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (Role != Qt::EditRole || !(flags(Index) & Qt::ItemIsEditable)) {
        return false;
    }
    FEntries[static_cast<std::size_t>(Index.row())].Note = Value.toString().simplified();
    emit dataChanged(index(Index.row(), 0), index(Index.row(), JournalColumns::Count - 1));
    if (NoteEdited) {
        NoteEdited();
    }
    return true;
}

void TJournalModel::ShowAppended() {
    const int Last = static_cast<int>(FEntries.size()) - 1;
    if (Last < FShown) {
        return;
    }
    beginInsertRows(QModelIndex(), FShown, Last);
    FShown = Last + 1;
    endInsertRows();
}

void TJournalModel::ResetAll() {
    beginResetModel();
    FShown = static_cast<int>(FEntries.size());
    endResetModel();
}

TJournalView::TJournalView(QWidget* Parent)
    : QTableView(Parent) {}

void TJournalView::setModel(QAbstractItemModel* Model) {
    if (model() != nullptr) {
        disconnect(model(), nullptr, this, nullptr);
    }
    QTableView::setModel(Model);
    FFull = true;
    if (Model == nullptr) {
        return;
    }
    connect(Model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& Parent, int First, int Last) {
                if (Parent.isValid() || Last != model()->rowCount() - 1) {
                    FFull = true;
                } else if (FAppendedFrom < 0 || First < FAppendedFrom) {
                    FAppendedFrom = First;
                }
            });
    const auto Full = [this] { FFull = true; };
    connect(Model, &QAbstractItemModel::modelReset, this, Full);
    connect(Model, &QAbstractItemModel::layoutChanged, this, Full);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, Full);
    connect(Model, &QAbstractItemModel::rowsMoved, this, Full);
    connect(Model, &QAbstractItemModel::columnsInserted, this, Full);
    connect(Model, &QAbstractItemModel::columnsRemoved, this, Full);
    connect(Model, &QAbstractItemModel::columnsMoved, this, Full);
}

void TJournalView::changeEvent(QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::FontChange || Type == QEvent::StyleChange ||
        Type == QEvent::PaletteChange || Type == QEvent::LayoutDirectionChange) {
        FFull = true; // every cell moves or looks different
    }
    QTableView::changeEvent(Event);
}

// A scroll moves the viewport's pixels with the offset.
void TJournalView::scrollContentsBy(int Dx, int Dy) {
    QTableView::scrollContentsBy(Dx, Dy);
    FDrawnOffset = QPoint(horizontalOffset(), verticalOffset());
}

void TJournalView::doItemsLayout() {
    const int First = FAppendedFrom;
    const bool Full = FFull || First < 0;
    FAppendedFrom = -1;
    FFull = false;
    if (Full) {
        ++FFullLayouts;
        QTableView::doItemsLayout();
        FDrawnOffset = QPoint(horizontalOffset(), verticalOffset());
        return;
    }
    ++FAppendLayouts;
    updateGeometries();
    // Rows added under a view scrolled to its end move the rows already shown (a scroll by whole
    // rows aligns the last row with the bottom only while it is the last): the viewport's pixels
    // are of the old offset, so all of it is drawn again.
    if (QPoint(horizontalOffset(), verticalOffset()) != FDrawnOffset) {
        FDrawnOffset = QPoint(horizontalOffset(), verticalOffset());
        viewport()->update();
        return;
    }
    const int Top = rowViewportPosition(First);
    const QRect Fresh(0, Top, viewport()->width(), viewport()->height() - Top);
    if (Top < viewport()->height() && Fresh.isValid()) {
        viewport()->update(Fresh);
    }
}
