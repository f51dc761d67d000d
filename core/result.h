#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tavo {

// What went wrong, so that callers can react without parsing the message.
enum class ErrorKind {
    Io,            // a file could not be opened, read, written, flushed or renamed
    Malformed,     // a file's content does not have the layout the game uses
    InvalidValue,  // a value typed by the user does not fit its field
    Unsupported,   // the command does not apply to this car (type, choice, no car)
};

// A failure of a command, with a message in Russian that a user can act on.
struct Error {
    ErrorKind kind = ErrorKind::Io;
    std::string message;
};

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

inline Error MakeError(ErrorKind kind, std::string message)
{
    return Error{kind, std::move(message)};
}

} // namespace tavo

// Propagates the error of an expression of a Result type out of the enclosing function.
#define TAVO_TRY(expr)                                  \
    do {                                                \
        auto tavoTryResult_ = (expr);                   \
        if (!tavoTryResult_.ok())                       \
            return tavoTryResult_.error();              \
    } while (false)
