#pragma once
// The kit for Qt's own item views: check-box columns by value lists over any
// model, the delegate that draws and works them, the header box that sums up
// a column, copy and paste of check-box cells, and a table model over any
// record set of the kit. Brings the record-set part too.

#include <checkgrid/data.h>

#include "checkgrid/itemviews/CheckBoxDelegate.h"
#include "checkgrid/itemviews/CheckClipboard.h"
#include "checkgrid/itemviews/CheckColumnsProxyModel.h"
#include "checkgrid/itemviews/CheckHeaderView.h"
#include "checkgrid/itemviews/DataSetModel.h"
