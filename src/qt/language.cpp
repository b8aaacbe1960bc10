// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <cstdlib>

namespace qtview {

namespace {

// spoken starts as Japanese, and changes counts only the calls of speak that applied a language.
lang::Language spoken = lang::Language::Japanese;
int changes = 0;

// Each call builds a fresh QSettings under the same names, so a value one writes the next one
// reads.
QSettings settings() { return QSettings("gunsei", "gunsei"); }

QTranslator& qtTranslator() {
  // Built once and parented to the application, so it needs an application on its first call;
  // speak returns before reaching it when there is none.
  static QTranslator* translator = new QTranslator(QCoreApplication::instance());
  return *translator;
}

}  // namespace

lang::Language startLanguage() {
  const QString chosen = settings().value("language").toString();
  // An absent or unknown saved name falls back to the environment's variables.
  if (const auto language = lang::languageNamed(chosen.toStdString())) return *language;
  return lang::languageFromEnvironment(
      [](const char* name) -> const char* { return std::getenv(name); });
}

void speak(lang::Language language, bool remember) {
  if (remember) settings().setValue("language", QString(lang::codeOf(language)));
  // The choice is written even when unchanged; the first call always goes on, so the locale and
  // Qt's translator are set at start even for Japanese.
  if (language == spoken && changes > 0) return;
  spoken = language;
  ++changes;
  const bool japanese = language == lang::Language::Japanese;
  QLocale::setDefault(QLocale(japanese ? QLocale::Japanese : QLocale::English,
                              japanese ? QLocale::Japan : QLocale::UnitedStates));
  if (!QCoreApplication::instance()) return;
  // Removed first so that a switch to English drops Qt's Japanese texts; it is installed again
  // only when the translation file loads.
  QCoreApplication::removeTranslator(&qtTranslator());
  if (japanese && qtTranslator().load(QLocale(QLocale::Japanese), "qtbase", "_",
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTranslator());
}

lang::Language spokenLanguage() { return spoken; }

int languageChanges() { return changes; }

GameMenu::Entry languageEntry(std::function<void()> changed) {
  GameMenu::Entry entry{.text = "言語 / Language"};
  for (lang::Language language : {lang::Language::Japanese, lang::Language::English})
    entry.choices.push_back({.text = language == lang::Language::Japanese ? "日本語" : "English",
                             .action =
                                 [language, changed] {
                                   speak(language, true);
                                   changed();
                                 },
                             .checked = [language] { return spoken == language; }});
  return entry;
}

QString readable(const std::string& text) {
  return QString::fromStdString(lang::translate(text, spoken));
}

QString readable(const QString& text) {
  // Japanese text is returned as it is; otherwise it goes through lang::translate as a
  // std::string.
  return spoken == lang::Language::Japanese ? text : readable(text.toStdString());
}

}  // namespace qtview

namespace qtview {

QString readable(const char* text) { return readable(std::string(text)); }

}  // namespace qtview
