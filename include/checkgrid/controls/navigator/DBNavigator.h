#pragma once
// TDBNavigator: a bar of picture buttons (first, prior, next, last, insert,
// delete, edit, post, cancel, refresh) that calls the record set's operations
// through its data source and enables each button by the record set's state.
//
// Focus: the bar is not a tab stop and a click on it leaves the focus where
// it is (its buttons are Qt::NoFocus, and so is the bar itself). The window's
// arrow-key navigation gives it the focus with setFocus(), which Qt grants
// whatever the focus policy; Tab and Shift+Tab from it then go on through the
// window's focus chain. While focused it marks one button with a dotted focus
// rectangle; Left and Right move the mark, Space clicks the marked button.

#include <memory>

#include "checkgrid/controls/Control.h"
#include "checkgrid/controls/navigator/NavigatorButtonKinds.h"

namespace checkgrid {

class TDataSource;

// The record navigator bar: see the file's description.
class TDBNavigator : public TControl {
    Q_OBJECT
public:
    // An unbound bar with all ten buttons (all disabled until bound to an open
    // record set), ConfirmDelete on, owned by `owner`.
    explicit TDBNavigator(TComponent* owner = nullptr);
    ~TDBNavigator() override;
    const char* className() const override { return "TDBNavigator"; }

    // The data source it works through; null when unbound.
    TDataSource* dataSource() const;
    // Works `source`'s record set (null: none) and enables the buttons by its
    // state; the bar does not own the source and forgets it when it is freed.
    void setDataSource(TDataSource* source);

    // Which buttons the bar shows (all ten by default).
    TNavButtonSet visibleButtons() const;
    // Shows only `buttons`, laid out again over the bar's width; a hidden marked
    // button passes the mark to the first one shown.
    void setVisibleButtons(TNavButtonSet buttons);

    // Whether Delete asks "Delete record?" first (on by default).
    bool confirmDelete() const;
    // Sets ConfirmDelete.
    void setConfirmDelete(bool confirm);

    // Whether the button's operation is available now.
    bool isButtonEnabled(TNavigateBtn button) const;
    // The button that Space clicks while the bar has the focus.
    TNavigateBtn markedButton() const;
    // The button's place in the bar.
    QRect buttonRect(TNavigateBtn button) const;
    // The button's own widget, a child of the bar (what the accessibility
    // tree and the window system know it by).
    QWidget* button(TNavigateBtn button) const;

    // Runs the button's operation on the record set (Delete asks first when
    // ConfirmDelete is on). Does nothing without an open record set. Errors
    // of the operation propagate to the caller.
    void btnClick(TNavigateBtn button);

    // DataSource (a reference), VisibleButtons, ConfirmDelete; TabStop makes
    // the bar a tab stop without making it take the focus on a click.
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void readReference(std::string_view name, TComponent* target) override;
    void componentFreed(TComponent* component) override;
    void loaded() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The bar's state and the steps that keep its buttons, their layout and
    // the mark up to date (defined with the bar's code).
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace checkgrid
