#pragma once
// The record-set part of the checkgrid kit, in one header: components and
// their errors, the record set with its fields, data sources and data links,
// the check-state rule and the engine loader. No Qt.

#include "component/Component.h"
#include "component/Exceptions.h"
#include "data/CheckState.h"
#include "data/ClientDataSet.h"
#include "data/DBErrors.h"
#include "data/DataLink.h"
#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/EngineLoader.h"
#include "data/Field.h"
#include "data/FieldDataLink.h"
