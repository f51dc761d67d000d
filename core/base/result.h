// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/error.h"

#include <string>
#include <utility>
#include <variant>

namespace tavo {
inline namespace base {

// Either a value or an Error. The core never throws into its callers.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

struct Success {};
using Status = Result<Success>;

inline Status Ok() { return Success{}; }

} // namespace base
} // namespace tavo

// Propagates the error of an expression of a Result type out of the enclosing function.
#define TAVO_TRY(expr)                                  \
    do {                                                \
        auto tavoTryResult_ = (expr);                   \
        if (!tavoTryResult_.ok())                       \
            return tavoTryResult_.error();              \
    } while (false)

#define TAVO_CONCAT_INNER(a, b) a##b
#define TAVO_CONCAT(a, b) TAVO_CONCAT_INNER(a, b)

// The same, giving the value to `target` when there is one:
//   TAVO_TRY_ASSIGN(auto index, BuildCarIndex(source));
#define TAVO_TRY_ASSIGN(target, expr) TAVO_TRY_ASSIGN_AS(TAVO_CONCAT(tavoTryValue_, __LINE__), target, expr)
#define TAVO_TRY_ASSIGN_AS(result, target, expr) \
    auto result = (expr);                        \
    if (!result.ok())                            \
        return result.error();                   \
    target = std::move(result).value()
