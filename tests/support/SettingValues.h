#pragma once
// Stored setting values as the description reader hands them to a
// component, for tests that give components their settings in code.

#include <cstdint>
#include <string>
#include <vector>

#include "checkgrid/component/Component.h"

using namespace checkgrid;

namespace setting {

inline PropertyValue of(PropertyValue::Kind kind) {
    PropertyValue value;
    value.kind = kind;
    return value;
}
inline PropertyValue text(std::string text) {
    PropertyValue value = of(PropertyValue::Kind::String);
    value.text = std::move(text);
    return value;
}
inline PropertyValue identifier(std::string name) {
    PropertyValue value = of(PropertyValue::Kind::Identifier);
    value.text = std::move(name);
    return value;
}
inline PropertyValue number(std::int64_t number) {
    PropertyValue value = of(PropertyValue::Kind::Integer);
    value.integer = number;
    return value;
}
inline PropertyValue binary(std::vector<std::uint8_t> bytes) {
    PropertyValue value = of(PropertyValue::Kind::Binary);
    value.bytes = std::move(bytes);
    return value;
}
// A list of lines ("KeyList").
inline PropertyValue lines(std::vector<std::string> items) {
    PropertyValue value = of(PropertyValue::Kind::StringList);
    value.items = std::move(items);
    return value;
}
// A set of names ("Options").
inline PropertyValue flags(std::vector<std::string> items) {
    PropertyValue value = of(PropertyValue::Kind::Set);
    value.items = std::move(items);
    return value;
}
inline PropertyValue collection(std::vector<PropertyValue::Settings> items = {}) {
    PropertyValue value = of(PropertyValue::Kind::Collection);
    value.collection = std::move(items);
    return value;
}

}  // namespace setting
