// The grid's settings, columns, layout and reactions to the record set.

#include "controls/DBGrid.h"

#include <QAccessible>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "component/Exceptions.h"
#include "controls/FontSetting.h"
#include "controls/GridAccessible.h"
#include "data/DataSet.h"
#include "data/Field.h"

namespace {

[[noreturn]] void rejectGridSetting(std::string_view name, const PropertyValue& value,
                                    const std::string& what) {
    throw EReadError("Line " + std::to_string(value.line) + ": " + std::string(name) + ": " + what);
}

// Applies the names of a stored set to flags; names it does not know are rejected.
template <typename Flags>
void readFlagSet(std::string_view name, const PropertyValue& value, Flags& flags,
                 std::initializer_list<std::pair<const char*, bool Flags::*>> known) {
    // Every listed flag starts false. A flag is true afterwards only if the stored set names it,
    // so what `flags` held before has no effect on the result.
    Flags result{};
    for (auto& [flagName, member] : known) {
        result.*member = false;
    }
    // Names must match a listed name exactly. A repeated name sets the same flag again. The first
    // unknown name throws before `flags` is assigned, so a rejected set leaves the target
    // unchanged.
    for (const std::string& item : value.items) {
        auto found = std::find_if(known.begin(), known.end(),
                                  [&](const auto& entry) { return item == entry.first; });
        if (found == known.end()) {
            rejectGridSetting(name, value, "unsupported value " + item);
        }
        result.*(found->second) = true;
    }
    flags = result;
}

}  // namespace

TDBGrid::TDBGrid(TComponent* owner) : TControl(owner) {
    installGridAccessibility();
    setDefaultTabStop(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the resize cursor over title borders
    // The check-box size depends on the style, so changeEvent measures it again on a style change.
    boxSize_ = GridCellPainter::checkBoxSize(*this);

    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setFocusPolicy(Qt::NoFocus);
    // The range stays 0..0 until syncVerticalScrollBar maps it to record positions 1..record
    // count.
    vScroll_->setRange(0, 0);
    // Moves run from the event loop, not inside the scroll bar's own mouse
    // handling, so that a failing move reaches the error box cleanly.
    connect(vScroll_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // The slider position is read when the action fires, so the queued runScrollAction gets
        // the position that went with that action.
        const int position = vScroll_->sliderPosition();
        QMetaObject::invokeMethod(
            this, [this, action, position] { runScrollAction(action, position); },
            Qt::QueuedConnection);
    });
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setFocusPolicy(Qt::NoFocus);
    hScroll_->hide();
    // Only a real change of the horizontal value moves scrollX_ and re-lays out the grid.
    // updateLayout sets this value with signals blocked.
    connect(hScroll_, &QAbstractSlider::valueChanged, this, [this](int value) {
        if (value != scrollX_) {
            scrollX_ = value;
            updateLayout();
        }
    });
    // This first layout runs with no columns and no data source.
    updateLayout();
}

TDBGrid::~TDBGrid() {
    // No notification may reach a grid that is going away.
    link_.setDataSource(nullptr);
}

// --- Settings ---------------------------------------------------------------

