#pragma once
// TControl: the base of every visible component of the window. It is a
// QWidget (Qt parent-child for drawing and events) and a TComponent (owned and
// named by the window, given its settings by the description reader).

#include <QWidget>

#include "checkgrid/component/Component.h"

namespace checkgrid {

// A component that can hold controls: the window. Its client area is the
// widget controls are placed on (positions are client coordinates).
class TControlHost {
public:
    virtual ~TControlHost() = default;
    // The widget the host's controls become children of; never null.
    virtual QWidget* clientArea() = 0;
};

// The base of every visible component: a QWidget that takes the stored
// geometry, tab order and font settings, and keeps errors of its event
// handlers for the application object instead of letting them unwind
// through Qt.
class TControl : public QWidget, public TComponent {
    Q_OBJECT
public:
    // A control owned (and freed) by `owner`, with no parent widget until
    // setParentComponent() or setParent() gives it one.
    explicit TControl(TComponent* owner = nullptr);

    // Left, Top, Width, Height, TabOrder, TabStop, Visible, Enabled, Color,
    // ParentFont and Font.Name / Font.Height / Font.Color / Font.Charset /
    // Font.Style; anything else goes to TComponent (which rejects it).
    void readSetting(std::string_view name, const PropertyValue& value) override;
    // Becomes a child widget of the host's client area.
    void setParentComponent(TComponent* parent) override;

    // Position in the window's tab order; -1 when not stored.
    int tabOrder() const { return tabOrder_; }
    // Records its place in the tab order; Tab moves between the window's controls
    // in that order.
    void setTabOrder(int order) { tabOrder_ = order; }
    // Whether Tab and Shift+Tab stop here (the focus policy follows it).
    bool tabStop() const { return tabStop_; }
    // Whether Tab stops here: the focus policy becomes Qt::StrongFocus or Qt::NoFocus.
    void setTabStop(bool stop);

    // The bounds as stored, in 96-dpi pixels, before any scaling.
    QRect storedBounds() const { return storedBounds_; }

protected:
    // Subclasses say whether they take the focus by default.
    void setDefaultTabStop(bool stop) { setTabStop(stop); }

    // Every event a control gets, its handlers included, runs here; an error
    // they raise is kept for the application object (controls/EventErrors.h)
    // instead of unwinding through Qt. Subclasses that handle an event before
    // the usual dispatch override controlEvent().
    bool event(QEvent* event) final;
    // The event as QWidget::event() handles it; a subclass that needs an event
    // before its handlers overrides this, not event().
    virtual bool controlEvent(QEvent* event) { return QWidget::event(event); }

private:
    QRect storedBounds_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
};

}  // namespace checkgrid
