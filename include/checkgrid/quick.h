#pragma once
// The kit for Qt Quick: the QML module `Checkgrid` (CheckColumnsProxyModel,
// CheckCell, CheckHeader and the CheckCells actions), which a program that
// links this library imports with `import Checkgrid`. Brings the item-view
// kit too.

#include <checkgrid/itemviews.h>

#include "checkgrid/quick/CheckCells.h"
#include "checkgrid/quick/QmlCheckColumnsProxyModel.h"
