// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
class Error;
} // namespace CLI

namespace tavo::cli {
inline namespace app {

// The language of the messages, chosen before any text is made: the last
// --lang of the command line that names one, else TAVO_LANG, else Russian.
// The system's locale never chooses. `tavoLang` is TAVO_LANG's value (null
// where it is unset); a TAVO_LANG that names no language is said on `err`.
void ChooseLanguage(int argc, const char* const* argv, const char* tavoLang, std::ostream& err);

// The words of CLI11's help (Usage, the group titles, REQUIRED, …) and the
// help flag's description in the chosen language, with a formatter that lines
// the descriptions up by characters. Called on the program's App before its
// commands are added, which take the formatter and the help flag over.
void TranslateHelpFrame(CLI::App& app);

// The groups of the commands and of their help flags in the chosen
// language; called once every command has been added.
void TranslateCommandGroups(CLI::App& app);

// A usage error of CLI11 as one of the program's sentences, in the chosen language.
std::string UsageErrorSentence(const CLI::Error& error);

} // namespace app
} // namespace tavo::cli
