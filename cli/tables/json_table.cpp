// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tables/json_table.h"

#include "cli/tables/json_keys.h"

#include "core/base/error.h"
#include "core/base/translation.h"
#include "core/messages/error_message.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavo::cli {
inline namespace tables {

namespace {

using Json = nlohmann::json;
using Event = Json::parse_event_t;

// The lines the parser has passed. The parser may have read one character
// beyond a number; that character, the last one read, is not counted.
struct LineCount {
    std::size_t newlinesBeforeLast = 0;
    bool lastIsNewline = false;

    std::size_t Line() const { return 1 + newlinesBeforeLast; }
};

// The text as the parser reads it, one character after another, counting lines.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, LineCount* count) : at_(at), count_(count) {}

    reference operator*() const { return *at_; }
    CountingIterator& operator++()
    {
        if (count_->lastIsNewline)
            ++count_->newlinesBeforeLast;
        count_->lastIsNewline = *at_ == '\n';
        ++at_;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    LineCount* count_;
};

// The nesting of a dump: the array of cars (0), a car (1), its characteristics
// (2), a characteristic (3), its parameters (4), a parameter (5); the keys of
// an object at depth d are read at depth d + 1.
constexpr int CarDepth = 1;
constexpr int CharacteristicDepth = 3;
constexpr int ParameterDepth = 5;
constexpr int DeepestKey = ParameterDepth + 1;

// Where the parts of one car stand in the text.
struct CharacteristicLines {
    std::size_t start = 0;
    std::size_t number = 0;
    std::vector<std::size_t> parameters;  // the line of each parameter's value
};
struct CarLines {
    std::size_t start = 0;
    std::size_t position = 0;
    std::size_t name = 0;
    std::vector<CharacteristicLines> characteristics;
};

TableRefusal StructureRefusal(std::size_t line, std::string reason, std::optional<std::string> value = {})
{
    TableRefusal refusal;
    refusal.line = line;
    refusal.value = std::move(value);
    refusal.reason = std::move(reason);
    return refusal;
}

// A member an object of the dump must have: a whole number or a string.
struct MemberRule {
    const char* key;
    bool integer;
    const char* wrongType;  // the reason when it is of another type
    const char* missing;    // the reason when it is not there
};

// The reasons are translated where a member is refused.
constexpr MemberRule PositionRule{"position", true, TAVO_TR_NOOP("TableRefusal", "номер машины — целое число."),
                                  TAVO_TR_NOOP("TableRefusal", "у машины нет номера (ключ position).")};
constexpr MemberRule NameRule{"name", false, TAVO_TR_NOOP("TableRefusal", "имя машины — строка."),
                              TAVO_TR_NOOP("TableRefusal", "у машины нет имени (ключ name).")};
constexpr MemberRule CharacteristicRule{"characteristic", true, TAVO_TR_NOOP("TableRefusal", "характеристика — 1 или 2."),
                                        TAVO_TR_NOOP("TableRefusal", "у характеристики нет номера (ключ characteristic).")};
constexpr MemberRule RowRule{"row", true, TAVO_TR_NOOP("TableRefusal", "номер строки — целое число от 1 до 100."),
                             TAVO_TR_NOOP("TableRefusal", "у параметра нет номера строки (ключ row).")};
constexpr MemberRule ValueRule{"value", false, TAVO_TR_NOOP("TableRefusal", "значение — строка, как его пишет dump."),
                               TAVO_TR_NOOP("TableRefusal", "у параметра нет значения (ключ value).")};

// The text of a JSON value as the refusal shows it: a string as it is, anything else as JSON.
std::string ValueText(const Json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The parser's name of a token in the user's words: "'}'" -> "«}»".
std::string TokenWords(std::string_view token)
{
    static constexpr std::pair<std::string_view, const char*> words[] = {
        {"end of input", TAVO_TR_NOOP("TableRefusal", "конец текста")},
        {"string literal", TAVO_TR_NOOP("TableRefusal", "строка")},
        {"number literal", TAVO_TR_NOOP("TableRefusal", "число")},
        {"'[', '{', or a literal", TAVO_TR_NOOP("TableRefusal", "значение")},
        {"<parse error>", TAVO_TR_NOOP("TableRefusal", "ошибка")},
        {"<uninitialized>", TAVO_TR_NOOP("TableRefusal", "ничего")},
        {"true literal", "true"},
        {"false literal", "false"},
        {"null literal", "null"},
    };
    for (const auto& [name, words] : words)
        if (token == name)
            return Translated("TableRefusal", words);
    if (token.size() == 3 && token.front() == '\'' && token.back() == '\'')
        return Quoted(std::string(token.substr(1, 1)));
    return std::string(token);
}

// The lexer's complaint in the user's words, told by how it begins.
std::string LexerWords(std::string_view complaint)
{
    static constexpr std::pair<std::string_view, const char*> words[] = {
        {"invalid literal", TAVO_TR_NOOP("TableRefusal", "неизвестное слово")},
        {"invalid number", TAVO_TR_NOOP("TableRefusal", "неправильное число")},
        {"invalid string: control character",
         TAVO_TR_NOOP("TableRefusal",
                      "управляющий знак в строке (перевод строки, табуляция и подобные пишутся через \\)")},
        {"invalid string: missing closing quote", TAVO_TR_NOOP("TableRefusal", "у строки нет закрывающей кавычки")},
        {"invalid string: '\\u'", TAVO_TR_NOOP("TableRefusal", "за \\u в строке нет четырёх шестнадцатеричных цифр")},
        {"invalid string: surrogate", TAVO_TR_NOOP("TableRefusal", "неправильная суррогатная пара \\u в строке")},
        {"invalid string: forbidden character after backslash",
         TAVO_TR_NOOP("TableRefusal", "недопустимый знак после \\ в строке")},
        {"invalid string: ill-formed UTF-8 byte", TAVO_TR_NOOP("TableRefusal", "неправильный байт UTF-8 в строке")},
        {"invalid comment", TAVO_TR_NOOP("TableRefusal", "комментарий, каких в JSON нет")},
        {"invalid BOM", TAVO_TR_NOOP("TableRefusal", "неправильная метка порядка байтов")},
    };
    for (const auto& [start, words] : words)
        if (complaint.starts_with(start))
            return Translated("TableRefusal", words);
    return TAVO_TR("TableRefusal", "ошибка записи");
}

// "syntax error while parsing value - invalid literal; last read: 'x'; expected
// string literal", or "... - unexpected '}'; expected string literal", in Russian.
std::string SyntaxWords(std::string_view detail)
{
    std::string_view expected;
    if (const std::size_t at = detail.rfind("; expected "); at != std::string_view::npos) {
        expected = detail.substr(at + 11);
        detail = detail.substr(0, at);
    }
    std::string words;
    constexpr std::string_view lastRead = "; last read: '";
    if (const std::size_t at = detail.find(lastRead); at != std::string_view::npos) {
        std::string_view read = detail.substr(at + lastRead.size());
        if (read.ends_with('\''))
            read.remove_suffix(1);
        words = Filled(TAVO_TR("TableRefusal", "%1 (прочитано: «%2»)"), {LexerWords(detail.substr(0, at)), read});
    } else if (detail.starts_with("unexpected ")) {
        words = Filled(TAVO_TR("TableRefusal", "неожиданно %1"), {TokenWords(detail.substr(11))});
    } else {
        words = TAVO_TR("TableRefusal", "ошибка записи");
    }
    if (!expected.empty())
        words = Filled(TAVO_TR("TableRefusal", "%1, а ожидалось: %2"), {words, TokenWords(expected)});
    return words;
}

// What the parser says, in Russian and without its "[json.exception.parse_error.101]
// parse error at line 3, column 5: " in front: the refusal names the line itself.
std::string ParserFault(const Json::exception& e)
{
    std::string_view what = e.what();
    if (const std::size_t id = what.find("] "); what.starts_with("[json.exception.") && id != std::string_view::npos)
        what.remove_prefix(id + 2);
    if (what.starts_with("parse error"))
        if (const std::size_t colon = what.find(": "); colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
    constexpr std::string_view overflow = "number overflow parsing '";
    if (what.starts_with(overflow) && what.ends_with('\''))
        return Filled(TAVO_TR("TableRefusal", "число «%1» слишком велико"),
                      {what.substr(overflow.size(), what.size() - overflow.size() - 1)});
    if (what.starts_with("syntax error"))
        if (const std::size_t dash = what.find(" - "); dash != std::string_view::npos)
            return SyntaxWords(what.substr(dash + 3));
    return TAVO_TR("TableRefusal", "ошибка разбора");
}

// Far deeper than a dump nests (its parameters lie at depth 5), and shallow
// enough that no table can exhaust the stack of the reader or of the values it builds.
constexpr int MaxDepth = 32;

// Thrown by the parser's callback to stop the reading of a table nested deeper than MaxDepth.
struct NestedTooDeep {};

// A car of a dump holds some 800 values (100 parameters of three values, for
// each characteristic); its values are built in memory at many times the bytes
// of their text, so a car of far more is refused while it is read.
constexpr std::size_t MostValuesInACar = 4096;

// Thrown by the parser's callback to stop the reading of a car of more values than that.
struct CarTooLarge {};

// Thrown by the parser's callback to stop the reading at a key its object holds already.
struct RepeatedKey {
    std::string key;
};

class JsonTableReader {
public:
    JsonTableReader(std::string_view text, TableSink& sink) : text_(text), sink_(sink) {}

    Status Read();

private:
    bool OnEvent(int depth, Event event, Json& parsed);
    void CountValue(int depth, Event event);
    void NoteLine(int depth, Event event);
    void NoteObjectStart(int depth);
    void NoteValue(int depth, const std::string& key);
    void TakeCar(const Json& car);
    bool CheckKeys(const Json& object, std::size_t line, const std::set<std::string>& keys, const std::string& what);
    std::optional<TableCell> Member(const Json& object, const MemberRule& rule, std::size_t line,
                                    std::size_t ownerLine);
    void TakeCharacteristic(const Json& characteristic, const CharacteristicLines* lines, const TableCell& position,
                            const TableCell& name);
    bool ReadParameter(const Json& parameter, std::size_t line, TableRecord& record);
    std::size_t Line() const { return count_.Line(); }

    std::string_view text_;
    TableSink& sink_;
    Status status_ = Ok();
    LineCount count_;
    bool arrayOfCars_ = false;
    std::array<std::string, DeepestKey + 1> keys_;
    RepeatedKeyCheck repeated_;
    std::size_t valuesInCar_ = 0;
    CarLines lines_;
};

Status JsonTableReader::Read()
{
    CountingIterator first(text_.data(), &count_);
    CountingIterator last(text_.data() + text_.size(), &count_);
    try {
        // Every car is dropped once taken, so what is left is an empty array.
        [[maybe_unused]] const Json emptied = Json::parse(
            first, last, [this](int depth, Event event, Json& parsed) { return OnEvent(depth, event, parsed); });
        if (!arrayOfCars_)
            sink_.Refuse(StructureRefusal(1, TAVO_TR("TableRefusal", "таблица — не массив машин, какой пишет dump --format json.")));
    } catch (const Json::exception& e) {  // a syntax error, or a number too large for any type
        sink_.Refuse(StructureRefusal(Line(), Filled(TAVO_TR("TableRefusal", "таблица — неправильный JSON: %1."), {ParserFault(e)})));
    } catch (const RepeatedKey& repeated) {
        sink_.Refuse(StructureRefusal(Line(),
                                      TAVO_TR("TableRefusal",
                                              "ключ дан в одном объекте дважды; какое из двух значений верно, не ясно."),
                                      repeated.key));
    } catch (const CarTooLarge&) {
        sink_.Refuse(StructureRefusal(Line(), Filled(TAVO_TR("TableRefusal", "в машине больше %1 значений JSON, а в машине "
                                                                        "таблицы dump их около 800."),
                                                     {std::to_string(MostValuesInACar)})));
    } catch (const NestedTooDeep&) {
        sink_.Refuse(StructureRefusal(Line(), Filled(TAVO_TR("TableRefusal", "таблица вложена глубже %1 уровней, а таблица dump "
                                                                        "— только на 6."),
                                                     {std::to_string(MaxDepth)})));
    }
    return status_;
}

void JsonTableReader::NoteLine(int depth, Event event)
{
    if (event == Event::object_start)
        NoteObjectStart(depth);
    else if (event == Event::value)
        NoteValue(depth, keys_[static_cast<std::size_t>(std::min(depth, DeepestKey))]);
}

void JsonTableReader::NoteObjectStart(int depth)
{
    auto& characteristics = lines_.characteristics;
    if (depth == CarDepth)
        lines_ = CarLines{Line(), Line(), Line(), {}};
    else if (depth == CharacteristicDepth && keys_[CarDepth + 1] == "characteristics")
        characteristics.push_back({Line(), Line(), {}});
    else if (depth == ParameterDepth && keys_[CharacteristicDepth + 1] == "parameters" && !characteristics.empty())
        characteristics.back().parameters.push_back(Line());
}

void JsonTableReader::NoteValue(int depth, const std::string& key)
{
    auto& characteristics = lines_.characteristics;
    if (depth == CarDepth + 1 && key == "position")
        lines_.position = Line();
    else if (depth == CarDepth + 1 && key == "name")
        lines_.name = Line();
    else if (depth == CharacteristicDepth + 1 && key == "characteristic" && !characteristics.empty())
        characteristics.back().number = Line();
    else if (depth == ParameterDepth + 1 && key == "value" && !characteristics.empty() &&
             !characteristics.back().parameters.empty())
        characteristics.back().parameters.back() = Line();
}

bool JsonTableReader::OnEvent(int depth, Event event, Json& parsed)
{
    if ((event == Event::object_start || event == Event::array_start) && depth >= MaxDepth)
        throw NestedTooDeep{};
    if (std::optional<std::string> key = repeated_.Repeated(depth, event, parsed))
        throw RepeatedKey{std::move(*key)};
    CountValue(depth, event);
    if (depth == 0 && event == Event::array_start)
        arrayOfCars_ = true;
    if (!arrayOfCars_)
        return true;
    if (event == Event::key && depth <= DeepestKey)
        keys_[static_cast<std::size_t>(depth)] = parsed.get<std::string>();
    NoteLine(depth, event);
    if (depth != CarDepth)
        return true;
    if (event == Event::object_end) {
        if (status_)
            TakeCar(parsed);
        return false;  // the car is done with: it is not kept
    }
    if (event == Event::value || event == Event::array_end) {
        sink_.Refuse(StructureRefusal(Line(), TAVO_TR("TableRefusal", "элемент массива машин — не объект машины."), ValueText(parsed)));
        return false;
    }
    return true;
}

void JsonTableReader::CountValue(int depth, Event event)
{
    const bool value = event == Event::value || event == Event::object_start || event == Event::array_start;
    if (depth == CarDepth && event == Event::object_start)
        valuesInCar_ = 0;
    else if (depth > CarDepth && value && ++valuesInCar_ > MostValuesInACar)
        throw CarTooLarge{};
}

bool JsonTableReader::CheckKeys(const Json& object, std::size_t line, const std::set<std::string>& keys,
                                const std::string& what)
{
    bool known = true;
    for (const auto& [key, value] : object.items())
        if (!keys.contains(key)) {
            sink_.Refuse(StructureRefusal(line, std::string(what), key));
            known = false;
        }
    return known;
}

// The member as a cell; `line` is where its value stands, `ownerLine` where
// its object begins.
std::optional<TableCell> JsonTableReader::Member(const Json& object, const MemberRule& rule, std::size_t line,
                                                 std::size_t ownerLine)
{
    const auto member = object.find(rule.key);
    if (member == object.end()) {
        sink_.Refuse(StructureRefusal(ownerLine, Translated("TableRefusal", rule.missing)));
        return std::nullopt;
    }
    if (rule.integer ? !member->is_number_integer() : !member->is_string()) {
        sink_.Refuse(StructureRefusal(line, Translated("TableRefusal", rule.wrongType), ValueText(*member)));
        return std::nullopt;
    }
    return TableCell{rule.integer ? member->dump() : member->get<std::string>(), line, 0};
}

void JsonTableReader::TakeCar(const Json& car)
{
    const bool known = CheckKeys(car, lines_.start, {"position", "name", "characteristics"},
                                 TAVO_TR("TableRefusal", "у машины бывают только ключи position, name и characteristics."));
    const auto position = Member(car, PositionRule, lines_.position, lines_.start);
    const auto name = Member(car, NameRule, lines_.name, lines_.start);
    const auto characteristics = car.find("characteristics");
    if (characteristics != car.end() && !characteristics->is_array()) {
        sink_.Refuse(StructureRefusal(lines_.start, TAVO_TR("TableRefusal", "characteristics — массив."), ValueText(*characteristics)));
        return;
    }
    if (!known || !position || !name || characteristics == car.end())
        return;
    for (std::size_t c = 0; c < characteristics->size() && status_; ++c) {
        const CharacteristicLines* lines =
            c < lines_.characteristics.size() ? &lines_.characteristics[c] : nullptr;
        TakeCharacteristic((*characteristics)[c], lines, *position, *name);
    }
}

void JsonTableReader::TakeCharacteristic(const Json& characteristic, const CharacteristicLines* lines,
                                         const TableCell& position, const TableCell& name)
{
    const std::size_t start = lines ? lines->start : lines_.start;
    if (!characteristic.is_object()) {
        sink_.Refuse(StructureRefusal(start, TAVO_TR("TableRefusal", "характеристика — объект {characteristic, parameters}."),
                                      ValueText(characteristic)));
        return;
    }
    bool sound = CheckKeys(characteristic, start, {"characteristic", "parameters"},
                           TAVO_TR("TableRefusal", "у характеристики бывают только ключи characteristic и parameters."));
    const auto number = Member(characteristic, CharacteristicRule, lines ? lines->number : start, start);
    const auto parameters = characteristic.find("parameters");
    if (parameters != characteristic.end() && !parameters->is_array()) {
        sink_.Refuse(StructureRefusal(start, TAVO_TR("TableRefusal", "parameters — массив."), ValueText(*parameters)));
        return;
    }
    if (!number)
        return;
    TableRecord record;
    record.line = start;
    record.position = position;
    record.name = name;
    record.characteristic = *number;
    if (parameters != characteristic.end())
        for (std::size_t p = 0; p < parameters->size(); ++p) {
            const std::size_t line = lines && p < lines->parameters.size() ? lines->parameters[p] : start;
            sound = ReadParameter((*parameters)[p], line, record) && sound;
        }
    if (sound)
        status_ = sink_.Take(record);
}

bool JsonTableReader::ReadParameter(const Json& parameter, std::size_t line, TableRecord& record)
{
    if (!parameter.is_object()) {
        sink_.Refuse(StructureRefusal(line, TAVO_TR("TableRefusal", "параметр — объект {row, label, value}."), ValueText(parameter)));
        return false;
    }
    bool sound = CheckKeys(parameter, line, {"row", "label", "value"},
                           TAVO_TR("TableRefusal", "у параметра бывают только ключи row, label и value."));
    const auto row = Member(parameter, RowRule, line, line);
    const auto value = Member(parameter, ValueRule, line, line);
    if (!row || !value)
        return false;
    const long long number = parameter.at("row").get<long long>();
    if (number < 1 || number > ParameterCount) {
        sink_.Refuse(StructureRefusal(line, Translated("TableRefusal", RowRule.wrongType), row->text));
        return false;
    }
    auto& slot = record.values[static_cast<std::size_t>(number - 1)];
    if (slot) {
        sink_.Refuse(StructureRefusal(line, Filled(TAVO_TR("TableRefusal", "строка %1 в этой характеристике дана дважды."), {row->text}),
                                      value->text));
        return false;
    }
    slot = *value;
    return sound;
}

} // namespace

Status ReadJsonTable(std::string_view text, TableSink& sink)
{
    return JsonTableReader(text, sink).Read();
}

} // namespace tables
} // namespace tavo::cli
