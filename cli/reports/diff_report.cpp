// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reports/diff_report.h"
#include "core/messages/error_message.h"

namespace tavo::cli {
inline namespace reports {

void CompareCharacteristics(const Characteristic& a, const Characteristic& b, std::vector<Difference>& out)
{
    const int first = CharacteristicNumber(a.choice);
    const int second = CharacteristicNumber(b.choice);
    const ValueTable old = DecodeRecord(*a.record);
    const ValueTable now = DecodeRecord(*b.record);
    for (int i = 0; i < ParameterCount; ++i) {
        std::string before = ShownText(old[i]);
        std::string after = ShownText(now[i]);
        if (before != after)
            out.push_back({first, second, i + 1, std::move(before), std::move(after)});
    }
}

std::string TextReport::Header(const CarDifferences& car, const Difference& d) const
{
    std::string header = CarTitle(a_, car.pair.first) + ", characteristic " + std::to_string(d.characteristic);
    if (sides_ == DiffSides::TwoCars)
        header += " → " + CarTitle(b_, car.pair.second) + ", characteristic " + std::to_string(d.characteristicSecond);
    return header + ":";
}

void TextReport::Car(const CarDifferences& car)
{
    const std::string title = CarTitle(a_, car.pair.first);
    if (car.moved || car.renamed)
        out_ << title << " is " << CarTitle(b_, car.pair.second) << " in " << b_.name << '\n';
    int shownCharacteristic = 0;
    for (const Difference& d : car.differences) {
        if (d.characteristic != shownCharacteristic) {
            out_ << Header(car, d) << '\n';
            shownCharacteristic = d.characteristic;
        }
        out_ << "  " << d.row << ' ' << labels_[d.row - 1] << ": " << d.oldValue << " → " << d.newValue << '\n';
    }
    for (const int c : car.onlyInFirst)
        out_ << title << ": characteristic " << c << " only in " << a_.name << '\n';
    for (const int c : car.onlyInSecond)
        out_ << title << ": characteristic " << c << " only in " << b_.name << '\n';
}

void TextReport::OnlyIn(const OpenDatabase& database, std::size_t k)
{
    out_ << "only in " << database.name << ": " << CarTitle(database, k) << '\n';
}

void TextReport::End(bool anyDifference)
{
    if (!anyDifference)
        out_ << "no differences\n";
}

JsonReport::JsonReport(const OpenDatabase& a, const OpenDatabase& b, const LabelTable& labels, std::ostream& out)
    : a_(a), b_(b), labels_(labels), out_(out)
{
    document_ = Json{{"first", a.name},
                     {"second", b.name},
                     {"cars", Json::array()},
                     {"only_in_first", Json::array()},
                     {"only_in_second", Json::array()}};
}

void JsonReport::Car(const CarDifferences& car)
{
    Json differences = Json::array();
    for (const Difference& d : car.differences)
        differences.push_back(Json{{"characteristic", d.characteristic},
                                   {"characteristic_second", d.characteristicSecond},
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

void JsonReport::OnlyIn(const OpenDatabase& database, std::size_t k)
{
    const char* key = &database == &a_ ? "only_in_first" : "only_in_second";
    document_[key].push_back(Json{{"position", k + 1}, {"name", database.index.cars[k].systemName}});
}

void JsonReport::End(bool)
{
    out_ << JsonText(document_, 2) << '\n';
}

} // namespace reports
} // namespace tavo::cli
