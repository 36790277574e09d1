// The grid's settings, columns, layout and reactions to the record set.

#include "checkgrid/controls/grid/DBGrid.h"
#include "controls/grid/DBGrid_p.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "checkgrid/component/Exceptions.h"
#include "controls/DataSourceBinding_p.h"
#include "controls/FontSetting_p.h"
#include "controls/grid/GridAccessible_p.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/Field.h"

namespace {

// Applies the names of a stored set to flags; names it does not know are rejected.
template <typename Flags>
void readFlagSet(const TComponent& grid, std::string_view name, const PropertyValue& value,
                 Flags& flags, std::initializer_list<std::pair<const char*, bool Flags::*>> known) {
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
    flags = result;
}

}  // namespace

TDBGrid::TDBGrid(TComponent* owner) : TControl(owner), d_(std::make_unique<Private>(*this)) {
    installGridAccessibility();
    setDefaultTabStop(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the resize cursor over title borders
    d_->boxSize_ = GridCellPainter::checkBoxSize(*this);

    d_->vScroll_ = new QScrollBar(Qt::Vertical, this);
    d_->vScroll_->setFocusPolicy(Qt::NoFocus);
    d_->vScroll_->setRange(0, 0);
    // Moves run from the event loop, not inside the scroll bar's own mouse
    // handling, so that a failing move reaches the error box cleanly.
    connect(d_->vScroll_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        const int position = d_->vScroll_->sliderPosition();
        QMetaObject::invokeMethod(
            this, [this, action, position] { runScrollAction(action, position); },
            Qt::QueuedConnection);
    });
    d_->hScroll_ = new QScrollBar(Qt::Horizontal, this);
    d_->hScroll_->setFocusPolicy(Qt::NoFocus);
    d_->hScroll_->hide();
    connect(d_->hScroll_, &QAbstractSlider::valueChanged, this, [this](int value) {
        if (value != d_->scrollX_) {
            d_->scrollX_ = value;
            updateLayout();
        }
    });
    updateLayout();
}

TDBGrid::~TDBGrid() {
    // No notification may reach a grid that is going away.
    d_->link_.setDataSource(nullptr);
}

// --- Settings ---------------------------------------------------------------

void TDBGrid::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "Columns") {
        for (const PropertyValue::Settings& item : value.collection) {
            addColumn().readSettings(*this, item);
        }
        updateLayout();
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
        if (!d_->titleFont_) {
            d_->titleFont_ = font();
        }
        applyFontSetting(*this, *d_->titleFont_, name, value);
        updateLayout();
    } else if (name.starts_with("FooterFont.")) {
        // Kept with the grid; with no footer row it shows nowhere.
        if (!d_->footerFont_) {
            d_->footerFont_ = font();
        }
        applyFontSetting(*this, *d_->footerFont_, name, value);
    } else if (name == "FooterColor") {
        d_->footerColor_ = value.text;
    } else if (name == "FooterRowCount") {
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
    if (source == d_->link_.dataSource()) {
        return;
    }
    bindDataSource(*this, d_->link_, source);
    // A source whose set is already active binds the columns now.
    linkActiveChanged();
}

void TDBGrid::setOptions(const TDBGridOptions& options) {
    d_->options_ = options;
    updateLayout();
}

void TDBGrid::setReadOnly(bool readOnly) {
    d_->readOnly_ = readOnly;
    if (d_->readOnly_) {
        hideEditor();
    }
}

const QFont& TDBGrid::titleFont() const {
    return d_->titleFont_ ? *d_->titleFont_ : font();
}

// --- Columns ----------------------------------------------------------------

TDBGridColumn& TDBGrid::addColumn() {
    if (d_->defaultColumns_) {
        d_->columns_.clear();
        d_->defaultColumns_ = false;
    }
    d_->columns_.push_back(std::make_unique<TDBGridColumn>());
    bindColumns();
    return *d_->columns_.back();
}

