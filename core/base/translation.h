// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A text a user reads, marked for lupdate (told `-tr-function-alias
// translate+=TAVO_TR` and
// `QT_TRANSLATE_NOOP+=TAVO_TR_NOOP`): TAVO_TR("Error", "Файл %1 занят") or, with a count,
// TAVO_TR("Ranges", "у %n характеристик", nullptr, n). The Russian text is the
// source; the hook the program installs gives the chosen language.
#define TAVO_TR(...) ::tavo::Translated(__VA_ARGS__)
// A text marked where it is kept (a table of constants) and translated where
// it is used, with Translated(context, text).
#define TAVO_TR_NOOP(context, text) text

namespace tavo {
inline namespace base {

// A marked text in the chosen language: context, Russian source and a count
// (-1 where the text has none). An empty answer keeps the source.
using Translator = std::function<std::string(std::string_view context, std::string_view source, int n)>;

// Installed once at start-up, before any text is made; an empty one restores
// the built-in Russian.
void SetTranslator(Translator translator);

// The marked text through the hook, %n written as the count.
std::string Translated(const char* context, const char* source, const char* disambiguation = nullptr, int n = -1);

// `pattern` with %1…%9 replaced by `places` in one pass: a place's own text is
// never read again, so a name holding "%2" stays as it is.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> places);
std::string Filled(std::string_view pattern, const std::vector<std::string_view>& places);

enum class Language { Russian, English };

// "ru" / "en", as --lang and TAVO_LANG name them.
std::optional<Language> LanguageNamed(std::string_view code);

// The translations built into the program from translations/*.ts.
Translator BuiltInTranslator(Language language);

} // namespace base
} // namespace tavo
