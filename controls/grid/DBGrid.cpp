// The grid's settings, columns, layout and reactions to the record set.

#include "checkgrid/controls/grid/DBGrid.h"
#include "controls/grid/DBGrid_p.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/Field.h"
#include "controls/DataSourceBinding_p.h"
#include "controls/FontSetting_p.h"
#include "controls/grid/GridAccessible_p.h"

namespace checkgrid {

namespace {

// Applies the names of a stored set to flags; names it does not know are rejected.
template <typename Flags>
void readFlagSet(const TComponent& grid, std::string_view name, const PropertyValue& value,
                 Flags& flags, std::initializer_list<std::pair<const char*, bool Flags::*>> known) {
    // Every known flag starts false, so a stored set replaces the flags as a whole instead of
    // adding to them: Options = [dgTitles] leaves only titles on.
    Flags result{};
    for (auto& [flagName, member] : known) {
        result.*member = false;
    }
    for (const std::string& item : value.items) {
        auto found = std::find_if(known.begin(), known.end(),
                                  [&](const auto& entry) { return item == entry.first; });
        if (found == known.end()) {
            grid.rejectSetting(name, value.line, "unsupported value " + item);
        }
        result.*(found->second) = true;
    }
    // The flags are assigned only once every stored name has been read.
    flags = result;
}

}  // namespace

// The private state is built before the body runs, since every step below stores into it. The
// check-box size comes from the current style and is measured again on StyleChange.
TDBGrid::TDBGrid(TComponent* owner) : TControl(owner), d_(std::make_unique<Private>(*this)) {
    installGridAccessibility();
    setDefaultTabStop(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the resize cursor over title borders
    d_->boxSize_ = GridCellPainter::checkBoxSize(*this);

    d_->vScroll_ = new QScrollBar(Qt::Vertical, this);
    d_->vScroll_->setFocusPolicy(Qt::NoFocus);
    // The range stays 0..0 until syncVerticalScrollBar finds records and sets 1..record count.
    d_->vScroll_->setRange(0, 0);
    // Moves run from the event loop, not inside the scroll bar's own mouse
    // handling, so that a failing move reaches the error box cleanly.
    connect(d_->vScroll_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // The slider position is taken when the action happens and carried into the queued call.
        const int position = d_->vScroll_->sliderPosition();
        QMetaObject::invokeMethod(
            this, [this, action, position] { d_->runScrollAction(action, position); },
            Qt::QueuedConnection);
    });
    d_->hScroll_ = new QScrollBar(Qt::Horizontal, this);
    d_->hScroll_->setFocusPolicy(Qt::NoFocus);
    // The bar stays hidden until updateLayout finds the columns wider than the viewport.
    d_->hScroll_->hide();
    connect(d_->hScroll_, &QAbstractSlider::valueChanged, this, [this](int value) {
        // The horizontal bar drives scrollX_ directly, and the grid lays out again only for a real
        // change of offset.
        if (value != d_->scrollX_) {
            d_->scrollX_ = value;
            d_->updateLayout();
        }
    });
    // Laying out once here gives the scroll bars and the record window a size before any data
    // arrives.
    d_->updateLayout();
}

TDBGrid::~TDBGrid() {
    // No notification may reach a grid that is going away.
    d_->link_.setDataSource(nullptr);
}

// --- Settings ---------------------------------------------------------------

void TDBGrid::readSetting(std::string_view name, const PropertyValue& value) {
    // Each stored column is appended; the first one discards any per-field default columns (see
    // addColumn).
    if (name == "Columns") {
        for (const PropertyValue::Settings& item : value.collection) {
            addColumn().readSettings(*this, item);
        }
        d_->updateLayout();
    } else if (name == "Options") {
        TDBGridOptions options;
        readFlagSet(*this, name, value, options,
                    {{"dgEditing", &TDBGridOptions::editing},
                     {"dgTitles", &TDBGridOptions::titles},
                     {"dgIndicator", &TDBGridOptions::indicator},
                     {"dgColumnResize", &TDBGridOptions::columnResize},
                     {"dgColLines", &TDBGridOptions::colLines},
                     {"dgRowLines", &TDBGridOptions::rowLines},
                     {"dgTabs", &TDBGridOptions::tabs},
                     {"dgConfirmDelete", &TDBGridOptions::confirmDelete},
                     {"dgCancelOnExit", &TDBGridOptions::cancelOnExit}});
        setOptions(options);
    } else if (name == "OptionsEx") {
        readFlagSet(*this, name, value, d_->optionsEx_,
                    {{"dgxFixed3D", &TDBGridOptionsEx::fixed3D},
                     {"dgxHighlightFocus", &TDBGridOptionsEx::highlightFocus},
                     {"dgxClearSelection", &TDBGridOptionsEx::clearSelection}});
        update();
    } else if (name == "AllowedOperations") {
        readFlagSet(*this, name, value, d_->allowed_,
                    {{"alopInsert", &TAllowedOperations::insert},
                     {"alopUpdate", &TAllowedOperations::update},
                     {"alopDelete", &TAllowedOperations::remove},
                     {"alopAppend", &TAllowedOperations::append}});
    } else if (name == "ReadOnly") {
        setReadOnly(value.asBool());
    } else if (name.starts_with("TitleFont.")) {
        // The first title font setting copies the grid font, and the settings apply on top of it.
        // Until then titleFont() answers the grid font itself.
        if (!d_->titleFont_) {
            d_->titleFont_ = font();
        }
        applyFontSetting(*this, *d_->titleFont_, name, value);
        d_->updateLayout();
    } else if (name.starts_with("FooterFont.")) {
        // Kept with the grid; with no footer row it shows nowhere.
        if (!d_->footerFont_) {
            d_->footerFont_ = font();
        }
        applyFontSetting(*this, *d_->footerFont_, name, value);
    } else if (name == "FooterColor") {
        d_->footerColor_ = value.text;
    } else if (name == "FooterRowCount") {
        // Only a count of zero is accepted.
        if (value.integer != 0) {
            rejectSetting(name, value.line, "the grid has no footer row");
        }
    } else if (name == "DataSource" && value.kind == PropertyValue::Kind::Reference) {
        // Resolved by the reader through readReference.
    } else {
        TControl::readSetting(name, value);
    }
}

void TDBGrid::readReference(std::string_view name, TComponent* target) {
    if (name == "DataSource") {
        setDataSource(dataSourceReference(*this, target));
    } else {
        TControl::readReference(name, target);
    }
}

void TDBGrid::componentFreed(TComponent* component) {
    forgetDataSource(d_->link_, component);
    TControl::componentFreed(component);
}

void TDBGrid::setDataSource(TDataSource* source) {
    // Setting the current source again returns early, so the columns are not bound again.
    if (source == d_->link_.dataSource()) {
        return;
    }
    bindDataSource(*this, d_->link_, source);
    // A source whose set is already active binds the columns now.
    d_->link_.activeChanged();
}

void TDBGrid::setOptions(const TDBGridOptions& options) {
    d_->options_ = options;
    d_->updateLayout();
}

void TDBGrid::setReadOnly(bool readOnly) {
    d_->readOnly_ = readOnly;
    // Turning read-only on closes an open editor; turning it off opens nothing.
    if (d_->readOnly_) {
        d_->hideEditor();
    }
}

const QFont& TDBGrid::titleFont() const {
    return d_->titleFont_ ? *d_->titleFont_ : font();
}

// --- Columns ----------------------------------------------------------------

TDBGridColumn& TDBGrid::addColumn() {
    // The first explicit column discards the columns made one per field. With defaultColumns_ now
    // false, bindColumns keeps the explicit columns instead of rebuilding them from the fields.
    if (d_->defaultColumns_) {
        d_->columns_.clear();
        d_->defaultColumns_ = false;
    }
    d_->columns_.push_back(std::make_unique<TDBGridColumn>());
    d_->bindColumns();
    return *d_->columns_.back();
}

void TDBGrid::moveColumn(int from, int to) {
    // `to` is an insertion position from 0 to columnCount. A `to` equal to from or from+1 would
    // leave the order as it is. For example, moving column 1 to position 3 in A B C D removes B
    // and inserts it at 2, giving A C B D.
    if (from < 0 || from >= columnCount() || to < 0 || to > columnCount() || to == from ||
        to == from + 1) {
        return;
    }
    // The editor's content is committed before the columns move.
    d_->commitEditor();
    TDBGridColumn* current =
        d_->currentColumn_ < columnCount() ? &column(d_->currentColumn_) : nullptr;
    auto moved = std::move(d_->columns_[static_cast<std::size_t>(from)]);
    d_->columns_.erase(d_->columns_.begin() + from);
    d_->columns_.insert(d_->columns_.begin() + (to > from ? to - 1 : to), std::move(moved));
    for (int c = 0; c < columnCount(); ++c) {
        if (&column(c) == current) {
            d_->currentColumn_ = c;
        }
    }
    d_->updateLayout();
    announceGridStructureChanged(*this);
}

void TDBGrid::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // Widths below 1 are raised to 1.
    this->column(column).setWidth(std::max(1, width));
    d_->updateLayout();
}

