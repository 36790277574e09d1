// Changing records from the grid: moving to a cell, toggling a check-box
// cell, clearing it, inserting, appending and deleting records, the in-place
// editor of text cells, and what happens when the focus leaves the grid.
// Errors of the record set are not caught here: they end the action and
// reach the application's error box.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "checkgrid/controls/Dialogs.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/Field.h"
#include "controls/grid/DBGrid_p.h"
#include "controls/grid/GridAccessible_p.h"

namespace checkgrid {

// --- Moving -----------------------------------------------------------------

void TDBGrid::moveToCell(int row, int column) {
    TDataSet* dataSet = d_->activeDataSet();
    if (!dataSet) {
        return;
    }
    d_->commitEditor();
    const int current = currentRow();
    if (row >= 0 && row != current) {
        dataSet->moveBy(row - current);
    }
    setCurrentColumn(column);
}

void TDBGrid::setCurrentColumn(int column) {
    if (columnCount() == 0) {
        return;
    }
    column = std::clamp(column, 0, columnCount() - 1);
    if (column != d_->currentColumn_) {
        d_->commitEditor();
        d_->currentColumn_ = column;
        d_->updateCells();
        announceGridChange(*this);
    }
    d_->ensureColumnVisible(column);
}

bool TDBGrid::Private::priorRecord() {
    TDataSet* dataSet = activeDataSet();
    if (!dataSet) {
        return false;
    }
    // Leaving an appended record that nothing has changed drops it.
    if (dataSet->state() == TDataSetState::dsInsert && !dataSet->modified() && !editorModified() &&
        dataSet->eof()) {
        dataSet->cancel();
        return true;
    }
    return dataSet->moveBy(-1) != 0;
}

bool TDBGrid::Private::nextRecord(bool appendAtEnd) {
    TDataSet* dataSet = activeDataSet();
    if (!dataSet) {
        return false;
    }
    // An appended record that nothing has changed is not followed by another.
    if (dataSet->state() == TDataSetState::dsInsert && !dataSet->modified() && !editorModified() &&
        dataSet->eof()) {
        return false;
    }
    const int moved = dataSet->moveBy(1);
    if (moved == 0 && dataSet->eof() && appendAtEnd && canAppend()) {
        dataSet->append();
        return true;
    }
    return moved != 0;
}

void TDBGrid::Private::moveRecords(int distance) {
    if (TDataSet* dataSet = activeDataSet()) {
        dataSet->moveBy(distance);
    }
}

// --- Changing records -------------------------------------------------------

bool TDBGrid::Private::canInsert() const {
    TDataSet* dataSet = activeDataSet();
    return dataSet && !readOnly_ && options_.editing && allowed_.insert && dataSet->canModify();
}

bool TDBGrid::Private::canAppend() const {
    TDataSet* dataSet = activeDataSet();
    return dataSet && !readOnly_ && options_.editing && allowed_.append && dataSet->canModify();
}

bool TDBGrid::Private::editRequest() {
    // An insert caused by the request re-reads the record window; the editor
    // that asked stays open (see recordWindowChanged).
    const bool wasInside = std::exchange(inEditRequest_, true);
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{inEditRequest_, wasInside};
    return link_.edit();
}

void TDBGrid::toggleCurrentCell() {
    if (columnCount() == 0 || !column(d_->currentColumn_).isCheckBoxColumn() ||
        !cellMayChange(d_->currentColumn_)) {
        return;
    }
    // On an empty set the request inserts a record, and the after-insert
    // handler may fill the field; the state is read only afterwards.
    if (!d_->editRequest()) {
        return;
    }
    const TDBGridColumn& toggled = column(d_->currentColumn_);
    toggled.writeState(nextCheckState(toggled.checkState()));
}

void TDBGrid::Private::clearCurrentCell() {
    if (grid.columnCount() == 0) {
        return;
    }
    const TDBGridColumn& cell = grid.column(currentColumn_);
    TField* field = cell.field();
    if (!cell.isCheckBoxColumn() || !field || field->required() ||
        !grid.cellMayChange(currentColumn_) || !editRequest()) {
        return;
    }
    field->clear();
}

void TDBGrid::Private::insertRecord() {
    if (canInsert()) {
        activeDataSet()->insert();
    }
}

void TDBGrid::Private::deleteCurrentRecord() {
    TDataSet* dataSet = activeDataSet();
    if (!dataSet || readOnly_ || !allowed_.remove || dataSet->isEmpty() || !dataSet->canModify()) {
        return;
    }
    if (options_.confirmDelete && !confirmDelete(&grid)) {
        return;
    }
    hideEditor();
    dataSet->deleteRecord();
}

// --- The in-place editor ----------------------------------------------------

bool TDBGrid::Private::canShowEditor() const {
    if (!options_.editing || grid.columnCount() == 0 ||
        grid.column(currentColumn_).isCheckBoxColumn()) {
        return false;
    }
    return grid.cellMayChange(currentColumn_);
}

void TDBGrid::Private::showEditor() {
    if (editorShown_ || !canShowEditor()) {
        return;
    }
    ensureColumnVisible(currentColumn_);
    if (!editor_) {
        editor_ = new GridInplaceEditor(*this, &grid);
    }
    const TField* field = grid.column(currentColumn_).field();
    editor_->setFont(grid.font());
    editor_->setByteLimit(field->size());
    editor_->setAlignment(field->alignment() == TAlignment::taRightJustify ? Qt::AlignRight
                                                                           : Qt::AlignLeft);
    editor_->setText(QString::fromStdString(field->text()));
    editor_->selectAll();
    editor_->setModified(false);
    // Named by its column, as a labelled text field is.
    editor_->setAccessibleName(grid.columnTitle(currentColumn_));
    editorShown_ = true;
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    updateCells();
}

void TDBGrid::Private::typeIntoEditor(QKeyEvent* event) {
    showEditor();
    if (!editorShown_) {
        return;
    }
    // The editor opens with the field's text selected; the typed character
    // replaces it (after the editor's own edit request).
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->text(),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QCoreApplication::sendEvent(editor_, &typed);
}

void TDBGrid::Private::placeEditor() {
    if (!editorShown_ || !editor_) {
        return;
    }
    const QRect columnsArea(geometry_.dataLeft(), geometry_.dataTop(),
                            geometry_.viewport().right() + 1 - geometry_.dataLeft(),
                            geometry_.viewport().bottom() + 1 - geometry_.dataTop());
    editor_->setGeometry(grid.cellRect(grid.currentRow(), currentColumn_).intersected(columnsArea));
}

void TDBGrid::Private::hideEditor() {
    if (!editorShown_) {
        return;
    }
    editorShown_ = false;
    if (editor_->hasFocus()) {
        grid.setFocus(Qt::OtherFocusReason);
    }
    editor_->hide();
    editor_->setModified(false);
    updateCells();
}

bool TDBGrid::Private::editorModified() const {
    return editorShown_ && editor_->isModified();
}

void TDBGrid::Private::loadEditor() {
    if (!editorShown_) {
        return;
    }
    const TField* field = grid.column(currentColumn_).field();
    editor_->load(field ? QString::fromStdString(field->text()) : QString());
}

void TDBGrid::Private::writeEditor() {
    if (!editorModified()) {
        return;
    }
    if (TField* field = grid.column(currentColumn_).field()) {
        // Through the field's own text conversion; a failure leaves the text pending.
        field->setText(editor_->text().toStdString());
    }
    editor_->setModified(false);
}

void TDBGrid::Private::commitEditor() {
    if (editorModified()) {
        link_.updateRecord();
    }
    hideEditor();
}

bool TDBGrid::Private::editorMayModify() {
    return grid.cellMayChange(currentColumn_) && editRequest();
}

// --- Focus ------------------------------------------------------------------

void TDBGrid::focusInEvent(QFocusEvent* event) {
    TControl::focusInEvent(event);
    update();
    announceGridFocusArrived(*this);
}

void TDBGrid::focusOutEvent(QFocusEvent* event) {
    TControl::focusOutEvent(event);
    update();
    announceGridChange(*this);
    d_->focusLeft(event);
}

void TDBGrid::Private::editorFocusLost(QFocusEvent* event) {
    grid.update();
    focusLeft(event);
}

void TDBGrid::Private::focusLeft(QFocusEvent* event) {
    // The window losing activation (a message box, another program) is no
    // exit from the grid; nor is the focus moving between grid and editor.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    QWidget* now = QApplication::focusWidget();
    if (now && (now == &grid || grid.isAncestorOf(now))) {
        return;
    }
    pressCell_.reset();
    TDataSet* dataSet = activeDataSet();
    if (dataSet) {
        if (options_.cancelOnExit && dataSet->state() == TDataSetState::dsInsert &&
            !dataSet->modified() && !editorModified()) {
            hideEditor();
            dataSet->cancel();
        } else if (editorModified()) {
            link_.updateRecord();
        }
    }
    hideEditor();
}

}  // namespace checkgrid
