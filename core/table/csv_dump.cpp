// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/table/csv_dump.h"

#include "core/database/car_database.h"
#include "core/io/file_rewrite.h"
#include "core/record/characteristic_record.h"
#include "core/record/parameter_table.h"
#include "core/table/table_record.h"
#include "core/text/cp1251.h"

#include <span>
#include <sstream>
#include <vector>

namespace tavo {
inline namespace table {

namespace {

void WriteHeader(const LabelTable& labels, std::ostream& out)
{
    out << "car,name,characteristic";
    for (const std::string& label : labels)
        out << ',' << CsvField(label);
    out << CsvRecordEnd;
}

// Returns how many of the car's texts (its name, the text rows) a spreadsheet would read as formulas.
std::size_t WriteCar(const CarIndex& index, std::size_t k, const std::vector<Characteristic>& all, std::ostream& out)
{
    const std::string& systemName = index.cars[k].systemName;
    const std::string name = CsvField(systemName);
    std::size_t formulas = 0;
    for (const Characteristic& shown : all) {
        out << k + 1 << ',' << name << ',' << CharacteristicNumber(shown.choice);
        formulas += ReadAsFormula(systemName);
        const ValueTable values = DecodeRecord(*shown.record);
        for (int i = 0; i < ParameterCount; ++i) {
            const std::string_view text = UpToFirstNul(values[i]);
            formulas += Parameter(i).isText() && ReadAsFormula(text);
            out << ',' << CsvField(text);
        }
        out << CsvRecordEnd;
    }
    return formulas;
}

} // namespace

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool ReadAsFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

Result<std::size_t> WriteCsvTable(const TableSource& source, const LabelTable& labels, std::ostream& out)
{
    WriteHeader(labels, out);
    std::size_t formulas = 0;
    for (std::size_t k = 0; k < source.index.cars.size(); ++k) {
        TAVO_TRY_ASSIGN(auto all, LoadAllCharacteristics(source.file, source.fileName, source.index.cars[k]));
        formulas += WriteCar(source.index, k, all, out);
    }
    return formulas;
}

Result<std::size_t> WriteCsvTableFile(FileSystem& fs, const TableSource& source, const LabelTable& labels,
                                      const std::filesystem::path& out)
{
    std::error_code ignored;
    if (std::filesystem::equivalent(source.path, out, ignored))
        return Error(Problem::TableOverDatabase).InFile(PathToUtf8(out));
    std::ostringstream text;
    TAVO_TRY_ASSIGN(const std::size_t formulas, WriteCsvTable(source, labels, text));
    const std::string bytes = std::move(text).str();
    const MemorySource content(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const Piece whole{&content, 0, content.Size()};
    TAVO_TRY(RewriteFile(fs, out, std::span(&whole, 1)));
    return formulas;
}

} // namespace table
} // namespace tavo
