/*
 * Base for controls that paint one line of static text. Subclasses supply the text and flags and
 * call textChanged after a change. textChanged repaints the control and, when accessibility is
 * active, sends a name-change notice. An accessibility factory, installed once by the first
 * control built, presents each such control as static text named by its shown text.
 */
#include "checkgrid/controls/TextControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace checkgrid {

namespace {

// Static text whose name is the text shown.
class TextControlAccessible : public QAccessibleWidget {
public:
    explicit TextControlAccessible(TTextControl* control)
        : QAccessibleWidget(control, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const TTextControl*>(widget())->shownText();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* textControlAccessibleFactory(const QString&, QObject* object) {
    if (auto* control = qobject_cast<TTextControl*>(object)) {
        return new TextControlAccessible(control);
    }
    return nullptr;
}

}  // namespace

TTextControl::TTextControl(TComponent* owner) : TControl(owner) {
    // Qt asks the factories each time it needs an interface; one installation serves all.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(&textControlAccessibleFactory);
        return true;
    }();
    (void)accessibilityInstalled;
    // Static text takes no Tab stop. The opaque-paint attribute holds because paintEvent fills the
    // whole rectangle with the window colour before drawing.
    setTabStop(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTextControl::textChanged() {
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TTextControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | textFlags(),
                     paintedText());
}

}  // namespace checkgrid
