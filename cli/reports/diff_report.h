// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/common/car_selection.h"
#include "cli/common/output_format.h"

#include "core/names/label_table.h"

#include <ostream>
#include <string>
#include <vector>

namespace tavo::cli {
inline namespace reports {

// What diff reports, whether it compares two databases or two cars of one.

struct CarPair {
    std::size_t first = 0;   // index into the first database's cars
    std::size_t second = 0;  // index into the second's
};

struct Difference {
    int characteristic = 1;        // of the first car
    int characteristicSecond = 1;  // of the second car: another one when two cars are compared
    int row = 1;
    std::string oldValue;
    std::string newValue;
};

struct CarDifferences {
    CarPair pair;
    std::vector<Difference> differences;
    std::vector<int> onlyInFirst;  // characteristic numbers
    std::vector<int> onlyInSecond;

    bool moved = false;    // matched at another position
    bool renamed = false;  // matched by a name that differs in case

    bool empty() const
    {
        return !moved && !renamed && differences.empty() && onlyInFirst.empty() && onlyInSecond.empty();
    }
};

// The parameters that differ, compared as the page shows them.
void CompareCharacteristics(const Characteristic& a, const Characteristic& b, std::vector<Difference>& out);

// Two files, or two cars of one file (the same database on both sides).
enum class DiffSides { TwoFiles, TwoCars };

// The text report: for each characteristic with differences a header,
// "car N NAME, characteristic C:" (two cars: "car N NAME, characteristic C →
// car M NAME2, characteristic D:"), then "  ROW LABEL: old → new"; "no
// differences" when there is nothing to report.
class TextReport {
public:
    TextReport(DiffSides sides, const OpenDatabase& a, const OpenDatabase& b, const LabelTable& labels,
               std::ostream& out)
        : sides_(sides), a_(a), b_(b), labels_(labels), out_(out)
    {
    }

    void Car(const CarDifferences& car);
    void OnlyIn(const OpenDatabase& database, std::size_t k);
    void End(bool anyDifference);

private:
    std::string Header(const CarDifferences& car, const Difference& d) const;

    DiffSides sides_;
    const OpenDatabase& a_;
    const OpenDatabase& b_;
    const LabelTable& labels_;
    std::ostream& out_;
};

// The JSON report, one document printed at the end.
class JsonReport {
public:
    JsonReport(const OpenDatabase& a, const OpenDatabase& b, const LabelTable& labels, std::ostream& out);

    void Car(const CarDifferences& car);
    void OnlyIn(const OpenDatabase& database, std::size_t k);
    void End(bool anyDifference);

private:
    const OpenDatabase& a_;
    const OpenDatabase& b_;
    const LabelTable& labels_;
    std::ostream& out_;
    Json document_;
};

} // namespace reports
} // namespace tavo::cli
