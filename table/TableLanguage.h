// table/TableLanguage.h — which language the table speaks, and switching it.
//
// The translations are compiled into the program. Traditional Chinese is the
// default, as in the calculator; a system in Simplified Chinese or English
// gets its own, and the choice made in the menu is remembered and wins over
// the system's. Installing a translator sends LanguageChange to every widget,
// which then writes its texts again.
#pragma once

#include <QLocale>
#include <QString>

// "zh_TW", "zh_CN" or "en": what the system's locale asks for.
[[nodiscard]] QString LanguageForLocale(const QLocale& locale);

// The remembered choice, "" to follow the system.
[[nodiscard]] QString ChosenLanguage();
void SetChosenLanguage(const QString& code);

// Installs the translation of code ("" for the system's), replacing the one
// installed before; false when the program has none for it.
bool InstallLanguage(const QString& code);
// The language installed now.
[[nodiscard]] QString InstalledLanguage();