void TDBGrid::moveColumn(int from, int to) {
    if (from < 0 || from >= columnCount() || to < 0 || to > columnCount() || to == from ||
        to == from + 1) {
        return;
    }
    commitEditor();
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
    updateLayout();
    announceGridStructureChanged(*this);
}

void TDBGrid::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    this->column(column).setWidth(std::max(1, width));
    updateLayout();
}

void TDBGrid::bindColumns() {
    TDataSet* dataSet = activeDataSet();
    if (d_->defaultColumns_) {
        // One column per field of the active set, none while inactive.
        d_->columns_.clear();
        if (dataSet) {
            for (TField* field : dataSet->fields()) {
                auto column = std::make_unique<TDBGridColumn>();
                column->setFieldName(field->fieldName());
                d_->columns_.push_back(std::move(column));
            }
        }
    }
    for (auto& column : d_->columns_) {
        column->setField(dataSet ? dataSet->findField(column->fieldName()) : nullptr);
    }
    d_->currentColumn_ = std::clamp(d_->currentColumn_, 0, std::max(0, columnCount() - 1));
}

// --- Layout -----------------------------------------------------------------

GridMetrics TDBGrid::measure() const {
    GridMetrics metrics;
    metrics.colLine = d_->options_.colLines ? 1 : 0;
    metrics.rowLine = d_->options_.rowLines ? 1 : 0;
    metrics.rowHeight = fontMetrics().height() + 4;
    metrics.titleHeight = d_->options_.titles ? QFontMetrics(titleFont()).height() + 4 : 0;
    metrics.indicatorWidth = d_->options_.indicator ? 12 : 0;
    return metrics;
}

void TDBGrid::updateLayout() {
    if (d_->inLayout_) {
        return;
    }
    d_->inLayout_ = true;
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const int barWidth = d_->vScroll_->sizeHint().width();
    const int barHeight = d_->hScroll_->sizeHint().height();

    const GridMetrics metrics = measure();
    std::vector<int> widths;
    const QFontMetrics columnFont = fontMetrics();
    for (const auto& column : d_->columns_) {
        widths.push_back(column->width(columnFont));
    }
    QRect viewport(inner.left(), inner.top(), std::max(0, inner.width() - barWidth),
                   inner.height());
    const bool needsHorizontal = GridGeometry(viewport, metrics, widths, 0).maxScrollX() > 0;
    if (needsHorizontal) {
        viewport.setHeight(std::max(0, inner.height() - barHeight));
    }
    GridGeometry unscrolled(viewport, metrics, widths, 0);
    d_->scrollX_ = std::clamp(d_->scrollX_, 0, unscrolled.maxScrollX());
    d_->geometry_ = GridGeometry(viewport, metrics, std::move(widths), d_->scrollX_);

    d_->vScroll_->setGeometry(viewport.right() + 1, inner.top(), barWidth, viewport.height());
    d_->hScroll_->setVisible(needsHorizontal);
    if (needsHorizontal) {
        d_->hScroll_->setGeometry(inner.left(), viewport.bottom() + 1, viewport.width(), barHeight);
        const QSignalBlocker blocker(d_->hScroll_);
        d_->hScroll_->setRange(0, d_->geometry_.maxScrollX());
        d_->hScroll_->setPageStep(std::max(1, viewport.width() - d_->geometry_.dataLeft()));
        d_->hScroll_->setSingleStep(8);
        d_->hScroll_->setValue(d_->scrollX_);
    }
    d_->inLayout_ = false;

    // The record window holds as many records as there are rows to show;
    // asking for another size re-reads it (and notifies).
    d_->link_.setBufferCount(d_->geometry_.visibleRowCount());
    placeEditor();
    rowsChanged();
}

void TDBGrid::ensureColumnVisible(int column) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // Positions as they would be without any scrolling.
    const QRect cell = d_->geometry_.dataCell(0, column);
    const int left = cell.left() + d_->scrollX_;
    const int right = left + cell.width();
    const int viewLeft = d_->geometry_.dataLeft();
    const int viewRight = d_->geometry_.viewport().right() + 1;
    int scroll = d_->scrollX_;
    if (right - scroll > viewRight) {
        scroll = right - viewRight;
    }
    if (left - scroll < viewLeft) {
        scroll = left - viewLeft;
    }
    if (scroll != d_->scrollX_) {
        d_->scrollX_ = scroll;
        updateLayout();
    }
}

