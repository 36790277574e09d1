/*
 * Keeps its minimum size at the right and bottom edges of its visible child widgets. childEvent
 * watches each widget child as it is added, and the filter recalculates the extent when a watched
 * child moves, resizes, shows or hides. The surrounding scroll area can then shrink the area no
 * further than that.
 */
#include "form/ClientArea.h"

#include <QChildEvent>

namespace checkgrid {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

QSize ClientArea::controlsExtent() const {
    QSize extent(0, 0);
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden is true only for a widget hidden on purpose, so children of an area not yet
        // shown still count. For example, a child at (10, 20) of size 100×30 makes the extent
        // 110×50.
        if (widget && !widget->isWindow() && !widget->isHidden()) {
            QRect bounds = widget->geometry();
            extent =
                extent.expandedTo(QSize(bounds.x() + bounds.width(), bounds.y() + bounds.height()));
        }
    }
    return extent;
}

void ClientArea::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) {
        // Removals pass through here as well, so the extent also shrinks when a child goes.
        event->child()->installEventFilter(this);
    }
    updateExtent();
}

bool ClientArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateExtent();
            break;
        default:
            break;
    }
    // Watching does not consume the event; the child still gets every event.
    return QWidget::eventFilter(watched, event);
}

void ClientArea::updateExtent() {
    QSize extent = controlsExtent();
    // Compared first, so an unchanged extent does not set the minimum size again on every move or
    // resize.
    if (extent != minimumSize()) {
        setMinimumSize(extent);
    }
}

}  // namespace checkgrid
