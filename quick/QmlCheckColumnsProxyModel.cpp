#include "quick/QmlCheckColumnsProxyModel.h"

#include <QVariantMap>

namespace checkgrid {

QmlCheckColumnsProxyModel::QmlCheckColumnsProxyModel(QObject* parent)
    : CheckColumnsProxyModel(parent) {}

QVariantList QmlCheckColumnsProxyModel::checkColumns() const {
    return checkColumns_;
}

void QmlCheckColumnsProxyModel::setCheckColumns(const QVariantList& columns) {
    for (const QVariant& old : checkColumns_) {
        CheckColumnsProxyModel::removeCheckColumn(
            old.toMap().value(QStringLiteral("column")).toInt());
    }
    checkColumns_.clear();
    for (const QVariant& entry : columns) {
        const QVariantMap map = entry.toMap();
        bool ok = false;
        const int column = map.value(QStringLiteral("column")).toInt(&ok);
        if (!ok || column < 0) {
            qWarning("CheckColumnsProxyModel: a check column needs a column number");
            continue;
        }
        const QVariant checked = map.value(QStringLiteral("checked"));
        const QVariant unchecked = map.value(QStringLiteral("unchecked"));
        if (checked.isValid() || unchecked.isValid()) {
            setCheckColumn(column, checked.toString(), unchecked.toString());
        } else {
            setCheckColumn(column);
        }
        checkColumns_.append(map);
    }
    emit checkColumnsChanged();
}

}  // namespace checkgrid