void TDBGrid::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "Columns") {
        for (const PropertyValue::Settings& item : value.collection) {
            // Each stored item adds a column. The first one drops any generated default columns.
            // Layout runs once, after all columns are read.
            addColumn().readSettings(item);
        }
        updateLayout();
    } else if (name == "Options") {
        // The options are built fresh, so an option the stored set does not name ends up switched
        // off.
        TDBGridOptions options;
        readFlagSet(name, value, options,
                    {{"dgEditing", &TDBGridOptions::editing},
                     {"dgTitles", &TDBGridOptions::titles},
                     {"dgIndicator", &TDBGridOptions::indicator},
                     {"dgColumnResize", &TDBGridOptions::columnResize},
                     {"dgColLines", &TDBGridOptions::colLines},
                     {"dgRowLines", &TDBGridOptions::rowLines},
                     {"dgTabs", &TDBGridOptions::tabs},
                     {"dgConfirmDelete", &TDBGridOptions::confirmDelete},
                     {"dgCancelOnExit", &TDBGridOptions::cancelOnExit}});
        // setOptions lays the grid out again, because titles, indicator and lines change the sizes
        // that measure returns.
        setOptions(options);
    } else if (name == "OptionsEx") {
        // These flags affect only painting, so a repaint is enough. An unknown name throws and
        // leaves optionsEx_ as it was.
        readFlagSet(name, value, optionsEx_,
                    {{"dgxFixed3D", &TDBGridOptionsEx::fixed3D},
                     {"dgxHighlightFocus", &TDBGridOptionsEx::highlightFocus},
                     {"dgxClearSelection", &TDBGridOptionsEx::clearSelection}});
        update();
    } else if (name == "AllowedOperations") {
        // alopDelete sets the member named `remove`. These flags are checked by cellMayChange.
        readFlagSet(name, value, allowed_,
                    {{"alopInsert", &TAllowedOperations::insert},
                     {"alopUpdate", &TAllowedOperations::update},
                     {"alopDelete", &TAllowedOperations::remove},
                     {"alopAppend", &TAllowedOperations::append}});
    } else if (name == "ReadOnly") {
        setReadOnly(value.asBool());
    } else if (name.starts_with("TitleFont.")) {
        if (!titleFont_) {
            // The first TitleFont.* setting copies the grid's current font. Each later sub-setting
            // changes that copy, so later changes to the grid font no longer reach the title font.
            titleFont_ = font();
        }
        // substr(10) strips "TitleFont.", so "TitleFont.Size" passes "Size" on.
        applyFontSetting(*titleFont_, name.substr(10), value);
        updateLayout();
    } else if (name.starts_with("FooterFont.")) {
        // Kept with the grid; with no footer row it shows nowhere.
        if (!footerFont_) {
            footerFont_ = font();
        }
        // substr(11) strips the eleven characters of "FooterFont.".
        applyFontSetting(*footerFont_, name.substr(11), value);
    } else if (name == "FooterColor") {
        footerColor_ = value.text;
    } else if (name == "FooterRowCount") {
        // Only a count of zero is accepted; any other count throws.
        if (value.integer != 0) {
            rejectGridSetting(name, value, "the grid has no footer row");
        }
    } else if (name == "DataSource" && value.kind == PropertyValue::Kind::Reference) {
        // Resolved by the reader through readReference.
    } else {
        // Everything else goes to TControl, including a DataSource given as something other than a
        // reference.
        TControl::readSetting(name, value);
    }
}

void TDBGrid::readReference(std::string_view name, TComponent* target) {
    if (name == "DataSource") {
        // A null target is accepted and clears the data source. A component of another kind
        // throws, naming both the grid and the target.
        auto* source = dynamic_cast<TDataSource*>(target);
        if (target && !source) {
            throw EReadError(this->name() + ".DataSource: " + target->name() +
                             " is not a data source");
        }
        setDataSource(source);
    } else {
        TControl::readReference(name, target);
    }
}

void TDBGrid::componentFreed(TComponent* component) {
    if (component == link_.dataSource()) {
        // The link is cleared directly rather than through setDataSource, so no free notification
        // is removed from a component that is already being freed.
        link_.setDataSource(nullptr);
    }
    TControl::componentFreed(component);
}

void TDBGrid::setDataSource(TDataSource* source) {
    // Setting the current source again returns early, without a rebind or a layout.
    if (source == link_.dataSource()) {
        return;
    }
    // The free notification follows the linked source: it is dropped from the old one and added to
    // the new one. Only the current source's destruction then reaches componentFreed.
    if (link_.dataSource()) {
        removeFreeNotification(link_.dataSource());
    }
    link_.setDataSource(source);
    if (source) {
        freeNotification(source);
    }
    // A source whose set is already active binds the columns now.
    linkActiveChanged();
}

void TDBGrid::setOptions(const TDBGridOptions& options) {
    options_ = options;
    updateLayout();
}

void TDBGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Turning read-only on closes an open editor. Turning it off does not reopen one.
    if (readOnly_) {
        hideEditor();
    }
}

const QFont& TDBGrid::titleFont() const {
    // Until a TitleFont setting has been read, titles use the grid's own font.
    return titleFont_ ? *titleFont_ : font();
}

// --- Columns ----------------------------------------------------------------

TDBGridColumn& TDBGrid::addColumn() {
    // The first explicit column discards the generated per-field columns and ends default mode for
    // good. After that, bindColumns only binds fields by name.
    if (defaultColumns_) {
        columns_.clear();
        defaultColumns_ = false;
    }
    columns_.push_back(std::make_unique<TDBGridColumn>());
    // All columns, including the new one, are bound to the active set at once. The reference stays
    // valid while the column is in columns_, because each column lives in its own heap object.
    bindColumns();
    return *columns_.back();
}

