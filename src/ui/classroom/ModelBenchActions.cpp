// «Модель → Моторный стенд»: the bench's speed, burn duration and parts in the model menu.
#include "platform/Application.h"
#include "session/Simulation.h"
#include "ui/classroom/ChoiceMenu.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/Announce.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include <cmath>
#include <cstring>

namespace {

// The parts' menu texts, by their names in BenchSwitches.
struct TPartText {
    // The key PartText compares by content with the names in BenchSwitches.
    const char* Name;
    // Russian source text, only marked for translation here; PartText looks it up at run time. The
    // ampersand marks the menu's access key.
    const char* Text;
};
constexpr TPartText PartTexts[] = {
    {"wiebe-burn", QT_TRANSLATE_NOOP("TModelActions", "Сгорание по &Вибе")},
    {"wall-heat", QT_TRANSLATE_NOOP("TModelActions", "&Теплоотдача в стенки (Вошни)")},
    {"intake-throttle", QT_TRANSLATE_NOOP("TModelActions", "&Дроссель на впуске")},
    {"real-gas", QT_TRANSLATE_NOOP("TModelActions", "Теплоёмкости &газа от температуры")},
    {"residual-gas", QT_TRANSLATE_NOOP("TModelActions", "&Остаточные газы и наполнение")},
    {"combustion-loss", QT_TRANSLATE_NOOP("TModelActions", "&Неполнота сгорания")},
    {"friction", QT_TRANSLATE_NOOP("TModelActions", "Т&рение (Чен — Флинн)")},
};

// A checkable item without text; RetranslateBench fills the text in. The group is exclusive by
// default, so checking one item unchecks the one checked before.
QAction* NewRadio(QMenu& Menu, QActionGroup& Group) {
    QAction* Action = Menu.addAction(QString());
    Action->setCheckable(true);
    Group.addAction(Action);
    return Action;
}

} // namespace

// Counts up from the lowest speed in steps of 1000. The highest speed is included only if a step
// lands on it. RpmItems is built from this list and later matched to it by index, so the result
// must stay the same between calls.
std::vector<int> TModelActions::RpmChoices() {
    std::vector<int> Choices;
    for (int Rpm = static_cast<int>(BenchMinRpm); Rpm <= static_cast<int>(BenchMaxRpm);
         Rpm += 1000) {
        Choices.push_back(Rpm);
    }
    return Choices;
}

// The same scheme in steps of 10 degrees, tied to BurnItems by index.
std::vector<int> TModelActions::BurnChoices() {
    std::vector<int> Choices;
    for (int Burn = static_cast<int>(BenchMinBurn); Burn <= static_cast<int>(BenchMaxBurn);
         Burn += 10) {
        Choices.push_back(Burn);
    }
    return Choices;
}

// A name missing from PartTexts comes back as it is, so a part added to BenchSwitches alone still
// gets a readable, untranslated item.
QString TModelActions::PartText(const char* Name) {
    for (const TPartText& Part : PartTexts) {
        if (std::strcmp(Part.Name, Name) == 0) {
            return QCoreApplication::translate("TModelActions", Part.Text);
        }
    }
    return QString::fromLatin1(Name);
}

// Needs ModelMenu, which CreateActions sets just before the call. The menus and items are made
// with empty texts, and RetranslateBench at the end names them all, as it does again on a change
// of language.
void TModelActions::CreateBenchActions() {
    ModelMenu->addSeparator();
    RpmMenu = ModelMenu->addMenu(QString());
    RpmMenu->setObjectName("BenchRpmMenu");
    auto* RpmGroup = new QActionGroup(RpmMenu);
    for (const int Rpm : RpmChoices()) {
        QAction* Item = NewRadio(*RpmMenu, *RpmGroup);
        // The signal triggered comes from the user's choice and not from setChecked, so
        // ShowBenchChecked can move the marks without starting the bench again.
        connect(Item, &QAction::triggered, this, [this, Rpm] {
            CallHandler([this, Rpm] {
                // Works on a copy of the session's options with one field changed; ChooseBench can
                // then still compare it with those in force.
                TBenchOptions Options = FSession.BenchOptions();
                Options.Rpm = Rpm;
                ChooseBench(Options);
            });
        });
        RpmItems.push_back(Item);
    }
    BurnMenu = ModelMenu->addMenu(QString());
    BurnMenu->setObjectName("BenchBurnMenu");
    auto* BurnGroup = new QActionGroup(BurnMenu);
    for (const int Burn : BurnChoices()) {
        QAction* Item = NewRadio(*BurnMenu, *BurnGroup);
        connect(Item, &QAction::triggered, this, [this, Burn] {
            CallHandler([this, Burn] {
                TBenchOptions Options = FSession.BenchOptions();
                Options.BurnDuration = Burn;
                ChooseBench(Options);
            });
        });
        BurnItems.push_back(Item);
    }
    PartsMenu = ModelMenu->addMenu(QString());
    PartsMenu->setObjectName("BenchPartsMenu");
    for (const TBenchSwitch& Switch : BenchSwitches) {
        QAction* Item = PartsMenu->addAction(QString());
        Item->setCheckable(true);
        // Named after the switch, not the shown text, so the object name is the same in every
        // language.
        Item->setObjectName(QStringLiteral("BenchPart-") + QString::fromLatin1(Switch.Name));
        // Field is a pointer to the member of TBenchOptions this item switches, captured by value
        // because the lambda outlives the loop. On is the item's state after the click.
        connect(Item, &QAction::triggered, this, [this, Field = Switch.Field](bool On) {
            CallHandler([this, Field, On] {
                TBenchOptions Options = FSession.BenchOptions();
                Options.*Field = On;
                ChooseBench(Options);
            });
        });
        PartItems.push_back(Item);
    }
    RetranslateBench();
}

