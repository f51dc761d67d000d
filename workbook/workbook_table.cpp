// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/workbook_table.h"

#include "core/table/csv_table.h"

#include "core/base/translation.h"
#include "core/record/parameter_table.h"
#include "core/text/number_text.h"

#include <expat.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavo {
inline namespace workbook {

namespace {

// Both a date cell and a number in a date's style: the spreadsheet took the value for a date.
std::string DateRefusal()
{
    return TAVO_TR("TableRefusal", "в ячейке дата, а не число и не текст: таблица превратила значение в дату.");
}

// ---- the zip container, read from memory through minizip's file functions

struct MemoryFile {
    std::string_view bytes;
    std::uint64_t at = 0;
};

voidpf OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto& file = *static_cast<MemoryFile*>(stream);
    const std::uint64_t left = file.at < file.bytes.size() ? file.bytes.size() - file.at : 0;
    const auto count = static_cast<uLong>(std::min<std::uint64_t>(left, size));
    std::memcpy(buffer, file.bytes.data() + file.at, count);
    file.at += count;
    return count;
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->at; }

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto& file = *static_cast<MemoryFile*>(stream);
    const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
                               : origin == ZLIB_FILEFUNC_SEEK_CUR ? file.at
                                                                  : file.bytes.size();
    if (base + offset > file.bytes.size())
        return -1;
    file.at = base + offset;
    return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorMemory(voidpf, voidpf) { return 0; }

struct ZipClose {
    void operator()(void* zip) const { unzClose(zip); }
};

class Zip {
public:
    explicit Zip(std::string_view bytes) : file_{bytes, 0}
    {
        zlib_filefunc64_def functions{};
        functions.zopen64_file = OpenMemory;
        functions.zread_file = ReadMemory;
        functions.zwrite_file = WriteMemory;
        functions.ztell64_file = TellMemory;
        functions.zseek64_file = SeekMemory;
        functions.zclose_file = CloseMemory;
        functions.zerror_file = ErrorMemory;
        functions.opaque = &file_;
        zip_.reset(unzOpen2_64("", &functions));
    }

    bool open() const { return zip_ != nullptr; }

    // Feeds the part's bytes to `take` piece by piece; false when the part is
    // missing or its data is damaged.
    bool ReadPart(const std::string& name, const std::function<bool(const char*, int, bool)>& take)
    {
        if (!zip_ || unzLocateFile(zip_.get(), name.c_str(), 0) != UNZ_OK ||
            unzOpenCurrentFile(zip_.get()) != UNZ_OK)
            return false;
        char buffer[1 << 16];
        bool whole = true;
        for (;;) {
            const int count = unzReadCurrentFile(zip_.get(), buffer, sizeof buffer);
            if (count < 0 || !take(buffer, count, count == 0)) {
                whole = false;
                break;
            }
            if (count == 0)
                break;
        }
        // The CRC of the part is checked when it is closed.
        return unzCloseCurrentFile(zip_.get()) == UNZ_OK && whole;
    }

private:
    MemoryFile file_;
    std::unique_ptr<void, ZipClose> zip_;
};

// ---- XML parts, through expat

// Calls the handlers for one part; false when the part is missing or no XML.
class XmlReader {
public:
    virtual ~XmlReader() = default;
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view) {}

    bool Read(Zip& zip, const std::string& part)
    {
        std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreateNS("UTF-8", '|'),
                                                                             &XML_ParserFree);
        XML_SetUserData(parser.get(), this);
        XML_SetElementHandler(
            parser.get(),
            [](void* self, const XML_Char* name, const XML_Char** attributes) {
                static_cast<XmlReader*>(self)->Start(LocalName(name), attributes);
            },
            [](void* self, const XML_Char* name) { static_cast<XmlReader*>(self)->End(LocalName(name)); });
        XML_SetCharacterDataHandler(parser.get(), [](void* self, const XML_Char* text, int length) {
            static_cast<XmlReader*>(self)->Text(std::string_view(text, static_cast<std::size_t>(length)));
        });
        return zip.ReadPart(part, [&](const char* data, int count, bool last) {
            return XML_Parse(parser.get(), data, count, last ? 1 : 0) == XML_STATUS_OK;
        });
    }

    // An attribute by its local name.
    static std::optional<std::string_view> Attribute(const char** attributes, std::string_view name)
    {
        for (; attributes[0] != nullptr; attributes += 2)
            if (LocalName(attributes[0]) == name)
                return std::string_view(attributes[1]);
        return std::nullopt;
    }

