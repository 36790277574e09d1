#pragma once
// The link of a control bound to one field (a field-bound text or check box):
// finds its field by name when the record set becomes active, and tells the
// control when that field's value may have changed. A control's link derives
// from it and overrides the calls it needs: the three below, and
// editingChanged() of TDataLinkEvents.

#include <string>

#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/DataSource.h"

namespace checkgrid {

// The link of a field-bound control: see the file's description.
class TFieldDataLink : public TDataLink {
public:
    // `controlName` prefixes the binding error: "DBCheckBox1: Field 'X' not found".
    explicit TFieldDataLink(std::string controlName = {});

    // The name of the field the control shows.
    const std::string& fieldName() const { return fieldName_; }
    // Binds another field and tells the control to read it. Throws EDatabaseError
    // (prefixed by the control's name) when the record set is active and has no
    // such field.
    void setFieldName(std::string fieldName);
    // The bound field; nullptr while the record set is Inactive.
    TField* field() const { return field_; }

    // Active, not read-only, and the field can be modified.
    bool canModify() const;
    // The edit request; true when the set is editing and the field can be modified.
    bool edit();
    // Whether the control holds a pending edit; reset() clears it and re-reads.
    bool modified() const { return modified_; }
    // Marks that the control holds a pending edit.
    void modify() { modified_ = true; }
    // Clears the pending edit and tells the control to read the field again.
    void reset();

protected:
    // The field was bound or dropped (the record set opened or closed); the
    // field's data change follows.
    virtual void fieldBindingChanged() {}
    // The field's value may differ now: read it again. Comes at binding and
    // dropping, at every re-read or move of the record window, and at a
    // write of this field or a change of the whole record by others.
    virtual void fieldDataChanged() {}
    // Write the pending edit to field() (only while modified() and bound).
    virtual void writeFieldData() {}

    void activeChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled(int distance) override;
    void recordChanged(TField* field) override;
    // Has the control write its pending edit (onUpdateData) when it holds one.
    void updateData() override;

private:
    void bindField();

    std::string controlName_;
    std::string fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
};

}  // namespace checkgrid
