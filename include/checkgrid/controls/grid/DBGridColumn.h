#pragma once
// One column of the record grid: which field it shows, whether it shows that
// field as a check box (and the key lines that map values to the box's
// states), and its width. Columns are items of the grid's Columns collection,
// not components of their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checkgrid/component/Component.h"
#include "checkgrid/data/CheckState.h"

class QFontMetrics;

namespace checkgrid {

class TField;

// A grid column's settings and its bound field: see the file's description.
// Made by TDBGrid::addColumn() and owned by the grid.
class TDBGridColumn {
public:
    // The width of a column that has neither a stored width nor a field.
    static constexpr int kDefaultWidth = 64;

    // Applies one stored item of the Columns collection: FieldName,
    // Checkboxes, KeyList, Width, ReadOnly, EditButtons and Footers (the last
    // two may only be empty: the grid shows no edit buttons and no footer).
    // Anything else is rejected as a setting of `grid` (TComponent::rejectSetting).
    void readSettings(const TComponent& grid, const PropertyValue::Settings& settings);
    // Applies one setting of a stored item; the names and errors of readSettings().
    void readSetting(const TComponent& grid, std::string_view name, const PropertyValue& value);

    // The name of the field the column shows; empty when none is stored.
    const std::string& fieldName() const { return fieldName_; }
    // Sets the field's name; the grid binds it at the next open or rebinding.
    void setFieldName(std::string name) { fieldName_ = std::move(name); }

    // The bound field; nullptr while the record set is inactive or when the
    // name matches no field.
    TField* field() const { return field_; }
    // Binds the column to `field` (null: unbound); the grid does this itself.
    void setField(TField* field) { field_ = field; }

    // The stored Checkboxes setting, when there is one.
    std::optional<bool> checkboxesSetting() const { return checkboxes_; }
    // Sets Checkboxes: true shows the field as a box, false as text, nullopt
    // leaves it to the field's type. The grid repaints at its next paint.
    void setCheckboxes(std::optional<bool> on) { checkboxes_ = on; }
    // A check-box column: the stored setting, else exactly when the field is Boolean.
    bool isCheckBoxColumn() const;

    // The key lines: line 0 the ticked values, line 1 the clear ones, each a
    // ";"-separated value list.
    const std::vector<std::string>& keyList() const { return keyList_; }
    // Sets the key lines; the column's value list follows them at once.
    void setKeyList(std::vector<std::string> lines);

    // Check state of the field as the active record of the record set holds
    // it (the caller picks the row): line 0 ticked, line 1 clear.
    TCheckBoxState checkState() const;
    // Writes a state into the field (the record set is editing).
    void writeState(TCheckBoxState state) const;

    // Stored or dragged width in pixels, when there is one.
    std::optional<int> widthSetting() const { return width_; }
    // Sets the width in pixels; the grid lays out again when its own
    // setColumnWidth() is used instead.
    void setWidth(int width) { width_ = width; }
    // The width in force: the stored one, else the field's display width in
    // characters of `font`: displayWidth x (width of "0" - overhang) +
    // overhang + 4. Qt's fonts have no overhang, so it is 0 here.
    int width(const QFontMetrics& font) const;

    // The column's ReadOnly: its cells are not edited or toggled.
    bool readOnlySetting() const { return readOnly_; }
    // Sets the column's ReadOnly, in force from the next edit or toggle.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The title: the field's display name, else the stored field name.
    std::string title() const;

private:
    std::string fieldName_;
    TField* field_ = nullptr;
    std::optional<bool> checkboxes_;
    std::vector<std::string> keyList_;
    CheckValueList values_;  // the key list's first two lines, split
    std::optional<int> width_;
    bool readOnly_ = false;
};

}  // namespace checkgrid