void TDBGrid::Private::bindColumns() {
    TDataSet* dataSet = activeDataSet();
    if (defaultColumns_) {
        // One column per field of the active set, none while inactive.
        columns_.clear();
        if (dataSet) {
            for (TField* field : dataSet->fields()) {
                auto column = std::make_unique<TDBGridColumn>();
                column->setFieldName(field->fieldName());
                columns_.push_back(std::move(column));
            }
        }
    }
    // Each column looks up its field by name in the active set. A name the set lacks, or no active
    // set, leaves the column without a field, and its cells read as empty.
    for (auto& column : columns_) {
        column->setField(dataSet ? dataSet->findField(column->fieldName()) : nullptr);
    }
    // Keeps the current column in range; with no columns it becomes 0.
    currentColumn_ = std::clamp(currentColumn_, 0, std::max(0, grid.columnCount() - 1));
}

// --- Layout -----------------------------------------------------------------

GridMetrics TDBGrid::Private::measure() const {
    GridMetrics metrics;
    metrics.colLine = options_.colLines ? 1 : 0;
    metrics.rowLine = options_.rowLines ? 1 : 0;
    // A row is the font height plus 4 pixels, so 13-pixel text gives 17-pixel rows. Grid lines
    // count 1 pixel each when shown.
    metrics.rowHeight = grid.fontMetrics().height() + 4;
    metrics.titleHeight = options_.titles ? QFontMetrics(grid.titleFont()).height() + 4 : 0;
    metrics.indicatorWidth = options_.indicator ? 12 : 0;
    return metrics;
}

