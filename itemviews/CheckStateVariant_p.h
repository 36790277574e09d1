#pragma once
// A box's state as Qt's check-state role carries it, and back: both the
// proxy and the accessible cells of a view read that role. And the value of
// a state as an item model's edit role takes it.

#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <variant>

#include "checkgrid/data/CheckState.h"
#include "itemviews/IntegerVariant_p.h"

namespace checkgrid {

// Grey is Qt's partially checked.
inline Qt::CheckState toQt(TCheckBoxState state) {
    switch (state) {
        case TCheckBoxState::cbChecked:
            return Qt::Checked;
        case TCheckBoxState::cbUnchecked:
            return Qt::Unchecked;
        case TCheckBoxState::cbGrayed:
            break;
    }
    return Qt::PartiallyChecked;
}

inline TCheckBoxState fromQt(Qt::CheckState state) {
    switch (state) {
        case Qt::Checked:
            return TCheckBoxState::cbChecked;
        case Qt::Unchecked:
            return TCheckBoxState::cbUnchecked;
        case Qt::PartiallyChecked:
            break;
    }
    return TCheckBoxState::cbGrayed;
}

// A Boolean is ticked or clear; an integer or a Qt::CheckState is the state
// it numbers. nullopt: anything else, or a number that is none of Qt's three
// check states. A text is not read as a number: "1" means no state. A QML
// delegate may write `true`, which as a number would be grey.
inline std::optional<TCheckBoxState> fromQt(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
    }
    if (!isIntegerVariant(value) && value.metaType() != QMetaType::fromType<Qt::CheckState>()) {
        return std::nullopt;
    }
    switch (value.toLongLong()) {
        case Qt::Checked:
            return TCheckBoxState::cbChecked;
        case Qt::Unchecked:
            return TCheckBoxState::cbUnchecked;
        case Qt::PartiallyChecked:
            return TCheckBoxState::cbGrayed;
        default:
            return std::nullopt;
    }
}

// The value that stands for a state, as a model's edit role takes it: null
// for grey, a bool, or a text.
inline QVariant toVariant(const CheckStateValue& value) {
    if (const bool* boolean = std::get_if<bool>(&value)) {
        return *boolean;
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return QString::fromStdString(*text);
    }
    return {};
}

}  // namespace checkgrid
