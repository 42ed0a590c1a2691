#pragma once

// The interface language. Russian is the language of every source text and the default whatever
// the system's language; English comes from the translation compiled into the program
// (translations/carb-engine_en.ts). A switch takes effect at once in every open window: each
// window sets its texts again on QEvent::LanguageChange through OnLanguageChange, and nothing
// else answers that event. Qt's own
// dialogs and buttons follow through Qt's translations.

#include <QList>
#include <QString>

#include <functional>
#include <span>

class QMenu;
class QObject;

// A language is its row in Languages(); the names here are the rows the code speaks of.
enum class TLanguage : int { Russian, English };

// What a language brings. Adding one is a row in Languages (Language.cpp), its .ts file and its
// help page; the build reads the rows for the files to compile.
struct TLanguageInfo {
    const char* Code;        // as the settings keep it under "view/language": "ru", "en"
    const char* Name;        // in English, for object names: "Russian"
    const char* NativeName;  // the menu item, in its own language: "Русский"
    const char* Translation; // the compiled-in .qm; null for the language of the source texts
    const char* HelpPage;    // the compiled-in help page
    const char* QtLocale;    // Qt's own texts in it; null where Qt's English source texts serve
};

// Every language, in the order of «Вид → Язык»; the first is the source texts' (Russian).
std::span<const TLanguageInfo> Languages();
const TLanguageInfo& LanguageInfo(TLanguage Language);
// Every language of the table, in its order.
QList<TLanguage> EveryLanguage();

// "ru" or "en", as the settings keep it under "view/language".
QString LanguageCode(TLanguage Language);
// The language the settings keep; Russian when they keep none or an unknown one.
TLanguage StoredLanguage();
// The language now shown.
TLanguage CurrentLanguage();

// Shows Language in every window and keeps it in the settings. False, with nothing changed,
// when its translation cannot be loaded.
bool SetLanguage(TLanguage Language);
// Shows the stored language without writing the settings (program start, before the windows).
void ApplyStoredLanguage();
// Whether Qt's own translation for the language shown is loaded (none is needed for English).
bool QtTextsLoaded();

// The one way the program follows a switch of language: runs Apply now and again after every
// change of language, for as long as Owner lives. Apply sets the texts of Owner's widgets again
// with tr(); the handlers that made them stay as they are.
void OnLanguageChange(QObject& Owner, std::function<void()> Apply);
// The same for what Owner keeps in another object, Watched (a window it adds to): Apply runs
// when Watched is told, after Watched's own earlier handlers.
void OnLanguageChange(QObject& Watched, QObject& Owner, std::function<void()> Apply);

// «Вид → Язык», one item per row of Languages(), after a separator at the end of View (the main
// window's «Вид»).
void InstallLanguageMenu(QMenu& View);
