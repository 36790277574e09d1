#pragma once
// Whether a model's value is one of Qt's integer types: both the proxy and
// the record-set model treat those apart from texts.

#include <QVariant>

namespace checkgrid {

inline bool isIntegerVariant(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

}  // namespace checkgrid
