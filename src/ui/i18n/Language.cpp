#include "ui/i18n/Language.h"

#include "ui/common/Settings.h"
#include "ui/main/MainUnit.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTranslator>

namespace {

const char* const EnglishTranslation = ":/i18n/carb-engine_en.qm";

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
    if (Language != TLanguage::Russian) {
        return;
    }
    auto* Translator = new QTranslator(QCoreApplication::instance());
    if (!Translator->load(QLocale(QLocale::Russian), QStringLiteral("qt"), QStringLiteral("_"),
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
    if (Language == TLanguage::English) {
        auto* Translator = new QTranslator(QCoreApplication::instance());
        if (!Translator->load(QString::fromLatin1(EnglishTranslation)) ||
            !QCoreApplication::installTranslator(Translator)) {
            delete Translator;
            return false;
        }
        Installed() = Translator;
    } else if (Installed()) {
        QCoreApplication::removeTranslator(Installed());
        delete Installed().data();
    }
    ShowQtTexts(Language);
    Current() = Language;
    DeliverLanguageChange();
    return true;
}

// Calls Apply whenever the object it watches is told that the language changed.
class TLanguageWatcher : public QObject {
public:
    TLanguageWatcher(QObject& Owner, std::function<void()> Apply)
        : QObject(&Owner)
        , FApply(std::move(Apply)) {
        Owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == parent() && Event->type() == QEvent::LanguageChange) {
            FApply();
        }
        return false;
    }

private:
    std::function<void()> FApply;
};

// The language menu's own texts.
struct TLanguageMenu {
    Q_DECLARE_TR_FUNCTIONS(TLanguageMenu)
};

} // namespace

QString LanguageCode(TLanguage Language) {
    return Language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

TLanguage StoredLanguage() {
    const QString Code = Settings::Read(SettingKeys::Language);
    return Code == LanguageCode(TLanguage::English) ? TLanguage::English : TLanguage::Russian;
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
    Apply();
    new TLanguageWatcher(Owner, std::move(Apply));
}

void InstallLanguageMenu(TMainForm& Form) {
    QMenu* View = Form.Menu->View;
    View->addSeparator();
    QMenu* Languages = View->addMenu(QString());
    Languages->setObjectName("LanguageMenu");
    auto* Group = new QActionGroup(Languages);
    Group->setExclusive(true);
    // Each language is named in its own language, so that it can be found in either.
    QAction* Russian = Languages->addAction(QStringLiteral("Русский"));
    QAction* English = Languages->addAction(QStringLiteral("English"));
    Russian->setObjectName("LanguageRussian");
    English->setObjectName("LanguageEnglish");
    for (QAction* Action : {Russian, English}) {
        Action->setCheckable(true);
        Group->addAction(Action);
    }
    const auto Choose = [Russian, English](TLanguage Language) {
        SetLanguage(Language);
        // A translation that cannot be loaded leaves the check where the language is.
        (CurrentLanguage() == TLanguage::English ? English : Russian)->setChecked(true);
    };
    QObject::connect(Russian, &QAction::triggered, Languages,
                     [Choose] { Choose(TLanguage::Russian); });
    QObject::connect(English, &QAction::triggered, Languages,
                     [Choose] { Choose(TLanguage::English); });
    OnLanguageChange(*Languages, [Languages, Russian, English] {
        Languages->setTitle(TLanguageMenu::tr("&Язык"));
        (CurrentLanguage() == TLanguage::English ? English : Russian)->setChecked(true);
    });
}