void TDBGrid::Private::updateLayout() {
    // A call made while the layout is running returns at once; the outer call finishes the work.
    if (inLayout_) {
        return;
    }
    inLayout_ = true;
    const int frame = grid.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &grid);
    const QRect inner = grid.rect().adjusted(frame, frame, -frame, -frame);
    const int barWidth = vScroll_->sizeHint().width();
    const int barHeight = hScroll_->sizeHint().height();

    const GridMetrics metrics = measure();
    std::vector<int> widths;
    const QFontMetrics columnFont = grid.fontMetrics();
    for (const auto& column : columns_) {
        widths.push_back(column->width(columnFont));
    }
    QRect viewport(inner.left(), inner.top(), std::max(0, inner.width() - barWidth),
                   inner.height());
    // The horizontal bar is needed only when the columns overflow the viewport left once the
    // vertical bar's width is taken off. The viewport then also loses the bar's height.
    const bool needsHorizontal = GridGeometry(viewport, metrics, widths, 0).maxScrollX() > 0;
    if (needsHorizontal) {
        viewport.setHeight(std::max(0, inner.height() - barHeight));
    }
    GridGeometry unscrolled(viewport, metrics, widths, 0);
    // The offset is clamped against an unscrolled geometry, so a wider viewport or narrower
    // columns never leave the columns scrolled past their end.
    scrollX_ = std::clamp(scrollX_, 0, unscrolled.maxScrollX());
    geometry_ = GridGeometry(viewport, metrics, std::move(widths), scrollX_);

    vScroll_->setGeometry(viewport.right() + 1, inner.top(), barWidth, viewport.height());
    hScroll_->setVisible(needsHorizontal);
    if (needsHorizontal) {
        hScroll_->setGeometry(inner.left(), viewport.bottom() + 1, viewport.width(), barHeight);
        // Signals are blocked, so setting the range and value here does not come back through
        // valueChanged.
        const QSignalBlocker blocker(hScroll_);
        hScroll_->setRange(0, geometry_.maxScrollX());
        // A page is the viewport width less the data's left edge: a 400-wide viewport with data
        // starting at 14 pages by 386.
        hScroll_->setPageStep(std::max(1, viewport.width() - geometry_.dataLeft()));
        hScroll_->setSingleStep(8);
        hScroll_->setValue(scrollX_);
    }
    // The guard is cleared before the record window is resized, so the notifications that re-read
    // sends run with it off.
    inLayout_ = false;

    // The record window holds as many records as there are rows to show;
    // asking for another size re-reads it (and notifies).
    link_.setBufferCount(geometry_.visibleRowCount());
    placeEditor();
    rowsChanged();
}

