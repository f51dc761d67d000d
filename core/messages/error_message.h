// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {
inline namespace messages {

// The one place that writes an error's sentence, in the language of the translation hook
// (Russian unless the program chose another).
std::string ErrorMessage(const Error& error);

// The sentence about a car's entry without the file and the car it names, for
// a listing that names them already: "У машины только одна характеристика; второй нет."
std::string ErrorReason(const Error& error);


// The pieces the catalogues' sentences are made of: "«text»"; a number, or "?"
// where it is not known.
std::string Quoted(const std::string& text);
std::string Number(std::optional<std::int64_t> n);
std::string Number(std::optional<std::uint64_t> n);
// A sentence about a car's entry: the file and the car it names, where known,
// then `problem` ("в файле нет ни одной машины."), capitalised where it begins.
std::string AboutEntry(const Error& e, const std::string& problem);

// A text as a message may show it: NUL, which would end it, written \0.
std::string VisibleText(std::string_view text);

// A text the user gave (a car's name, a key) as a message echoes it: its first
// 40 characters, then "…" where it is longer, so that a sentence stays one.
inline constexpr std::size_t LongestShownText = 40;
std::string ShownText(std::string_view text);

} // namespace messages
} // namespace tavo
