#include "checkgrid/itemviews/CheckBoxDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <utility>

#include "cells/CheckBoxPlace_p.h"
#include "checkgrid/itemviews/CheckClipboard.h"
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "itemviews/CheckBoxStyleState_p.h"
#include "itemviews/CheckCellActions_p.h"
#include "itemviews/ItemViewAccessible_p.h"

namespace checkgrid {

namespace {

QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// The style's check box at its own size.
QSize checkBoxSize(const QStyleOptionViewItem& option) {
    const QStyle* style = styleOf(option);
    return {style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
            style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget)};
}

}  // namespace

CheckBoxDelegate::CheckBoxDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    installItemViewAccessibility();
}

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    attachToView(option.widget);
    // The item's own panel (selection, alternate rows, focus), without its text or icon.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                       QStyleOptionViewItem::HasDecoration);
    cell.text.clear();
    cell.icon = QIcon();
    QStyle* style = styleOf(option);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    const QVariant checkState = index.data(Qt::CheckStateRole);
    if (!checkState.isValid()) {
        return;
    }
    QStyleOptionButton box;
    box.direction = option.direction;
    box.fontMetrics = option.fontMetrics;
    box.palette = option.palette;
    box.styleObject = nullptr;
    box.rect = checkBoxRect(option.rect, checkBoxSize(option));
    box.state = option.state & QStyle::State_Enabled;
    box.state |= checkBoxStyleState(checkState.value<Qt::CheckState>());
    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
    painter->restore();
}

QSize CheckBoxDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& /*index*/) const {
    const QStyle* style = styleOf(option);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    return checkBoxSize(option) + QSize(2 * margin, 2 * margin);
}

QWidget* CheckBoxDelegate::createEditor(QWidget* /*parent*/, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& /*index*/) const {
    return nullptr;
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* /*model*/,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    attachToView(option.widget);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // The press goes on to the view, which makes the cell current.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pressed_ = mouse->button() == Qt::LeftButton ? QPersistentModelIndex(index)
                                                         : QPersistentModelIndex();
            // The selection as it is now: the view narrows it to the clicked
            // cell before the release reaches the delegate.
            pressedCells_ =
                pressed_.isValid()
                    ? cellsActedOn(qobject_cast<const QAbstractItemView*>(option.widget), index)
                    : QList<QPersistentModelIndex>();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // The second press of a double-click starts no toggle: the first
            // click has toggled already.
            pressed_ = QPersistentModelIndex();
            pressedCells_.clear();
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A click with Ctrl or Shift changes the selection only.
            const bool selecting = mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
            const bool inPressedCell = mouse->button() == Qt::LeftButton && !selecting &&
                                       pressed_.isValid() && pressed_ == index &&
                                       option.rect.contains(mouse->position().toPoint());
            pressed_ = QPersistentModelIndex();
            const QList<QPersistentModelIndex> cells = std::exchange(pressedCells_, {});
            if (!inPressedCell) {
                return false;
            }
            const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
            toggleCheckCells(view, cells);
            // A click on a selected cell toggles the selection and keeps it.
            if (cells.size() > 1 && view && view->selectionModel()) {
                for (const QPersistentModelIndex& cell : cells) {
                    view->selectionModel()->select(cell, QItemSelectionModel::Select);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

void CheckBoxDelegate::attachToView(const QWidget* view) const {
    if (!view || watched_.contains(view)) {
        return;
    }
    watched_.insert(view);
    if (const auto* itemView = qobject_cast<const QAbstractItemView*>(view)) {
        adoptItemView(*itemView);
        followUndoOf(*itemView);
    }
    connect(view, &QObject::destroyed, this, [this, view] { watched_.remove(view); });
    const_cast<QWidget*>(view)->installEventFilter(const_cast<CheckBoxDelegate*>(this));
}

void CheckBoxDelegate::followUndoOf(const QAbstractItemView& view) const {
    const CheckColumnsProxyModel* kit = CheckColumnsProxyModel::beneath(view.model());
    if (!kit || followedKits_.contains(kit)) {
        return;
    }
    followedKits_.insert(kit);
    connect(kit, &QObject::destroyed, this, [this, kit] { followedKits_.remove(kit); });
    connect(kit, &CheckColumnsProxyModel::undoStepWritten, this,
            [this, kit](const QModelIndexList& cells) { tellCurrentCellsWritten(kit, cells); });
}

void CheckBoxDelegate::tellCurrentCellsWritten(const CheckColumnsProxyModel* kit,
                                               const QModelIndexList& cells) const {
    // The current cell is the one a screen reader follows: it hears its new
    // state, as after a toggle. Other written cells are read afresh.
    for (const QObject* watched : watched_) {
        const auto* view = qobject_cast<const QAbstractItemView*>(watched);
        if (!view || CheckColumnsProxyModel::beneath(view->model()) != kit) {
            continue;
        }
        const QModelIndex current = view->currentIndex();
        if (current.isValid() && view->itemDelegateForIndex(current) == this &&
            cells.contains(kit->mapFromAbove(current))) {
            announceCheckCellChanged(*view, current);
        }
    }
}

bool CheckBoxDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo come by shortcuts, which the view sees first: a model
    // set on the view after its first paint is followed from then on.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (const auto* view = qobject_cast<const QAbstractItemView*>(watched)) {
            followUndoOf(*view);
        }
    }
    // Only views are watched (this delegate makes no editors), so the
    // editor handling of the base class is not wanted here.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (!view) {
        return false;
    }
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || view->itemDelegateForIndex(current) != this) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copiedCellsText(*view));
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        QString error;
        if (!pasteIntoCheckCells(*view, QGuiApplication::clipboard()->text(), &error)) {
            emit pasteRefused(error);
        }
        return true;
    }
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::NoModifier) {
        return false;
    }
    switch (key->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:  // a remote's or a handset's select key acts as Space
            toggleCheckCell(view, current);
            return true;
        case Qt::Key_Delete:
            clearCheckCell(view, current);
            return true;
        default:
            return false;
    }
}

}  // namespace checkgrid