void TDBGrid::syncVerticalScrollBar() {
    // The scroll bar stands for position numbers 1..record count.
    const QSignalBlocker blocker(d_->vScroll_);
    TDataSet* dataSet = activeDataSet();
    const int records = dataSet ? dataSet->recordCount() : 0;
    if (records <= 0) {
        d_->vScroll_->setRange(0, 0);
        d_->vScroll_->setEnabled(false);
        return;
    }
    d_->vScroll_->setRange(1, records);
    d_->vScroll_->setPageStep(d_->geometry_.visibleRowCount());
    d_->vScroll_->setEnabled(records > 1);
    const int position = dataSet->recNo();
    if (position >= 1) {  // an unposted new record has none
        d_->vScroll_->setValue(position);
    }
}

void TDBGrid::runScrollAction(int action, int position) {
    TDataSet* dataSet = activeDataSet();
    if (dataSet) {
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                dataSet->next();
                break;
            case QAbstractSlider::SliderSingleStepSub:
                dataSet->prior();
                break;
            case QAbstractSlider::SliderPageStepAdd:
                dataSet->moveBy(d_->geometry_.visibleRowCount());
                break;
            case QAbstractSlider::SliderPageStepSub:
                dataSet->moveBy(-d_->geometry_.visibleRowCount());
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        if (event->type() == QEvent::StyleChange) {
            d_->boxSize_ = GridCellPainter::checkBoxSize(*this);
        }
        if (d_->editor_) {
            d_->editor_->setFont(font());
        }
        updateLayout();
    } else if (event->type() == QEvent::ActivationChange) {
        update();  // the focus rectangle follows the window's activation
    }
}

// --- What is shown ----------------------------------------------------------

TDataSet* TDBGrid::activeDataSet() const {
    return d_->link_.active() ? d_->link_.dataSet() : nullptr;
}

int TDBGrid::shownRowCount() const {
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
    return showsBlankRow() ? 0 : d_->link_.activeRecord();
}

std::optional<int> TDBGrid::rowOfRecord(int recordNumber) const {
    const TDataSet* set = activeDataSet();
    if (set == nullptr || showsBlankRow()) {
        return std::nullopt;
    }
    // The record window holds a run of records in position order around the
    // current one. A pending new record has no number yet: it stands where it
    // will be stored, before the record that now has its future number.
    const int current = d_->link_.activeRecord();
    int row = 0;
    if (set->state() == TDataSetState::dsInsert) {
        if (recordNumber == -1) {
            return current;
        }
        const int future = set->currentIndex() + 1;
        row = recordNumber < future ? current - (future - recordNumber)
                                    : current + 1 + (recordNumber - future);
    } else {
        row = current + (recordNumber - set->recNo());
    }
    if (recordNumber < 1 || row < 0 || row >= d_->link_.recordCount()) {
        return std::nullopt;
    }
    return row;
}

QString TDBGrid::columnTitle(int column) const {
    return QString::fromStdString(this->column(column).title());
}

QString TDBGrid::cellText(int row, int column) const {
    TDataSet* dataSet = activeDataSet();
    TField* field = this->column(column).field();
    if (!dataSet || !field || row < 0 || row >= d_->link_.recordCount()) {
        return {};
    }
    TDataSet::RowScope scope(*dataSet, d_->link_.firstRecord() + row);
    return QString::fromStdString(field->displayText());
}

std::optional<TCheckBoxState> TDBGrid::cellCheckState(int row, int column) const {
    TDataSet* dataSet = activeDataSet();
    const TDBGridColumn& shown = this->column(column);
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
    return d_->geometry_.hitTest(point, shownRowCount());
}

bool TDBGrid::hasFocusWithin() const {
    return hasFocus() || (d_->editor_ && d_->editorShown_ && d_->editor_->hasFocus());
}

