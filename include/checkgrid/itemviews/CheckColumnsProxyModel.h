#pragma once
// Shows chosen columns of any item model as check boxes, by the kit's
// check-state rule: a value list for ticked and one for clear, grey for null
// and for a value that matches neither.

#include <QIdentityProxyModel>
#include <QList>
#include <QString>
#include <memory>

class QUndoStack;

// The kit's Qt-facing classes: check-box columns for Qt's own views and for QML.
namespace checkgrid {

// A proxy that shows chosen columns of its source as check boxes: see the
// file's description. Rows and other columns pass through unchanged.
class CheckColumnsProxyModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    // A proxy with no source and no check-box columns.
    explicit CheckColumnsProxyModel(QObject* parent = nullptr);
    ~CheckColumnsProxyModel() override;

    // Check-box columns follow their source column when the source inserts,
    // removes or moves columns or changes its layout; after a reset they are
    // found again by their header name where the source names its columns,
    // else by number. A check-box column whose source column is gone is dropped.
    void setSourceModel(QAbstractItemModel* source) override;

    // Makes `column` a check-box column whose source values are Booleans:
    // true ticked, false clear, anything else grey; a toggle writes true or false.
    // Throws std::invalid_argument when `column` is not a column of the source.
    void setCheckColumn(int column);
    // Makes `column` a check-box column with value lists: alternatives
    // separated by ";", each trimmed of blanks, matched ignoring case. A value
    // that matches `checkedList` is ticked, else one that matches
    // `uncheckedList` is clear, else (and null) grey. A toggle writes the first
    // alternative of the list for the new state ("Y;y" writes "Y"). Throws
    // std::invalid_argument when `column` is not a column of the source or a
    // list is empty (no value written for its state would match it).
    void setCheckColumn(int column, const QString& checkedList, const QString& uncheckedList);
    // Shows `column` as its source does again; nothing when it is no check-box column.
    void removeCheckColumn(int column);
    // Whether `column` is a check-box column.
    bool isCheckColumn(int column) const;
    // Whether check-box column `column` has value lists (false: Booleans).
    bool hasValueLists(int column) const;
    // The state `value` (a source value) shows in check-box column `column`
    // by its rule; grey in a column that is not one.
    Qt::CheckState checkStateOfValue(int column, const QVariant& value) const;

    // In a check-box column: Qt::CheckStateRole gives Checked, Unchecked or
    // PartiallyChecked (grey); the display role gives the same state as a
    // number (0 clear, 1 grey, 2 ticked), so that a QSortFilterProxyModel
    // above sorts the column by state; the accessible text is empty; the
    // item is user-checkable when the source item is editable (and then not
    // editable as text).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The flags data() describes above: user-checkable and not editable in a
    // check-box column whose source item is editable; the source's elsewhere.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // In a check-box column, Qt::CheckStateRole writes into the source's edit
    // role: the first alternative of the list for Checked or Unchecked (true
    // or false in a Boolean column), null for PartiallyChecked. The value may
    // be a Qt::CheckState, its number, or a bool (true ticked, false clear);
    // anything else is refused. Fails, and changes nothing, when the source
    // rejects the value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The source's role names and Qt::CheckStateRole as "checkState", so that
    // a QML delegate reads and writes `model.checkState`.
    QHash<int, QByteArray> roleNames() const override;

    // Each change of a check-box cell made through this proxy becomes an
    // undo step on `stack` (null: none), named by what was done; undo writes
    // back the exact values the cells held. The stack is not owned. A reset
    // of the source clears the stack: the cells its steps name are gone.
    void setUndoStack(QUndoStack* stack);
    // The stack given to setUndoStack(); null when none (or when it was freed).
    QUndoStack* undoStack() const;
    // Gathers every check-box write until endUndoStep() into one undo step
    // named `text` (a toggle over a selection, a header toggle, a paste).
    // A step that wrote nothing is not pushed. Steps do not nest: an inner
    // begin is part of the outer step.
    void beginUndoStep(const QString& text);
    // Ends the step beginUndoStep() began and pushes it when it wrote anything.
    void endUndoStep();

signals:
    // Undo or redo of a step on the undo stack wrote `cells` (of this proxy),
    // which nobody toggled: a view tells assistive technology of its current
    // cell's new state when it is one of them.
    void undoStepWritten(const QModelIndexList& cells);

public:
    // The kit's proxy that `model` is or sits on through proxies; null when none.
    static CheckColumnsProxyModel* beneath(const QAbstractItemModel* model);
    // `index` of a model above this proxy (through proxies), mapped to this proxy.
    QModelIndex mapFromAbove(const QModelIndex& index) const;

private:
    // Keeps a write for undo: the value the cell held, and the one written.
    void recordChange(const QModelIndex& source, const QVariant& before, const QVariant& after);
    // Whether anyone listens to undoStepWritten(): the cells are gathered
    // only then.
    bool undoStepWrittenHeard() const;
    friend class UndoRecorder;
    void refuseMissingColumn(int column) const;
    // mapToSource() of a valid index of this proxy, made directly.
    QModelIndex sourceCell(const QModelIndex& index) const;
    void emitColumnChanged(int column);
    void rememberColumns();
    void placeRememberedColumns(bool reset);
    std::unique_ptr<class CheckColumnTable> columns_;
    // The check-box columns while the source changes its layout or resets.
    std::unique_ptr<class RememberedColumns> remembered_;
    QList<QMetaObject::Connection> sourceConnections_;
    std::unique_ptr<class UndoRecorder> undo_;
};

}  // namespace checkgrid
