// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavo {
inline namespace text {

// The game's files hold single-byte Windows-1251 text; the program works in UTF-8.

// Every byte becomes one character. Byte 0x98, which Windows-1251 leaves
// undefined, becomes U+FFFD. NUL bytes are kept.
std::string Cp1251ToUtf8(std::string_view bytes);
std::string Cp1251ToUtf8(std::span<const std::uint8_t> bytes);

// Every Windows-1251 character takes at most 3 bytes of UTF-8.
inline constexpr std::size_t MaxUtf8PerCp1251Byte = 3;

// The same into a caller's buffer, without allocating: `out` must hold at
// least MaxUtf8PerCp1251Byte × bytes.size() characters. Returns the length written.
std::size_t Cp1251ToUtf8Into(std::span<const std::uint8_t> bytes, std::span<char> out);

// Every character becomes one byte; a character that Windows-1251 cannot hold,
// and every byte of malformed UTF-8, is written as "?". U+FFFD goes back to 0x98,
// so that a text field holding that byte is written back as it was read.
std::string Utf8ToCp1251(std::string_view utf8);

// The same into a fixed field: writes at most out.size() bytes, returns how many.
std::size_t Utf8ToCp1251Into(std::string_view utf8, std::span<std::uint8_t> out);

// The first character of a UTF-8 text that Windows-1251 cannot hold, as its
// UTF-8 bytes (a malformed byte is such a character of its own), or nothing.
std::optional<std::string> FirstCharacterOutsideCp1251(std::string_view utf8);

// The offset of the first byte of a text that does not begin a well-formed
// UTF-8 character, by the rule every function here decodes with (no overlong
// forms, no surrogates, nothing above U+10FFFF), or nothing for valid UTF-8.
std::optional<std::size_t> FirstMalformedUtf8(std::string_view text);

// Number of characters (code points) of a UTF-8 text; malformed bytes count one each.
std::size_t Utf8Length(std::string_view utf8);
// The first `characters` characters of a UTF-8 text, counted as Utf8Length counts.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t characters);

// The comparisons the editor uses for names and search: both texts lower-cased
// (Latin and Cyrillic letters, Ё/ё included), then compared character for character.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The characters of a text lower-cased as those comparisons do: two texts are
// equal ignoring case exactly when their keys are equal, so the key can index
// a hash table of names.
std::u32string LowerCaseKey(std::string_view utf8);
bool ContainsIgnoringCase(std::string_view haystack, std::string_view needle);

// Trims leading and trailing spaces (0x20 only), then cuts before the first NUL.
// The rule by which names are taken from the game's fixed-width name fields.
std::string_view TrimFixedName(std::string_view raw);

// The text up to its first NUL: what a list row or a value box shows.
std::string_view UpToFirstNul(std::string_view text);

} // namespace text
} // namespace tavo
