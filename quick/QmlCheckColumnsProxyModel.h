#pragma once
// The check-column proxy as a QML type, `CheckColumnsProxyModel`, with its
// check columns set from QML:
//
//     CheckColumnsProxyModel {
//         sourceModel: tasks
//         checkColumns: [{ column: 1, checked: "Y;y", unchecked: "N;n" },
//                        { column: 2 }]           // values that are bool
//     }

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "itemviews/CheckColumnsProxyModel.h"

namespace checkgrid {

class QmlCheckColumnsProxyModel : public CheckColumnsProxyModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckColumnsProxyModel)
    // One map per check-box column: `column`, and `checked` and `unchecked`
    // value lists (both, or neither for a Boolean column). Setting it
    // replaces the check columns set before. They take effect once the
    // source model is set, in whichever order QML sets the two.
    Q_PROPERTY(QVariantList checkColumns READ checkColumns WRITE setCheckColumns NOTIFY
                   checkColumnsChanged)

public:
    explicit QmlCheckColumnsProxyModel(QObject* parent = nullptr);

    QVariantList checkColumns() const;
    void setCheckColumns(const QVariantList& columns);
    void setSourceModel(QAbstractItemModel* source) override;

signals:
    void checkColumnsChanged();

private:
    // Sets the check columns of checkColumns_ on the source; a column that
    // the proxy refuses is reported as a QML warning, since QML has no
    // exceptions to catch.
    void applyCheckColumns();

    QVariantList checkColumns_;
    QList<int> applied_;  // the columns applyCheckColumns() set
};

}  // namespace checkgrid
