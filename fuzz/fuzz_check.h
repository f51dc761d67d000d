// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/error.h"
#include "core/messages/error_message.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken promise of a reader: libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                              \
        }                                                                              \
    } while (false)

namespace tavo::fuzz {

// A refusal has its sentence, and the error carries every fact the sentence
// needs: a missing one is written "?". The names and texts taken from the input
// may hold a "?" of their own and are left out of that check.
inline void CheckError(const Error& error)
{
    FUZZ_CHECK(!ErrorMessage(error).empty());
    Error facts = error;
    facts.file = "F";
    facts.value = "V";
    if (facts.car) {
        facts.car->name = "N";
        facts.car->previous.reset();
    }
    FUZZ_CHECK(ErrorMessage(facts).find('?') == std::string::npos);
}

} // namespace tavo::fuzz