bool TDBGrid::cellMayChange(int column) const {
    TDataSet* dataSet = activeDataSet();
    if (d_->readOnly_ || !dataSet || column < 0 || column >= columnCount()) {
        return false;
    }
    const TDBGridColumn& cell = this->column(column);
    TField* field = cell.field();
    if (cell.readOnlySetting() || !field || field->readOnly() || !field->canModify()) {
        return false;
    }
    const bool inserting = dataSet->state() == TDataSetState::dsInsert;
    if (!d_->allowed_.update && !inserting) {
        return false;
    }
    return !dataSet->isEmpty() || d_->allowed_.insert || d_->allowed_.append;
}

// --- Reactions to the record set -------------------------------------------

void TDBGrid::linkActiveChanged() {
    if (!d_->link_.active()) {
        hideEditor();
    }
    bindColumns();
    updateLayout();
    recordWindowChanged();
}

void TDBGrid::linkEditingChanged() {
    // The indicator mark of the current row changes.
    const int row = currentRow();
    if (row < 0 || showsBlankRow()) {
        updateCells();
        return;
    }
    updateCell(d_->geometry_.indicatorCell(row));
}

void TDBGrid::linkDataSetChanged() {
    recordWindowChanged();
}

void TDBGrid::linkDataSetScrolled(int /*distance*/) {
    recordWindowChanged();
}

void TDBGrid::recordWindowChanged() {
    // The rows moved under a held button: the pressed cell is gone with them.
    d_->pressCell_.reset();
    if (d_->editorShown_) {
        // Another record (or a re-read one) is current: the editor closes,
        // unless the re-read came from the edit request the editor made.
        if (d_->inEditRequest_) {
            loadEditor();
        } else {
            hideEditor();
        }
    }
    rowsChanged();
}

void TDBGrid::rowsChanged() {
    syncVerticalScrollBar();
    updateCells();
    // Every row may show another record now, or the blank row a new one:
    // assistive technology reads the cells afresh.
    announceGridStructureChanged(*this);
}

void TDBGrid::updateCells() {
    // Not the frame and the scroll bars, which a change of records leaves as
    // they are (a bar repaints itself when its range or value changes): a
    // bar's full-height gradient is the one fill of the grid large enough
    // for Qt to hand to its painting threads, and waking them on every move
    // or post cost more than the rows.
    update(d_->geometry_.viewport());
}

void TDBGrid::updateCell(const QRect& cell) {
    update(d_->geometry_.withLines(cell) & d_->geometry_.viewport());
}

void TDBGrid::updateChangedCells() {
    const int row = currentRow();
    TDataSet* dataSet = activeDataSet();
    if (row < 0 || showsBlankRow() || !dataSet) {
        updateCells();
        return;
    }
    const bool painted = d_->paintedRow_ == row;
    TDataSet::RowScope scope(*dataSet, d_->link_.firstRecord() + row);
    for (int c = 0; c < columnCount(); ++c) {
        const auto index = static_cast<std::size_t>(c);
        if (painted && index < d_->paintedCells_.size() && d_->paintedCells_[index] &&
            *d_->paintedCells_[index] == cellContentOf(column(c))) {
            continue;
        }
        updateCell(d_->geometry_.dataCell(row, c));
    }
}

void TDBGrid::linkRecordChanged(TField* field) {
    updateChangedCells();
    if (d_->editorShown_ && d_->currentColumn_ < columnCount() &&
        (!field || field == column(d_->currentColumn_).field())) {
        loadEditor();
    }
    announceGridChange(*this);
}

void TDBGrid::linkUpdateData() {
    writeEditor();
}

TDataSource* TDBGrid::dataSource() const {
    return d_->link_.dataSource();
}

int TDBGrid::columnCount() const {
    return static_cast<int>(d_->columns_.size());
}

TDBGridColumn& TDBGrid::column(int index) const {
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
    return d_->currentColumn_;
}

bool TDBGrid::editorShown() const {
    return d_->editorShown_;
}
