/*
 * Watches the proxy's current source for dataChanged and re-emits, from the proxy, a change
 * limited to Qt::CheckStateRole over each run of check columns in the range. It reconnects
 * whenever the proxy's source changes, keeping one connection at a time.
 */
#include "itemviews/CheckStateAnnouncer_p.h"

#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

namespace checkgrid {

CheckStateAnnouncer::CheckStateAnnouncer(CheckColumnsProxyModel* proxy)
    : QObject(proxy), proxy_(proxy) {
    connect(proxy, &QAbstractProxyModel::sourceModelChanged, this,
            &CheckStateAnnouncer::followSource);
    followSource();
}

void CheckStateAnnouncer::followSource() {
    // Dropping the old connection first keeps a replaced source from still reaching this object;
    // with no source nothing stays connected.
    disconnect(sourceConnection_);
    if (QAbstractItemModel* source = proxy_->sourceModel()) {
        sourceConnection_ = connect(source, &QAbstractItemModel::dataChanged, this,
                                    &CheckStateAnnouncer::sourceDataChanged);
    }
}

void CheckStateAnnouncer::sourceDataChanged(const QModelIndex& topLeft,
                                            const QModelIndex& bottomRight,
                                            const QList<int>& roles) {
    // No roles means every role, the check state included.
    if (roles.isEmpty() || roles.contains(Qt::CheckStateRole) ||
        !(roles.contains(Qt::EditRole) || roles.contains(Qt::DisplayRole))) {
        // A change naming neither edit nor display role cannot alter a state read from the edit
        // role.
        return;
    }
    const QModelIndex first = proxy_->mapFromSource(topLeft);
    const QModelIndex last = proxy_->mapFromSource(bottomRight);
    if (!first.isValid() || !last.isValid()) {
        // A corner the proxy does not map skips the whole range.
        return;
    }
    // One announcement for each run of neighbouring check columns.
    int column = first.column();
    while (column <= last.column()) {
        if (!proxy_->isCheckColumn(column)) {
            ++column;
            continue;
        }
        const int runStart = column;
        // Example: a change over columns 2 to 6 where 3, 4 and 6 are check columns emits 3 to 4
        // and 6 to 6, each over the changed rows.
        while (column + 1 <= last.column() && proxy_->isCheckColumn(column + 1)) {
            ++column;
        }
        emit proxy_->dataChanged(proxy_->index(first.row(), runStart, first.parent()),
                                 proxy_->index(last.row(), column, first.parent()),
                                 {Qt::CheckStateRole});
        ++column;
    }
}

}  // namespace checkgrid
