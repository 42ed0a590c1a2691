#pragma once

// The interface language. Russian is the language of every source text and the default whatever
// the system's language; English comes from the translation compiled into the program
// (translations/carb-engine_en.ts). A switch takes effect at once in every open window: each
// window sets its texts again on QEvent::LanguageChange through OnLanguageChange. Qt's own
// dialogs and buttons follow through Qt's translations.

#include <QString>

#include <functional>

class QObject;
class TMainForm;

enum class TLanguage { Russian, English };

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

// Runs Apply now and again after every change of language, for as long as Owner lives. Apply
// sets the texts of Owner's widgets again with tr(); the handlers that made them stay as they are.
void OnLanguageChange(QObject& Owner, std::function<void()> Apply);

// «Вид → Язык» with «Русский» and «English», after a separator at the end of the View menu.
void InstallLanguageMenu(TMainForm& Form);
