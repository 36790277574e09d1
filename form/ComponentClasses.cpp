// One registration line per class the window's description names.

#include "form/ComponentClasses.h"

#include "controls/DBCheckBox.h"
#include "controls/DBText.h"
#include "controls/Label.h"
#include "controls/grid/DBGrid.h"
#include "controls/navigator/DBNavigator.h"
#include "data/ClientDataSet.h"
#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"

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