void TDBGrid::moveColumn(int from, int to) {
    // `to` is an insertion index in 0..columnCount, naming the column the moved one should end up
    // before. to == from and to == from + 1 would keep the order, so they return early.
    if (from < 0 || from >= columnCount() || to < 0 || to > columnCount() || to == from ||
        to == from + 1) {
        return;
    }
    // The editor's value is committed before the columns are reordered.
    commitEditor();
    // The current column is followed by address. Its new index is found after the move, so the
    // same column stays current.
    TDBGridColumn* current = currentColumn_ < columnCount() ? &column(currentColumn_) : nullptr;
    auto moved = std::move(columns_[static_cast<std::size_t>(from)]);
    columns_.erase(columns_.begin() + from);
    // Removing `from` shifts later indexes down by one. With A B C D, from 0 and to 3, erase
    // leaves B C D and the insert at 2 gives B C A D.
    columns_.insert(columns_.begin() + (to > from ? to - 1 : to), std::move(moved));
    for (int c = 0; c < columnCount(); ++c) {
        if (&column(c) == current) {
            currentColumn_ = c;
        }
    }
    updateLayout();
    announceGridStructureChanged(*this);
}

void TDBGrid::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // Widths are kept at one pixel or more, so a resize drag past the left border cannot make a
    // column vanish.
    this->column(column).setWidth(std::max(1, width));
    updateLayout();
}

void TDBGrid::bindColumns() {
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
    for (auto& column : columns_) {
        // Each column is bound again by its field name. With no active set, every column's field
        // is cleared.
        column->setField(dataSet ? dataSet->findField(column->fieldName()) : nullptr);
    }
    // currentColumn_ is clamped into the column range. With no columns it becomes 0, which names
    // no column, so users of it check it against columnCount().
    currentColumn_ = std::clamp(currentColumn_, 0, std::max(0, columnCount() - 1));
}

// --- Layout -----------------------------------------------------------------

GridMetrics TDBGrid::measure() const {
    GridMetrics metrics;
    metrics.colLine = options_.colLines ? 1 : 0;
    metrics.rowLine = options_.rowLines ? 1 : 0;
    // Rows are four pixels taller than the font. A font height of 16 gives rows of 20.
    metrics.rowHeight = fontMetrics().height() + 4;
    metrics.titleHeight = options_.titles ? QFontMetrics(titleFont()).height() + 4 : 0;
    // Switching titles or the indicator off gives them zero size.
    metrics.indicatorWidth = options_.indicator ? 12 : 0;
    return metrics;
}

void TDBGrid::updateLayout() {
    // A call made while the sizes are being worked out returns at once. The flag is cleared before
    // setBufferCount and placeEditor, so those may lay the grid out again.
    if (inLayout_) {
        return;
    }
    inLayout_ = true;
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const int barWidth = vScroll_->sizeHint().width();
    const int barHeight = hScroll_->sizeHint().height();

    const GridMetrics metrics = measure();
    std::vector<int> widths;
    const QFontMetrics columnFont = fontMetrics();
    for (const auto& column : columns_) {
        widths.push_back(column->width(columnFont));
    }
    // The vertical bar always takes its width. The horizontal bar's height is taken only when the
    // columns overflow at scroll 0. Taking the height leaves the width unchanged, so one test is
    // enough.
    QRect viewport(inner.left(), inner.top(), std::max(0, inner.width() - barWidth),
                   inner.height());
    const bool needsHorizontal = GridGeometry(viewport, metrics, widths, 0).maxScrollX() > 0;
    if (needsHorizontal) {
        viewport.setHeight(std::max(0, inner.height() - barHeight));
    }
    GridGeometry unscrolled(viewport, metrics, widths, 0);
    // Narrower columns or a wider view can shrink the scroll range. If maxScrollX drops to 100
    // while scrollX_ is 250, scrolling becomes 100.
    scrollX_ = std::clamp(scrollX_, 0, unscrolled.maxScrollX());
    geometry_ = GridGeometry(viewport, metrics, std::move(widths), scrollX_);

    vScroll_->setGeometry(viewport.right() + 1, inner.top(), barWidth, viewport.height());
    hScroll_->setVisible(needsHorizontal);
    if (needsHorizontal) {
        hScroll_->setGeometry(inner.left(), viewport.bottom() + 1, viewport.width(), barHeight);
        // Signals are blocked so that setting the range and value does not come back through
        // valueChanged.
        const QSignalBlocker blocker(hScroll_);
        hScroll_->setRange(0, geometry_.maxScrollX());
        // One page is the data width right of the indicator, at least 1.
        hScroll_->setPageStep(std::max(1, viewport.width() - geometry_.dataLeft()));
        hScroll_->setSingleStep(8);
        hScroll_->setValue(scrollX_);
    }
    inLayout_ = false;

    // The record window holds as many records as there are rows to show;
    // asking for another size re-reads it (and notifies).
    link_.setBufferCount(geometry_.visibleRowCount());
    // The editor follows its cell to the new geometry.
    placeEditor();
    rowsChanged();
}

