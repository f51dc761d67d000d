// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/tables/patch_json.h"
#include "cli/common/cli_problem.h"
#include "cli/tables/json_keys.h"

#include "cli/common/car_selection.h"

#include "core/database/car_index.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tavo::cli {
inline namespace tables {

namespace {

using Document = nlohmann::json;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uint64_t MostCars = std::numeric_limits<std::int16_t>::max();
constexpr std::uint64_t LongestBlock = std::numeric_limits<std::int32_t>::max() - 4;

// A whole number of 0 or more, as parsed (unsigned) or as put into a document (signed).
bool NonNegativeInteger(const Document& value)
{
    return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

std::string Hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

Json Positions(const std::vector<std::size_t>& positions)
{
    Json list = Json::array();
    for (const std::size_t p : positions)
        list.push_back(p + 1);
    return list;
}

Json FieldJson(const PatchField& field, const LabelTable& labels)
{
    const int i = field.index;
    return Json{{"characteristic", CharacteristicNumber(field.choice)},
                {"row", i + 1},
                {"label", labels[static_cast<std::size_t>(i)]},
                {"old", ShownFieldText(i, field.before)},
                {"new", ShownFieldText(i, field.after)},
                {"old_bytes", Hex(field.before.view())},
                {"new_bytes", Hex(field.after.view())}};
}

Json CarJson(const PatchCar& car)
{
    Json json{{"position", car.position + 1}, {"name", car.name}};
    if (!car.sameName.empty())
        json["same_name"] = Positions(car.sameName);
    json["characteristics"] = car.characteristics;
    json["fields"] = Json::array();
    return json;
}

Json AddedCarJson(const Patch& patch, const PatchAddedCar& car)
{
    Json json{{"position", car.position + 1},
              {"name", car.name},
              {"after", car.after ? Json(patch.cars[*car.after].position + 1) : Json(nullptr)}};
    if (!car.sameName.empty())
        json["same_name"] = Positions(car.sameName);
    json["entry"] = Hex(car.entry);
    return json;
}

} // namespace

Json PatchJson(const Patch& patch, const LabelTable& labels)
{
    Json cars = Json::array();
    for (const PatchCar& car : patch.cars)
        cars.push_back(CarJson(car));
    for (const PatchField& field : patch.fields)
        cars[field.car]["fields"].push_back(FieldJson(field, labels));
    for (const PatchSecond& second : patch.seconds)
        cars[second.car]["second_characteristic"] =
            Json{{"block", Hex(second.block)}, {"first_in_base", Hex(second.baseFirst.bytes)}};
    Json added = Json::array();
    for (const PatchAddedCar& car : patch.addedCars)
        added.push_back(AddedCarJson(patch, car));
    return Json{{"format", PatchFormatName},
                {"version", PatchFormatVersion},
                {"base", patch.base},
                {"mod", patch.mod},
                {"cars", std::move(cars)},
                {"added_cars", std::move(added)}};
}

namespace {

// A value's place in the document, as the refusals name it: "cars[0].fields[2].row".
struct Place {
    std::string text;

    Place operator/(std::string_view key) const
    {
        return {text.empty() ? std::string(key) : text + "." + std::string(key)};
    }
    Place operator[](std::size_t i) const { return {text + "[" + std::to_string(i) + "]"}; }
};

// Reads the document's values into a patch, refusing the first one that is
// missing or does not fit.
class PatchReader {
public:
    explicit PatchReader(const std::string& fileName) : fileName_(fileName) {}

    Result<Patch> Read(const Document& document)
    {
        Patch patch;
        const Place top;
        if (!document.is_object())
            return Invalid(top);
        TAVO_TRY_ASSIGN(const Document* format, Required(document, top / "format"));
        if (!format->is_string() || format->get<std::string>() != PatchFormatName)
            return Invalid(top / "format");
        TAVO_TRY(ReadVersion(document));
        TAVO_TRY_ASSIGN(patch.base, Text(document, top / "base"));
        TAVO_TRY_ASSIGN(patch.mod, Text(document, top / "mod"));
        TAVO_TRY_ASSIGN(const Document* cars, Array(document, top / "cars"));
        for (std::size_t i = 0; i < cars->size(); ++i)
            TAVO_TRY(ReadCar((*cars)[i], (top / "cars")[i], patch));
        if (const Document* added = document.contains("added_cars") ? &document["added_cars"] : nullptr) {
            if (!added->is_array())
                return Invalid(top / "added_cars");
            for (std::size_t i = 0; i < added->size(); ++i)
                TAVO_TRY(ReadAddedCar((*added)[i], (top / "added_cars")[i], patch));
        }
        return patch;
    }

private:
    Error Refused(CliProblem problem, const Place& place) const
    {
        return CliError(problem).InFile(fileName_).WithValue(place.text);
    }
    Error Invalid(const Place& place) const { return Refused(CliProblem::PatchValueInvalid, place); }

    static std::string_view Key(const Place& place)
    {
        const std::size_t dot = place.text.rfind('.');
        return std::string_view(place.text).substr(dot == std::string::npos ? 0 : dot + 1);
    }

    // The member of `object` that the last key of `place` names.
    Result<const Document*> Required(const Document& object, const Place& place) const
    {
        const auto found = object.find(Key(place));
        if (found == object.end())
            return Refused(CliProblem::PatchValueMissing, place);
        return &*found;
    }

    Result<std::uint64_t> Integer(const Document& object, const Place& place, std::uint64_t least,
                                  std::uint64_t most) const
    {
        TAVO_TRY_ASSIGN(const Document* value, Required(object, place));
        return IntegerValue(*value, place, least, most);
    }

    Result<std::uint64_t> IntegerValue(const Document& value, const Place& place, std::uint64_t least,
                                       std::uint64_t most) const
    {
        if (!NonNegativeInteger(value))
            return Invalid(place);
        const auto n = value.get<std::uint64_t>();
        if (n < least || n > most)
            return Invalid(place);
        return n;
    }

    Result<std::string> Text(const Document& object, const Place& place) const
    {
        TAVO_TRY_ASSIGN(const Document* value, Required(object, place));
        if (!value->is_string())
            return Invalid(place);
        return value->get<std::string>();
    }

    Result<const Document*> Array(const Document& object, const Place& place) const
    {
        TAVO_TRY_ASSIGN(const Document* value, Required(object, place));
        if (!value->is_array())
            return Invalid(place);
        return value;
    }

    Result<std::vector<std::uint8_t>> Bytes(const Document& object, const Place& place, std::uint64_t least,
                                            std::uint64_t most) const
    {
        TAVO_TRY_ASSIGN(const std::string text, Text(object, place));
        if (text.size() % 2 != 0 || text.size() / 2 < least || text.size() / 2 > most)
            return Invalid(place);
        std::vector<std::uint8_t> bytes(text.size() / 2);
        const auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const int high = digit(text[2 * i]);
            const int low = digit(text[2 * i + 1]);
            if (high < 0 || low < 0)
                return Invalid(place);
            bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
        }
        return bytes;
    }

    Status ReadVersion(const Document& document) const
    {
        const Place place = Place{} / "version";
        TAVO_TRY_ASSIGN(const Document* value, Required(document, place));
        if (!NonNegativeInteger(*value) || value->get<std::uint64_t>() < 1)
            return Invalid(place);
        const std::uint64_t version = value->get<std::uint64_t>();
        constexpr std::uint64_t Largest = std::numeric_limits<std::int64_t>::max();
        if (version > PatchFormatVersion)
            return CliError(CliProblem::PatchVersionUnsupported)
                .InFile(fileName_)
                .Sized(static_cast<std::int64_t>(std::min(version, Largest)))
                .Against(PatchFormatVersion);
        return Ok();
    }

    // Positions counting from 1 in order, given back from 0.
    Result<std::vector<std::size_t>> PositionList(const Document& object, const Place& place) const
    {
        TAVO_TRY_ASSIGN(const Document* list, Array(object, place));
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < list->size(); ++i) {
            TAVO_TRY_ASSIGN(const std::uint64_t p, IntegerValue((*list)[i], place[i], 1, MostCars));
            if (!positions.empty() && p - 1 <= positions.back())
                return Invalid(place[i]);
            positions.push_back(static_cast<std::size_t>(p - 1));
        }
        return positions;
    }

    // One name for each position of the base, wherever the document gives it.
    Status NamePosition(std::size_t position, const std::string& name, const Place& place)
    {
        const auto [at, isNew] = names_.try_emplace(position, LowerCaseKey(name));
        if (!isNew && at->second != LowerCaseKey(name))
            return Invalid(place);
        return Ok();
    }

    Status ReadNames(const Document& object, const Place& place, std::size_t own, const std::string& name,
                     std::vector<std::size_t>& sameName, bool isBaseCar)
    {
        if (!object.contains("same_name"))
            return Ok();
        const Place list = place / "same_name";
        TAVO_TRY_ASSIGN(sameName, PositionList(object, list));
        // A base car's list holds it among at least one other car of its name.
        if (isBaseCar && (sameName.size() < 2 || !std::ranges::binary_search(sameName, own)))
            return Invalid(list);
        for (std::size_t i = 0; i < sameName.size(); ++i)
            TAVO_TRY(NamePosition(sameName[i], name, list[i]));
        return Ok();
    }

    Status ReadCar(const Document& json, const Place& place, Patch& patch)
    {
        if (!json.is_object())
            return Invalid(place);
        PatchCar car;
        TAVO_TRY_ASSIGN(const std::uint64_t position, Integer(json, place / "position", 1, MostCars));
        car.position = static_cast<std::size_t>(position - 1);
        if (!patch.cars.empty() && car.position <= patch.cars.back().position)
            return Invalid(place / "position");
        TAVO_TRY_ASSIGN(car.name, Text(json, place / "name"));
        TAVO_TRY(NamePosition(car.position, car.name, place / "name"));
        TAVO_TRY(ReadNames(json, place, car.position, car.name, car.sameName, true));
        TAVO_TRY_ASSIGN(const std::uint64_t count, Integer(json, place / "characteristics", 0, 2));
        car.characteristics = static_cast<int>(count);
        patch.cars.push_back(std::move(car));
        TAVO_TRY_ASSIGN(const Document* fields, Array(json, place / "fields"));
        for (std::size_t i = 0; i < fields->size(); ++i)
            TAVO_TRY(ReadField((*fields)[i], (place / "fields")[i], patch));
        if (json.contains("second_characteristic"))
            TAVO_TRY(ReadSecond(json["second_characteristic"], place / "second_characteristic", patch));
        return Ok();
    }

    Result<RawField> FieldBytes(const Document& json, const Place& place, int index, const char* bytesKey,
                                const char* textKey) const
    {
        const std::size_t length = Parameter(index).length();
        TAVO_TRY_ASSIGN(const std::vector<std::uint8_t> bytes, Bytes(json, place / bytesKey, length, length));
        const RawField field = MakeRawField(bytes);
        TAVO_TRY_ASSIGN(const std::string text, Text(json, place / textKey));
        if (text != ShownFieldText(index, field))
            return Refused(CliProblem::PatchTextMismatch, place / textKey);
        return field;
    }

    Status ReadField(const Document& json, const Place& place, Patch& patch) const
    {
        if (!json.is_object())
            return Invalid(place);
        const PatchCar& car = patch.cars.back();
        PatchField field;
        field.car = patch.cars.size() - 1;
        TAVO_TRY_ASSIGN(const std::uint64_t characteristic,
                        Integer(json, place / "characteristic", 1, static_cast<std::uint64_t>(car.characteristics)));
        field.choice = characteristic == 1 ? CharacteristicChoice::First : CharacteristicChoice::Second;
        TAVO_TRY_ASSIGN(const std::uint64_t row, Integer(json, place / "row", 1, ParameterCount));
        field.index = static_cast<int>(row - 1);
        // In order, each field once.
        if (!patch.fields.empty() && patch.fields.back().car == field.car &&
            std::pair(field.choice, field.index) <= std::pair(patch.fields.back().choice, patch.fields.back().index))
            return Invalid(place / "row");
        TAVO_TRY_ASSIGN(field.before, FieldBytes(json, place, field.index, "old_bytes", "old"));
        TAVO_TRY_ASSIGN(field.after, FieldBytes(json, place, field.index, "new_bytes", "new"));
        if (field.before == field.after)
            return Invalid(place / "new_bytes");
        patch.fields.push_back(field);
        return Ok();
    }

    Status ReadSecond(const Document& json, const Place& place, Patch& patch) const
    {
        if (!json.is_object() || patch.cars.back().characteristics != 1)
            return Invalid(place);
        PatchSecond second;
        second.car = patch.cars.size() - 1;
        TAVO_TRY_ASSIGN(second.block, Bytes(json, place / "block", RecordLength, LongestBlock));
        TAVO_TRY_ASSIGN(const std::vector<std::uint8_t> first,
                        Bytes(json, place / "first_in_base", RecordLength, RecordLength));
        std::ranges::copy(first, second.baseFirst.bytes.begin());
        patch.seconds.push_back(std::move(second));
        return Ok();
    }

    Status ReadAddedCar(const Document& json, const Place& place, Patch& patch)
    {
        if (!json.is_object())
            return Invalid(place);
        PatchAddedCar car;
        TAVO_TRY_ASSIGN(const std::uint64_t position, Integer(json, place / "position", 1, MostCars));
        car.position = static_cast<std::size_t>(position - 1);
        if (!patch.addedCars.empty() && car.position <= patch.addedCars.back().position)
            return Invalid(place / "position");
        TAVO_TRY_ASSIGN(car.name, Text(json, place / "name"));
        TAVO_TRY_ASSIGN(const Document* after, Required(json, place / "after"));
        if (!after->is_null()) {
            TAVO_TRY_ASSIGN(const std::uint64_t anchor, IntegerValue(*after, place / "after", 1, MostCars));
            const auto listed = std::ranges::lower_bound(patch.cars, anchor - 1, {}, &PatchCar::position);
            if (listed == patch.cars.end() || listed->position != anchor - 1)
                return Invalid(place / "after");
            car.after = static_cast<std::size_t>(listed - patch.cars.begin());
        }
        TAVO_TRY(ReadNames(json, place, 0, car.name, car.sameName, false));
        TAVO_TRY_ASSIGN(car.entry, Bytes(json, place / "entry", NameFieldLength, LongestBlock));
        if (SystemNameOf(car.entry) != car.name)
            return Invalid(place / "name");
        patch.addedCars.push_back(std::move(car));
        return Ok();
    }

    const std::string& fileName_;
    std::map<std::size_t, std::u32string> names_;  // base position -> name key
};

std::string_view WithoutByteOrderMark(std::string_view text)
{
    return text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
}

// Thrown by the parser's callback at a key its object holds already.
struct RepeatedPatchKey {
    std::string key;
};

// Thrown by the parser's callback at the value one beyond MostPatchValues.
struct TooManyPatchValues {};

// The text as JSON, every object's keys checked: a text that is no JSON, or
// gives a key twice in one object, is refused.
Result<Document> ParseChecked(std::string_view text, const std::string& fileName)
{
    if (text.size() > LargestPatchDocument)
        return CliError(CliProblem::PatchTooLarge)
            .InFile(fileName)
            .Sized(static_cast<std::int64_t>(text.size()))
            .Against(static_cast<std::int64_t>(LargestPatchDocument));
    RepeatedKeyCheck check;
    std::size_t values = 0;
    const auto callback = [&check, &values](int depth, Document::parse_event_t event, Document& parsed) {
        using Event = Document::parse_event_t;
        if (std::optional<std::string> key = check.Repeated(depth, event, parsed))
            throw RepeatedPatchKey{std::move(*key)};
        const bool value = event == Event::value || event == Event::object_start || event == Event::array_start;
        if (value && ++values > MostPatchValues)
            throw TooManyPatchValues{};
        return true;
    };
    try {
        return Document::parse(text, callback);
    } catch (const TooManyPatchValues&) {
        return CliError(CliProblem::PatchTooLarge)
            .InFile(fileName)
            .WithValue("values")
            .Against(static_cast<std::int64_t>(MostPatchValues));
    } catch (const RepeatedPatchKey& repeated) {
        return CliError(CliProblem::PatchKeyRepeated).InFile(fileName).WithValue(repeated.key);
    } catch (const Document::parse_error& e) {
        return CliError(CliProblem::PatchNotJson).InFile(fileName).At(e.byte);
    } catch (const Document::exception&) {
        return CliError(CliProblem::PatchNotJson).InFile(fileName).At(0);
    }
}

} // namespace

std::optional<Result<Document>> ParsePatchDocument(std::string_view text, const std::string& fileName)
{
    text = WithoutByteOrderMark(text);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{')
        return std::nullopt;
    Result<Document> document = ParseChecked(text, fileName);
    if (!document)
        return document;
    const auto format = document->find("format");
    if (format == document->end() || !format->is_string() || format->get<std::string>() != PatchFormatName)
        return std::nullopt;
    return document;
}

std::optional<Document> PatchDocument(std::string_view text)
{
    std::optional<Result<Document>> document = ParsePatchDocument(text, {});
    if (!document || !document->ok())
        return std::nullopt;
    return std::move(**document);
}

Result<Patch> PatchFromJson(const Document& document, const std::string& fileName)
{
    return PatchReader(fileName).Read(document);
}

Result<Patch> ReadPatch(std::string_view text, const std::string& fileName)
{
    TAVO_TRY_ASSIGN(const Document document, ParseChecked(WithoutByteOrderMark(text), fileName));
    return PatchFromJson(document, fileName);
}

} // namespace tables
} // namespace tavo::cli
