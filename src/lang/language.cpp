// SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/language.h"

#include "lang/catalogue.h"

namespace lang {

// The catalogues built into the game from po/en.po and po/ja.po.
extern const char kEnglishCatalogue[];
extern const char kJapaneseCatalogue[];

namespace {

const Catalogue& english() {
  // Parsed once, on the first call, and then kept for the rest of the run. No problems list is
  // passed, so entries that cannot be read are dropped without a report.
  static const Catalogue catalogue = Catalogue::parse(kEnglishCatalogue);
  return catalogue;
}

// The Japanese forms of the few texts the game writes in English.
const Catalogue& japanese() {
  static const Catalogue catalogue = Catalogue::parse(kJapaneseCatalogue);
  return catalogue;
}

// "C", "POSIX", "C.UTF-8" and any locale starting with "ja" (such as "ja_JP.UTF-8") give Japanese.
// "en_US.UTF-8", "fr_FR" and any other value give English.
Language ofLocale(std::string_view locale) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("ja"))
    return Language::Japanese;
  return Language::English;
}

}  // namespace

std::optional<Language> languageNamed(std::string_view code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

const char* codeOf(Language language) { return language == Language::English ? "en" : "ja"; }

Language languageFromEnvironment(const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (!value) continue;
    std::string_view first(value);
    // LANGUAGE may list several choices separated by colons: "en:ja" keeps "en". An empty value,
    // or one that starts with a colon, moves on to the next variable.
    first = first.substr(0, first.find(':'));
    if (!first.empty()) return ofLocale(first);
  }
  return Language::Japanese;
}

std::string translate(std::string_view text, Language language) {
  if (language == Language::English) return english().translate(text);
  return japanese().translate(text);
}

bool translated(std::string_view text, Language language) {
  // Japanese is the game's own text, so it always counts as translated. For English, only the
  // built-in catalogue decides.
  return language == Language::Japanese || english().has(text);
}

}  // namespace lang