void TDBGrid::ensureColumnVisible(int column) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // Positions as they would be without any scrolling.
    const QRect cell = geometry_.dataCell(0, column);
    // Adding scrollX_ back gives the column's edges as they would be unscrolled.
    const int left = cell.left() + scrollX_;
    const int right = left + cell.width();
    const int viewLeft = geometry_.dataLeft();
    const int viewRight = geometry_.viewport().right() + 1;
    int scroll = scrollX_;
    // The right edge is aligned first, then the left edge, so a column wider than the view shows
    // its left part. Example: viewLeft 12, viewRight 400, column spanning 350..450, scroll 0: the
    // scroll becomes 50, and the left edge at 300 is still in view.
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

void TDBGrid::syncVerticalScrollBar() {
    // The scroll bar stands for position numbers 1..record count.
    const QSignalBlocker blocker(vScroll_);
    TDataSet* dataSet = activeDataSet();
    const int records = dataSet ? dataSet->recordCount() : 0;
    // With no active set or no records, the bar shows nothing and is disabled. A single record
    // gives an enabled range of 1..1 with the bar disabled.
    if (records <= 0) {
        vScroll_->setRange(0, 0);
        vScroll_->setEnabled(false);
        return;
    }
    vScroll_->setRange(1, records);
    // One page is the number of visible rows, matching the moveBy steps in runScrollAction.
    vScroll_->setPageStep(geometry_.visibleRowCount());
    vScroll_->setEnabled(records > 1);
    const int position = dataSet->recNo();
    if (position >= 1) {  // an unposted new record has none
        vScroll_->setValue(position);
    }
}

void TDBGrid::runScrollAction(int action, int position) {
    TDataSet* dataSet = activeDataSet();
    if (dataSet) {
        // Each bar action becomes a move of the record set, with page steps moving by the visible
        // row count. A drag goes to the dragged position only when that position differs from the
        // current record. Other actions move nothing.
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
    updateLayout();
}

void TDBGrid::showEvent(QShowEvent* event) {
    TControl::showEvent(event);
    updateLayout();
}

void TDBGrid::changeEvent(QEvent* event) {
    TControl::changeEvent(event);
    // Font and style both change row height, title height and column widths, so both re-lay out
    // the grid. Only a style change measures the check box again, and any editor takes the new
    // font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        if (event->type() == QEvent::StyleChange) {
            boxSize_ = GridCellPainter::checkBoxSize(*this);
        }
        if (editor_) {
            editor_->setFont(font());
        }
        updateLayout();
    } else if (event->type() == QEvent::ActivationChange) {
        update();  // the focus rectangle follows the window's activation
    }
}

// --- What is shown ----------------------------------------------------------

TDataSet* TDBGrid::activeDataSet() const {
    // A data set is handed out only while the link is active.
    return link_.active() ? link_.dataSet() : nullptr;
}

int TDBGrid::shownRowCount() const {
    if (!link_.active()) {
        return 0;
    }
    // An active link with an empty record window still shows one blank row. A record count of 0
    // gives 1 shown row, and showsBlankRow is then true.
    return std::max(1, link_.recordCount());
}

bool TDBGrid::showsBlankRow() const {
    return link_.active() && link_.recordCount() == 0;
}

int TDBGrid::currentRow() const {
    if (!link_.active()) {
        return -1;
    }
    // Inactive gives -1, the blank row gives 0, and otherwise the result is the link's active
    // record within the window.
    return showsBlankRow() ? 0 : link_.activeRecord();
}

QString TDBGrid::columnTitle(int column) const {
    return QString::fromStdString(this->column(column).title());
}

QString TDBGrid::cellText(int row, int column) const {
    TDataSet* dataSet = activeDataSet();
    TField* field = this->column(column).field();
    // `row` indexes the record window. Rows outside it, the blank row among them, give empty text.
    if (!dataSet || !field || row < 0 || row >= link_.recordCount()) {
        return {};
    }
    // The scope positions the set on the window's record while the field's display text is read.
    TDataSet::RowScope scope(*dataSet, link_.firstRecord() + row);
    return QString::fromStdString(field->displayText());
}

std::optional<TCheckBoxState> TDBGrid::cellCheckState(int row, int column) const {
    TDataSet* dataSet = activeDataSet();
    const TDBGridColumn& shown = this->column(column);
    // Only check-box columns have a state, and only for rows inside the record window.
    if (!dataSet || !shown.isCheckBoxColumn() || row < 0 || row >= link_.recordCount()) {
        return std::nullopt;
    }
    TDataSet::RowScope scope(*dataSet, link_.firstRecord() + row);
    return shown.checkState();
}

