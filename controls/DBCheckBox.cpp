#include "checkgrid/controls/DBCheckBox.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <exception>
#include <utility>

#include "cells/AccessibleEvents_p.h"
#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/DataSource.h"
#include "checkgrid/data/FieldDataLink.h"
#include "controls/CheckBoxAccessible_p.h"
#include "controls/DataSourceBinding_p.h"

namespace checkgrid {

namespace {

PropertyValue integerSetting(int value) {
    PropertyValue setting;
    setting.kind = PropertyValue::Kind::Integer;
    setting.integer = value;
    return setting;
}

const std::string& textSetting(const TComponent& component, std::string_view name,
                               const PropertyValue& value) {
    if (value.kind != PropertyValue::Kind::String) {
        component.rejectSetting(name, value.line, "a text expected");
    }
    return value.text;
}

}  // namespace

struct TDBCheckBox::Private {
    explicit Private(TDBCheckBox& box) : box(box) {}

    TFieldDataLink& link();
    void readField();
    void writeField();
    void discardPending();
    void setShownState(TCheckBoxState state);
    void setDown(bool down);
    void writeAsFocusLeaves(QFocusEvent* event);
    void initStyleOption(QStyleOptionButton* option) const;

    class Link;
    TDBCheckBox& box;
    std::unique_ptr<TFieldDataLink> link_;
    QString caption_;
    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
    CheckValueList values_{valueChecked_, valueUnchecked_};
    TAlignment alignment_ = TAlignment::taRightJustify;
    bool allowGrayed_ = false;
    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
    // A mouse press or Space that may end in a toggle; `down_` draws it sunken.
    bool mousePressed_ = false;
    bool spacePressed_ = false;
    bool down_ = false;
};

// Binding, dropping and every data change that concerns the field end in a
// read of the field.
class TDBCheckBox::Private::Link final : public TFieldDataLink {
public:
    explicit Link(Private& box) : TFieldDataLink(box.box.name()), box_(box) {}

protected:
    void fieldDataChanged() override { box_.readField(); }
    void writeFieldData() override { box_.writeField(); }
    void editingChanged() override {
        // Editing began or ended: a toggle made before belongs to no edit.
        if (modified()) {
            reset();
        }
    }

private:
    Private& box_;
};

TDBCheckBox::TDBCheckBox(TComponent* owner)
    : TControl(owner), d_(std::make_unique<Private>(*this)) {
    installCheckBoxAccessibility();
    // The size a new check box has unless the description stores another.
    TControl::readSetting("Width", integerSetting(97));
    TControl::readSetting("Height", integerSetting(17));
    setDefaultTabStop(true);
    setAttribute(Qt::WA_Hover);
}

TDBCheckBox::~TDBCheckBox() {
    // The link leaves its data source first, while the box it calls is whole.
    d_->link_.reset();
}

TFieldDataLink& TDBCheckBox::Private::link() {
    // Made on first use, once the box has its name: binding errors carry it.
    if (!link_) {
        link_ = std::make_unique<Link>(*this);
    }
    return *link_;
}

void TDBCheckBox::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "Caption") {
        setCaption(QString::fromStdString(textSetting(*this, name, value)));
    } else if (name == "DataField") {
        setDataField(textSetting(*this, name, value));
    } else if (name == "ValueChecked") {
        setValueChecked(textSetting(*this, name, value));
    } else if (name == "ValueUnchecked") {
        setValueUnchecked(textSetting(*this, name, value));
    } else if (name == "AllowGrayed") {
        setAllowGrayed(value.asBool());
    } else if (name == "ReadOnly") {
        setReadOnly(value.asBool());
    } else if (name == "Alignment" && value.kind == PropertyValue::Kind::Identifier &&
               (value.text == "taLeftJustify" || value.text == "taRightJustify")) {
        setAlignment(value.text == "taLeftJustify" ? TAlignment::taLeftJustify
                                                   : TAlignment::taRightJustify);
    } else {
        TControl::readSetting(name, value);
    }
}

