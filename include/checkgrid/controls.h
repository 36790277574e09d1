#pragma once
// The widgets of the checkgrid kit, in one header: labels, field-bound texts
// and check boxes, the record grid and the record navigator, the dialogs
// interface through which they ask the user, and the application object that
// shows their errors in the error box. Brings the record-set part too.

#include <checkgrid/data.h>

#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/DBText.h"
#include "checkgrid/controls/Dialogs.h"
#include "checkgrid/controls/ErrorBoxApplication.h"
#include "checkgrid/controls/EventErrors.h"
#include "checkgrid/controls/Label.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