QRect TDBGrid::cellRect(int row, int column) const {
    return geometry_.dataCell(row, column);
}

QRect TDBGrid::titleRect(int column) const {
    return geometry_.titleCell(column);
}

GridHit TDBGrid::hitTest(QPoint point) const {
    // The shown row count is passed in, so the blank row can be hit too.
    return geometry_.hitTest(point, shownRowCount());
}

bool TDBGrid::hasFocusWithin() const {
    // The editor's focus counts only while it is shown.
    return hasFocus() || (editor_ && editorShown_ && editor_->hasFocus());
}

bool TDBGrid::cellMayChange(int column) const {
    TDataSet* dataSet = activeDataSet();
    if (readOnly_ || !dataSet || column < 0 || column >= columnCount()) {
        return false;
    }
    const TDBGridColumn& cell = this->column(column);
    TField* field = cell.field();
    // The grid, the column and the field must all allow changes, and the field must be bound.
    if (cell.readOnlySetting() || !field || field->readOnly() || !field->canModify()) {
        return false;
    }
    const bool inserting = dataSet->state() == TDataSetState::dsInsert;
    // Without update permission, only a record being inserted may be edited. With update off in
    // dsInsert state, the cell may still change.
    if (!allowed_.update && !inserting) {
        return false;
    }
    // An empty set can be edited only if inserting or appending is allowed.
    return !dataSet->isEmpty() || allowed_.insert || allowed_.append;
}

bool TDBGrid::accessibleEventsWanted() const {
    // Events go to eventSink_ when one is set. Otherwise they are wanted only while Qt
    // accessibility is active.
    return eventSink_ || QAccessible::isActive();
}

void TDBGrid::sendAccessibleEvent(QAccessibleEvent* event) const {
    if (eventSink_) {
        eventSink_(event);
    } else {
        QAccessible::updateAccessibility(event);
    }
}

// --- Reactions to the record set -------------------------------------------

void TDBGrid::linkActiveChanged() {
    // On deactivation the editor closes before the columns lose their fields. Then the columns are
    // bound again, the buffer count follows the layout, and the rows refresh.
    if (!link_.active()) {
        hideEditor();
    }
    bindColumns();
    updateLayout();
    recordWindowChanged();
}

void TDBGrid::linkEditingChanged() {
    // The indicator mark of the current row changes.
    updateCurrentRow();
}

void TDBGrid::linkDataSetChanged() {
    recordWindowChanged();
}

void TDBGrid::linkDataSetScrolled(int /*distance*/) {
    recordWindowChanged();
}

void TDBGrid::recordWindowChanged() {
    // The rows moved under a held button: the pressed cell is gone with them.
    pressCell_.reset();
    // Only an open editor is affected. A re-read caused by the editor's own edit request reloads
    // its value instead of closing it.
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

void TDBGrid::rowsChanged() {
    syncVerticalScrollBar();
    update();
    const int rows = shownRowCount();
    // A structure change is announced only when the shown row count differs from lastShownRows_,
    // for example from 0 to 1 when the set opens empty.
    if (rows != lastShownRows_) {
        lastShownRows_ = rows;
        announceGridStructureChanged(*this);
    }
}

void TDBGrid::updateCurrentRow() {
    const int row = currentRow();
    // With no current row, or with only the blank row, the whole grid is repainted.
    if (row < 0 || showsBlankRow()) {
        update();
        return;
    }
    const QRect viewport = geometry_.viewport();
    const QRect cells = geometry_.withLines(geometry_.indicatorCell(row));
    // The current row's strip, lines included, is repainted across the viewport width and clipped
    // to the viewport.
    update(QRect(viewport.left(), cells.top(), viewport.width(), cells.height()) & viewport);
}

void TDBGrid::linkRecordChanged(TField* field) {
    updateCurrentRow();
    // A null field means the whole record changed. The editor reloads when the whole record
    // changed or when the field is the one it edits.
    if (editorShown_ && currentColumn_ < columnCount() &&
        (!field || field == column(currentColumn_).field())) {
        loadEditor();
    }
    if (field) {
        for (int c = 0; c < columnCount(); ++c) {
            // Check-box columns of the changed field announce a cell change on the current row.
            if (column(c).field() == field && column(c).isCheckBoxColumn()) {
                announceGridCellChanged(*this, currentRow(), c);
            }
        }
    }
}

void TDBGrid::linkUpdateData() {
    // When the link asks for pending data, the editor's text is written to its field.
    writeEditor();
}
