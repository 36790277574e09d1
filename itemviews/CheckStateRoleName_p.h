#pragma once
// The name by which QML reaches Qt::CheckStateRole: `model.checkState` in a
// delegate, or a required property `checkState`.

#include <QByteArray>
#include <QHash>

namespace checkgrid {

inline QHash<int, QByteArray> withCheckStateRoleName(QHash<int, QByteArray> names) {
    names.insert(Qt::CheckStateRole, QByteArrayLiteral("checkState"));
    return names;
}

}  // namespace checkgrid
