// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language the player reads. The rules keep their Japanese captions; what
// the player reads is translated where it is shown.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lang {

enum class Language { Japanese, English };

// "ja" or "en"; none for any other code.
std::optional<Language> languageNamed(std::string_view code);
const char* codeOf(Language language);

// The language the environment asks for: LANGUAGE (its first choice), LC_ALL,
// LC_MESSAGES and LANG, the first that is set. Japanese for a Japanese locale,
// for none, C and POSIX; English for every other language.
Language languageFromEnvironment(const std::function<const char*(const char*)>& variable);

// The text as a player reading `language` reads it.
std::string translate(std::string_view text, Language language);
// Whether the text has a form in the language (every text has one in Japanese).
bool translated(std::string_view text, Language language);

}  // namespace lang