// Unlike Choose, this writes nothing to the settings. If the bench already runs with equal
// options, only the marks and the caption are set again from the session, and the run goes on.
void TModelActions::ChooseBench(const TBenchOptions& Options) {
    if (FSession.BenchChosen() && Options == FSession.BenchOptions()) {
        ShowChecked();
        return;
    }
    // The session comes first because ShowChecked reads the options back from it. ShowChecked in
    // turn writes the caption that Announce speaks at the end.
    FSession.ChooseBench(Options);
    ShowChecked();
    FReset(); // as «Сброс», but the pause stays as it is
    Announce(Caption, Caption->text());
}

void TModelActions::RetranslateBench() {
    RpmMenu->setTitle(tr("&Обороты стенда"));
    BurnMenu->setTitle(tr("&Длительность сгорания"));
    PartsMenu->setTitle(tr("&Части модели стенда"));
    const std::vector<int> Rpms = RpmChoices();
    for (std::size_t I = 0; I < RpmItems.size(); ++I) {
        // The ampersand stands before the number, so its first digit is the access key: 3000 gives
        // "&3000 об/мин", reached with 3.
        RpmItems[I]->setText(tr("&%1 об/мин").arg(Rpms[I]));
    }
    const std::vector<int> Burns = BurnChoices();
    for (std::size_t I = 0; I < BurnItems.size(); ++I) {
        BurnItems[I]->setText(tr("&%1° поворота вала").arg(Burns[I]));
    }
    for (std::size_t I = 0; I < PartItems.size(); ++I) {
        PartItems[I]->setText(PartText(BenchSwitches[I].Name));
    }
}

// The menus are disabled while another model runs, but their marks still follow the session's
// bench options.
void TModelActions::ShowBenchChecked() {
    const TBenchOptions& Options = FSession.BenchOptions();
    const bool On = FSession.BenchChosen();
    for (QMenu* Menu : {RpmMenu, BurnMenu, PartsMenu}) {
        Menu->setEnabled(On);
    }
    const std::vector<int> Rpms = RpmChoices();
    for (std::size_t I = 0; I < RpmItems.size(); ++I) {
        // An exact comparison: at 3000 only the 3000 item is checked, and a speed between two
        // choices matches none.
        RpmItems[I]->setChecked(Rpms[I] == Options.Rpm);
    }
    const std::vector<int> Burns = BurnChoices();
    for (std::size_t I = 0; I < BurnItems.size(); ++I) {
        BurnItems[I]->setChecked(Burns[I] == Options.BurnDuration);
    }
    for (std::size_t I = 0; I < PartItems.size(); ++I) {
        // PartItems was filled in the order of BenchSwitches, so one index serves both.
        PartItems[I]->setChecked(Options.*BenchSwitches[I].Field);
    }
}

QString TModelActions::DescribeBench(const TBenchOptions& Options) {
    // Each arg fills the lowest place marker left, so the speed must come before the burn
    // duration. Both are rounded to whole numbers for display only.
    QString Text = tr("Модель: моторный стенд · %1 об/мин · сгорание %2°")
                       .arg(std::lround(Options.Rpm))
                       .arg(std::lround(Options.BurnDuration));
    QStringList Off;
    for (const TBenchSwitch& Switch : BenchSwitches) {
        if (!(Options.*Switch.Field)) {
            // The access key mark means nothing outside a menu: "Т&рение (Чен — Флинн)" is listed
            // as "Трение (Чен — Флинн)".
            Off << PartText(Switch.Name).remove(QLatin1Char('&'));
        }
    }
    if (!Off.isEmpty()) {
        Text += tr(" · выключено: %1").arg(Off.join(QStringLiteral(", ")));
    }
    return Text;
}

// The short form of DescribeBench: it counts the parts that are off instead of naming them, and
// adds no ending when all are on.
QString TModelActions::BenchCaption(const TBenchOptions& Options) {
    QString Text = tr("Модель: стенд · %1 об/мин · %2°")
                       .arg(std::lround(Options.Rpm))
                       .arg(std::lround(Options.BurnDuration));
    int Off = 0;
    for (const TBenchSwitch& Switch : BenchSwitches) {
        Off += Options.*Switch.Field ? 0 : 1;
    }
    if (Off > 0) {
        Text += tr(" · выкл. частей: %1").arg(Off);
    }
    return Text;
}
