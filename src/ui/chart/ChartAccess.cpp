/*
 * Gives screen readers a spoken form of the chart window. InstallChartAccess connects the signals
 * of the axis, series, tabs and instrument to one lambda, which rebuilds the chart's name and
 * description from the current state whenever one of them fires. The description is put together
 * from the visible series, the mark of the main window's setting and the instrument's notes. The
 * tab bar gets an accessible interface of its own through a factory, which recognises the
 * registered bars by a shared set; that interface creates one child per tab on demand and lists
 * the bar's child widgets after them.
 */
#include "ui/chart/ChartAccess.h"

#include "ui/chart/BenchChart.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/chart/GraphUnit.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/WindowAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTabBar>

#include <vector>

namespace {

// A chart without a horizontal category axis gives an empty list, and the series then read as
// having no points.
QStringList Labels(const TGraphForm& Form) {
    // categoriesLabels is not const in every Qt 6.
    auto* Axis = qobject_cast<QCategoryAxis*>(Form.Chart1->chart()->axes(Qt::Horizontal).value(0));
    return Axis != nullptr ? Axis->categoriesLabels() : QStringList();
}

// True only when the form has an instrument, so code under a true result may use the instrument
// without checking it.
bool Temperature(const TGraphForm& Form) {
    return Form.Instrument != nullptr && Form.Instrument->Tab() == TGraphInstrument::tabTemperature;
}

// A value as the tab reads it: a temperature in whole kelvins, an efficiency in per cent with
// the one decimal and the separator a point's tooltip shows.
QString Value(const TGraphForm& Form, qreal Y) {
    return Temperature(Form) ? TGraphForm::tr("%1 К").arg(qRound(Y))
                             : TGraphForm::tr("%1 %").arg(LocalNumber(Y, 1));
}

// Point I of Series as a reader is told it. The model's curve is drawn at whole per cents, but
// its tooltip and the arrow keys give the efficiency to a tenth: the text says the same figure.
qreal SpokenY(const TGraphForm& Form, const QLineSeries& Series, qsizetype I) {
    const TGraphInstrument* Instrument = Form.Instrument;
    const bool Bench = Form.Bench != nullptr && Form.Bench->Shown();
    // The figures belong to the form's own series on the other models, not to the bench's points.
    // The index check covers a point that has no figure yet; it falls back to the drawn value.
    if (&Series == Form.DataSeries && Instrument != nullptr && !Bench &&
        I < static_cast<qsizetype>(Instrument->Figures().size())) {
        const TSweepPoint& Point = Instrument->Figures()[static_cast<std::size_t>(I)].Point;
        // A point whose engine did not start is read as 0. Otherwise the fraction becomes per
        // cent: 0.254 is read as 25.4.
        return Point.Started ? static_cast<qreal>(Point.Efficiency * 100) : 0;
    }
    return Series.at(I).y();
}

// «Name: при 3 — 20,0 %; при 4 — 25,0 %», or that it has no points.
QString SeriesText(const TGraphForm& Form, const QLineSeries& Series, const QStringList& Labels) {
    QStringList Parts;
    // The shorter of the two lists ends the loop, so a point whose label has not been appended yet
    // is left out until the next rebuild.
    for (qsizetype I = 0; I < Series.count() && I < Labels.size(); ++I) {
        Parts
            << TGraphForm::tr("при %1 — %2").arg(Labels[I], Value(Form, SpokenY(Form, Series, I)));
    }
    if (Parts.isEmpty()) {
        return TGraphForm::tr("%1: точек нет").arg(Series.name());
    }
    // Both arguments go into one arg call, which fills the places in a single pass; a percent sign
    // followed by a digit in the name is then not taken for a place.
    return TGraphForm::tr("%1: %2").arg(Series.name(), Parts.join(QStringLiteral("; ")));
}

// One tab of the bar, as Qt's own tab interface reads it.
class TTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TTabAccessible(QTabBar* Bar, int Index)
        : FBar(Bar)
        , FIndex(Index) {}

