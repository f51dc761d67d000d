// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the fuzz targets: real-shaped game files made in
// code, a few per target, small enough to fuzz fast. The output is the same on
// every run, so the committed corpus can be regenerated and compared.
//   tavo_make_corpus fuzz/corpus
#include "tests/support/database_builder.h"

#include "core/io/binary.h"
#include "core/record/characteristic_record.h"
#include "core/record/raw_field.h"
#include "core/text/cp1251.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tavo::testing::Bytes;
using tavo::testing::BuildDatabase;
using tavo::testing::CarSpec;
using tavo::testing::MakeBlock;
using tavo::testing::MakeCar;

namespace fs = std::filesystem;

// Creates the folder with its parents if needed and replaces a file of the same name. A failed
// open needs no check of its own: the write then does nothing and the stream still tests false at
// the end. A folder that cannot be created throws instead.
bool Write(const fs::path& folder, const std::string& name, const Bytes& bytes)
{
    fs::create_directories(folder);
    // Binary mode keeps a 0x0A in the bytes from becoming CR LF on Windows, which would make the
    // corpus differ between platforms.
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The literals here are UTF-8, while the game's files hold one byte per character, so Cyrillic
// text must be converted before it becomes a seed.
Bytes FromText(const std::string& utf8)
{
    const std::string cp1251 = tavo::Utf8ToCp1251(utf8);
    return Bytes(cp1251.begin(), cp1251.end());
}

// `more` must not be `bytes` itself: a vector cannot insert a range of its own elements.
void Append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// Called once per database target: with false every block is about 64 bytes, with true at least
// RecordLength, so that a whole record can be read from it.
std::vector<std::pair<std::string, Bytes>> Databases(bool withRecords)
{
    // The index scan reads no blocks: short blocks keep its seeds small.
    const std::size_t block = withRecords ? tavo::RecordLength : 64;
    CarSpec spaced = MakeCar("  CAR_B", 2, block, 21);
    // 29 characters, which make 29 bytes in cp1251 but 50 in UTF-8, so the name is converted
    // before MakeCar gets it. Its block is 19 bytes longer than those of the other cars.
    CarSpec longName = MakeCar(tavo::Utf8ToCp1251("Очень_длинное_имя_машины_1930"), 1, block + 19, 22);
    longName.extra = {1, 2, 3};
    CarSpec unknownType = MakeCar("TRUCK", 1, block, 23);
    unknownType.typeField = 0x00000007;
    CarSpec typeTwoHigh = MakeCar("CAR_C  ", 2, block, 24);
    // The low byte is 2 under three bytes of 0xFF, so reading the low byte and comparing the whole
    // field give different answers.
    typeTwoHigh.typeField = 0xFFFFFF02;
    return {
        {"three_cars.bin", BuildDatabase({MakeCar("CAR_A", 1, block, 1), MakeCar("CAR_B", 2, block, 2),
                                          MakeCar("CAR_C", 1, block, 3)})},
        {"mixed_names.bin", BuildDatabase({spaced, longName})},
        {"odd_types.bin", BuildDatabase({unknownType, typeTwoHigh}, Bytes{0xAA, 0xBB})},
        {"one_car.bin", BuildDatabase({MakeCar("FALCON", 2, block, 5)})},
        {"empty.bin", BuildDatabase({})},
    };
}

// Three spaces and three digits, then one line per parameter. The digits stand at bytes 3 to 5, a
// place the other label seeds vary.
Bytes LabelFileOn()
{
    Bytes bytes = FromText("   100\r\n");
    for (int i = 0; i < tavo::ParameterCount; ++i)
        Append(bytes, FromText("##Параметр " + std::to_string(i) + " (label)\r\n"));
    return bytes;
}

std::vector<std::pair<std::string, Bytes>> LabelFiles()
{
    // After the insertion the bytes read "##A001##B####C", a line end and "##": the digits are at
    // bytes 3 to 5 as in a regular file, but markers and label text stand before them, two markers
    // touch, and the last one has no text.
    Bytes run = FromText("##A##B####C\r\n##");
    run.insert(run.begin() + 3, {'0', '0', '1'});
    Bytes longLabel = FromText("   010##");
    // The label runs to the end of the file with neither a line end nor another marker to stop it.
    Append(longLabel, Bytes(150, 'x'));
    // The last seed is five bytes long, so it ends before the third digit's place at byte 5.
    return {
        {"labels_on.tavo", LabelFileOn()},
        {"labels_off.tavo", FromText("   000\r\n##Вес\r\n##Скорость\r\n")},
        {"markers_run.tavo", run},
        {"long_label.tavo", longLabel},
        {"five_bytes.tavo", FromText("##1##")},
    };
}

// CARINDEX.DEF behind the two-byte car count that the target reads first.
Bytes CarIndexDef(std::int16_t count, const std::vector<std::pair<std::string, std::string>>& names, bool cutLast)
{
    // The count goes low byte first: 5 becomes 05 00. The target takes these two bytes off, and
    // the rest is the file proper.
    Bytes bytes(2);
    bytes[0] = static_cast<std::uint8_t>(count);
    bytes[1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(count) >> 8);
    // A filler as long as one record comes first, so the named records begin at offset 170 of the
    // seed, 168 of the file proper.
    Append(bytes, Bytes(168, 0x11));
    for (const auto& [system, make] : names) {
        // The system name starts at byte 0 and the make at byte 96, and the zero fill ends both. A
        // make may take at most 72 bytes, or the copy would run past the record; a system name
        // over 96 bytes would run into the make.
        Bytes record(168, 0);
        const Bytes s = FromText(system), m = FromText(make);
        std::copy(s.begin(), s.end(), record.begin());
        std::copy(m.begin(), m.end(), record.begin() + 96);
        Append(bytes, record);
    }
    // The last record keeps 108 of its 168 bytes, 12 of them from the make. "Schubert Six" fills
    // exactly those 12, so the file ends right after the text, with no zero behind it.
    if (cutLast)
        bytes.resize(bytes.size() - 60);
    return bytes;
}

std::vector<std::pair<std::string, Bytes>> CarIndexDefs()
{
    // The first and last system names differ only in case, and the second has a space on either
    // side, so looking up a car by name has to deal with both.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"car_a", "Bolt Ace"}, {" CAR_B ", "Falconer"}, {"truck", "Грузовик Bolt"}, {"CAR_A", "Schubert Six"}};
    std::vector<std::pair<std::string, std::string>> ended = names;
    ended.insert(ended.begin() + 2, {"", "never read"});
    // No count equals the number of named records: 3 and 1 are below the four present, 5 is above
    // them, and 4 is below the five of the longer list.
    return {
        {"three_cars.def", CarIndexDef(3, names, false)},
        {"cut_record.def", CarIndexDef(5, names, true)},
        {"ended_early.def", CarIndexDef(4, ended, false)},
        {"more_records.def", CarIndexDef(1, names, false)},
    };
}

// Eight fixed bytes, three 32-bit numbers at offsets 8, 12 and 16, then the block from offset 20.
// The first and third numbers follow blockSize, so a block of another size still gets a matching
// header.
Bytes CharacteristicFile(std::size_t blockSize, std::uint32_t seed)
{
    Bytes bytes{'T', 'A', 'V', 'O', 0x6C, 0xC6, 0xFA, 0x44};
    const Bytes block = MakeBlock(blockSize, seed);
    // Makes room for the three numbers, which are then put in place; the block must be appended
    // after this.
    Append(bytes, Bytes(12));
    tavo::testing::PutInt32(bytes, 8, static_cast<std::int32_t>(blockSize + 40));
    tavo::testing::PutInt32(bytes, 12, 1);
    tavo::testing::PutInt32(bytes, 16, static_cast<std::int32_t>(blockSize));
    Append(bytes, block);
    return bytes;
}

std::vector<std::pair<std::string, Bytes>> CharacteristicFiles()
{
    // The header still describes the block alone, so the three added bytes lie beyond everything
    // it accounts for.
    Bytes longer = CharacteristicFile(tavo::RecordLength, 3);
    Append(longer, Bytes{9, 9, 9});
    return {
        {"record.tavc", CharacteristicFile(tavo::RecordLength, 1)},
        {"larger_block.tavc", CharacteristicFile(tavo::RecordLength + 40, 2)},
        {"trailing_bytes.tavc", longer},
    };
}

std::vector<std::pair<std::string, Bytes>> ValueTexts()
{
    std::string table;
    // One line per parameter in index order, because the target puts line i into value i. A number
    // is i * 7 % 256 with a decimal comma: parameter 40 gives 280 % 256 = 24, written "24,25".
    for (int i = 0; i < tavo::ParameterCount; ++i)
        table += (tavo::Parameter(i).isNumber() ? std::to_string(i * 7 % 256) + ",25" : "text" + std::to_string(i)) +
                 "\n";
    return {
        {"comma.txt", FromText("1,5")},      {"spaces.txt", FromText(" 7 ")},
        {"exponent.txt", FromText("-2,25E+07")}, {"byte.txt", FromText("255")},
        {"half.txt", FromText("2,5")},       {"tiny.txt", FromText("1e-45")},
        {"point.txt", FromText("1.2.3")},    {"table.txt", FromText(table)},
    };
}

// Dumps as tavo-cli dump writes them and a spreadsheet saves them again: a
// comma, a semicolon and a tab between the cells, and the JSON form.
std::string DumpRecord(int car, const std::string& name, int characteristic, std::uint32_t seed, char separator)
{
    tavo::CharacteristicRecord record;
    const Bytes block = MakeBlock(tavo::RecordLength, seed);
    std::copy_n(block.begin(), tavo::RecordLength, record.bytes.begin());
    std::string line = std::to_string(car) + separator + name + separator + std::to_string(characteristic);
    for (const std::string& value : tavo::DecodeRecord(record)) {
        // A stored text can have bytes after its first NUL; they are no part of the shown value
        // and stay out of the cell.
        const std::string shown(tavo::UpToFirstNul(value));
        line += separator;
        // The test covers all three separators, not just the one in use, so a value with a comma
        // is quoted in the semicolon and tab dumps too.
        line += shown.find_first_of(",;\t\"") == std::string::npos ? shown : "\"" + shown + "\"";
    }
    return line + "\r\n";
}

std::vector<std::pair<std::string, Bytes>> Tables()
{
    std::vector<std::pair<std::string, Bytes>> tables;
    for (const auto& [name, separator] : {std::pair{"comma.csv", ','}, std::pair{"semicolon.csv", ';'},
                                          std::pair{"tab.csv", '\t'}}) {
        // Without std::string, adding the char to the literal would move a pointer instead of
        // joining text. The header has three leading cells and then p1, p2 and so on, matching the
        // cells of DumpRecord.
        std::string text = std::string("car") + separator + "name" + separator + "characteristic";
        for (int row = 1; row <= tavo::ParameterCount; ++row)
            text += separator + std::string("p") + std::to_string(row);
        text += "\r\n" + DumpRecord(1, "CAR_A", 1, 3, separator) + DumpRecord(2, "Победа", 2, 4, separator);
        // The text is copied without FromText, so the Cyrillic name stays UTF-8; the target
        // decodes each seed in both encodings anyway.
        tables.emplace_back(name, Bytes(text.begin(), text.end()));
    }
    // Only rows 1 and 75 are given, so the JSON reader also meets a characteristic with most
    // parameters absent.
    const std::string json =
        "[\n{\"position\":1,\"name\":\"CAR_A\",\"characteristics\":[{\"characteristic\":1,\"parameters\":["
        "{\"row\":1,\"label\":\"Вес\",\"value\":\"1350\"},{\"row\":75,\"label\":\"Стекло1\",\"value\":"
        "\"glass.bmp\"}]}]}\n]\n";
    tables.emplace_back("dump.json", Bytes(json.begin(), json.end()));
    return tables;
}

// Workbooks with the dump's columns, one with shared strings (as spreadsheets
// save them) and one with inline strings (as dump writes them), each with
// numbers, texts, a formula, a truth value and a date. The fixed time of
// their properties makes their bytes the same on every run.
Bytes Workbook(bool inlineStrings, const fs::path& scratch)
{
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    const std::string path = (scratch / "seed.xlsx").string();
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    lxw_doc_properties properties{};
    properties.created = 1700000000;
    workbook_set_properties(workbook, &properties);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "vehicles");
    worksheet_write_string(sheet, 0, 0, "car", nullptr);
    worksheet_write_string(sheet, 0, 1, "name", nullptr);
    worksheet_write_string(sheet, 0, 2, "characteristic", nullptr);
    for (int row = 1; row <= tavo::ParameterCount; ++row)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(2 + row), ("p" + std::to_string(row)).c_str(), nullptr);
    for (lxw_row_t r = 1; r <= 2; ++r) {
        worksheet_write_number(sheet, r, 0, r, nullptr);
        worksheet_write_string(sheet, r, 1, r == 1 ? "CAR_A" : "Победа", nullptr);
        worksheet_write_number(sheet, r, 2, 1, nullptr);
        for (int row = 1; row <= tavo::ParameterCount; ++row) {
            const auto column = static_cast<lxw_col_t>(2 + row);
            if (tavo::Parameter(row - 1).isText())
                worksheet_write_string(sheet, r, column, ("file" + std::to_string(row) + ".wav").c_str(), nullptr);
            else if (row == 2)
                worksheet_write_formula_num(sheet, r, column, "=100+1", nullptr, 101);
            else if (row == 3 && r == 2)
                worksheet_write_boolean(sheet, r, column, 1, nullptr);
            else if (row == 4 && r == 2) {
                lxw_datetime day{2024, 3, 4, 0, 0, 0};
                worksheet_write_datetime(sheet, r, column, &day, date);
            } else
                worksheet_write_number(sheet, r, column, row * 1.25, nullptr);
        }
    }
    workbook_close(workbook);
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::pair<std::string, Bytes>> Workbooks(const fs::path& scratch)
{
    return {{"shared.xlsx", Workbook(false, scratch)}, {"inline.xlsx", Workbook(true, scratch)}};
}

