// One registration line per class the window's description names.

#include "form/ComponentClasses.h"

#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/DBText.h"
#include "checkgrid/controls/Label.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "checkgrid/data/ClientDataSet.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/DataSource.h"
#include "checkgrid/data/Field.h"

namespace checkgrid {

// Builds a new registry on each call. Each add ties a class name, as the window's description
// spells it, to the C++ type made for it. The list covers the data set, the source, the three
// field types and the five controls.
ComponentRegistry windowComponentClasses() {
    ComponentRegistry classes;
    classes.add<TClientDataSet>("TClientDataSet");
    classes.add<TDataSource>("TDataSource");
    classes.add<TIntegerField>("TIntegerField");
    classes.add<TStringField>("TStringField");
    classes.add<TBooleanField>("TBooleanField");
    classes.add<TLabel>("TLabel");
    classes.add<TDBText>("TDBText");
    classes.add<TDBGrid>("TDBGrid");
    classes.add<TDBCheckBox>("TDBCheckBox");
    classes.add<TDBNavigator>("TDBNavigator");
    return classes;
}

}  // namespace checkgrid
