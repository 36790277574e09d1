#pragma once
// The record-set part of the checkgrid kit, in one header: components and
// their errors, the record set with its fields, data sources and data links,
// the check-state rule and the engine loader. No Qt.

#include "checkgrid/component/Component.h"
#include "checkgrid/component/Exceptions.h"
#include "checkgrid/data/CheckState.h"
#include "checkgrid/data/ClientDataSet.h"
#include "checkgrid/data/DBErrors.h"
#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/DataSource.h"
#include "checkgrid/data/EngineLoader.h"
#include "checkgrid/data/Field.h"
#include "checkgrid/data/FieldDataLink.h"
