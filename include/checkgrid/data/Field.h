#pragma once
// Field objects: the typed view of one column of a record set. A field reads
// and writes the record set's active record (normally the current record; see
// TDataSet::RowScope for reading other rows of the record window).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "checkgrid/component/Component.h"
#include "checkgrid/data/Variant.h"
#include "checkgrid/engine/EngineApi.h"

namespace checkgrid {

class TDataSet;

// A field's value type: fixes its storage and every conversion.
enum class TFieldType { ftUnknown, ftString, ftInteger, ftBoolean };
// How controls align a field's text in its cell or box.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The typed view of one column of a record set: reads the active record's
// value with conversions between the types and writes the pending record.
// Made as TIntegerField, TStringField or TBooleanField.
class TField : public TComponent {
public:
    // Leaves its record set's field list.
    ~TField() override;

    // Settings: FieldName, Size (string fields), DisplayLabel, DisplayWidth,
    // ReadOnly, Required, Alignment; fields join their record set through
    // setParentComponent (the description stores them inside the record set).
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void setParentComponent(TComponent* parent) override;

    // The record set it belongs to; null until it joins one.
    TDataSet* dataSet() const { return dataSet_; }
    // Leaves its record set's field list and joins that of `dataSet` (null: none).
    // Throws EDatabaseError when either record set is active.
    void setDataSet(TDataSet* dataSet);
    // Position in the record set's field list.
    int index() const;

    // The column of the record set it reads (matched ignoring case at open).
    const std::string& fieldName() const { return fieldName_; }
    // Sets the column name; takes effect at the next open.
    void setFieldName(std::string name) { fieldName_ = std::move(name); }
    // Its value type, fixed by its class.
    TFieldType dataType() const { return dataType_; }
    // Maximum length in bytes for string fields; 0 for the others.
    virtual int size() const { return 0; }
    // Display width in characters (an integer field 10, a string field its size,
    // a Boolean field the longer of "True" and "False"), unless set.
    int displayWidth() const;
    // Sets the display width in characters; 0 returns to the type's default.
    void setDisplayWidth(int width) { displayWidth_ = width; }
    std::string displayName() const;  // DisplayLabel, else the field name
    // Sets the label shown as a column title; empty returns to the field name.
    void setDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    // Whether a grid without stored columns shows it.
    bool visible() const { return visible_; }
    // Shows or hides it in grids without stored columns, from their next layout.
    void setVisible(bool visible) { visible_ = visible; }
    // The alignment of its text in controls: its class's default unless the
    // Alignment setting says otherwise.
    TAlignment alignment() const { return alignment_; }
    // The ReadOnly setting: writes fail with "Field '%s' cannot be modified".
    bool readOnly() const { return readOnly_; }
    // Sets ReadOnly; controls bound to it read it at their next edit.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The Required setting: post() fails while it is null.
    bool required() const { return required_; }
    // Sets Required, checked at the next post().
    void setRequired(bool required) { required_ = required; }
    // The engine column bound at open; -1 while unbound.
    int fieldNo() const { return fieldNo_; }
    // Active record set that can be modified, and the field not read-only.
    bool canModify() const;

    // Reading: every field reads null in Browse on an empty set and while
    // Inactive. The field's type decides every conversion, so no subclass
    // changes them; they are inline (DataSet.h), as a scan or a paint reads
    // every field of every record it passes.
    bool isNull() const;
    // The value as an integer: 0 for null, 1 or 0 for a Boolean, a string's text
    // converted; throws EDatabaseError when a string is not a whole number.
    std::int32_t asInteger() const;
    // The value as a Boolean: false for null, nonzero for an integer, for a string
    // a text fieldtext::parseBoolean() accepts; throws EDatabaseError for other text.
    bool asBoolean() const;
    // Edit text; the display text coincides with it in this program.
    std::string asString() const;
    // The same as asString().
    std::string text() const { return asString(); }
    // The same as asString().
    std::string displayText() const { return asString(); }
    // The value as a Variant of the field's type; null (monostate) when null.
    virtual Variant value() const;

