#include "car_selection.h"
#include "commands.h"
#include "labels_option.h"
#include "output_format.h"

#include "core/cp1251.h"

#include <optional>
#include <unordered_map>

namespace tavo::cli {

namespace {

struct CarPair {
    std::size_t first = 0;
    std::size_t second = 0;
};

struct Matching {
    std::vector<CarPair> pairs;  // in the order of the first file
    std::vector<std::size_t> onlyInFirst;
    std::vector<std::size_t> onlyInSecond;
};

// Cars are matched by position; where the names at a position differ, by name
// (the first unmatched car of that name in the second file).
Matching MatchCars(const CarIndex& a, const CarIndex& b)
{
    Matching matching;
    std::vector<bool> secondMatched(b.cars.size(), false);
    std::vector<std::optional<std::size_t>> partner(a.cars.size());
    for (std::size_t k = 0; k < std::min(a.cars.size(), b.cars.size()); ++k)
        if (EqualsIgnoringCase(a.cars[k].systemName, b.cars[k].systemName)) {
            partner[k] = k;
            secondMatched[k] = true;
        }
    // Names equal ignoring case have equal keys, so each bucket holds exactly
    // the unmatched cars of one name, in file order.
    std::unordered_map<std::u32string, std::vector<std::size_t>> unmatchedByKey;
    for (std::size_t j = b.cars.size(); j-- > 0;)
        if (!secondMatched[j])
            unmatchedByKey[LowerCaseKey(b.cars[j].systemName)].push_back(j);
    for (std::size_t k = 0; k < a.cars.size(); ++k) {
        if (partner[k])
            continue;
        const auto bucket = unmatchedByKey.find(LowerCaseKey(a.cars[k].systemName));
        if (bucket == unmatchedByKey.end() || bucket->second.empty())
            continue;
        partner[k] = bucket->second.back();
        secondMatched[bucket->second.back()] = true;
        bucket->second.pop_back();
    }
    for (std::size_t k = 0; k < a.cars.size(); ++k) {
        if (partner[k])
            matching.pairs.push_back({k, *partner[k]});
        else
            matching.onlyInFirst.push_back(k);
    }
    for (std::size_t j = 0; j < b.cars.size(); ++j)
        if (!secondMatched[j])
            matching.onlyInSecond.push_back(j);
    return matching;
}

struct Difference {
    int characteristic = 1;
    int row = 1;
    std::string oldValue;
    std::string newValue;
};

struct CarDifferences {
    CarPair pair;
    std::vector<Difference> differences;
    std::vector<int> onlyInFirst;   // characteristic numbers
    std::vector<int> onlyInSecond;

    bool moved = false;    // matched at another position
    bool renamed = false;  // matched by a name that differs in case

    bool empty() const
    {
        return !moved && !renamed && differences.empty() && onlyInFirst.empty() && onlyInSecond.empty();
    }
};

// The parameters are compared as the page shows them.
void CompareCharacteristics(int number, const ShownCharacteristic& a, const ShownCharacteristic& b,
                            std::vector<Difference>& out)
{
    const ValueTable old = DecodeRecord(a.record);
    const ValueTable now = DecodeRecord(b.record);
    for (int i = 0; i < ParameterCount; ++i) {
        std::string before = ShownText(old[i]);
        std::string after = ShownText(now[i]);
        if (before != after)
            out.push_back({number, i + 1, std::move(before), std::move(after)});
    }
}

Result<CarDifferences> CompareCars(const OpenDatabase& a, const OpenDatabase& b, CarPair pair)
{
    auto first = LoadAllCharacteristics(a, a.index.cars[pair.first]);
    if (!first)
        return Located(a.name + ": " + CarTitle(a, pair.first), first.error());
    auto second = LoadAllCharacteristics(b, b.index.cars[pair.second]);
    if (!second)
        return Located(b.name + ": " + CarTitle(b, pair.second), second.error());
    CarDifferences result;
    result.pair = pair;
    result.moved = pair.first != pair.second;
    result.renamed = a.index.cars[pair.first].systemName != b.index.cars[pair.second].systemName;
    const std::size_t common = std::min(first->size(), second->size());
    for (std::size_t c = 0; c < common; ++c)
        CompareCharacteristics(static_cast<int>(c + 1), (*first)[c], (*second)[c], result.differences);
    for (std::size_t c = common; c < first->size(); ++c)
        result.onlyInFirst.push_back(static_cast<int>(c + 1));
    for (std::size_t c = common; c < second->size(); ++c)
        result.onlyInSecond.push_back(static_cast<int>(c + 1));
    return result;
}

class TextReport {
public:
    TextReport(const OpenDatabase& a, const OpenDatabase& b, const LabelTable& labels, std::ostream& out)
        : a_(a), b_(b), labels_(labels), out_(out) {}

