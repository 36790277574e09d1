#pragma once
// The widgets of the checkgrid kit, in one header: labels, field-bound texts
// and check boxes, the record grid and the record navigator, the dialogs
// interface through which they ask the user, and the application object that
// shows their errors in the error box. Brings the record-set part too.

#include <checkgrid/data.h>

#include "controls/DBCheckBox.h"
#include "controls/DBText.h"
#include "controls/Dialogs.h"
#include "controls/ErrorBoxApplication.h"
#include "controls/EventErrors.h"
#include "controls/Label.h"
#include "controls/grid/DBGrid.h"
#include "controls/navigator/DBNavigator.h"
