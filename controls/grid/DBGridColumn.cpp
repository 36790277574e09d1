/*
 * Holds one grid column's stored settings and derives from them, and from the bound field, whether
 * the column shows check boxes, how wide it is and what its title is. readSettings passes each
 * named setting to readSetting, which stores the known ones and reports unknown or unsupported
 * ones to the grid with their line. Check states are read and written through the value list built
 * from the key list.
 */
#include "checkgrid/controls/grid/DBGridColumn.h"

#include <QFontMetrics>

#include "checkgrid/data/Field.h"

namespace checkgrid {

void TDBGridColumn::readSettings(const TComponent& grid, const PropertyValue::Settings& settings) {
    for (const auto& [name, value] : settings) {
        readSetting(grid, name, value);
    }
}

void TDBGridColumn::readSetting(const TComponent& grid, std::string_view name,
                                const PropertyValue& value) {
    if (name == "FieldName") {
        fieldName_ = value.text;
    } else if (name == "Checkboxes") {
        checkboxes_ = value.asBool();
    } else if (name == "KeyList") {
        setKeyList(value.items);
    } else if (name == "Width") {
        width_ = static_cast<int>(value.integer);
    } else if (name == "ReadOnly") {
        readOnly_ = value.asBool();
    } else if (name == "EditButtons" || name == "Footers") {
        // The grid draws neither edit buttons nor a footer row; an empty
        // collection is what the window stores.
        if (value.kind != PropertyValue::Kind::Collection || !value.collection.empty()) {
            // Only an empty collection is accepted; any other kind of value, or a non-empty
            // collection, is rejected.
            grid.rejectSetting("Columns." + std::string(name), value.line, "not supported");
        }
    } else {
        grid.rejectSetting("Columns." + std::string(name), value.line, "no such setting");
    }
}

bool TDBGridColumn::isCheckBoxColumn() const {
    // An explicit Checkboxes setting wins, so false turns off check boxes even for a Boolean
    // field.
    if (checkboxes_) {
        return *checkboxes_;
    }
    return field_ && field_->dataType() == TFieldType::ftBoolean;
}

void TDBGridColumn::setKeyList(std::vector<std::string> lines) {
    keyList_ = std::move(lines);
    // The value list is rebuilt on every change so it always matches the stored key list.
    values_ = CheckValueList::fromKeyList(keyList_);
}

TCheckBoxState TDBGridColumn::checkState() const {
    return checkStateOf(field_, values_);
}

void TDBGridColumn::writeState(TCheckBoxState state) const {
    writeCheckState(field_, state, values_);
}

int TDBGridColumn::width(const QFontMetrics& font) const {
    if (width_) {
        return *width_;
    }
    if (!field_) {
        return kDefaultWidth;
    }
    constexpr int overhang = 0;
    // Width is the field's display width in digit widths plus 4, e.g. 10 characters at 7 pixels
    // give 74.
    return field_->displayWidth() * (font.horizontalAdvance(QLatin1Char('0')) - overhang) +
           overhang + 4;
}

std::string TDBGridColumn::title() const {
    // Before a field is bound, the title falls back to the stored field name.
    return field_ ? field_->displayName() : fieldName_;
}

}  // namespace checkgrid