void TDBGrid::Private::ensureColumnVisible(int column) {
    if (column < 0 || column >= grid.columnCount()) {
        return;
    }
    // Positions as they would be without any scrolling.
    const QRect cell = geometry_.dataCell(0, column);
    // left and right are the column's edges without scrolling. The offset is first chosen so the
    // right edge fits, then so the left edge fits, which wins for a column wider than the view.
    // For example, left 500, width 100, view 12..400 and scrollX 0: right 600 gives scroll 200,
    // and left 300 is still past 12, so 200 stands.
    const int left = cell.left() + scrollX_;
    const int right = left + cell.width();
    const int viewLeft = geometry_.dataLeft();
    const int viewRight = geometry_.viewport().right() + 1;
    int scroll = scrollX_;
    if (right - scroll > viewRight) {
        scroll = right - viewRight;
    }
    if (left - scroll < viewLeft) {
        scroll = left - viewLeft;
    }
    if (scroll != scrollX_) {
        scrollX_ = scroll;
        updateLayout();
    }
}

void TDBGrid::Private::syncVerticalScrollBar() {
    // The scroll bar stands for position numbers 1..record count.
    const QSignalBlocker blocker(vScroll_);
    TDataSet* dataSet = activeDataSet();
    const int records = dataSet ? dataSet->recordCount() : 0;
    // With no records the bar is emptied and disabled; a single record gets a range but stays
    // disabled.
    if (records <= 0) {
        vScroll_->setRange(0, 0);
        vScroll_->setEnabled(false);
        return;
    }
    vScroll_->setRange(1, records);
    // A page is the number of rows shown, the same amount the page actions move by.
    vScroll_->setPageStep(geometry_.visibleRowCount());
    vScroll_->setEnabled(records > 1);
    const int position = dataSet->recNo();
    if (position >= 1) {  // an unposted new record has none
        vScroll_->setValue(position);
    }
}

void TDBGrid::Private::runScrollAction(int action, int position) {
    TDataSet* dataSet = activeDataSet();
    if (dataSet) {
        // Each bar action becomes a move of the record set. The bar's value follows only through
        // the sync afterwards.
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                dataSet->next();
                break;
            case QAbstractSlider::SliderSingleStepSub:
                dataSet->prior();
                break;
            case QAbstractSlider::SliderPageStepAdd:
                dataSet->moveBy(geometry_.visibleRowCount());
                break;
            case QAbstractSlider::SliderPageStepSub:
                dataSet->moveBy(-geometry_.visibleRowCount());
                break;
            case QAbstractSlider::SliderToMinimum:
                dataSet->first();
                break;
            case QAbstractSlider::SliderToMaximum:
                dataSet->last();
                break;
            case QAbstractSlider::SliderMove:
                // A drag moves to the record number the slider showed. Position 0 and the record
                // already current do nothing.
                if (position >= 1 && position != dataSet->recNo()) {
                    dataSet->setRecNo(position);
                }
                break;
            default:
                break;
        }
    }
    // The bar shows where the record set is, whatever the bar did itself.
    syncVerticalScrollBar();
}

void TDBGrid::resizeEvent(QResizeEvent* event) {
    TControl::resizeEvent(event);
    // Resizing and showing both lay out again, since the viewport and the number of visible rows
    // depend on the widget's size.
    d_->updateLayout();
}

void TDBGrid::showEvent(QShowEvent* event) {
    TControl::showEvent(event);
    d_->updateLayout();
}

void TDBGrid::changeEvent(QEvent* event) {
    TControl::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        if (event->type() == QEvent::StyleChange) {
            // The check-box size is measured again only on a style change; a font change leaves it
            // as it is.
            d_->boxSize_ = GridCellPainter::checkBoxSize(*this);
        }
        // An open editor takes the grid font so it matches the cells.
        if (d_->editor_) {
            d_->editor_->setFont(font());
        }
        d_->updateLayout();
    } else if (event->type() == QEvent::ActivationChange) {
        update();  // the focus rectangle follows the window's activation
    }
}

// --- What is shown ----------------------------------------------------------

TDataSet* TDBGrid::Private::activeDataSet() const {
    return link_.active() ? link_.dataSet() : nullptr;
}

int TDBGrid::shownRowCount() const {
    // An active set shows at least one row; an empty set is shown as one blank row.
    if (!d_->link_.active()) {
        return 0;
    }
    return std::max(1, d_->link_.recordCount());
}

bool TDBGrid::showsBlankRow() const {
    return d_->link_.active() && d_->link_.recordCount() == 0;
}

