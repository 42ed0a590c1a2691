#include "ui/i18n/Language.h"

#include "ui/classroom/ChoiceMenu.h"
#include "ui/common/Settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTranslator>

namespace {

// Each language is named in its own language, so that it can be found in any.
constexpr TLanguageInfo LanguageTable[] = {
    {"ru", "Russian", "Русский", nullptr, ":/help/help.html", "ru"},
    {"en", "English", "English", ":/i18n/carb-engine_en.qm", ":/help/help_en.html", nullptr},
};

TLanguage& Current() {
    static TLanguage Language = TLanguage::Russian;
    return Language;
}

// The installed translation; the application owns it, so it goes with the application.
QPointer<QTranslator>& Installed() {
    static QPointer<QTranslator> Translator;
    return Translator;
}

// Qt's own texts (file dialogs, standard buttons, message boxes) from the translations Qt
// ships (Debian: qt6-translations-l10n). Qt's source texts are English, so English needs none;
// without the files Qt's dialogs stay English and nothing else changes.
QPointer<QTranslator>& QtInstalled() {
    static QPointer<QTranslator> Translator;
    return Translator;
}

void ShowQtTexts(TLanguage Language) {
    if (QtInstalled()) {
        QCoreApplication::removeTranslator(QtInstalled());
        delete QtInstalled().data();
    }
    const char* const Locale = LanguageInfo(Language).QtLocale;
    if (Locale == nullptr) {
        return;
    }
    auto* Translator = new QTranslator(QCoreApplication::instance());
    if (!Translator->load(QLocale(QString::fromLatin1(Locale)), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(Translator)) {
        delete Translator;
        return;
    }
    QtInstalled() = Translator;
}

// Delivers the language change to every window now rather than at the next turn of the loop,
// so that the texts are right as soon as the switch returns.
void DeliverLanguageChange() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

bool Show(TLanguage Language) {
    if (Language == Current()) {
        return true;
    }
    const char* const File = LanguageInfo(Language).Translation;
    QTranslator* Translator = nullptr;
    if (File != nullptr) {
        Translator = new QTranslator(QCoreApplication::instance());
        if (!Translator->load(QString::fromLatin1(File)) ||
            !QCoreApplication::installTranslator(Translator)) {
            delete Translator;
            return false;
        }
    }
    // The new one goes on before the old one comes off: no texts in between.
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed());
        delete Installed().data();
    }
    Installed() = Translator;
    ShowQtTexts(Language);
    Current() = Language;
    DeliverLanguageChange();
    return true;
}

// Calls Apply whenever the object it watches is told that the language changed, for as long as
// its owner lives.
class TLanguageWatcher : public QObject {
public:
    TLanguageWatcher(QObject& Watched, QObject& Owner, std::function<void()> Apply)
        : QObject(&Owner)
        , FWatched(&Watched)
        , FApply(std::move(Apply)) {
        Watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == FWatched && Event->type() == QEvent::LanguageChange) {
            FApply();
        }
        return false;
    }

private:
    QObject* FWatched;
    std::function<void()> FApply;
};

} // namespace

std::span<const TLanguageInfo> Languages() { return LanguageTable; }

const TLanguageInfo& LanguageInfo(TLanguage Language) {
    const auto Row = static_cast<std::size_t>(Language);
    return Row < std::size(LanguageTable) ? LanguageTable[Row] : LanguageTable[0];
}

QList<TLanguage> EveryLanguage() {
    QList<TLanguage> Every;
    for (std::size_t Row = 0; Row < std::size(LanguageTable); ++Row) {
        Every << static_cast<TLanguage>(Row);
    }
    return Every;
}

QString LanguageCode(TLanguage Language) {
    return QString::fromLatin1(LanguageInfo(Language).Code);
}

TLanguage StoredLanguage() {
    const QString Code = Settings::Read(SettingKeys::Language);
    for (std::size_t Row = 0; Row < std::size(LanguageTable); ++Row) {
        if (Code == QLatin1String(LanguageTable[Row].Code)) {
            return static_cast<TLanguage>(Row);
        }
    }
    return TLanguage::Russian;
}

TLanguage CurrentLanguage() { return Current(); }

bool SetLanguage(TLanguage Language) {
    if (!Show(Language)) {
        return false;
    }
    Settings::Write(SettingKeys::Language, LanguageCode(Language));
    return true;
}

void ApplyStoredLanguage() {
    const TLanguage Language = StoredLanguage();
    if (Language == Current()) {
        ShowQtTexts(Language); // Show has nothing to change, but Qt's own texts start English
    }
    Show(Language);
}

bool QtTextsLoaded() { return !QtInstalled().isNull(); }

void OnLanguageChange(QObject& Owner, std::function<void()> Apply) {
    OnLanguageChange(Owner, Owner, std::move(Apply));
}

void OnLanguageChange(QObject& Watched, QObject& Owner, std::function<void()> Apply) {
    Apply();
    new TLanguageWatcher(Watched, Owner, std::move(Apply));
}

void InstallLanguageMenu(QMenu& View) {
    View.addSeparator();
    // A translation that cannot be loaded leaves the check where the language is.
    auto* Choice = new TChoiceMenu(
        TChoiceId::Language, View, View,
        [](const TChoiceRow& Row) {
            return SetLanguage(
                static_cast<TLanguage>(TChoiceMenu::Position(TChoiceId::Language, Row)));
        },
        [] { return QVariant(LanguageCode(CurrentLanguage())); });
    View.addMenu(Choice->Menu);
}
