// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/table/csv_records.h"

#include "core/base/translation.h"

namespace tavo {
inline namespace table {

bool CsvRecords::AtLineBreak() const
{
    return at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n');
}

// Steps over one line break: CR LF, LF or CR.
void CsvRecords::EndLine()
{
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')
        ++at_;
    ++at_;
    ++line_;
}

void CsvRecords::SkipRestOfLine()
{
    while (at_ < text_.size() && !AtLineBreak())
        ++at_;
    if (at_ < text_.size())
        EndLine();
}

// From behind the opening quote to behind the closing one; false when the text
// ends first.
bool CsvRecords::ReadQuoted(std::string& cell)
{
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == '"') {
            if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                cell += '"';
                at_ += 2;
                continue;
            }
            ++at_;
            return true;
        }
        if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n')))
            ++line_;
        cell += c;
        ++at_;
    }
    return false;
}

void CsvRecords::ReadPlain(std::string& cell)
{
    const char stops[] = {separator_, '"', '\r', '\n'};
    std::size_t end = text_.find_first_of(std::string_view(stops, sizeof stops), at_);
    if (end == std::string_view::npos)
        end = text_.size();
    cell.assign(text_.substr(at_, end - at_));
    at_ = end;
}

CsvRecords::CellEnd CsvRecords::ReadCell(CsvRecord& record)
{
    CsvCell& cell = record.cells.emplace_back();
    cell.line = line_;
    const int column = static_cast<int>(record.cells.size());
    if (at_ < text_.size() && text_[at_] == '"') {
        ++at_;
        if (!ReadQuoted(cell.text)) {
            record.fault = CsvFault{cell.line, column, TAVO_TR("TableRefusal", "у ячейки в кавычках, которая начинается здесь, нет закрывающей кавычки.")};
            return CellEnd::Fault;
        }
        if (at_ < text_.size() && text_[at_] != separator_ && !AtLineBreak()) {
            record.fault = CsvFault{line_, column, TAVO_TR("TableRefusal", "за закрывающей кавычкой ячейки идёт текст; кавычка "
                                                                          "внутри ячейки в кавычках пишется дважды.")};
            SkipRestOfLine();
            return CellEnd::Fault;
        }
    } else {
        ReadPlain(cell.text);
        if (at_ < text_.size() && text_[at_] == '"') {
            record.fault = CsvFault{line_, column, TAVO_TR("TableRefusal", "в ячейке есть кавычка, но сама ячейка начинается не "
                                                                          "с неё; ячейку с кавычкой берут в кавычки, а "
                                                                          "её кавычки пишут дважды.")};
            SkipRestOfLine();
            return CellEnd::Fault;
        }
    }
    if (at_ < text_.size() && text_[at_] == separator_) {
        ++at_;
        return CellEnd::Separator;
    }
    if (at_ < text_.size())
        EndLine();
    return CellEnd::RecordEnd;
}

bool CsvRecords::Next(CsvRecord& record)
{
    if (at_ >= text_.size())
        return false;
    record.line = line_;
    record.cells.clear();
    record.fault.reset();
    CellEnd end = CellEnd::Separator;
    while (end == CellEnd::Separator)
        end = ReadCell(record);
    return true;
}

} // namespace table
} // namespace tavo