private:
    static std::string_view LocalName(const char* name)
    {
        const std::string_view full(name);
        const std::size_t bar = full.rfind('|');
        return bar == std::string_view::npos ? full : full.substr(bar + 1);
    }
};

// The first sheet of xl/workbook.xml: its name and relationship.
struct FirstSheet final : XmlReader {
    std::string name;
    std::string relation;
    bool found = false;
    void Start(std::string_view element, const char** attributes) override
    {
        if (found || element != "sheet")
            return;
        found = true;
        name = Attribute(attributes, "name").value_or("");
        relation = Attribute(attributes, "id").value_or("");
    }
    void End(std::string_view) override {}
};

// xl/_rels/workbook.xml.rels: the part of the sheet and of the shared strings.
struct Relations final : XmlReader {
    std::string wanted;
    std::string sheetTarget;
    std::string stringsTarget;
    void Start(std::string_view element, const char** attributes) override
    {
        if (element != "Relationship")
            return;
        const std::string target(Attribute(attributes, "Target").value_or(""));
        if (Attribute(attributes, "Id") == std::optional<std::string_view>(wanted))
            sheetTarget = target;
        if (Attribute(attributes, "Type").value_or("").ends_with("/sharedStrings"))
            stringsTarget = target;
    }
    void End(std::string_view) override {}
};

// xl/sharedStrings.xml: each <si> is the text of its <t> elements (the runs
// of a formatted text; phonetic runs <rPh> are no part of it).
struct SharedStrings final : XmlReader {
    std::vector<std::string> strings;
    bool inText = false;
    int phonetic = 0;
    void Start(std::string_view element, const char**) override
    {
        if (element == "si")
            strings.emplace_back();
        else if (element == "rPh")
            ++phonetic;
        else if (element == "t")
            inText = phonetic == 0 && !strings.empty();
    }
    void End(std::string_view element) override
    {
        if (element == "t")
            inText = false;
        else if (element == "rPh")
            --phonetic;
    }
    void Text(std::string_view text) override
    {
        if (inText)
            strings.back() += text;
    }
};

// xl/styles.xml: which cell styles show a number as a date or a time.
struct DateStyles final : XmlReader {
    std::map<int, bool> customIsDate;
    std::vector<bool> styleIsDate;
    bool inCellStyles = false;
    static bool FormatIsDate(std::string_view code)
    {
        bool quoted = false;
        for (std::size_t i = 0; i < code.size(); ++i) {
            const char c = code[i];
            if (c == '"')
                quoted = !quoted;
            else if (c == '\\' || c == '_' || c == '*')
                ++i;
            else if (c == '[') {
                const std::size_t end = code.find(']', i);
                if (end == std::string_view::npos)
                    return false;
                i = end;
            } else if (!quoted && std::strchr("dmyhsDMYHS", c) != nullptr)
                return true;
        }
        return false;
    }
    static bool BuiltInIsDate(int id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }
    void Start(std::string_view element, const char** attributes) override
    {
        if (element == "numFmt") {
            const int id = std::atoi(std::string(Attribute(attributes, "numFmtId").value_or("0")).c_str());
            customIsDate[id] = FormatIsDate(Attribute(attributes, "formatCode").value_or(""));
        } else if (element == "cellXfs") {
            inCellStyles = true;
        } else if (element == "xf" && inCellStyles) {
            const int id = std::atoi(std::string(Attribute(attributes, "numFmtId").value_or("0")).c_str());
            const auto custom = customIsDate.find(id);
            styleIsDate.push_back(custom != customIsDate.end() ? custom->second : BuiltInIsDate(id));
        }
    }
    void End(std::string_view element) override
    {
        if (element == "cellXfs")
            inCellStyles = false;
    }
};