    // Writing requires Edit or Insert ("Dataset not in edit or insert mode",
    // with the record set's prefix) and a modifiable field ("Field '%s' cannot
    // be modified"). Each write sends the field change notification and sets
    // the record set's modified flag.
    virtual void setAsInteger(std::int32_t value);
    // Writes a Boolean, converted to the field's type.
    virtual void setAsBoolean(bool value);
    // The field's own text conversion; empty text makes integer and Boolean
    // fields null.
    virtual void setAsString(std::string_view text);
    // The same as setAsString().
    void setText(std::string_view text) { setAsString(text); }
    // Null clears the field; other values convert to the field's type or fail
    // with "Invalid value for field '%s'".
    virtual void setValue(const Variant& value);
    // Writes null; the same conditions as the other writes.
    void clear();

protected:
    // A field of `type`, owned by `owner`, in no record set yet.
    TField(TComponent* owner, TFieldType type);
    // The display width of its type, used while none is set.
    int defaultDisplayWidth() const;
    // Sets the alignment a subclass starts with.
    void setDefaultAlignment(TAlignment alignment) { alignment_ = alignment; }

private:
    friend class TDataSet;
    // The record of the row being read when this field holds a value in
    // it; nullptr when the field reads null.
    const std::uint8_t* currentRecord() const;
    // The value in that record, by the field's type.
    std::int32_t numberIn(const std::uint8_t* record) const;
    std::string_view textIn(const std::uint8_t* record) const;
    // The accessors' conversions between the types, out of line.
    std::int32_t integerOf(const std::uint8_t* record) const;
    bool booleanOf(const std::uint8_t* record) const;
    std::string stringOf(const std::uint8_t* record) const;
    [[gnu::noinline]] std::int32_t integerFromText(std::string_view text) const;
    [[gnu::noinline]] bool booleanFromText(std::string_view text) const;
    void writeInteger(std::int32_t value);
    void writeBytes(std::string_view bytes);
    void writeNull();
    [[noreturn]] void invalidValue() const;

    TDataSet* dataSet_ = nullptr;
    // A member rather than a virtual call: every read of a value asks for it.
    const TFieldType dataType_;
    std::string fieldName_;
    std::string displayLabel_;
    int displayWidth_ = 0;  // 0: not set
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool readOnly_ = false;
    bool required_ = false;
    bool visible_ = true;
    int fieldNo_ = -1;  // engine column bound at open; -1 while unbound
    // Bound with it: where the column's value and null flag lie in a record,
    // so that a read finds them without asking the record set.
    dsengine::ColumnPlace place_;
    dsengine::NullFlag nullFlag_;
};

// A field of 32-bit signed integers, right aligned.
class TIntegerField : public TField {
public:
    // An integer field owned by `owner`, in no record set yet.
    explicit TIntegerField(TComponent* owner = nullptr);
    const char* className() const override { return "TIntegerField"; }
};

// A field of text up to size() bytes.
class TStringField : public TField {
public:
    // A string field of size 20 owned by `owner`, in no record set yet.
    explicit TStringField(TComponent* owner = nullptr);
    const char* className() const override { return "TStringField"; }
    int size() const override { return size_; }
    // Sets the maximum length in bytes, which must match the stored column at open
    // (else open() throws EDatabaseError).
    void setSize(int size) { size_ = size; }

private:
    int size_ = 20;
};

// A field of true or false.
class TBooleanField : public TField {
public:
    // A Boolean field owned by `owner`, in no record set yet.
    explicit TBooleanField(TComponent* owner = nullptr);
    const char* className() const override { return "TBooleanField"; }
};

}  // namespace checkgrid

// The inline reads need the record set they read from.
#include "checkgrid/data/DataSet.h"
