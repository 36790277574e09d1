#include "quick/QmlCheckColumnsProxyModel.h"

#include <QQmlInfo>
#include <QVariantMap>
#include <stdexcept>

namespace checkgrid {

QmlCheckColumnsProxyModel::QmlCheckColumnsProxyModel(QObject* parent)
    : CheckColumnsProxyModel(parent) {}

QVariantList QmlCheckColumnsProxyModel::checkColumns() const {
    return checkColumns_;
}

void QmlCheckColumnsProxyModel::setCheckColumns(const QVariantList& columns) {
    checkColumns_ = columns;
    applyCheckColumns();
    emit checkColumnsChanged();
}

void QmlCheckColumnsProxyModel::setSourceModel(QAbstractItemModel* source) {
    CheckColumnsProxyModel::setSourceModel(source);
    applyCheckColumns();
}

void QmlCheckColumnsProxyModel::applyCheckColumns() {
    for (const int column : std::as_const(applied_)) {
        if (isCheckColumn(column)) {
            removeCheckColumn(column);
        }
    }
    applied_.clear();
    if (!sourceModel()) {
        return;
    }
    for (const QVariant& entry : std::as_const(checkColumns_)) {
        const QVariantMap map = entry.toMap();
        bool ok = false;
        const int column = map.value(QStringLiteral("column")).toInt(&ok);
        if (!ok) {
            qmlWarning(this) << "a check column needs a column number";
            continue;
        }
        const QVariant checked = map.value(QStringLiteral("checked"));
        const QVariant unchecked = map.value(QStringLiteral("unchecked"));
        try {
            if (checked.isValid() || unchecked.isValid()) {
                setCheckColumn(column, checked.toString(), unchecked.toString());
            } else {
                setCheckColumn(column);
            }
            applied_.append(column);
        } catch (const std::invalid_argument& refused) {
            qmlWarning(this) << refused.what();
        }
    }
}

}  // namespace checkgrid