void TDBCheckBox::readReference(std::string_view name, TComponent* target) {
    if (name != "DataSource") {
        TControl::readReference(name, target);
        return;
    }
    setDataSource(dataSourceReference(*this, target));
}

void TDBCheckBox::componentFreed(TComponent* component) {
    if (d_->link_) {
        forgetDataSource(*d_->link_, component);
    }
    TControl::componentFreed(component);
}

QString TDBCheckBox::caption() const {
    return d_->caption_;
}

void TDBCheckBox::setCaption(const QString& caption) {
    if (caption == d_->caption_) {
        return;
    }
    d_->caption_ = caption;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

std::string TDBCheckBox::dataField() const {
    return d_->link_ ? d_->link_->fieldName() : std::string();
}

void TDBCheckBox::setDataField(std::string fieldName) {
    d_->link().setFieldName(std::move(fieldName));
}

TDataSource* TDBCheckBox::dataSource() const {
    return d_->link_ ? d_->link_->dataSource() : nullptr;
}

void TDBCheckBox::setDataSource(TDataSource* source) {
    bindDataSource(*this, d_->link(), source);
}

TField* TDBCheckBox::field() const {
    return d_->link_ ? d_->link_->field() : nullptr;
}

const std::string& TDBCheckBox::valueChecked() const {
    return d_->valueChecked_;
}

void TDBCheckBox::setValueChecked(std::string values) {
    d_->valueChecked_ = std::move(values);
    d_->values_ = CheckValueList(d_->valueChecked_, d_->valueUnchecked_);
    d_->readField();
}

const std::string& TDBCheckBox::valueUnchecked() const {
    return d_->valueUnchecked_;
}

void TDBCheckBox::setValueUnchecked(std::string values) {
    d_->valueUnchecked_ = std::move(values);
    d_->values_ = CheckValueList(d_->valueChecked_, d_->valueUnchecked_);
    d_->readField();
}

TAlignment TDBCheckBox::alignment() const {
    return d_->alignment_;
}

void TDBCheckBox::setAlignment(TAlignment alignment) {
    d_->alignment_ = alignment;
    update();
}

bool TDBCheckBox::allowGrayed() const {
    return d_->allowGrayed_;
}

void TDBCheckBox::setAllowGrayed(bool allow) {
    d_->allowGrayed_ = allow;
}

bool TDBCheckBox::readOnly() const {
    return d_->link_ && d_->link_->readOnly();
}

void TDBCheckBox::setReadOnly(bool readOnly) {
    d_->link().setReadOnly(readOnly);
}

TCheckBoxState TDBCheckBox::state() const {
    return d_->state_;
}

bool TDBCheckBox::togglePending() const {
    return d_->link_ && d_->link_->modified();
}

void TDBCheckBox::toggle() {
    // The edit request may begin Edit or insert a record; its notifications
    // have made the box read its field again before the state advances.
    if (!d_->link().edit()) {
        return;
    }
    d_->setShownState(nextCheckState(d_->state_, d_->allowGrayed_));
    d_->link().modify();
}

void TDBCheckBox::Private::readField() {
    setShownState(checkStateOf(box.field(), values_));
}

void TDBCheckBox::Private::writeField() {
    writeCheckState(box.field(), state_, values_);
}

void TDBCheckBox::Private::discardPending() {
    if (link_) {
        link_->reset();
    } else {
        readField();
    }
}

void TDBCheckBox::Private::setShownState(TCheckBoxState state) {
    if (state == state_) {
        return;
    }
    const TCheckBoxState before = std::exchange(state_, state);
    box.update();
    QAccessibleStateChangeEvent event(&box, checkStateChanges(before, state_));
    sendAccessibleEvent(&event);
}

void TDBCheckBox::Private::setDown(bool down) {
    if (down != down_) {
        down_ = down;
        box.update();
    }
}

void TDBCheckBox::Private::initStyleOption(QStyleOptionButton* option) const {
    option->initFrom(&box);
    option->text = caption_;
    // The box stands on the side opposite the caption's alignment.
    if (alignment_ == TAlignment::taLeftJustify) {
        option->direction = Qt::RightToLeft;
    }
    switch (state_) {
        case TCheckBoxState::cbUnchecked:
            option->state |= QStyle::State_Off;
            break;
        case TCheckBoxState::cbChecked:
            option->state |= QStyle::State_On;
            break;
        case TCheckBoxState::cbGrayed:
            option->state |= QStyle::State_NoChange;
            break;
    }
    if (down_) {
        option->state |= QStyle::State_Sunken;
    }
    if (box.hasFocus()) {
        // The focus rectangle shows however the focus arrived.
        option->state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    }
}

void TDBCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    d_->initStyleOption(&option);
    painter.drawControl(QStyle::CE_CheckBox, option);
}

void TDBCheckBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        TControl::mousePressEvent(event);
        return;
    }
    event->accept();
    if (!(focusPolicy() & Qt::ClickFocus)) {
        setFocus(Qt::MouseFocusReason);
    }
    // The control that held the focus may have kept it (its pending edit
    // could not be written): then this click is dropped.
    if (!hasFocus() && isActiveWindow()) {
        return;
    }
    d_->mousePressed_ = true;
    d_->setDown(true);
}

void TDBCheckBox::mouseMoveEvent(QMouseEvent* event) {
    if (d_->mousePressed_) {
        d_->setDown(rect().contains(event->position().toPoint()));
    }
    event->accept();
}

void TDBCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !d_->mousePressed_) {
        TControl::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    d_->mousePressed_ = false;
    d_->setDown(false);
    if (rect().contains(event->position().toPoint())) {
        toggle();
    }
}

void TDBCheckBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
            event->accept();
            if (event->isAutoRepeat()) {
                return;
            }
            // The edit request goes with the key going down; the toggle
            // follows when it comes up.
            d_->spacePressed_ = true;
            d_->setDown(true);
            try {
                d_->link().edit();
            } catch (...) {
                d_->spacePressed_ = false;
                d_->setDown(false);
                throw;
            }
            return;
        case Qt::Key_Backspace:
            event->accept();
            d_->link().edit();
            return;
        case Qt::Key_Escape:
            event->accept();
            d_->discardPending();
            return;
        default:
            // Arrow keys and the rest go on to the window.
            TControl::keyPressEvent(event);
    }
}

void TDBCheckBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        TControl::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!d_->spacePressed_) {
        return;
    }
    d_->spacePressed_ = false;
    d_->setDown(false);
    toggle();
}

void TDBCheckBox::focusInEvent(QFocusEvent* event) {
    TControl::focusInEvent(event);
    update();
}

void TDBCheckBox::focusOutEvent(QFocusEvent* event) {
    d_->mousePressed_ = false;
    d_->spacePressed_ = false;
    d_->setDown(false);
    TControl::focusOutEvent(event);
    update();
    d_->writeAsFocusLeaves(event);
}

void TDBCheckBox::Private::writeAsFocusLeaves(QFocusEvent* event) {
    if (!box.togglePending() || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Only a move to another control of this window writes; the focus leaving
    // the window altogether (another window, a message box) does not.
    QWidget* next = QApplication::focusWidget();
    if (!next || next == &box || next->window() != box.window()) {
        return;
    }
    try {
        link().updateRecord();
    } catch (...) {
        // The write failed: the focus comes back and the toggle stays
        // pending. Qt has already committed to this focus change, so an error
        // thrown here would not stop it; it is raised again from the event
        // loop instead, where every error reaches the error box. The control
        // that was receiving the focus sees that it did not arrive.
        box.setFocus(Qt::OtherFocusReason);
        QMetaObject::invokeMethod(
            &box, [error = std::current_exception()] { std::rethrow_exception(error); },
            Qt::QueuedConnection);
    }
}

void TDBCheckBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        d_->mousePressed_ = false;
        d_->spacePressed_ = false;
        d_->setDown(false);
    }
    TControl::changeEvent(event);
}

}  // namespace checkgrid