    void Car(const CarDifferences& car)
    {
        const std::string title = CarTitle(a_, car.pair.first);
        if (car.moved || car.renamed)
            out_ << title << " is " << CarTitle(b_, car.pair.second) << " in " << b_.name << '\n';
        int shownCharacteristic = 0;
        for (const Difference& d : car.differences) {
            if (d.characteristic != shownCharacteristic) {
                out_ << title << ", characteristic " << d.characteristic << ":\n";
                shownCharacteristic = d.characteristic;
            }
            out_ << "  " << d.row << ' ' << labels_[d.row - 1] << ": " << d.oldValue << " → " << d.newValue << '\n';
        }
        for (const int c : car.onlyInFirst)
            out_ << title << ": characteristic " << c << " only in " << a_.name << '\n';
        for (const int c : car.onlyInSecond)
            out_ << title << ": characteristic " << c << " only in " << b_.name << '\n';
    }

    void OnlyIn(const OpenDatabase& database, std::size_t k)
    {
        out_ << "only in " << database.name << ": " << CarTitle(database, k) << '\n';
    }

    void End(bool anyDifference)
    {
        if (!anyDifference)
            out_ << "no differences\n";
    }

private:
    const OpenDatabase& a_;
    const OpenDatabase& b_;
    const LabelTable& labels_;
    std::ostream& out_;
};

class JsonReport {
public:
    JsonReport(const OpenDatabase& a, const OpenDatabase& b, const LabelTable& labels, std::ostream& out)
        : a_(a), b_(b), labels_(labels), out_(out)
    {
        document_ = Json{{"first", a.name},
                         {"second", b.name},
                         {"cars", Json::array()},
                         {"only_in_first", Json::array()},
                         {"only_in_second", Json::array()}};
    }

    void Car(const CarDifferences& car)
    {
        Json differences = Json::array();
        for (const Difference& d : car.differences)
            differences.push_back(Json{{"characteristic", d.characteristic},
                                       {"row", d.row},
                                       {"label", labels_[d.row - 1]},
                                       {"old", d.oldValue},
                                       {"new", d.newValue}});
        document_["cars"].push_back(Json{{"name", a_.index.cars[car.pair.first].systemName},
                                         {"name_second", b_.index.cars[car.pair.second].systemName},
                                         {"position_first", car.pair.first + 1},
                                         {"position_second", car.pair.second + 1},
                                         {"differences", std::move(differences)},
                                         {"characteristics_only_in_first", car.onlyInFirst},
                                         {"characteristics_only_in_second", car.onlyInSecond}});
    }

    void OnlyIn(const OpenDatabase& database, std::size_t k)
    {
        const char* key = &database == &a_ ? "only_in_first" : "only_in_second";
        document_[key].push_back(Json{{"position", k + 1}, {"name", database.index.cars[k].systemName}});
    }

    void End(bool) { out_ << JsonText(document_, 2) << '\n'; }

private:
    const OpenDatabase& a_;
    const OpenDatabase& b_;
    const LabelTable& labels_;
    std::ostream& out_;
    Json document_;
};

template <class Report>
Status Compare(const OpenDatabase& a, const OpenDatabase& b, Report& report)
{
    const Matching matching = MatchCars(a.index, b.index);
    bool anyDifference = !matching.onlyInFirst.empty() || !matching.onlyInSecond.empty();
    for (const CarPair& pair : matching.pairs) {
        auto car = CompareCars(a, b, pair);
        if (!car)
            return car.error();
        if (!car->empty()) {
            report.Car(*car);
            anyDifference = true;
        }
    }
    for (const std::size_t k : matching.onlyInFirst)
        report.OnlyIn(a, k);
    for (const std::size_t j : matching.onlyInSecond)
        report.OnlyIn(b, j);
    report.End(anyDifference);
    return Ok();
}

} // namespace

Status DiffDatabases(FileSystem& fs, const DiffOptions& options, std::ostream& out)
{
    auto labels = LoadLabels(fs, options.labelFile);
    if (!labels)
        return labels.error();
    auto first = OpenCarDatabase(fs, options.first);
    if (!first)
        return first.error();
    auto second = OpenCarDatabase(fs, options.second);
    if (!second)
        return second.error();
    if (options.json) {
        JsonReport report(*first, *second, *labels, out);
        return Compare(*first, *second, report);
    }
    TextReport report(*first, *second, *labels, out);
    return Compare(*first, *second, report);
}

} // namespace tavo::cli
