#pragma once
// Gathers the kit proxy's check-box writes made in a scope into one undo
// step, and closes the step however the scope is left.

#include <QString>

#include "checkgrid/itemviews/CheckColumnsProxyModel.h"

namespace checkgrid {

class UndoStepScope {
public:
    UndoStepScope(CheckColumnsProxyModel* kit, const QString& text) : kit_(kit) {
        if (kit_) {
            kit_->beginUndoStep(text);
        }
    }
    ~UndoStepScope() {
        if (kit_) {
            kit_->endUndoStep();
        }
    }
    UndoStepScope(const UndoStepScope&) = delete;
    UndoStepScope& operator=(const UndoStepScope&) = delete;

private:
    CheckColumnsProxyModel* kit_;
};

}  // namespace checkgrid
