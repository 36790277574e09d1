/*
 * TField binds one named, typed column to a record set (TDataSet) and converts between the stored
 * value and the integer, boolean, string and Variant accessors. Reads take a raw record buffer and
 * branch on dataType(): text comes from textIn and booleans and integers from numberIn. Every
 * write ends in writeInteger, writeBytes or writeNull, which fill the record set's writeValue()
 * slot and pass it to setFieldValue, so a field must belong to a record set before any setter
 * runs. A field is attached or detached only while neither record set is active. Settings read by
 * name go to readSetting, and names it does not handle pass on to TComponent.
 */
#include "checkgrid/data/Field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "checkgrid/data/DBErrors.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/FieldText.h"
#include "checkgrid/data/Messages.h"

namespace checkgrid {

namespace {

// The shortest text that reads back as the same number.
std::string numberText(double value) {
    // std::to_chars without a format writes the shortest form that reads back exactly, for example
    // "0.1" for 0.1 or "1e+300" for 1e300; 64 bytes holds the longest such form.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

TField::TField(TComponent* owner, TFieldType type) : TComponent(owner), dataType_(type) {}

TField::~TField() {
    if (dataSet_) {
        // A record set does not run with a field missing: it closes first.
        if (dataSet_->active()) {
            dataSet_->closeQuietly();
        }
        // removeField runs whether or not the set was active, so the set's field list keeps no
        // pointer to a destroyed field.
        dataSet_->removeField(this);
    }
}

// A setting applies only when its value has the expected kind: FieldName given as an integer, or
// Size on a field that is not ftString, falls through to TComponent::readSetting. ReadOnly,
// Required and Visible take any kind through asBool.
void TField::readSetting(std::string_view name, const PropertyValue& value) {
    using Kind = PropertyValue::Kind;
    if (name == "FieldName" && value.kind == Kind::String) {
        setFieldName(value.text);
    } else if (name == "Size" && value.kind == Kind::Integer &&
               dataType() == TFieldType::ftString) {
        // Accepted sizes run from 1 to 65535 bytes.
        if (value.integer < 1 || value.integer > 65535) {
            rejectSetting(name, value.line, "invalid value");
        }
        static_cast<TStringField*>(this)->setSize(static_cast<int>(value.integer));
    } else if (name == "DisplayLabel" && value.kind == Kind::String) {
        displayLabel_ = value.text;
    } else if (name == "DisplayWidth" && value.kind == Kind::Integer) {
        // The value is clamped to 0..1048576 before narrowing to int. Zero, which negative inputs
        // also become, means "not set", so displayWidth() falls back to defaultDisplayWidth(): -5
        // becomes 0 and then takes the default.
        displayWidth_ = static_cast<int>(std::clamp<std::int64_t>(value.integer, 0, 1 << 20));
    } else if (name == "ReadOnly") {
        readOnly_ = value.asBool();
    } else if (name == "Required") {
        required_ = value.asBool();
    } else if (name == "Visible") {
        visible_ = value.asBool();
    } else if (name == "Alignment" && value.kind == Kind::Identifier) {
        if (value.text == "taLeftJustify") {
            alignment_ = TAlignment::taLeftJustify;
        } else if (value.text == "taRightJustify") {
            alignment_ = TAlignment::taRightJustify;
        } else if (value.text == "taCenter") {
            alignment_ = TAlignment::taCenter;
        } else {
            rejectSetting(name, value.line, "invalid value");
        }
    } else {
        TComponent::readSetting(name, value);
    }
}

// A record-set parent attaches the field through setDataSet; any other parent is handled as an
// ordinary component parent.
void TField::setParentComponent(TComponent* parent) {
    if (auto* dataSet = dynamic_cast<TDataSet*>(parent)) {
        setDataSet(dataSet);
    } else {
        TComponent::setParentComponent(parent);
    }
}

void TField::setDataSet(TDataSet* dataSet) {
    // Reassigning the current set does nothing, even while that set is active.
    if (dataSet == dataSet_) {
        return;
    }
    // Both the old set and the new set are checked for being active before either field list
    // changes.
    if (dataSet_ && dataSet_->active()) {
        dataSet_->databaseError(msg::kOpenDataSet);
    }
    if (dataSet && dataSet->active()) {
        dataSet->databaseError(msg::kOpenDataSet);
    }
    if (dataSet_) {
        dataSet_->removeField(this);
    }
    if (dataSet) {
        dataSet->addField(this);
    }
}

// Returns the position in the set's field list, found by a linear search, or -1 when the field has
// no set or is not listed.
int TField::index() const {
    if (!dataSet_) {
        return -1;
    }
    const auto& fields = dataSet_->fields();
    const auto found = std::find(fields.begin(), fields.end(), this);
    return found == fields.end() ? -1 : static_cast<int>(found - fields.begin());
}

int TField::displayWidth() const {
    return displayWidth_ > 0 ? displayWidth_ : defaultDisplayWidth();
}

// Strings default to their size in bytes, booleans to the longer of the true and false words, and
// integers and unknown types to 10.
int TField::defaultDisplayWidth() const {
    switch (dataType()) {
        case TFieldType::ftString:
            return size();
        case TFieldType::ftBoolean:
            return static_cast<int>(
                std::max(fieldtext::kTrueText.size(), fieldtext::kFalseText.size()));
        case TFieldType::ftInteger:
        case TFieldType::ftUnknown:
            break;
    }
    return 10;
}

std::string TField::displayName() const {
    return displayLabel_.empty() ? fieldName_ : displayLabel_;
}

// Every condition must hold: the field is not read-only, it has a set, the set is active, and the
// set itself allows changes.
bool TField::canModify() const {
    return !readOnly_ && dataSet_ && dataSet_->active() && dataSet_->canModify();
}

// Reading -----------------------------------------------------------------

// The accessors' conversions: a field read as another type than its own.
std::int32_t TField::integerOf(const std::uint8_t* record) const {
    // Reading a field as an integer: text is parsed and throws when it is not a number, a boolean
    // gives 0 or 1, and an unknown type gives 0.
    switch (dataType()) {
        case TFieldType::ftString:
            return integerFromText(textIn(record));
        case TFieldType::ftBoolean:
            return numberIn(record) != 0 ? 1 : 0;
        case TFieldType::ftInteger:
            return numberIn(record);
        case TFieldType::ftUnknown:
            break;
    }
    return 0;
}

// Text is read by fieldtext::parseInteger, so " -12" and "$FF" both parse. Failure throws with the
// text and the field's display name.
std::int32_t TField::integerFromText(std::string_view text) const {
    if (auto parsed = fieldtext::parseInteger(text)) {
        return *parsed;
    }
    throw EDatabaseError(msg::fill(msg::kInvalidInteger, {text, displayName()}));
}

bool TField::booleanOf(const std::uint8_t* record) const {
    switch (dataType()) {
        case TFieldType::ftString:
            return booleanFromText(textIn(record));
        case TFieldType::ftBoolean:
        case TFieldType::ftInteger:
            return numberIn(record) != 0;
        case TFieldType::ftUnknown:
            break;
    }
    return false;
}

// Text is read by fieldtext::parseBoolean, which accepts any prefix of the true or false word,
// ignoring case.
bool TField::booleanFromText(std::string_view text) const {
    if (auto parsed = fieldtext::parseBoolean(text)) {
        return *parsed;
    }
    throw EDatabaseError(msg::fill(msg::kInvalidBoolean, {text, displayName()}));
}

// Booleans read as the true or false word and integers as decimal text; an unknown type gives the
// empty text.
std::string TField::stringOf(const std::uint8_t* record) const {
    switch (dataType()) {
        case TFieldType::ftString:
            return std::string(textIn(record));
        case TFieldType::ftBoolean:
            return std::string(numberIn(record) != 0 ? fieldtext::kTrueText
                                                     : fieldtext::kFalseText);
        case TFieldType::ftInteger:
            return std::to_string(numberIn(record));
        case TFieldType::ftUnknown:
            break;
    }
    return {};
}

// With no current record the result is a default-constructed Variant.
Variant TField::value() const {
    const std::uint8_t* record = currentRecord();
    if (record == nullptr) {
        return {};
    }
    switch (dataType()) {
        case TFieldType::ftString:
            return std::string(textIn(record));
        case TFieldType::ftBoolean:
            return numberIn(record) != 0;
        case TFieldType::ftInteger:
            return numberIn(record);
        case TFieldType::ftUnknown:
            break;
    }
    return {};
}

// Writing -----------------------------------------------------------------

void TField::writeInteger(std::int32_t number) {
    if (!dataSet_) {
        throw EDatabaseError(msg::fill(msg::kFieldNoDataSet, {displayName()}));
    }
    // writeValue() is one slot owned by the set and reused by every write. Each writer therefore
    // sets all of its parts, so nothing from an earlier write stays behind: a previous text would
    // otherwise survive an integer write.
    dsengine::FieldValue& value = dataSet_->writeValue();
    value.null = false;
    value.integer = number;
    value.bytes.clear();
    dataSet_->setFieldValue(*this, value);
}

void TField::writeBytes(std::string_view bytes) {
    if (!dataSet_) {
        throw EDatabaseError(msg::fill(msg::kFieldNoDataSet, {displayName()}));
    }
    dsengine::FieldValue& value = dataSet_->writeValue();
    // An empty text is stored as null; both read back as the empty text.
    value.null = bytes.empty();
    value.integer = 0;
    value.bytes.assign(bytes.data(), bytes.size());
    dataSet_->setFieldValue(*this, value);
}

void TField::writeNull() {
    if (!dataSet_) {
        throw EDatabaseError(msg::fill(msg::kFieldNoDataSet, {displayName()}));
    }
    dsengine::FieldValue& value = dataSet_->writeValue();
    value.null = true;
    value.integer = 0;
    value.bytes.clear();
    dataSet_->setFieldValue(*this, value);
}

// Always throws. Callers such as setValue rely on this, so the writeInteger after each call is
// never reached with a rejected value.
void TField::invalidValue() const {
    throw EDatabaseError(msg::fill(msg::kInvalidValue, {displayName()}));
}

// A string field gets decimal text through setAsString, so its size limit applies. A boolean field
// stores any nonzero number as 1.
void TField::setAsInteger(std::int32_t value) {
    switch (dataType()) {
        case TFieldType::ftString:
            setAsString(std::to_string(value));
            return;
        case TFieldType::ftBoolean:
            writeInteger(value != 0 ? 1 : 0);
            return;
        case TFieldType::ftInteger:
        case TFieldType::ftUnknown:
            break;
    }
    writeInteger(value);
}

void TField::setAsBoolean(bool value) {
    if (dataType() == TFieldType::ftString) {
        // A string field stores the true or false word rather than a number.
        setAsString(value ? fieldtext::kTrueText : fieldtext::kFalseText);
    } else {
        writeInteger(value ? 1 : 0);
    }
}

void TField::setAsString(std::string_view text) {
    switch (dataType()) {
        case TFieldType::ftString:
            // The text is cut to size() bytes at a character boundary: with size 2, "aéb" becomes
            // "a" because é would end at byte 3. A negative size counts as 0, which leaves the
            // empty text, stored as null.
            writeBytes(fieldtext::cutToBytes(text, static_cast<std::size_t>(std::max(size(), 0))));
            return;
        case TFieldType::ftBoolean:
            // Empty text clears a boolean field to null instead of being rejected.
            if (text.empty()) {
                writeNull();
            } else if (auto parsed = fieldtext::parseBoolean(text)) {
                writeInteger(*parsed ? 1 : 0);
            } else {
                throw EDatabaseError(msg::fill(msg::kInvalidBoolean, {text, displayName()}));
            }
            return;
        case TFieldType::ftInteger:
        case TFieldType::ftUnknown:
            break;
    }
    // Integer and unknown fields: empty text means null, text that parses is stored, and anything
    // else throws.
    if (text.empty()) {
        writeNull();
    } else if (auto parsed = fieldtext::parseInteger(text)) {
        writeInteger(*parsed);
    } else {
        throw EDatabaseError(msg::fill(msg::kInvalidInteger, {text, displayName()}));
    }
}

// A null Variant clears the field. Every other alternative is converted according to the field's
// own type.
void TField::setValue(const Variant& value) {
    if (checkgrid::isNull(value)) {
        clear();
        return;
    }
    switch (dataType()) {
        case TFieldType::ftString:
            // A string field stores numbers as decimal text and doubles in their shortest exact
            // form, so 2.5 becomes "2.5". A bool goes through setAsBoolean and is stored as the
            // true or false word.
            if (auto* flag = std::get_if<bool>(&value)) {
                setAsBoolean(*flag);
            } else if (auto* small = std::get_if<std::uint8_t>(&value)) {
                setAsString(std::to_string(*small));
            } else if (auto* number = std::get_if<std::int32_t>(&value)) {
                setAsString(std::to_string(*number));
            } else if (auto* wide = std::get_if<std::int64_t>(&value)) {
                setAsString(std::to_string(*wide));
            } else if (auto* real = std::get_if<double>(&value)) {
                setAsString(numberText(*real));
            } else {
                setAsString(std::get<std::string>(value));
            }
            return;
        case TFieldType::ftBoolean:
            if (auto* flag = std::get_if<bool>(&value)) {
                writeInteger(*flag ? 1 : 0);
            } else if (auto* small = std::get_if<std::uint8_t>(&value)) {
                writeInteger(*small != 0 ? 1 : 0);
            } else if (auto* number = std::get_if<std::int32_t>(&value)) {
                writeInteger(*number != 0 ? 1 : 0);
            } else if (auto* wide = std::get_if<std::int64_t>(&value)) {
                writeInteger(*wide != 0 ? 1 : 0);
            } else if (auto* real = std::get_if<double>(&value)) {
                // NaN is rejected because NaN != 0.0 is true and would otherwise store as true.
                if (std::isnan(*real)) {
                    invalidValue();
                }
                writeInteger(*real != 0.0 ? 1 : 0);
            } else if (auto parsed = fieldtext::parseBoolean(std::get<std::string>(value))) {
                writeInteger(*parsed ? 1 : 0);
            } else {
                invalidValue();
            }
            return;
        case TFieldType::ftInteger:
        case TFieldType::ftUnknown:
            break;
    }
    if (auto* flag = std::get_if<bool>(&value)) {
        writeInteger(*flag ? 1 : 0);
    } else if (auto* small = std::get_if<std::uint8_t>(&value)) {
        writeInteger(*small);
    } else if (auto* number = std::get_if<std::int32_t>(&value)) {
        writeInteger(*number);
    } else if (auto* wide = std::get_if<std::int64_t>(&value)) {
        // 64-bit values outside the int32 range are rejected instead of being truncated.
        if (*wide < std::numeric_limits<std::int32_t>::min() ||
            *wide > std::numeric_limits<std::int32_t>::max()) {
            invalidValue();
        }
        writeInteger(static_cast<std::int32_t>(*wide));
    } else if (auto* real = std::get_if<double>(&value)) {
        // Rounded to the nearest integer, halves to even.
        const double rounded = std::isfinite(*real) ? std::nearbyint(*real) : 0.0;
        // NaN and infinities are rejected, and so is any value that rounds outside int32:
        // -2147483648.4 rounds to -2147483648 and is kept, while 2147483647.5 rounds to 2147483648
        // and is rejected. Checking after rounding keeps the cast in range.
        if (!std::isfinite(*real) || rounded < std::numeric_limits<std::int32_t>::min() ||
            rounded > std::numeric_limits<std::int32_t>::max()) {
            invalidValue();
        }
        writeInteger(static_cast<std::int32_t>(rounded));
    } else if (auto parsed = fieldtext::parseInteger(std::get<std::string>(value))) {
        writeInteger(*parsed);
    } else {
        invalidValue();
    }
}

void TField::clear() {
    writeNull();
}

TIntegerField::TIntegerField(TComponent* owner) : TField(owner, TFieldType::ftInteger) {
    // Integer fields default to right alignment; the others keep the base default.
    setDefaultAlignment(TAlignment::taRightJustify);
}

TStringField::TStringField(TComponent* owner) : TField(owner, TFieldType::ftString) {}

TBooleanField::TBooleanField(TComponent* owner) : TField(owner, TFieldType::ftBoolean) {}

}  // namespace checkgrid