    // The action interface is a second base at another address than the first, so the cast has to
    // be made here, before the type is lost in void*. Other interface types are answered with
    // null.
    void* interface_cast(QAccessible::InterfaceType Type) override {
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // The bar pointer turns null when the bar is destroyed, and the index runs past the end when
    // tabs are removed; the methods that read the tab check this first.
    bool isValid() const override { return FBar != nullptr && FIndex < FBar->count(); }
    // A tab is no QObject, so Qt cannot find this interface through one; it is registered by id
    // and reaches the window through its parent.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* Bar = parent();
        return Bar != nullptr ? Bar->window() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(FBar);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text What) const override {
        if (!isValid() || What != QAccessible::Name) {
            return QString();
        }
        const QString Name = FBar->accessibleTabName(FIndex);
        // A name set for accessibility wins; otherwise the caption is used without its shortcut
        // marks, so &File reads File.
        return Name.isEmpty() ? FBar->tabText(FIndex).remove(QLatin1Char('&')) : Name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return QRect();
        }
        const QRect Tab = FBar->tabRect(FIndex);
        // tabRect is relative to the bar, while a reader expects screen coordinates. Only the
        // corner needs mapping.
        return QRect(FBar->mapToGlobal(Tab.topLeft()), Tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State State;
        State.selectable = true;
        if (!isValid()) {
            State.invalid = true;
            return State;
        }
        State.selected = FBar->currentIndex() == FIndex;
        State.disabled = !FBar->isTabEnabled(FIndex);
        // A hidden tab still counts in the bar, so it stays in the list of children and is marked
        // invisible instead.
        State.invisible = !FBar->isVisible() || !FBar->isTabVisible(FIndex);
        return State;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Name) override {
        if (isValid() && Name == pressAction()) {
            // Changing the current tab emits currentChanged, which also brings the chart's
            // description up to date.
            FBar->setCurrentIndex(FIndex);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> FBar;
    int FIndex;
};

// Qt's own interface of a tab bar names it after the current tab and leaves out the widgets
// placed on it (the chart window's page, «Режим» and the panel under it): this one keeps the
// bar's own name and description and lists its tabs, then those widgets.
class TTabBarAccessible : public QAccessibleWidget {
public:
    explicit TTabBarAccessible(QTabBar* Bar)
        : QAccessibleWidget(Bar, QAccessible::PageTabList) {}
    // The tabs' interfaces are held by Qt's registry under their ids and would outlive this object
    // if they were not deleted here.
    ~TTabBarAccessible() override { DropTabs(); }

    int childCount() const override { return Bar()->count() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int Index) const override {
        if (Index < 0) {
            return nullptr;
        }
        if (Index < Bar()->count()) {
            return Tab(Index);
        }
        // Widgets follow the tabs, so their index is shifted by the tab count: with two tabs,
        // child 2 is the bar's widget 0.
        return QAccessibleWidget::child(Index - Bar()->count());
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        // Looks only among tab interfaces already created, which is enough because a reader can
        // hold only those that Tab has handed out.
        for (int I = 0; I < static_cast<int>(FTabs.size()); ++I) {
            if (QAccessible::accessibleInterface(FTabs[static_cast<size_t>(I)]) == Child) {
                return I;
            }
        }
        const int Widget = QAccessibleWidget::indexOfChild(Child);
        // The reverse of the shift in child: with two tabs, widget 0 becomes 2. Not found stays -1
        // and must not be shifted into a valid index.
        return Widget < 0 ? -1 : Widget + Bar()->count();
    }

private:
    QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }
    QAccessibleInterface* Tab(int Index) const {
        // A change in the number of tabs rebuilds the whole list, which ends the interfaces handed
        // out before. A mere reordering needs no rebuild, as each interface stores just an index
        // and reads the bar afresh.
        if (static_cast<int>(FTabs.size()) != Bar()->count()) {
            DropTabs();
            for (int I = 0; I < Bar()->count(); ++I) {
                FTabs.push_back(
                    QAccessible::registerAccessibleInterface(new TTabAccessible(Bar(), I)));
            }
        }
        return QAccessible::accessibleInterface(FTabs[static_cast<size_t>(Index)]);
    }
    void DropTabs() const {
        for (const QAccessible::Id Id : FTabs) {
            QAccessible::deleteAccessibleInterface(Id);
        }
        FTabs.clear();
    }
    // Mutable because child and the other queries are const, yet the list is filled at the first
    // request for a tab.
    mutable std::vector<QAccessible::Id> FTabs;
};

// The tab bars whose interfaces are ours: the factory is a plain function.
QSet<const QObject*>& TabBars() {
    static QSet<const QObject*> Bars;
    return Bars;
}

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    // Null tells Qt to go on to its other factories and its own interfaces. The cast relies on
    // Register putting only tab bars into the set.
    return TabBars().contains(Object) ? new TTabBarAccessible(static_cast<QTabBar*>(Object))
                                      : nullptr;
}

// Gives Bar our interface, dropping one Qt may already have made for it.
void Register(QTabBar* Bar) {
    // The static initialiser runs once, so the factory is installed a single time however many
    // bars are registered.
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
    // The bar has to be in the set before the query below, or the factory would decline it and Qt
    // would make its own interface again.
    TabBars().insert(Bar);
    // The address is dropped with the bar, so a later object at the same address is not mistaken
    // for a tab bar. The pointer serves only as a key here, since the bar is already being
    // destroyed.
    QObject::connect(Bar, &QObject::destroyed, [Bar] { TabBars().remove(Bar); });
    if (QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Bar)) {
        // The query returns an interface cached earlier or has the factory make ours. Only a
        // foreign one is deleted; the next query then reaches the factory.
        if (dynamic_cast<TTabBarAccessible*>(Old) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        }
    }
}

} // namespace

