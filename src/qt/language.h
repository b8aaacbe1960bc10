// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language the game speaks on the desktop. The model's captions stay
// Japanese; every text reaches a widget through readable(), and Qt's own
// texts (its dialogs' buttons) follow the game's language, not the locale.

#include <QString>
#include <functional>
#include <string>

#include "lang/language.h"
#include "qt/game_menu.h"

namespace qtview {

// The language the player chose in the menu, else the environment's.
lang::Language startLanguage();
// Speaks `language` from now on: Qt's own texts at once, the windows at their
// next sync (languageChanges() tells them). `remember` keeps the choice for
// the next start.
void speak(lang::Language language, bool remember = false);
lang::Language spokenLanguage();
// Counts the changes of language, so that a view knows to read its texts anew.
int languageChanges();

// The menu's 言語 / Language, each language named in itself; a choice takes
// effect at once (`changed` brings the windows in line) and is remembered.
GameMenu::Entry languageEntry(std::function<void()> changed);

// A text of the game as the player reads it.
QString readable(const std::string& text);
QString readable(const QString& text);
QString readable(const char* text);

}  // namespace qtview
