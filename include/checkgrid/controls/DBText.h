#pragma once
// TDBText: shows the display text of one field of the current record, read
// again at every data change that concerns the field; empty while the field
// is null or the record set is Inactive. Its bounds stay as stored and clip
// the text; an "&" in the text is shown as itself.

#include <memory>
#include <string>

#include "checkgrid/controls/TextControl.h"

namespace checkgrid {

class TDataSource;
class TField;
class TFieldDataLink;

// A field-bound static text: see the file's description.
class TDBText : public TTextControl {
    Q_OBJECT
public:
    // An unbound, empty text owned by `owner`.
    explicit TDBText(TComponent* owner = nullptr);
    ~TDBText() override;
    const char* className() const override { return "TDBText"; }

    // DataField plus the control's own settings; DataSource as a reference.
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void readReference(std::string_view name, TComponent* target) override;
    void componentFreed(TComponent* component) override;

    // The name of the field it shows; empty when none is set.
    std::string dataField() const;
    // Shows another field. Throws EDatabaseError ("DBText1: Field 'X' not found")
    // when the record set is active and has no such field.
    void setDataField(std::string fieldName);
    // The data source it is bound through; null when unbound.
    TDataSource* dataSource() const;
    // Binds the text to `source` (null: unbound) and reads the field; it does not
    // own the source and forgets it when the source is freed. Throws as
    // setDataField() when the field is missing from an active record set.
    void setDataSource(TDataSource* source);
    // The bound field; nullptr while the record set is Inactive.
    TField* field() const;

    QString shownText() const override { return text_; }

private:
    class Link;  // the text's field link (DBText.cpp)
    TFieldDataLink& link();
    void readField();

    // Made on first use, so that its binding errors carry the control's name.
    std::unique_ptr<TFieldDataLink> link_;
    QString text_;
};

}  // namespace checkgrid
