/*
 * Draws a horizontal header whose check-column sections carry a tri-state box summing up the cells
 * below, and toggles every cell of that column from it. A CheckColumnSummary keeps per-section
 * counts for the model the header is given; its callback queues coalesced repaints and tells
 * assistive technology when a section's summary state flips. A left click on the box, the second
 * press of a double-click, and Ctrl+Shift+Space in the parent view all end in toggleCheckBox,
 * which writes through the check-column proxy beneath the model inside one UndoStepScope.
 * checkBoxRect is the single source of the box geometry, used both for hit-testing and, shifted,
 * for painting.
 */
#include "checkgrid/itemviews/CheckHeaderView.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <algorithm>
#include <utility>
#include <vector>

#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "itemviews/CheckBoxStyleState_p.h"
#include "itemviews/CheckColumnSummary_p.h"
#include "itemviews/CheckStateVariant_p.h"
#include "itemviews/ItemViewAccessible_p.h"
#include "itemviews/UndoStepScope_p.h"

namespace checkgrid {

CheckHeaderView::CheckHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      summary_(std::make_unique<CheckColumnSummary>(
          [this](int column) {
              // A section is counted only while the proxy beneath the header's model marks its
              // column a check column; with no such proxy no section has a box.
              const CheckColumnsProxyModel* kit = checkColumns();
              return kit && kit->isCheckColumn(column);
          },
          [this](int section) { boxCountsChanged(section); })) {
    installItemViewAccessibility();
    // Presses away from a box still sort or select as QHeaderView does, so sections must stay
    // clickable.
    setSectionsClickable(true);
}

CheckHeaderView::~CheckHeaderView() = default;

void CheckHeaderView::boxCountsChanged(int section) {
    repaintBoxLater(section);
    // Assistive technology hears of the box when its state changes, not of
    // every count.
    const Qt::CheckState now = checkState(section);
    // toldStates_ keeps the last state announced per section: the first report of a section is
    // always told, and a count change that leaves the state as it was only repaints.
    const auto told = toldStates_.find(section);
    if (told != toldStates_.end()) {
        if (told->second == now) {
            return;
        }
        told->second = now;
    } else {
        toldStates_.emplace(section, now);
    }
    // Nothing is announced when the header does not sit in an item view.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget())) {
        announceHeaderBoxChanged(*view, section);
    }
}

void CheckHeaderView::repaintBoxLater(int section) {
    // A section is queued at most once per pass.
    if (std::find(boxesToRepaint_.begin(), boxesToRepaint_.end(), section) !=
        boxesToRepaint_.end()) {
        return;
    }
    boxesToRepaint_.push_back(section);
    // Only the first queued section posts the call; later ones join its list, so a burst of count
    // changes costs one update per section.
    if (boxesToRepaint_.size() == 1) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The list is swapped out empty before updating, so a section reported during or
                // after this pass posts a fresh call.
                for (const int box : std::exchange(boxesToRepaint_, {})) {
                    updateSection(box);
                }
            },
            Qt::QueuedConnection);
    }
}

void CheckHeaderView::setModel(QAbstractItemModel* model) {
    QHeaderView::setModel(model);
    summary_->setModel(model);
    // The filter sits on the parent view to catch Ctrl+Shift+Space; removing it first keeps a
    // single installation when a model is set again.
    if (auto* view = qobject_cast<QAbstractItemView*>(parentWidget())) {
        view->removeEventFilter(this);
        view->installEventFilter(this);
    }
}

CheckColumnsProxyModel* CheckHeaderView::checkColumns() const {
    // Null when no check-column proxy lies beneath; the callers then treat every section as having
    // no box.
    return CheckColumnsProxyModel::beneath(model());
}

bool CheckHeaderView::hasCheckBox(int section) const {
    return summary_->isCounted(section);
}

Qt::CheckState CheckHeaderView::checkState(int section) const {
    return summary_->counts(section).summaryState();
}

bool CheckHeaderView::isCheckBoxEnabled(int section) const {
    // A column of read-only cells shows a disabled box, since at least one counted cell must be
    // editable.
    return isEnabled() && summary_->counts(section).editable() > 0;
}

bool CheckHeaderView::toggleCheckBox(int section) {
    CheckColumnsProxyModel* kit = checkColumns();
    if (!kit || !hasCheckBox(section) || !isCheckBoxEnabled(section)) {
        return false;
    }
    // The target follows from the column's summary state, not from any one cell.
    const Qt::CheckState target = toQt(nextCheckState(fromQt(checkState(section))));
    // The cells to change are found first, from the states the summary
    // keeps, and written below the filters: a filter that hides a row once
    // it changes then moves none of the rest. The rows of the kit's proxy
    // stay where they are while values change.
    QAbstractItemModel* shown = model();
    std::vector<QModelIndex> cells;
    for (const int row : summary_->rowsNotIn(section, target)) {
        // Rows are of the header's model; mapFromAbove turns each into the kit's coordinates,
        // which the writes below do not shift.
        cells.push_back(kit->mapFromAbove(shown->index(row, section)));
    }
    const QString title = shown->headerData(section, Qt::Horizontal).toString();
    bool written = false;
    {
        const UndoStepScope step(kit, target == Qt::Checked
                                          ? tr("Tick all rows of %1").arg(title)
                                          : tr("Clear all rows of %1").arg(title));
        for (const QModelIndex& cell : cells) {
            // setData stands before the ||, so every cell is tried even after one write succeeded;
            // written ends true if any did.
            written = kit->setData(cell, target, Qt::CheckStateRole) || written;
        }
    }
    if (written) {
        // The current cell is the one a screen reader follows: when it is
        // among the written ones, its new state is told, as after a toggle
        // of the cell itself. Rows it does not follow are read afresh.
        auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
        const QModelIndex current = view ? view->currentIndex() : QModelIndex();
        if (current.column() == section &&
            std::find(cells.begin(), cells.end(), kit->mapFromAbove(current)) != cells.end()) {
            announceCheckCellChanged(*view, current);
        }
        // Emitted only when at least one cell was written.
        emit checkBoxToggled(section, target);
    }
    return written;
}

