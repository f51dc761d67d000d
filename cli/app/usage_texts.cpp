// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/app/usage_texts.h"

#include "core/base/translation.h"
#include "core/messages/error_message.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string_view>
#include <vector>

namespace tavo::cli {
inline namespace app {

namespace {

// The value of a --lang word at argv[i]: "--lang=en", or "--lang" and the next word.
std::optional<std::string_view> LangValueAt(int argc, const char* const* argv, int& i)
{
    const std::string_view word = argv[i];
    constexpr std::string_view Lang = "--lang";
    if (word.starts_with(Lang) && word.size() > Lang.size() && word[Lang.size()] == '=')
        return word.substr(Lang.size() + 1);
    if (word == Lang && i + 1 < argc)
        return std::string_view(argv[++i]);
    return std::nullopt;
}

// The language a --lang of the command line names, if any: the last one, as
// CLI11 keeps the last value. Words after "--" are no options.
std::optional<Language> LanguageOfCommandLine(int argc, const char* const* argv)
{
    std::optional<Language> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--")
            break;
        if (const std::optional<std::string_view> value = LangValueAt(argc, argv, i))
            if (const std::optional<Language> language = LanguageNamed(*value))
                chosen = language;
    }
    return chosen;
}

// CLI11's formatter with its name column measured in characters, not bytes,
// so that a Russian word in it (НУЖЕН) keeps the descriptions in one column.
class CharacterColumnFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* opt, bool isPositional) const override
    {
        const std::string name = "  " + make_option_name(opt, isPositional) + make_option_opts(opt);
        const std::string description = make_option_desc(opt);
        const std::size_t width = get_column_width();
        const std::size_t length = CharacterCount(name);
        std::string out = name;
        if (!description.empty() && length >= width)
            out.append("\n").append(width, ' ');
        else
            out.append(width > length ? width - length : 0, ' ');
        for (const char c : description) {
            out.push_back(c);
            if (c == '\n')
                out.append(width, ' ');
        }
        return out + "\n";
    }

private:
    // UTF-8: every byte but a continuation byte begins a character.
    static std::size_t CharacterCount(std::string_view text)
    {
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }
};

// The first match of `pattern` over the whole of `text`, with its groups.
std::optional<std::smatch> Matched(const std::string& text, const char* pattern)
{
    std::smatch match;
    if (std::regex_match(text, match, std::regex(pattern)))
        return match;
    return std::nullopt;
}

std::string ValidationSentence(const std::string& message)
{
    // "NAME: VALUE not in {a,b}" from IsMember, "NAME: Value V not in range A to B" from Range.
    if (const auto m = Matched(message, R"(([^:]+): (.*) not in \{(.*)\})"))
        return Filled(TAVO_TR("CliUsage", "%1: «%2» — не из допустимых значений (%3)."),
                      {m->str(1), m->str(2), m->str(3)});
    if (const auto m = Matched(message, R"(([^:]+): Value (.*) not in range (\S+) to (\S+))"))
        return Filled(TAVO_TR("CliUsage", "%1: «%2» — не целое число от %3 до %4."),
                      {m->str(1), m->str(2), m->str(3), m->str(4)});
    // The program's own checks give their sentence in the chosen language already.
    return message;
}

std::string ConversionSentence(const std::string& message)
{
    if (const auto m = Matched(message, R"(Could not convert: (\S+) = (.*))"))
        return Filled(TAVO_TR("CliUsage", "%1: значение «%2» не подходит."), {m->str(1), m->str(2)});
    if (const auto m = Matched(message, R"(The value (.*) is not an allowed value for (\S+))"))
        return Filled(TAVO_TR("CliUsage", "%1: значение «%2» не подходит."), {m->str(2), m->str(1)});
    if (const auto m = Matched(message, R"((\S+): too many inputs for a flag)"))
        return Filled(TAVO_TR("CliUsage", "%1 — флаг, значение ему не дают."), {m->str(1)});
    return {};
}

std::string ArgumentCountSentence(const std::string& message)
{
    if (const auto m = Matched(message, R"((\S+): \d+ required .* missing)"))
        return Filled(TAVO_TR("CliUsage", "После %1 нужно значение."), {m->str(1)});
    if (const auto m = Matched(message, R"(Expected exactly (\d+) arguments to (\S+), got (\d+))"))
        return Filled(TAVO_TR("CliUsage", "%1 ждёт значений: %2, а дано: %3."), {m->str(2), m->str(1), m->str(3)});
    if (const auto m = Matched(message, R"((\S+) was given a disallowed flag override)"))
        return Filled(TAVO_TR("CliUsage", "%1 — флаг, значение ему не дают."), {m->str(1)});
    return {};
}

