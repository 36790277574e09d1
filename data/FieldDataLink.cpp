/*
 * TFieldDataLink ties a control to one field of the linked record set, chosen by name. bindField
 * resolves the name again whenever the name or the link's activity changes. Each notification ends
 * in recordChanged, which refreshes the control through fieldDataChanged and drops the modified
 * flag. updateData writes a pending edit back only while modified_ is set.
 */
#include "checkgrid/data/FieldDataLink.h"

#include <utility>

#include "checkgrid/data/DBErrors.h"
#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/Messages.h"

namespace checkgrid {

TFieldDataLink::TFieldDataLink(std::string controlName) : controlName_(std::move(controlName)) {}

void TFieldDataLink::setFieldName(std::string fieldName) {
    if (fieldName == fieldName_) {
        return;
    }
    fieldName_ = std::move(fieldName);
    bindField();
    recordChanged(nullptr);
}

void TFieldDataLink::bindField() {
    // field_ is cleared first, so a failed lookup leaves no stale field. An inactive link, a
    // missing set or an empty name leaves the link unbound without an error.
    field_ = nullptr;
    TDataSet* set = dataSet();
    if (!active() || !set || fieldName_.empty()) {
        return;
    }
    TField* field = set->findField(fieldName_);
    if (!field) {
        const std::string message = msg::fill(msg::kFieldNotFound, {fieldName_});
        // The control's name, when it has one, is put before the message to show which control
        // failed.
        throw EDatabaseError(controlName_.empty() ? message : controlName_ + ": " + message);
    }
    field_ = field;
}

bool TFieldDataLink::canModify() const {
    return !readOnly() && field_ && field_->canModify();
}

bool TFieldDataLink::edit() {
    if (canModify()) {
        TDataLink::edit();
    }
    // Reports true only when the link is now editing and the field can still be modified.
    return editing() && canModify();
}

void TFieldDataLink::reset() {
    recordChanged(nullptr);
}

void TFieldDataLink::activeChanged() {
    bindField();
    fieldBindingChanged();
    recordChanged(nullptr);
}

void TFieldDataLink::dataSetChanged() {
    recordChanged(nullptr);
}

void TFieldDataLink::dataSetScrolled(int /*distance*/) {
    recordChanged(nullptr);
}

void TFieldDataLink::recordChanged(TField* field) {
    // A change to another field is ignored; a null field means the whole record changed.
    if (field && field != field_) {
        return;
    }
    fieldDataChanged();
    modified_ = false;
}

void TFieldDataLink::updateData() {
    if (modified_) {
        if (field_) {
            writeFieldData();
        }
        // The flag is dropped even with no field bound, so the pending edit is discarded.
        modified_ = false;
    }
}

}  // namespace checkgrid
