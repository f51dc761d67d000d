// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/translation.h"

#include "translations/translation_table.h"

#include <map>
#include <utility>

namespace tavo {
inline namespace base {

namespace {

using Key = std::pair<std::string_view, std::string_view>;
using Lookup = std::map<Key, const translations::Entry*>;

Lookup LookupOf(const translations::Table& table)
{
    Lookup lookup;
    for (std::size_t i = 0; i < table.count; ++i)
        lookup.emplace(Key{table.entries[i].context, table.entries[i].source}, &table.entries[i]);
    return lookup;
}

// Qt's plural rules for the two languages: which of the forms a count takes.
std::size_t FormOf(Language language, int n)
{
    if (n < 0)
        return 0;
    if (language == Language::English)
        return n == 1 ? 0 : 1;
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20))
        return 1;
    return 2;
}

const Lookup& LookupFor(Language language)
{
    static const Lookup russian = LookupOf(translations::Russian);
    static const Lookup english = LookupOf(translations::English);
    return language == Language::English ? english : russian;
}

Translator& Hook()
{
    static Translator hook;
    return hook;
}

std::string WithCount(std::string text, int n)
{
    if (n < 0)
        return text;
    const std::string count = std::to_string(n);
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + count.size()))
        text.replace(at, 2, count);
    return text;
}

} // namespace

void SetTranslator(Translator translator)
{
    Hook() = std::move(translator);
}

std::string Translated(const char* context, const char* source, const char* /*disambiguation*/, int n)
{
    static const Translator russian = BuiltInTranslator(Language::Russian);
    const Translator& hook = Hook() ? Hook() : russian;
    std::string text = hook(context, source, n);
    return WithCount(text.empty() ? std::string(source) : std::move(text), n);
}

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> places)
{
    return Filled(pattern, std::vector<std::string_view>(places));
}

std::string Filled(std::string_view pattern, const std::vector<std::string_view>& places)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto place = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && place < places.size()) {
            text += places[place];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::optional<Language> LanguageNamed(std::string_view code)
{
    if (code == "ru")
        return Language::Russian;
    if (code == "en")
        return Language::English;
    return std::nullopt;
}

Translator BuiltInTranslator(Language language)
{
    return [language](std::string_view context, std::string_view source, int n) -> std::string {
        const Lookup& lookup = LookupFor(language);
        const auto found = lookup.find(Key{context, source});
        if (found == lookup.end())
            return {};
        const translations::Entry& entry = *found->second;
        const std::size_t form = n < 0 ? 0 : FormOf(language, n);
        const char* text = form < translations::MostForms ? entry.forms[form] : nullptr;
        return text != nullptr ? std::string(text) : std::string(entry.forms[0]);
    };
}

} // namespace base
} // namespace tavo