std::string RequiredSentence(const std::string& message)
{
    if (message == "A subcommand is required")
        return TAVO_TR("CliUsage",
                       "Команда не названа или неизвестна: list, show, set, dump, apply… (их список даёт --help).");
    if (const auto m = Matched(message, R"((\S+) is required)"))
        return Filled(TAVO_TR("CliUsage", "Не хватает %1."), {m->str(1)});
    return {};
}

std::string ExtrasSentence(const std::string& message)
{
    if (const auto m = Matched(message, R"(The following arguments? (?:was|were) not expected: (.*))")) {
        // CLI11 lists the words last first.
        std::vector<std::string> words;
        std::istringstream listed(m->str(1));
        for (std::string word; listed >> word;)
            words.insert(words.begin(), word);
        std::string text;
        for (const std::string& word : words)
            text.append(text.empty() ? "" : " ").append(word);
        const auto count = static_cast<int>(words.size());
        return Filled(TAVO_TR("CliUsage", "%n лишних слов в командной строке: %1.", nullptr, count), {text});
    }
    return {};
}

std::string PairSentence(const std::string& message, bool needs)
{
    if (const auto m = Matched(message, R"((\S+) requires (\S+))"); m && needs)
        return Filled(TAVO_TR("CliUsage", "%1 дают только вместе с %2."), {m->str(1), m->str(2)});
    if (const auto m = Matched(message, R"((\S+) excludes (\S+))"); m && !needs)
        return Filled(TAVO_TR("CliUsage", "%1 и %2 вместе не дают."), {m->str(1), m->str(2)});
    return {};
}

// The sentence of a kind of error CLI11 writes, empty where its message has
// another form than the one read here.
std::string KnownSentence(const CLI::Error& error)
{
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr)
        return ValidationSentence(message);
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr)
        return ConversionSentence(message);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
        return ArgumentCountSentence(message);
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr)
        return RequiredSentence(message);
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)
        return ExtrasSentence(message);
    if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr)
        return PairSentence(message, true);
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr)
        return PairSentence(message, false);
    return {};
}

} // namespace

void ChooseLanguage(int argc, const char* const* argv, const char* tavoLang, std::ostream& err)
{
    Language language = Language::Russian;
    if (tavoLang != nullptr && *tavoLang != '\0') {
        if (const std::optional<Language> named = LanguageNamed(tavoLang))
            language = *named;
        else
            err << "tavo-cli: "
                << Filled(TAVO_TR("CliError", "TAVO_LANG=%1 не называет язык (en или ru); сообщения — на русском."),
                          {Quoted(tavoLang)})
                << '\n';
    }
    SetTranslator(BuiltInTranslator(LanguageOfCommandLine(argc, argv).value_or(language)));
}

void TranslateHelpFrame(CLI::App& app)
{
    const auto formatter = std::make_shared<CharacterColumnFormatter>();
    app.formatter(formatter);
    formatter->label("Usage", TAVO_TR("CliHelp", "Запуск"));
    formatter->label("OPTIONS", TAVO_TR("CliHelp", "КЛЮЧИ"));
    formatter->label("SUBCOMMAND", TAVO_TR("CliHelp", "КОМАНДА"));
    formatter->label("Positionals", TAVO_TR("CliHelp", "Аргументы"));
    formatter->label("REQUIRED", TAVO_TR("CliHelp", "НУЖЕН"));
    formatter->label("Needs", TAVO_TR("CliHelp", "Вместе с"));
    formatter->label("Excludes", TAVO_TR("CliHelp", "Не вместе с"));
    app.option_defaults()->group(TAVO_TR("CliHelp", "Ключи"));
    app.set_help_flag("-h,--help", TAVO_TR("CliHelp", "показать эту справку и выйти"));
}

void TranslateCommandGroups(CLI::App& app)
{
    // A command takes its help flag over before the option defaults, so its flag keeps CLI11's group.
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        command->group(TAVO_TR("CliHelp", "Команды"));
        command->get_help_ptr()->group(app.option_defaults()->get_group());
    }
}

std::string UsageErrorSentence(const CLI::Error& error)
{
    std::string sentence = KnownSentence(error);
    if (sentence.empty())
        sentence = Filled(TAVO_TR("CliUsage", "Командная строка не разобрана: %1."), {error.what()});
    return sentence;
}

} // namespace app
} // namespace tavo::cli