QString ChartName(const TGraphForm& Form) {
    return Temperature(Form) ? TGraphForm::tr("График температуры") : TGraphForm::tr("График КПД");
}

// Joins up to four kinds of parts with full stops: one per visible series, the mark with its
// values, the instrument's note on the mark, and what the sweep holds fixed.
QString ChartDescription(const TGraphForm& Form) {
    const QStringList Names = Labels(Form);
    const TGraphInstrument* Instrument = Form.Instrument;
    std::vector<const QLineSeries*> Shown;
    if (Temperature(Form)) {
        Shown = {Instrument->PeakSeries, Instrument->ExhaustSeries};
    } else {
        Shown = {Form.DataSeries};
        if (Instrument != nullptr && Instrument->IdealBox->isChecked()) {
            Shown.push_back(Instrument->IdealSeries);
            // The spark series is read only with the ideal one switched on, and only for a
            // finished or running sweep over the advance.
            if (Instrument->HasSweep() && Instrument->Kind() == TSweepKind::Advance) {
                Shown.push_back(Instrument->SparkSeries);
            }
        }
    }
    QStringList Parts;
    for (const QLineSeries* Series : Shown) {
        Parts << SeriesText(Form, *Series, Names);
    }
    const std::optional<int> Now =
        Instrument != nullptr ? Instrument->NowIndex() : std::optional<int>();
    // While a sweep is still running the mark's index can lie beyond the labels so far; the mark
    // is then left out, and below so is each series that has not reached it.
    if (Now && *Now < Names.size()) {
        QStringList Values;
        for (const QLineSeries* Series : Shown) {
            if (*Now < Series->count()) {
                Values << TGraphForm::tr("%1 %2").arg(Series->name(),
                                                      Value(Form, SpokenY(Form, *Series, *Now)));
            }
        }
        if (!Values.isEmpty()) {
            Parts << TGraphForm::tr("Отметка «%1», настройка главного окна: %2, %3")
                         .arg(TGraphInstrument::tr("сейчас"), Names[*Now],
                              Values.join(QStringLiteral(", ")));
        }
    }
    if (Instrument != nullptr && !Instrument->NowNoteText().isEmpty()) {
        Parts << Instrument->NowNoteText();
    }
    // What the curve holds fixed, as written under it.
    if (Instrument != nullptr && !Instrument->HeldText().isEmpty()) {
        Parts << TGraphForm::tr("Развёртка %1").arg(Instrument->HeldText());
    }
    return Parts.join(QStringLiteral(". "));
}

void InstallChartAccess(TGraphForm& Form) {
    // The lambda keeps a reference to the form, so the connections use the chart view as their
    // context and end when it is destroyed.
    const auto Describe = [&Form] {
        Form.Chart1->setAccessibleName(ChartName(Form));
        Form.Chart1->setAccessibleDescription(ChartDescription(Form));
    };
    // A sweep appends the point, then its label; the description follows the labels.
    if (auto* Axis =
            qobject_cast<QCategoryAxis*>(Form.Chart1->chart()->axes(Qt::Horizontal).value(0))) {
        QObject::connect(Axis, &QCategoryAxis::categoriesChanged, Form.Chart1, Describe);
    }
    // The instrument must exist by now: it is used here without a check, unlike in the
    // description.
    TGraphInstrument& Instrument = *Form.Instrument;
    for (QLineSeries* Series : {Form.DataSeries, Instrument.IdealSeries, Instrument.PeakSeries,
                                Instrument.ExhaustSeries, Instrument.SparkSeries}) {
        // Name changes matter as well as points, because the description quotes the names, which
        // change with the language and when the bench is switched on or off.
        QObject::connect(Series, &QLineSeries::nameChanged, Form.Chart1, Describe);
        QObject::connect(Series, &QLineSeries::pointsRemoved, Form.Chart1, Describe);
        QObject::connect(Series, &QLineSeries::pointAdded, Form.Chart1, Describe);
    }
    QObject::connect(Form.Tabs, &QTabBar::currentChanged, Form.Chart1, Describe);
    QObject::connect(Instrument.IdealBox, &QCheckBox::toggled, Form.Chart1, Describe);
    QObject::connect(&Instrument, &TGraphInstrument::NowChanged, Form.Chart1, Describe);
    // None of the signals has to fire at the start, so the first texts are set directly.
    Describe();
    Register(Form.Tabs);
    // A chart to a reader, rather than the scroll area Qt sees in a chart view.
    GiveRole(*Form.Chart1, QAccessible::Chart);
}
