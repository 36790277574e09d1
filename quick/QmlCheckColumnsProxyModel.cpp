/*
 * The check-column proxy as QML uses it: it owns its own undo stack, builds its check columns from
 * QML maps, and keeps a per-column summary for header boxes. Setting either the column list or the
 * source reapplies the columns, first removing those set before, so the two properties may arrive
 * in any order. The summary is built on first use, follows this proxy rather than the source, and
 * reports changes as columnCheckStateChanged. The proxy is detached from the stack before the
 * stack is freed.
 */
#include "checkgrid/quick/QmlCheckColumnsProxyModel.h"

#include <QQmlInfo>
#include <QUndoStack>
#include <QVariantMap>
#include <stdexcept>

#include "itemviews/CheckColumnSummary_p.h"
#include "itemviews/CheckStateVariant_p.h"
#include "itemviews/UndoStepScope_p.h"

namespace checkgrid {

// The stack lives exactly as long as this object; the base proxy is only handed its pointer.
QmlCheckColumnsProxyModel::QmlCheckColumnsProxyModel(QObject* parent)
    : CheckColumnsProxyModel(parent), undoStack_(std::make_unique<QUndoStack>()) {
    setUndoStack(undoStack_.get());
    // Both index and clean changes emit undoStateChanged, so bindings on canUndo, undoText and the
    // rest refresh after a push, an undo, a redo or a return to the clean state.
    connect(undoStack_.get(), &QUndoStack::indexChanged, this,
            &QmlCheckColumnsProxyModel::undoStateChanged);
    connect(undoStack_.get(), &QUndoStack::cleanChanged, this,
            &QmlCheckColumnsProxyModel::undoStateChanged);
}

QmlCheckColumnsProxyModel::~QmlCheckColumnsProxyModel() {
    // The summary and the stack go first, while the proxy they follow is whole.
    summary_.reset();
    // Detaching before the reset leaves the base proxy no pointer to a stack that has been freed.
    setUndoStack(nullptr);
    undoStack_.reset();
}

QVariantList QmlCheckColumnsProxyModel::checkColumns() const {
    return checkColumns_;
}

void QmlCheckColumnsProxyModel::setCheckColumns(const QVariantList& columns) {
    // The list is stored and applied even when unchanged, and the signal is emitted every time.
    checkColumns_ = columns;
    applyCheckColumns();
    emit checkColumnsChanged();
}

void QmlCheckColumnsProxyModel::setSourceModel(QAbstractItemModel* source) {
    // The base takes the source first, because applyCheckColumns stops early while sourceModel()
    // is null.
    CheckColumnsProxyModel::setSourceModel(source);
    applyCheckColumns();
}

void QmlCheckColumnsProxyModel::applyCheckColumns() {
    // Only columns this method set earlier are removed, and only when they are still check
    // columns, since one may have been removed meanwhile.
    for (const int column : std::as_const(applied_)) {
        if (isCheckColumn(column)) {
            removeCheckColumn(column);
        }
    }
    applied_.clear();
    // Without a source applied_ stays empty; the columns are set once setSourceModel runs.
    if (!sourceModel()) {
        return;
    }
    for (const QVariant& entry : std::as_const(checkColumns_)) {
        const QVariantMap map = entry.toMap();
        bool ok = false;
        // A missing key or a value that is no number leaves ok false; a string such as "3"
        // converts and counts.
        const int column = map.value(QStringLiteral("column")).toInt(&ok);
        if (!ok) {
            qmlWarning(this) << "a check column needs a column number";
            continue;
        }
        const QVariant checked = map.value(QStringLiteral("checked"));
        const QVariant unchecked = map.value(QStringLiteral("unchecked"));
        try {
            // If either list is given, both go on as text; a map holding neither, such as {
            // column: 2 }, makes a Boolean column.
            if (checked.isValid() || unchecked.isValid()) {
                setCheckColumn(column, checked.toString(), unchecked.toString());
            } else {
                setCheckColumn(column);
            }
            // A column is recorded only after the proxy accepted it, so a refused column is never
            // removed later.
            applied_.append(column);
        } catch (const std::invalid_argument& refused) {
            qmlWarning(this) << refused.what();
        }
    }
    // A header box shows for the new columns even when there is no row.
    if (summary_) {
        // The summary exists only once summary() has been called; until then there is nothing to
        // recount.
        summary_->recount();
    }
}

// These forward to the owned stack, which exists from construction until the destructor resets it.
bool QmlCheckColumnsProxyModel::canUndo() const {
    return undoStack_->canUndo();
}

bool QmlCheckColumnsProxyModel::canRedo() const {
    return undoStack_->canRedo();
}

QString QmlCheckColumnsProxyModel::undoText() const {
    return undoStack_->undoText();
}

QString QmlCheckColumnsProxyModel::redoText() const {
    return undoStack_->redoText();
}

void QmlCheckColumnsProxyModel::undo() {
    undoStack_->undo();
}

void QmlCheckColumnsProxyModel::redo() {
    undoStack_->redo();
}

CheckColumnSummary& QmlCheckColumnsProxyModel::summary() {
    // Built lazily: a column is counted only while it is a check column of this proxy, and every
    // count change is re-emitted for QML.
    if (!summary_) {
        summary_ = std::make_unique<CheckColumnSummary>(
            [this](int column) { return isCheckColumn(column); },
            [this](int column) { emit columnCheckStateChanged(column); });
        summary_->setModel(this);
    }
    return *summary_;
}

QVariant QmlCheckColumnsProxyModel::columnCheckState(int column) {
    if (!summary().isCounted(column)) {
        // An invalid QVariant reaches QML as undefined, telling it the column has no header box.
        return {};
    }
    return summary().counts(column).summaryState();
}

bool QmlCheckColumnsProxyModel::isColumnCheckable(int column) {
    // A column can be toggled only when at least one of its cells is editable.
    return summary().isCounted(column) && summary().counts(column).editable() > 0;
}

// The target is the state after the summary's one, taken through nextCheckState; the undo text
// says tick when the target is Checked and clear otherwise. All writes share one undo step, closed
// when the scope ends at return.
bool QmlCheckColumnsProxyModel::toggleColumn(int column) {
    if (!isColumnCheckable(column)) {
        return false;
    }
    const Qt::CheckState target =
        toQt(nextCheckState(fromQt(summary().counts(column).summaryState())));
    // The rows to change are found first, from the states the summary keeps.
    std::vector<QPersistentModelIndex> cells;
    // The rows are gathered before any write, since each write changes the counts that rowsNotIn
    // reads.
    for (const int row : summary().rowsNotIn(column, target)) {
        cells.emplace_back(index(row, column));
    }
    const QString title = headerData(column, Qt::Horizontal).toString();
    bool written = false;
    const UndoStepScope step(this, target == Qt::Checked ? tr("Tick all rows of %1").arg(title)
                                                         : tr("Clear all rows of %1").arg(title));
    for (const QPersistentModelIndex& cell : cells) {
        // setData stands left of ||, so every remaining cell is written even after one succeeded;
        // a cell whose row has gone is skipped by isValid. The result is true when at least one
        // write took.
        written = (cell.isValid() && setData(cell, target, Qt::CheckStateRole)) || written;
    }
    return written;
}

}  // namespace checkgrid