// Patch documents as diff --patch writes them: field changes, additions as
// bytes, cars of a repeated name, and a text edited without its bytes.
std::string Hex(const Bytes& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    // High half first: 0x6C becomes "6c". The braces matter, as parentheses would take the first
    // digit as a repeat count.
    for (const std::uint8_t b : bytes)
        text += std::string{digits[b >> 4], digits[b & 15]};
    return text;
}

// Cuts out exactly the field's own length, which the patch check demands of old and new bytes. The
// block must reach to the end of the field.
Bytes FieldOf(const Bytes& block, int index)
{
    const tavo::ParameterInfo& field = tavo::Parameter(index);
    return Bytes(block.begin() + static_cast<std::ptrdiff_t>(field.offset),
                 block.begin() + static_cast<std::ptrdiff_t>(field.offset + field.length()));
}

// Zero-padded to the full field length; `text` must not be longer than that, or the copy would run
// past the end.
Bytes TextField(const std::string& text)
{
    Bytes field(tavo::TextFieldLength, 0);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

// `index` counts from 0 and the written row from 1. Text and hex come from the same bytes and so
// agree, unless editedText puts "1" in place of the new text and leaves new_bytes alone.
std::string PatchField(int characteristic, int index, const Bytes& before, const Bytes& after, bool editedText = false)
{
    const auto shown = [&](const Bytes& bytes) { return tavo::ShownFieldText(index, tavo::MakeRawField(bytes)); };
    return "{\"characteristic\":" + std::to_string(characteristic) + ",\"row\":" + std::to_string(index + 1) +
           ",\"label\":\"p\",\"old\":\"" + shown(before) + "\",\"new\":\"" + (editedText ? "1" : shown(after)) +
           "\",\"old_bytes\":\"" + Hex(before) + "\",\"new_bytes\":\"" + Hex(after) + "\"}";
}

// Both arguments are the objects inside the brackets, already joined by commas; an empty string
// gives an empty list.
std::string PatchText(const std::string& cars, const std::string& addedCars)
{
    return "{\"format\":\"tavo-patch\",\"version\":1,\"base\":\"original.bin\",\"mod\":\"mod.bin\",\"cars\":[" +
           cars + "],\"added_cars\":[" + addedCars + "]}\n";
}

std::vector<std::pair<std::string, Bytes>> Patches()
{
    const Bytes base = MakeBlock(tavo::RecordLength, 1);
    const Bytes mod = MakeBlock(tavo::RecordLength, 2);
    // Rows 1, 20 and 75 of the first characteristic; the document below adds row 4 of the second,
    // which is why its car states two characteristics.
    const std::string fields = PatchField(1, 0, FieldOf(base, 0), FieldOf(mod, 0)) + "," +
                               PatchField(1, 19, FieldOf(base, 19), FieldOf(mod, 19)) + "," +
                               PatchField(1, 74, FieldOf(base, 74), TextField("glass2.bmp"));
    const std::string changed = PatchText("{\"position\":1,\"name\":\"CAR_A\",\"characteristics\":2,\"fields\":[" +
                                              fields + "," + PatchField(2, 3, FieldOf(base, 3), FieldOf(mod, 3)) + "]}",
                                          "");
    Bytes entry = BuildDatabase({MakeCar("NEW_CAR", 1, tavo::RecordLength, 3)});
    // The first entry starts at offset 8 and its body 4 bytes later, so dropping 12 bytes leaves
    // the entry from its name on, the form in which a patch carries an added car.
    entry.erase(entry.begin(), entry.begin() + 12);
    // The car that gains a second characteristic must state that it has one, and the new block
    // must hold at least a record; this one has 5 bytes more. The added cars cover both forms of
    // "after": a position and null.
    const std::string added = PatchText(
        "{\"position\":2,\"name\":\"CAR_B\",\"characteristics\":1,\"fields\":[],\"second_characteristic\":{"
        "\"block\":\"" + Hex(MakeBlock(tavo::RecordLength + 5, 4)) + "\",\"first_in_base\":\"" + Hex(base) + "\"}}",
        "{\"position\":3,\"name\":\"NEW_CAR\",\"after\":2,\"entry\":\"" + Hex(entry) + "\"},"
        "{\"position\":4,\"name\":\"NEW_CAR\",\"after\":null,\"same_name\":[5],\"entry\":\"" + Hex(entry) + "\"}");
    // The two names differ only in case and both cars list positions 1 and 3. The cars stand in
    // rising position, the order CheckPatch requires.
    const std::string repeated = PatchText(
        "{\"position\":1,\"name\":\"TAXI\",\"same_name\":[1,3],\"characteristics\":1,\"fields\":[" +
            PatchField(1, 5, FieldOf(base, 5), FieldOf(mod, 5)) + "]},{\"position\":3,\"name\":\"taxi\",\"same_name\":[1,3],"
            "\"characteristics\":1,\"fields\":[" + PatchField(1, 6, FieldOf(base, 6), FieldOf(mod, 6)) + "]}",
        "");
    const std::string edited = PatchText("{\"position\":1,\"name\":\"CAR_A\",\"characteristics\":1,\"fields\":[" +
                                             PatchField(1, 0, FieldOf(base, 0), FieldOf(mod, 0), true) + "]}",
                                         "");
    const auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    return {{"fields.tavopatch", bytes(changed)},
            {"additions.tavopatch", bytes(added)},
            {"same_name.tavopatch", bytes(repeated)},
            {"edited_text.tavopatch", bytes(edited)}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    fs::create_directories(root);  // the workbooks are written there first
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, Bytes>>>> targets = {
        {"fuzz_car_index", Databases(false)},
        {"fuzz_load_characteristic", Databases(true)},
        {"fuzz_label_file", LabelFiles()},
        {"fuzz_carindex_def", CarIndexDefs()},
        {"fuzz_characteristic_file", CharacteristicFiles()},
        {"fuzz_value_text", ValueTexts()},
        {"fuzz_table", Tables()},
        {"fuzz_patch", Patches()},
        {"fuzz_workbook", Workbooks(root)},
    };
    fs::remove(root / "seed.xlsx");
    for (const auto& [target, files] : targets) {
        for (const auto& [name, bytes] : files) {
            if (!Write(root / target, name, bytes)) {
                std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
                return 1;
            }
        }
    }
    return 0;
}