// ---- the sheet

enum class CellKind { Number, SharedString, Text, Truth, Fault, Date };

struct SheetCell {
    CellKind kind = CellKind::Number;
    int column = 0;  // counting from 1
    int style = 0;
    std::string value;
};

// "K7" -> column 11; 0 when the reference is no cell.
int ColumnOf(std::string_view reference)
{
    int column = 0;
    for (const char c : reference) {
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
        if (column > 16384)
            return 0;
    }
    return column;
}

std::string DoubleText(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string result(text, end);
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

// The columns of rows 1..100; the columns beyond them are no field.
bool IsValueColumn(int column)
{
    return column > 3 && column <= CsvTableColumns;
}

// A number as apply reads it: whole numbers as digits, a Single row's number as
// the page would show that Single, so that a number equal to the stored value
// is no change.
std::string NumberText(double value, int column)
{
    if (IsValueColumn(column) && Parameter(column - 4).kind == FieldKind::Single && std::isfinite(value))
        return FormatSingle(static_cast<float>(value));
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return DoubleText(value);
}

class SheetReader final : public XmlReader {
public:
    SheetReader(TableSink& sink, const std::vector<std::string>& strings, const std::vector<bool>& dates)
        : sink_(sink), strings_(strings), dates_(dates)
    {
    }

    Status status = Ok();
    bool sawHeader = false;

    void Start(std::string_view element, const char** attributes) override
    {
        if (element == "row") {
            const auto r = Attribute(attributes, "r");
            row_ = r ? static_cast<std::size_t>(std::atoll(std::string(*r).c_str())) : row_ + 1;
            cells_.clear();
            nextColumn_ = 1;
        } else if (element == "c") {
            StartCell(attributes);
        } else if (element == "v" || (element == "t" && inCell_)) {
            collecting_ = true;
        } else if (element == "is") {
            cell_.kind = CellKind::Text;
        }
    }

    void End(std::string_view element) override
    {
        if (element == "v" || element == "t") {
            collecting_ = false;
        } else if (element == "c") {
            inCell_ = false;
            cells_.push_back(std::move(cell_));
        } else if (element == "row" && status) {
            TakeRow();
        }
    }

    void Text(std::string_view text) override
    {
        if (collecting_)
            cell_.value += text;
    }

private:
    void StartCell(const char** attributes)
    {
        inCell_ = true;
        cell_ = SheetCell{};
        const auto reference = Attribute(attributes, "r");
        cell_.column = reference ? ColumnOf(*reference) : nextColumn_;
        nextColumn_ = cell_.column + 1;
        cell_.style = std::atoi(std::string(Attribute(attributes, "s").value_or("0")).c_str());
        const std::string_view type = Attribute(attributes, "t").value_or("n");
        cell_.kind = type == "s"                                      ? CellKind::SharedString
                     : type == "str" || type == "inlineStr"           ? CellKind::Text
                     : type == "b"                                    ? CellKind::Truth
                     : type == "e"                                    ? CellKind::Fault
                     : type == "d"                                    ? CellKind::Date
                                                                      : CellKind::Number;
    }

    bool IsDateStyle(int style) const
    {
        return style >= 0 && static_cast<std::size_t>(style) < dates_.size() && dates_[static_cast<std::size_t>(style)];
    }

    void Refuse(const SheetCell& cell, std::string reason, std::string value)
    {
        TableRefusal refusal;
        refusal.line = row_;
        refusal.column = cell.column;
        refusal.value = std::move(value);
        refusal.reason = std::move(reason);
        pending_.push_back(std::move(refusal));
    }

    // The refusals of the row's cells, with the car, characteristic and row
    // they are in when the row names a car of the database.
    void RefusePending(const std::vector<std::optional<std::string>>& texts)
    {
        std::optional<std::size_t> car;
        int characteristic = 0;
        if (sawHeader && texts[0] && texts[1] && texts[2]) {
            car = sink_.CarNamed(TableCell{*texts[0], row_, 1}, TableCell{*texts[1], row_, 2});
            characteristic = *texts[2] == "1" ? 1 : *texts[2] == "2" ? 2 : 0;
        }
        for (TableRefusal& refusal : pending_) {
            if (car && characteristic != 0) {
                refusal.car = car;
                refusal.characteristic = characteristic;
                refusal.row = refusal.column > 3 && refusal.column <= CsvTableColumns ? refusal.column - 3 : 0;
            }
            sink_.Refuse(std::move(refusal));
        }
        pending_.clear();
    }

    // The text of a cell as the table gives it; nothing when it is refused.
    std::optional<std::string> CellText(const SheetCell& cell)
    {
        // A cell of a style only, which spreadsheets write for formatted empty cells.
        if (cell.value.empty() && cell.kind != CellKind::SharedString)
            return std::string();
        switch (cell.kind) {
        case CellKind::SharedString: {
            const std::size_t n = static_cast<std::size_t>(std::atoll(cell.value.c_str()));
            if (n >= strings_.size()) {
                Refuse(cell,
                       Filled(TAVO_TR("TableRefusal", "ячейка ссылается на строку № %1, а в книге строк %2."),
                              {cell.value, std::to_string(strings_.size())}),
                       cell.value);
                return std::nullopt;
            }
            return strings_[n];
        }
        case CellKind::Text:
            return cell.value;
        case CellKind::Truth:
            Refuse(cell, TAVO_TR("TableRefusal", "в ячейке логическое значение (ИСТИНА или ЛОЖЬ), а не число и не текст."),
                   cell.value);
            return std::nullopt;
        case CellKind::Fault:
            Refuse(cell, TAVO_TR("TableRefusal", "в ячейке ошибка формулы, а не значение."), cell.value);
            return std::nullopt;
        case CellKind::Date:
            Refuse(cell, DateRefusal(), cell.value);
            return std::nullopt;
        case CellKind::Number:
            break;
        }
        if (IsDateStyle(cell.style)) {
            Refuse(cell, DateRefusal(), cell.value);
            return std::nullopt;
        }
        double value = 0;
        const auto [end, fault] = std::from_chars(cell.value.data(), cell.value.data() + cell.value.size(), value);
        if (cell.value.empty() || fault != std::errc{} || end != cell.value.data() + cell.value.size()) {
            Refuse(cell, TAVO_TR("TableRefusal", "в числовой ячейке не число."), cell.value);
            return std::nullopt;
        }
        if (IsValueColumn(cell.column) && Parameter(cell.column - 4).isText()) {
            Refuse(cell,
                   TAVO_TR("TableRefusal", "в строке текста (имени файла) число: таблица прочла текст как число; "
                                           "введите его как текст."),
                   DoubleText(value));
            return std::nullopt;
        }
        return NumberText(value, cell.column);
    }

    void TakeHeader(const std::vector<std::optional<std::string>>& texts)
    {
        sawHeader = true;
        static constexpr const char* leading[] = {"car", "name", "characteristic"};
        bool ok = texts.size() >= 3;
        for (std::size_t c = 0; ok && c < 3; ++c)
            ok = texts[c] == std::optional<std::string>(leading[c]);
        if (!ok) {
            TableRefusal refusal;
            refusal.line = row_;
            refusal.reason = TAVO_TR("TableRefusal", "первая строка листа — не заголовок таблицы dump: в A1, B1, C1 "
                                                     "должно быть car, name, characteristic.");
            sink_.Refuse(std::move(refusal));
            return;
        }
        for (int c = 4; c <= CsvTableColumns; ++c)
            if (static_cast<std::size_t>(c) > texts.size() || !texts[static_cast<std::size_t>(c - 1)] ||
                texts[static_cast<std::size_t>(c - 1)]->empty()) {
                TableRefusal refusal;
                refusal.line = row_;
                refusal.column = c;
                refusal.reason = Filled(TAVO_TR("TableRefusal",
                                                "в заголовке нет столбца строки %1: столбец удалён или сдвинут."),
                                        {std::to_string(c - 3)});
                sink_.Refuse(std::move(refusal));
                return;
            }
    }

    void TakeRow()
    {
        std::vector<std::optional<std::string>> texts(CsvTableColumns, std::string());
        bool blank = true;
        for (const SheetCell& cell : cells_) {
            if (cell.column < 1)
                continue;
            std::optional<std::string> text = CellText(cell);
            if (cell.column > CsvTableColumns) {
                if (text && !text->empty())
                    Refuse(cell,
                           Filled(TAVO_TR("TableRefusal",
                                          "ячейка дальше столбца %1, последнего в таблице dump: лишний столбец."),
                                  {ColumnLetters(CsvTableColumns)}),
                           *text);
                continue;
            }
            blank = blank && text && text->empty();
            texts[static_cast<std::size_t>(cell.column - 1)] = std::move(text);
        }
        RefusePending(texts);
        if (!sawHeader) {
            TakeHeader(texts);
            return;
        }
        if (blank || std::any_of(texts.begin(), texts.end(), [](const auto& t) { return !t; }))
            return;
        TableRecord record;
        record.line = row_;
        const auto cell = [&](int column) {
            return TableCell{std::move(*texts[static_cast<std::size_t>(column - 1)]), row_, column};
        };
        record.position = cell(1);
        record.name = cell(2);
        record.characteristic = cell(3);
        for (int i = 0; i < ParameterCount; ++i)
            record.values[static_cast<std::size_t>(i)] = cell(4 + i);
        status = sink_.Take(record);
    }

    TableSink& sink_;
    const std::vector<std::string>& strings_;
    const std::vector<bool>& dates_;
    std::size_t row_ = 0;
    int nextColumn_ = 1;
    std::vector<SheetCell> cells_;
    std::vector<TableRefusal> pending_;
    SheetCell cell_;
    bool inCell_ = false;
    bool collecting_ = false;
};

// A relationship's target is relative to xl/, or absolute from the package's root.
std::string PartName(const std::string& target)
{
    return target.starts_with('/') ? target.substr(1) : "xl/" + target;
}

Error Unreadable(const std::string& fileUtf8, const std::string& part)
{
    Error error = Error(Problem::WorkbookUnreadable);
    error.InFile(fileUtf8);
    error.value = part;
    return error;
}

} // namespace

