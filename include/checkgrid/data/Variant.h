#pragma once
// A generic field value: null or a value of one of the kinds a field converts from.

#include <cstdint>
#include <string>
#include <variant>

namespace checkgrid {

// A value handed to or read from TField::value(): monostate for null.
using Variant = std::variant<std::monostate,  // null
                             bool, std::uint8_t, std::int32_t, std::int64_t, double, std::string>;

// Whether `value` is null (holds std::monostate).
inline bool isNull(const Variant& value) {
    return std::holds_alternative<std::monostate>(value);
}

}  // namespace checkgrid