int TDBGrid::currentRow() const {
    if (!d_->link_.active()) {
        return -1;
    }
    // The answer is -1 with no active set and 0 on the blank row; otherwise the link's active
    // record gives the row.
    return showsBlankRow() ? 0 : d_->link_.activeRecord();
}

std::optional<int> TDBGrid::rowOfRecord(int recordNumber) const {
    const TDataSet* set = d_->activeDataSet();
    if (set == nullptr || showsBlankRow()) {
        return std::nullopt;
    }
    // The record window holds a run of records in position order around the
    // current one. A pending new record has no number yet: it stands where it
    // will be stored, before the record that now has its future number.
    const int current = d_->link_.activeRecord();
    // Rows are counted from the current row. With record 10 current on row 3, record 8 is row 1.
    // While inserting at index 4 (future number 5) with the new record on row 3, record 2 is row 0
    // and record 5 is row 4.
    int row = 0;
    if (set->state() == TDataSetState::dsInsert) {
        // -1 asks for the pending new record itself.
        if (recordNumber == -1) {
            return current;
        }
        const int future = set->currentIndex() + 1;
        row = recordNumber < future ? current - (future - recordNumber)
                                    : current + 1 + (recordNumber - future);
    } else {
        row = current + (recordNumber - set->recNo());
    }
    // Numbers below 1, and rows outside the record window, have no row.
    if (recordNumber < 1 || row < 0 || row >= d_->link_.recordCount()) {
        return std::nullopt;
    }
    return row;
}

QString TDBGrid::columnTitle(int column) const {
    if (column < 0 || column >= columnCount()) {
        return {};
    }
    return QString::fromStdString(this->column(column).title());
}

QString TDBGrid::cellText(int row, int column) const {
    TDataSet* dataSet = d_->activeDataSet();
    if (column < 0 || column >= columnCount()) {
        return {};
    }
    TField* field = this->column(column).field();
    if (!dataSet || !field || row < 0 || row >= d_->link_.recordCount()) {
        return {};
    }
    // RowScope puts the set on the row's record while the field is read.
    TDataSet::RowScope scope(*dataSet, d_->link_.firstRecord() + row);
    return QString::fromStdString(field->displayText());
}

std::optional<TCheckBoxState> TDBGrid::cellCheckState(int row, int column) const {
    TDataSet* dataSet = d_->activeDataSet();
    if (column < 0 || column >= columnCount()) {
        return std::nullopt;
    }
    const TDBGridColumn& shown = this->column(column);
    // Only check-box columns answer; any other column gives nullopt.
    if (!dataSet || !shown.isCheckBoxColumn() || row < 0 || row >= d_->link_.recordCount()) {
        return std::nullopt;
    }
    TDataSet::RowScope scope(*dataSet, d_->link_.firstRecord() + row);
    return shown.checkState();
}

QRect TDBGrid::cellRect(int row, int column) const {
    return d_->geometry_.dataCell(row, column);
}

QRect TDBGrid::titleRect(int column) const {
    return d_->geometry_.titleCell(column);
}

GridHit TDBGrid::hitTest(QPoint point) const {
    // The blank row counts as a row for hit testing, through shownRowCount.
    return d_->geometry_.hitTest(point, shownRowCount());
}

bool TDBGrid::hasFocusWithin() const {
    // Focus within covers the grid itself and its editor while the editor is shown.
    return hasFocus() || (d_->editor_ && d_->editorShown_ && d_->editor_->hasFocus());
}

bool TDBGrid::cellMayChange(int column) const {
    TDataSet* dataSet = d_->activeDataSet();
    if (d_->readOnly_ || !dataSet || column < 0 || column >= columnCount()) {
        return false;
    }
    const TDBGridColumn& cell = this->column(column);
    TField* field = cell.field();
    // A cell may change only when the grid, the column and the field all allow it and the field
    // can be modified.
    if (cell.readOnlySetting() || !field || field->readOnly() || !field->canModify()) {
        return false;
    }
    const bool inserting = dataSet->state() == TDataSetState::dsInsert;
    // Without update permission, only a record being inserted may be edited.
    if (!d_->allowed_.update && !inserting) {
        return false;
    }
    // An empty set is editable only when insert or append is allowed.
    return !dataSet->isEmpty() || d_->allowed_.insert || d_->allowed_.append;
}

// --- Reactions to the record set -------------------------------------------

void TDBGrid::Private::Link::activeChanged() {
    // The editor is closed before the columns are bound again.
    if (!active()) {
        d.hideEditor();
    }
    d.bindColumns();
    d.updateLayout();
    d.recordWindowChanged();
}