QSize CheckHeaderView::boxSize() const {
    return {style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
            style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)};
}

QRect CheckHeaderView::checkBoxRect(int section) const {
    // Sections without a box, or hidden, give an empty rect, so boxAt never reports them.
    if (!hasCheckBox(section) || isSectionHidden(section)) {
        return {};
    }
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const QSize box = boxSize();
    const int left = sectionViewportPosition(section) + margin;
    // Example: a 3-pixel margin, a section at viewport x 100, a 13-pixel box and a 30-pixel header
    // give a box from x 103 to 115 at y 8.
    return {left, (height() - box.height()) / 2, box.width(), box.height()};
}

int CheckHeaderView::boxAt(const QPoint& position) const {
    const int section = logicalIndexAt(position);
    return section >= 0 && checkBoxRect(section).contains(position) ? section : -1;
}

void CheckHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!hasCheckBox(logicalIndex)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The section as the style draws it, with the box before the title.
    QStyleOptionHeader section;
    initStyleOption(&section);
    initStyleOptionForIndex(&section, logicalIndex);
    section.rect = rect;
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);

    QStyleOptionButton box;
    box.initFrom(this);
    // checkBoxRect is in viewport coordinates; shifting by rect.left minus the section's viewport
    // position puts the box into the rect painted here.
    box.rect = checkBoxRect(logicalIndex)
                   .translated(rect.left() - sectionViewportPosition(logicalIndex), 0);
    // The vertical centre is taken from rect for the same reason.
    box.rect.moveTop(rect.top() + (rect.height() - box.rect.height()) / 2);
    // Without this the header's own focus and hover would draw the box focused or hot.
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (!isCheckBoxEnabled(logicalIndex)) {
        box.state &= ~QStyle::State_Enabled;
    }
    box.state |= checkBoxStyleState(checkState(logicalIndex));
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);

    QStyleOptionHeader label = section;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
    // The label starts at least half a box past the box: a 13-pixel box ending at x 16 pushes the
    // label to x 23.
    label.rect.setLeft(std::max(label.rect.left(), box.rect.right() + 1 + box.rect.width() / 2));
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    // Drawing the section and its label separately leaves out the sort arrow, so it is drawn here
    // when the section is sorted.
    if (section.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = section;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &section, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    painter->restore();
}

QSize CheckHeaderView::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (hasCheckBox(logicalIndex)) {
        const QSize box = boxSize();
        // Width grows by the box plus the half-box gap paintSection leaves: a 13-pixel box adds
        // 19.
        size.rwidth() += box.width() * 3 / 2;
        size.setHeight(std::max(size.height(), box.height() + 4));
    }
    return size;
}

void CheckHeaderView::mousePressEvent(QMouseEvent* event) {
    // Only a left press on a box is claimed; pressedBox_ is -1 for anything else.
    pressedBox_ = event->button() == Qt::LeftButton ? boxAt(event->position().toPoint()) : -1;
    if (pressedBox_ < 0) {
        // A press on a box is not passed on, so QHeaderView starts no sort, selection or drag from
        // it.
        QHeaderView::mousePressEvent(event);
    }
}

void CheckHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared on every release, so a stale press can never toggle later.
    const int pressed = std::exchange(pressedBox_, -1);
    if (pressed < 0) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // A press on the box is the box's: it neither sorts nor selects the column.
    if (event->button() == Qt::LeftButton && boxAt(event->position().toPoint()) == pressed) {
        // A release off the box, or over another section's box, drops the press without a toggle.
        toggleCheckBox(pressed);
    }
}

void CheckHeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click on the box toggles it again, as two
    // clicks would.
    if (event->button() == Qt::LeftButton && boxAt(event->position().toPoint()) >= 0) {
        // The double-click is not passed on; the release that follows toggles as after a single
        // press.
        pressedBox_ = boxAt(event->position().toPoint());
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}

bool CheckHeaderView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == parentWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* view = static_cast<QAbstractItemView*>(parentWidget());
        // The keypad flag is dropped so Space still matches when the keypad sets it.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Only exactly Ctrl+Shift counts; other combinations reach the view untouched.
        if (key->key() == Qt::Key_Space && modifiers == (Qt::ControlModifier | Qt::ShiftModifier) &&
            hasCheckBox(view->currentIndex().column())) {
            toggleCheckBox(view->currentIndex().column());
            // The key is consumed whenever the current column has a box, even if nothing was
            // written, so the view does not also handle it.
            return true;
        }
    }
    return QHeaderView::eventFilter(watched, event);
}

}  // namespace checkgrid
