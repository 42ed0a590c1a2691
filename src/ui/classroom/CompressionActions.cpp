#include "ui/classroom/CompressionActions.h"

#include "platform/Application.h"
#include "session/Simulation.h"
#include "ui/classroom/ChoiceMenu.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>

#include <cmath>

namespace {

constexpr int ChoiceCount = 15; // (Highest - Lowest) / Step + 1

// Index 0 gives 3 and index 14 gives 10. The 0.5 has to equal Step, by which Snapped divides.
Extended ChoiceRatio(int Index) { return TCompressionActions::Lowest + Index * 0.5L; }

// The ratio written as the readouts write their figures: the same decimal separator.
class TRatioBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QString textFromValue(double Value) const override { return LocalNumber(Value, decimals()); }
};

} // namespace

TCompressionActions::TCompressionActions(TSimulation& Session, QMenu& SimulationMenu,
                                         QWidget& Client)
    : QObject(&Client)
    , FSession(Session) {
    FSession.ChooseCompression(Stored());
    CreateControls(SimulationMenu, Client);
    OnLanguageChange(*this, [this] { Retranslate(); });
    Retranslate();
    // At start the stored ratio is to be taken at once, where a later choice waits for the nearest
    // intake.
    FSession.TakeCompressionNow();
}

TCompressionActions::~TCompressionActions() = default;

Extended TCompressionActions::Wanted() const { return FSession.WantedCompression(); }

void TCompressionActions::CreateControls(QMenu& SimulationMenu, QWidget& Client) {
    // The whole ratios; the half steps between them are the spin box's and the steps below.
    Choice = new TChoiceMenu(
        TChoiceId::Compression, SimulationMenu, *this,
        [this](const TChoiceRow& Row) {
            Choose(static_cast<Extended>(Row.Number));
            return true;
        },
        [this] { return QVariant(static_cast<double>(Wanted())); });
    Menu = Choice->Menu;
    SimulationMenu.addMenu(Menu);
    Choices.assign(Choice->Items().begin(), Choice->Items().end());
    Menu->addSeparator();
    UpAction = Menu->addAction(QString());
    DownAction = Menu->addAction(QString());
    connect(UpAction, &QAction::triggered, this,
            [this] { CallHandler([this] { Choose(Wanted() + Step); }); });
    connect(DownAction, &QAction::triggered, this,
            [this] { CallHandler([this] { Choose(Wanted() - Step); }); });
    // Beside the model caption under the scene, where no component of the window sits.
    Label = new QLabel(&Client);
    Label->setObjectName("CompressionLabel");
    Label->setGeometry(262, 409, 86, 15);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Box = new TRatioBox(&Client);
    Box->setObjectName("CompressionBox");
    Box->setGeometry(352, 409, 56, 16);
    // The strip under the scene is 16 pixels high: a frame would leave the text 10 of them and
    // cut the foot of the digits and the decimal comma.
    Box->setFrame(false);
    Box->setRange(static_cast<double>(Lowest), static_cast<double>(Highest));
    Box->setSingleStep(static_cast<double>(Step));
    Box->setDecimals(1);
    Box->setKeyboardTracking(false); // typed digits count once the entry is complete
    Box->setFocusPolicy(Qt::StrongFocus);
    Label->setBuddy(Box);
    connect(Box, &QDoubleSpinBox::valueChanged, this, [this](double Value) {
        CallHandler([this, Value] { Choose(static_cast<Extended>(Value)); });
    });
}

Extended TCompressionActions::Snapped(Extended Ratio) {
    // NaN and infinity have no nearest step, and lround gives no meaningful index for them.
    if (!std::isfinite(static_cast<double>(Ratio))) {
        return Default;
    }
    // 7.3 lies 8.6 steps above 3, rounds to 9 and gives 7.5; 12 lies 18 steps above, is held to 14
    // and gives 10.
    const long Index = std::lround(static_cast<double>((Ratio - Lowest) / Step));
    return ChoiceRatio(static_cast<int>(std::clamp<long>(Index, 0, ChoiceCount - 1)));
}

Extended TCompressionActions::Stored() { return Snapped(Settings::Read(SettingKeys::Compression)); }

void TCompressionActions::Choose(Extended Ratio) {
    const Extended Chosen = Snapped(Ratio);
    // Compared after rounding, so a repeated choice is not stored again. ShowChosen runs even
    // then: with 7.5 chosen, a typed 7.3 rounds to 7.5 and the box must be put back.
    if (Chosen != Wanted()) {
        FSession.ChooseCompression(Chosen);
        Settings::Write(SettingKeys::Compression, static_cast<double>(Chosen));
    }
    ShowChosen();
}

void TCompressionActions::Retranslate() {
    UpAction->setText(tr("&Больше на 0,5"));
    DownAction->setText(tr("&Меньше на 0,5"));
    Label->setText(tr("Сжатие ε:"));
    Box->setLocale(QLocale());
    Box->setToolTip(tr("Степень сжатия: действует с ближайшего впуска"));
    Box->setAccessibleName(tr("Степень сжатия"));
    Box->setAccessibleDescription(
        tr("От 3 до 10 с шагом 0,5; новая степень сжатия действует с ближайшего впуска"));
    ShowChosen();
}

void TCompressionActions::ShowChosen() {
    const Extended Chosen = Wanted();
    Choice->ShowCurrent();
    UpAction->setEnabled(Chosen < Highest);
    DownAction->setEnabled(Chosen > Lowest);
    const QSignalBlocker Quiet(Box); // showing the choice is not a new one
    Box->setValue(static_cast<double>(Chosen));
}
