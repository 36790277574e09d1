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
#include "controls/grid/DBGrid_p.h"
#include "controls/grid/GridAccessible_p.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/Field.h"

// --- Moving -----------------------------------------------------------------

void TDBGrid::moveToCell(int row, int column) {
    TDataSet* dataSet = activeDataSet();
    if (!dataSet) {
        return;
    }
    commitEditor();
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
        commitEditor();
        d_->currentColumn_ = column;
        updateCells();
        announceGridChange(*this);
    }
    ensureColumnVisible(column);
}

bool TDBGrid::priorRecord() {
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

bool TDBGrid::nextRecord(bool appendAtEnd) {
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

void TDBGrid::moveRecords(int distance) {
    if (TDataSet* dataSet = activeDataSet()) {
        dataSet->moveBy(distance);
    }
}

// --- Changing records -------------------------------------------------------

bool TDBGrid::canInsert() const {
    TDataSet* dataSet = activeDataSet();
    return dataSet && !d_->readOnly_ && d_->options_.editing && d_->allowed_.insert &&
           dataSet->canModify();
}

bool TDBGrid::canAppend() const {
    TDataSet* dataSet = activeDataSet();
    return dataSet && !d_->readOnly_ && d_->options_.editing && d_->allowed_.append &&
           dataSet->canModify();
}

bool TDBGrid::editRequest() {
    // An insert caused by the request re-reads the record window; the editor
    // that asked stays open (see recordWindowChanged).
    const bool wasInside = std::exchange(d_->inEditRequest_, true);
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{d_->inEditRequest_, wasInside};
    return d_->link_.edit();
}

void TDBGrid::toggleCurrentCell() {
    if (columnCount() == 0 || !column(d_->currentColumn_).isCheckBoxColumn() ||
        !cellMayChange(d_->currentColumn_)) {
        return;
    }
    // On an empty set the request inserts a record, and the after-insert
    // handler may fill the field; the state is read only afterwards.
    if (!editRequest()) {
        return;
    }
    const TDBGridColumn& toggled = column(d_->currentColumn_);
    toggled.writeState(nextCheckState(toggled.checkState()));
}

void TDBGrid::clearCurrentCell() {
    if (columnCount() == 0) {
        return;
    }
    const TDBGridColumn& cell = column(d_->currentColumn_);
    TField* field = cell.field();
    if (!cell.isCheckBoxColumn() || !field || field->required() ||
        !cellMayChange(d_->currentColumn_) || !editRequest()) {
        return;
    }
    field->clear();
}

void TDBGrid::insertRecord() {
    if (canInsert()) {
        activeDataSet()->insert();
    }
}

void TDBGrid::deleteCurrentRecord() {
    TDataSet* dataSet = activeDataSet();
    if (!dataSet || d_->readOnly_ || !d_->allowed_.remove || dataSet->isEmpty() ||
        !dataSet->canModify()) {
        return;
    }
    if (d_->options_.confirmDelete && !confirmDelete(this)) {
        return;
    }
    hideEditor();
    dataSet->deleteRecord();
}

// --- The in-place editor ----------------------------------------------------

bool TDBGrid::canShowEditor() const {
    if (!d_->options_.editing || columnCount() == 0 ||
        column(d_->currentColumn_).isCheckBoxColumn()) {
        return false;
    }
    return cellMayChange(d_->currentColumn_);
}

void TDBGrid::showEditor() {
    if (d_->editorShown_ || !canShowEditor()) {
        return;
    }
    ensureColumnVisible(d_->currentColumn_);
    if (!d_->editor_) {
        d_->editor_ = new GridInplaceEditor(*d_, this);
    }
    const TField* field = column(d_->currentColumn_).field();
    d_->editor_->setFont(font());
    d_->editor_->setByteLimit(field->size());
    d_->editor_->setAlignment(field->alignment() == TAlignment::taRightJustify ? Qt::AlignRight
                                                                               : Qt::AlignLeft);
    d_->editor_->setText(QString::fromStdString(field->text()));
    d_->editor_->selectAll();
    d_->editor_->setModified(false);
    // Named by its column, as a labelled text field is.
    d_->editor_->setAccessibleName(columnTitle(d_->currentColumn_));
    d_->editorShown_ = true;
    placeEditor();
    d_->editor_->show();
    d_->editor_->setFocus(Qt::OtherFocusReason);
    updateCells();
}

void TDBGrid::typeIntoEditor(QKeyEvent* event) {
    showEditor();
    if (!d_->editorShown_) {
        return;
    }
    // The editor opens with the field's text selected; the typed character
    // replaces it (after the editor's own edit request).
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->text(),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QCoreApplication::sendEvent(d_->editor_, &typed);
}

void TDBGrid::placeEditor() {
    if (!d_->editorShown_ || !d_->editor_) {
        return;
    }
    const QRect columnsArea(d_->geometry_.dataLeft(), d_->geometry_.dataTop(),
                            d_->geometry_.viewport().right() + 1 - d_->geometry_.dataLeft(),
                            d_->geometry_.viewport().bottom() + 1 - d_->geometry_.dataTop());
    d_->editor_->setGeometry(cellRect(currentRow(), d_->currentColumn_).intersected(columnsArea));
}

void TDBGrid::hideEditor() {
    if (!d_->editorShown_) {
        return;
    }
    d_->editorShown_ = false;
    if (d_->editor_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    d_->editor_->hide();
    d_->editor_->setModified(false);
    updateCells();
}

bool TDBGrid::editorModified() const {
    return d_->editorShown_ && d_->editor_->isModified();
}

void TDBGrid::loadEditor() {
    if (!d_->editorShown_) {
        return;
    }
    const TField* field = column(d_->currentColumn_).field();
    d_->editor_->load(field ? QString::fromStdString(field->text()) : QString());
}

void TDBGrid::writeEditor() {
    if (!editorModified()) {
        return;
    }
    if (TField* field = column(d_->currentColumn_).field()) {
        // Through the field's own text conversion; a failure leaves the text pending.
        field->setText(d_->editor_->text().toStdString());
    }
    d_->editor_->setModified(false);
}

void TDBGrid::commitEditor() {
    if (editorModified()) {
        d_->link_.updateRecord();
    }
    hideEditor();
}

bool TDBGrid::editorMayModify() {
    return cellMayChange(d_->currentColumn_) && editRequest();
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
    focusLeft(event);
}

void TDBGrid::editorFocusLost(QFocusEvent* event) {
    update();
    focusLeft(event);
}

void TDBGrid::focusLeft(QFocusEvent* event) {
    // The window losing activation (a message box, another program) is no
    // exit from the grid; nor is the focus moving between grid and editor.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now))) {
        return;
    }
    d_->pressCell_.reset();
    TDataSet* dataSet = activeDataSet();
    if (dataSet) {
        if (d_->options_.cancelOnExit && dataSet->state() == TDataSetState::dsInsert &&
            !dataSet->modified() && !editorModified()) {
            hideEditor();
            dataSet->cancel();
        } else if (editorModified()) {
            d_->link_.updateRecord();
        }
    }
    hideEditor();
}
