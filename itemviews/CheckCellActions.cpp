#include "itemviews/CheckCellActions.h"

#include <QAbstractItemView>

#include "itemviews/ItemViewAccessible.h"

namespace checkgrid {

namespace {

bool writeCheckState(const QAbstractItemView* view, const QModelIndex& index,
                     Qt::CheckState state) {
    if (!index.isValid()) {
        return false;
    }
    const Qt::ItemFlags flags = index.flags();
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled)) {
        return false;
    }
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    if (!model->setData(index, state, Qt::CheckStateRole)) {
        return false;
    }
    if (view) {
        announceCheckCellChanged(*view, index);
    }
    return true;
}

}  // namespace

bool toggleCheckCell(const QAbstractItemView* view, const QModelIndex& index) {
    const QVariant now = index.data(Qt::CheckStateRole);
    const bool ticked = now.isValid() && now.value<Qt::CheckState>() == Qt::Checked;
    return writeCheckState(view, index, ticked ? Qt::Unchecked : Qt::Checked);
}

bool clearCheckCell(const QAbstractItemView* view, const QModelIndex& index) {
    return writeCheckState(view, index, Qt::PartiallyChecked);
}

}  // namespace checkgrid
