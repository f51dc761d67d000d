// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/table/table_text.h"

#include "core/base/translation.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <cstdio>

namespace tavo {
inline namespace table {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
// Windows-1251 leaves this byte undefined.
constexpr char UndefinedCp1251Byte = '\x98';

std::string HexByte(char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    return text;
}

TableRefusal WholeTableRefusal(std::string reason)
{
    TableRefusal refusal;
    refusal.line = 1;
    refusal.reason = std::move(reason);
    return refusal;
}

TableRefusal LineRefusal(std::string_view text, std::size_t offset, std::string reason)
{
    TableRefusal refusal;
    refusal.line = LineAt(text, offset);
    refusal.reason = std::move(reason);
    return refusal;
}

bool IsUtf16(const std::string& bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::variant<std::string, TableRefusal> DecodeUtf8(std::string& bytes)
{
    if (bytes.starts_with(Utf8ByteOrderMark))
        bytes.erase(0, Utf8ByteOrderMark.size());
    if (const auto bad = FirstMalformedUtf8(bytes))
        return LineRefusal(bytes, *bad,
                           Filled(TAVO_TR("TableRefusal", "строка — неправильный текст UTF-8 (байт %1); таблице, "
                                                          "сохранённой в Windows-1251, нужен ключ --encoding "
                                                          "windows-1251."),
                                  {HexByte(bytes[*bad])}));
    return std::move(bytes);
}

std::variant<std::string, TableRefusal> DecodeWindows1251(const std::string& bytes)
{
    if (bytes.starts_with(Utf8ByteOrderMark))
        return WholeTableRefusal(TAVO_TR("TableRefusal", "таблица начинается с метки порядка байтов UTF-8, значит, "
                                                          "это не текст в Windows-1251; уберите ключ --encoding "
                                                          "windows-1251."));
    if (const auto bad = bytes.find(UndefinedCp1251Byte); bad != std::string::npos)
        return LineRefusal(bytes, bad, TAVO_TR("TableRefusal",
                                               "в строке есть байт 0x98, который в Windows-1251 не означает никакого "
                                               "знака."));
    return Cp1251ToUtf8(bytes);
}

} // namespace

std::size_t LineAt(std::string_view text, std::size_t offset)
{
    const std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    for (std::size_t i = before.find('\r'); i != std::string_view::npos; i = before.find('\r', i + 1))
        if (i + 1 >= text.size() || text[i + 1] != '\n')
            ++line;
    return line;
}

std::string ColumnLetters(int column)
{
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::variant<std::string, TableRefusal> DecodeTableText(std::string bytes, TableEncoding encoding)
{
    if (IsUtf16(bytes))
        return WholeTableRefusal(TAVO_TR("TableRefusal", "таблица в UTF-16 (так сохраняет «Текст в Юникоде» Excel); "
                                                          "сохраните её как «CSV UTF-8» или как CSV в Windows-1251 с "
                                                          "ключом --encoding windows-1251."));
    if (encoding == TableEncoding::Windows1251)
        return DecodeWindows1251(bytes);
    return DecodeUtf8(bytes);
}

} // namespace table
} // namespace tavo