bool IsWorkbook(std::string_view bytes)
{
    return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

Status ReadWorkbookTable(std::string_view bytes, const std::string& fileUtf8, TableSink& sink, std::string& sheet)
{
    Zip zip(bytes);
    if (!zip.open())
        return Unreadable(fileUtf8, "");
    FirstSheet first;
    if (!first.Read(zip, "xl/workbook.xml") || !first.found)
        return Unreadable(fileUtf8, "xl/workbook.xml");
    sheet = first.name;
    Relations relations;
    relations.wanted = first.relation;
    if (!relations.Read(zip, "xl/_rels/workbook.xml.rels") || relations.sheetTarget.empty())
        return Unreadable(fileUtf8, "xl/_rels/workbook.xml.rels");
    SharedStrings strings;
    if (!relations.stringsTarget.empty() && !strings.Read(zip, PartName(relations.stringsTarget)))
        return Unreadable(fileUtf8, PartName(relations.stringsTarget));
    DateStyles styles;
    (void)styles.Read(zip, "xl/styles.xml");  // a workbook without styles has no dates either
    SheetReader reader(sink, strings.strings, styles.styleIsDate);
    if (!reader.Read(zip, PartName(relations.sheetTarget)))
        return reader.status ? Status(Unreadable(fileUtf8, PartName(relations.sheetTarget))) : reader.status;
    if (!reader.sawHeader) {
        TableRefusal refusal;
        refusal.reason = TAVO_TR("TableRefusal", "лист пуст: в нём нет заголовка таблицы dump.");
        sink.Refuse(std::move(refusal));
    }
    return reader.status;
}

} // namespace workbook
} // namespace tavo
