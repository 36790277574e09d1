/*
 * Gives each control a widget and a component identity, created with no Qt parent and no focus.
 * Its position and size settings are kept in storedBounds_. The widget joins the window only when
 * setParentComponent passes it a TControlHost, and then it is placed in that host's client area
 * and shown.
 */
#include "checkgrid/controls/Control.h"

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/controls/EventErrors.h"
#include "controls/FontSetting_p.h"

namespace checkgrid {

TControl::TControl(TComponent* owner) : QWidget(nullptr), TComponent(owner) {
    // A control takes the focus only after TabStop turns it on.
    setFocusPolicy(Qt::NoFocus);
}

bool TControl::event(QEvent* event) {
    return catchEventError([&] { return controlEvent(event); }, true);
}

void TControl::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "Left") {
        // storedBounds_ keeps the other coordinates, so Left = 8 followed by Top = 16 ends at (8,
        // 16) rather than resetting either one.
        storedBounds_.moveLeft(static_cast<int>(value.integer));
        move(storedBounds_.topLeft());
    } else if (name == "Top") {
        storedBounds_.moveTop(static_cast<int>(value.integer));
        move(storedBounds_.topLeft());
    } else if (name == "Width") {
        storedBounds_.setWidth(static_cast<int>(value.integer));
        resize(storedBounds_.size());
    } else if (name == "Height") {
        storedBounds_.setHeight(static_cast<int>(value.integer));
        resize(storedBounds_.size());
    } else if (name == "TabOrder") {
        tabOrder_ = static_cast<int>(value.integer);
    } else if (name == "TabStop") {
        setTabStop(value.asBool());
    } else if (name == "Visible") {
        setVisible(value.asBool());
    } else if (name == "Enabled") {
        setEnabled(value.asBool());
    } else if (name == "ParentFont" || name == "Color") {
        // The window's font and colour are in force for every control here.
    } else if (name.starts_with("Font.")) {
        // The font is copied, one field is changed, and the copy is set back, so earlier Font
        // settings stay in force.
        QFont f = font();
        applyFontSetting(*this, f, name, value);
        setFont(f);
    } else {
        TComponent::readSetting(name, value);
    }
}

void TControl::setParentComponent(TComponent* parent) {
    // A parent that is not a TControlHost leaves the widget unparented and unshown.
    if (auto* host = dynamic_cast<TControlHost*>(parent)) {
        setParent(host->clientArea());
        // The move is repeated after reparenting so that the stored position applies inside the
        // client area.
        move(storedBounds_.topLeft());
        show();
    }
}

void TControl::setTabStop(bool stop) {
    tabStop_ = stop;
    setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace checkgrid
