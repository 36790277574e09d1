/*
 * Shows the display text of one field of a data source as static text. The field data link is made
 * only when a DataField or DataSource is first set. Until then the getters answer an empty name or
 * nullptr and no text is shown. The link calls readField whenever its binding or the field's data
 * changes, and readField repaints only when the text differs. A freed data source is dropped and
 * the text read again, which empties it.
 */
#include "checkgrid/controls/DBText.h"

#include "checkgrid/data/DataSource.h"
#include "checkgrid/data/FieldDataLink.h"
#include "controls/DataSourceBinding_p.h"

namespace checkgrid {

TDBText::TDBText(TComponent* owner) : TTextControl(owner) {}

TDBText::~TDBText() = default;

// Forwards the link's notifications to the control it holds by reference; the control owns the
// link through link_, so the reference stays valid while the link lives.
class TDBText::Link final : public TFieldDataLink {
public:
    explicit Link(TDBText& text) : TFieldDataLink(text.name()), control_(text) {}

protected:
    void fieldBindingChanged() override { control_.readField(); }
    void fieldDataChanged() override { control_.readField(); }

private:
    TDBText& control_;
};

TFieldDataLink& TDBText::link() {
    if (!link_) {
        link_ = std::make_unique<Link>(*this);
    }
    return *link_;
}

void TDBText::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "DataField") {
        setDataField(value.text);
    } else {
        TTextControl::readSetting(name, value);
    }
}

void TDBText::readReference(std::string_view name, TComponent* target) {
    if (name != "DataSource") {
        TTextControl::readReference(name, target);
        return;
    }
    setDataSource(dataSourceReference(*this, target));
}

void TDBText::componentFreed(TComponent* component) {
    if (link_ && forgetDataSource(*link_, component)) {
        readField();
    }
    TTextControl::componentFreed(component);
}

std::string TDBText::dataField() const {
    return link_ ? link_->fieldName() : std::string();
}

void TDBText::setDataField(std::string fieldName) {
    link().setFieldName(std::move(fieldName));
}

TDataSource* TDBText::dataSource() const {
    return link_ ? link_->dataSource() : nullptr;
}

void TDBText::setDataSource(TDataSource* source) {
    bindDataSource(*this, link(), source);
    readField();
}

TField* TDBText::field() const {
    return link_ ? link_->field() : nullptr;
}

void TDBText::readField() {
    TField* bound = field();
    // A missing field reads as empty text, so unbinding or losing the source clears what was
    // shown.
    QString text = bound ? QString::fromStdString(bound->displayText()) : QString();
    if (text != text_) {
        text_ = text;
        textChanged();
    }
}

}  // namespace checkgrid
