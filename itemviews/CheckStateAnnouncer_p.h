#pragma once
// Tells the check states of a check-column proxy changed when its source
// tells a change of the values under them by other roles only.
//
// A check state is read from the source's edit role, but a source announces
// the roles it changed, and Qt's proxy passes those on as they are: a
// QStandardItemModel names the display and edit roles, so a view that
// refreshes by role (a QML delegate bound to `checkState`) would keep the
// old box. This adds Qt::CheckStateRole for the check columns in the range.

#include <QMetaObject>
#include <QModelIndex>
#include <QObject>

namespace checkgrid {

class CheckColumnsProxyModel;

class CheckStateAnnouncer : public QObject {
    Q_OBJECT

public:
    // A child of `proxy`, following whichever source it is given.
    explicit CheckStateAnnouncer(CheckColumnsProxyModel* proxy);

private:
    void followSource();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles);

    CheckColumnsProxyModel* proxy_;
    QMetaObject::Connection sourceConnection_;
};

}  // namespace checkgrid
