// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/cp1251.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tavo {
inline namespace text {

namespace {

// Code points of the bytes 0x80..0xFF. 0x98 is undefined in Windows-1251.
constexpr char32_t Undefined = 0xFFFD;
constexpr std::array<char32_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    Undefined, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

char* PutUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A malformed byte decodes to a value outside Unicode that keeps the byte, so
// that it only ever equals the same malformed byte.
constexpr char32_t MalformedBase = 0x110000;

struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = true;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
Decoded DecodeAt(std::string_view s, std::size_t i)
{
    const auto lead = static_cast<std::uint8_t>(s[i]);
    if (lead < 0x80)
        return {lead, 1, true};
    const Decoded bad{MalformedBase + lead, 1, false};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return bad;
    }
    if (s.size() - i < length)
        return bad;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(s[i + k]);
        if ((next & 0xC0) != 0x80)
            return bad;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return bad;
    return {c, length, true};
}

// The byte for a code point, if Windows-1251 has one; U+FFFD goes back to 0x98
// so that the undefined byte survives a decode and encode of a text field unchanged.
std::optional<char> EncodedByte(char32_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<char>(0xC0 + (c - 0x0410));
    const auto* found = std::find(HighHalf.begin(), HighHalf.end(), c);
    if (found == HighHalf.end())
        return std::nullopt;
    return static_cast<char>(0x80 + (found - HighHalf.begin()));
}

char ByteOf(char32_t c)
{
    return EncodedByte(c).value_or('?');
}

char32_t Lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F)  // А..Я
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)  // Ѐ..Џ, Ё among them
        return c + 0x50;
    if (c == 0x0490)  // Ґ
        return 0x0491;
    return c;
}

bool IsAscii(std::span<const std::uint8_t> bytes)
{
    std::uint8_t any = 0;
    for (const std::uint8_t b : bytes)
        any |= b;
    return any < 0x80;
}

} // namespace

std::size_t Cp1251ToUtf8Into(std::span<const std::uint8_t> bytes, std::span<char> out)
{
    // Most texts are file names in ASCII, whose bytes are their own UTF-8.
    if (IsAscii(bytes)) {
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*>(out.data()));
        return bytes.size();
    }
    char* end = out.data();
    for (const std::uint8_t b : bytes) {
        if (b < 0x80)
            *end++ = static_cast<char>(b);
        else
            end = PutUtf8(end, HighHalf[b - 0x80u]);
    }
    return static_cast<std::size_t>(end - out.data());
}

std::string Cp1251ToUtf8(std::span<const std::uint8_t> bytes)
{
    // Written into a buffer of the largest size, then cut to the used length:
    // one allocation, no growth.
    std::string out(bytes.size() * MaxUtf8PerCp1251Byte, '\0');
    out.resize(Cp1251ToUtf8Into(bytes, out));
    return out;
}

std::string Cp1251ToUtf8(std::string_view bytes)
{
    return Cp1251ToUtf8(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::size_t Utf8ToCp1251Into(std::string_view utf8, std::span<std::uint8_t> out)
{
    std::size_t written = 0;
    for (std::size_t i = 0; i < utf8.size() && written < out.size();) {
        const Decoded d = DecodeAt(utf8, i);
        out[written++] = static_cast<std::uint8_t>(d.valid ? ByteOf(d.codePoint) : '?');
        i += d.length;
    }
    return written;
}

std::string Utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeAt(utf8, i);
        out.push_back(d.valid ? ByteOf(d.codePoint) : '?');
        i += d.length;
    }
    return out;
}

std::optional<std::string> FirstCharacterOutsideCp1251(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeAt(utf8, i);
        if (!d.valid)
            return std::string(utf8.substr(i, d.length));
        if (!EncodedByte(d.codePoint))
            return std::string(utf8.substr(i, d.length));
        i += d.length;
    }
    return std::nullopt;
}

std::optional<std::size_t> FirstMalformedUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        if (!d.valid)
            return i;
        i += d.length;
    }
    return std::nullopt;
}

std::size_t Utf8Length(std::string_view utf8)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count)
        i += DecodeAt(utf8, i).length;
    return count;
}

std::string_view Utf8Prefix(std::string_view utf8, std::size_t characters)
{
    std::size_t i = 0;
    for (std::size_t count = 0; i < utf8.size() && count < characters; ++count)
        i += DecodeAt(utf8, i).length;
    return utf8.substr(0, i);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Decoded x = DecodeAt(a, i);
        const Decoded y = DecodeAt(b, j);
        if (Lower(x.codePoint) != Lower(y.codePoint))
            return false;
        i += x.length;
        j += y.length;
    }
    return i == a.size() && j == b.size();
}

std::u32string LowerCaseKey(std::string_view utf8)
{
    std::u32string key;
    key.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeAt(utf8, i);
        key.push_back(Lower(d.codePoint));
        i += d.length;
    }
    return key;
}

bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle)
{
    if (needle.empty())
        return true;
    const std::u32string h = LowerCaseKey(haystack);
    const std::u32string n = LowerCaseKey(needle);
    return std::search(h.begin(), h.end(), n.begin(), n.end()) != h.end();
}

std::string_view TrimFixedName(std::string_view raw)
{
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return raw.substr(0, 0);
    const std::size_t last = raw.find_last_not_of(' ');
    return UpToFirstNul(raw.substr(first, last - first + 1));
}

std::string_view UpToFirstNul(std::string_view text)
{
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

} // namespace text
} // namespace tavo
