#pragma once
// The check-column proxy as a QML type, `CheckColumnsProxyModel`, with its
// check columns set from QML:
//
//     CheckColumnsProxyModel {
//         sourceModel: tasks
//         checkColumns: [{ column: 1, checked: "Y;y", unchecked: "N;n" },
//                        { column: 2 }]           // values that are bool
//     }
//
// It keeps the undo steps of the changes made through it, and sums up each
// check column for the header box of `CheckHeader`.

#include <QtQml/qqmlregistration.h>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

class QUndoStack;

namespace checkgrid {

class CheckColumnSummary;

// The check-column proxy for QML: see the file's description.
class QmlCheckColumnsProxyModel : public CheckColumnsProxyModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckColumnsProxyModel)
    // One map per check-box column: `column`, and `checked` and `unchecked`
    // value lists (both, or neither for a Boolean column). Setting it
    // replaces the check columns set before. They take effect once the
    // source model is set, in whichever order QML sets the two.
    Q_PROPERTY(QVariantList checkColumns READ checkColumns WRITE setCheckColumns NOTIFY
                   checkColumnsChanged)
    // @{
    // The undo steps of the check-box changes made through this proxy, on a
    // stack it owns.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoStateChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY undoStateChanged)
    Q_PROPERTY(QString undoText READ undoText NOTIFY undoStateChanged)
    Q_PROPERTY(QString redoText READ redoText NOTIFY undoStateChanged)
    // @}

public:
    // A proxy with no source, no check columns and an empty undo stack.
    explicit QmlCheckColumnsProxyModel(QObject* parent = nullptr);
    ~QmlCheckColumnsProxyModel() override;

    // The maps last set, as set.
    QVariantList checkColumns() const;
    // Replaces the check columns (see the property); a column the proxy refuses
    // is reported as a QML warning and left out.
    void setCheckColumns(const QVariantList& columns);
    // Sets the source, then applies the check columns set before to it.
    void setSourceModel(QAbstractItemModel* source) override;

    // Whether there is a change to undo.
    bool canUndo() const;
    // Whether there is an undone change to make again.
    bool canRedo() const;
    // The name of the change undo() takes back ("Toggle done"); empty when none.
    QString undoText() const;
    // The name of the change redo() makes again; empty when none.
    QString redoText() const;
    // Takes back the last change (a toggle, a Delete, a header toggle) or
    // makes it again; nothing when there is none.
    Q_INVOKABLE void undo();
    // Makes the last undone change again; nothing when there is none.
    Q_INVOKABLE void redo();

    // The header box of `column`, summing up its editable rows: Qt.Checked
    // when every one is ticked, Qt.Unchecked when every one is clear (or
    // there is none), else Qt.PartiallyChecked; undefined for a column that
    // is not a check column. The rows are counted from the first call on,
    // and followed cell by cell after it.
    Q_INVOKABLE QVariant columnCheckState(int column);
    // Whether the header box of `column` has an editable row to change.
    Q_INVOKABLE bool isColumnCheckable(int column);
    // Ticks every editable row of `column` unless all are ticked, then
    // clears them; never writes grey. One undo step. Answers whether a
    // value was written.
    Q_INVOKABLE bool toggleColumn(int column);

signals:
    // checkColumns was set.
    void checkColumnsChanged();
    // canUndo, canRedo, undoText or redoText may have changed.
    void undoStateChanged();
    // The header box of `column` may show another state.
    void columnCheckStateChanged(int column);

private:
    // Sets the check columns of checkColumns_ on the source; a column that
    // the proxy refuses is reported as a QML warning, since QML has no
    // exceptions to catch.
    void applyCheckColumns();
    CheckColumnSummary& summary();

    QVariantList checkColumns_;
    QList<int> applied_;  // the columns applyCheckColumns() set
    std::unique_ptr<QUndoStack> undoStack_;
    // Made when a header box first asks, so that a table without one never
    // reads its whole columns.
    std::unique_ptr<CheckColumnSummary> summary_;
};

}  // namespace checkgrid
