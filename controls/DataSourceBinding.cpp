/*
 * Resolves a DataSource reference to a data source and links a control's data link to it with free
 * notification. It also drops a source that is freed.
 */
#include "controls/DataSourceBinding_p.h"

#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/DataSource.h"

namespace checkgrid {

TDataSource* dataSourceReference(const TComponent& control, TComponent* target) {
    auto* source = dynamic_cast<TDataSource*>(target);
    if (target && !source) {
        control.rejectSetting("DataSource", 0, target->name() + " is not a data source");
    }
    return source;
}

void bindDataSource(TComponent& control, TDataLink& link, TDataSource* source) {
    TDataSource* old = link.dataSource();
    // The old source stops notifying the control only when it is replaced; binding the same source
    // again keeps its notification.
    if (old && old != source) {
        control.removeFreeNotification(old);
    }
    link.setDataSource(source);
    if (source) {
        control.freeNotification(source);
    }
}

bool forgetDataSource(TDataLink& link, const TComponent* freed) {
    if (!freed || freed != link.dataSource()) {
        return false;
    }
    link.setDataSource(nullptr);
    return true;
}

}  // namespace checkgrid