void TDBGrid::Private::Link::editingChanged() {
    // The indicator mark of the current row changes.
    const int row = d.grid.currentRow();
    // With no current row, or only the blank row, the whole viewport repaints; otherwise only the
    // indicator cell repaints.
    if (row < 0 || d.grid.showsBlankRow()) {
        d.updateCells();
        return;
    }
    d.updateCell(d.geometry_.indicatorCell(row));
}

void TDBGrid::Private::Link::dataSetChanged() {
    d.recordWindowChanged();
}

void TDBGrid::Private::Link::dataSetScrolled(int /*distance*/) {
    d.recordWindowChanged();
}

void TDBGrid::Private::Link::recordChanged(TField* field) {
    // field is null when the whole record changed; then the editor reloads whichever column it
    // edits.
    d.updateChangedCells();
    if (d.editorShown_ && d.currentColumn_ < d.grid.columnCount() &&
        (!field || field == d.grid.column(d.currentColumn_).field())) {
        d.loadEditor();
    }
    announceGridChange(d.grid);
}

void TDBGrid::Private::Link::updateData() {
    d.writeEditor();
}

void TDBGrid::Private::recordWindowChanged() {
    // The rows moved under a held button: the pressed cell is gone with them.
    pressCell_.reset();
    if (editorShown_) {
        // Another record (or a re-read one) is current: the editor closes,
        // unless the re-read came from the edit request the editor made.
        if (inEditRequest_) {
            loadEditor();
        } else {
            hideEditor();
        }
    }
    rowsChanged();
}

void TDBGrid::Private::rowsChanged() {
    syncVerticalScrollBar();
    updateCells();
    // Every row may show another record now, or the blank row a new one:
    // assistive technology reads the cells afresh.
    announceGridStructureChanged(grid);
}

void TDBGrid::Private::updateCells() {
    // Not the frame and the scroll bars, which a change of records leaves as
    // they are (a bar repaints itself when its range or value changes): a
    // bar's full-height gradient is the one fill of the grid large enough
    // for Qt to hand to its painting threads, and waking them on every move
    // or post cost more than the rows.
    grid.update(geometry_.viewport());
}

void TDBGrid::Private::updateCell(const QRect& cell) {
    // The cell is repainted with its grid lines, clipped to the viewport.
    grid.update(geometry_.withLines(cell) & geometry_.viewport());
}

void TDBGrid::Private::updateChangedCells() {
    const int row = grid.currentRow();
    TDataSet* dataSet = activeDataSet();
    if (row < 0 || grid.showsBlankRow() || !dataSet) {
        updateCells();
        return;
    }
    // Cells recorded at the last paint of this row are compared with their content now. Only cells
    // whose content differs, or that were never recorded, repaint. When another row was painted
    // last, every cell repaints.
    const bool painted = paintedRow_ == row;
    TDataSet::RowScope scope(*dataSet, link_.firstRecord() + row);
    for (int c = 0; c < grid.columnCount(); ++c) {
        const auto index = static_cast<std::size_t>(c);
        if (painted && index < paintedCells_.size() && paintedCells_[index] &&
            *paintedCells_[index] == cellContentOf(grid.column(c))) {
            continue;
        }
        updateCell(geometry_.dataCell(row, c));
    }
}

TDataSource* TDBGrid::dataSource() const {
    return d_->link_.dataSource();
}

int TDBGrid::columnCount() const {
    return static_cast<int>(d_->columns_.size());
}

TDBGridColumn& TDBGrid::column(int index) const {
    if (index < 0 || index >= columnCount()) {
        // An index out of range throws instead of answering a column.
        throw std::out_of_range("TDBGrid::column: no column " + std::to_string(index));
    }
    return *d_->columns_[static_cast<std::size_t>(index)];
}

const TDBGridOptions& TDBGrid::options() const {
    return d_->options_;
}

const TDBGridOptionsEx& TDBGrid::optionsEx() const {
    return d_->optionsEx_;
}

const TAllowedOperations& TDBGrid::allowedOperations() const {
    return d_->allowed_;
}

bool TDBGrid::readOnly() const {
    return d_->readOnly_;
}

int TDBGrid::currentColumn() const {
    // bindColumns keeps this in range by clamping, so it is 0 when there are no columns.
    return d_->currentColumn_;
}

bool TDBGrid::editorShown() const {
    return d_->editorShown_;
}

}  // namespace checkgrid
