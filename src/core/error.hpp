// The engine's error values and their display texts; numbers written the way messages show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace vantrel {

// How an error surfaces at the Python boundary. Everything but file errors is a ValueError.
enum class ErrorClass : std::uint8_t { Value, FileNotFound, Permission, OS, Runtime, Memory };

// A finished error: a class and its display text. Carries no Python object.
struct Error {
    ErrorClass cls = ErrorClass::Value;
    std::string message;
};

// The engine's own family, one record per kind.
struct BatchSizeError { std::uint64_t requested; std::uint64_t max; };
struct LocaleError { std::string code; };
struct RangeError { std::int64_t min; std::int64_t max; };
enum class FloatRangeReason : std::uint8_t { MinGreaterThanMax, NonFiniteValue };
struct FloatRangeError { double min; double max; FloatRangeReason reason; };
struct DateRangeError { std::string start; std::string end; std::string reason; };
struct ProbabilityError { double value; };
struct UniqueExhaustedError { std::uint64_t requested; std::uint64_t generated; };

using VantrelError = std::variant<BatchSizeError, LocaleError, RangeError, FloatRangeError, DateRangeError,
                                  ProbabilityError, UniqueExhaustedError>;

std::string display(const VantrelError& e);

inline Error to_error(const VantrelError& e) { return Error{ErrorClass::Value, display(e)}; }

// Shortest text that reads back to the same double, never in exponent form; "NaN", "inf", "-inf".
std::string format_float(double v);
void append_float(std::string& out, double v);
// The same text written at out, which has room for kFloatTextMax bytes (the longest texts, of
// the tiniest negative numbers, are under 330); returns its end.
inline constexpr std::size_t kFloatTextMax = 352;
char* write_float(char* out, double v);

// Either a value or an Error. Engine functions return this; only the Python layer raises.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error e) : v_(std::in_place_index<1>, std::move(e)) {}
    template <class E>
        requires std::is_constructible_v<VantrelError, E>
    Result(E e) : v_(std::in_place_index<1>, to_error(VantrelError(std::move(e)))) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return std::get<0>(v_); }
    T* operator->() { return &std::get<0>(v_); }
    const Error& error() const { return std::get<1>(v_); }
    Error&& take_error() { return std::get<1>(std::move(v_)); }

private:
    std::variant<T, Error> v_;
};

struct Unit {};
using Status = Result<Unit>;
inline Status ok_status() { return Unit{}; }

}  // namespace vantrel
