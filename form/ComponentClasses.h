#pragma once
// The component classes the window's description names.

#include "checkgrid/component/ComponentRegistry.h"

namespace checkgrid {

ComponentRegistry windowComponentClasses();

}  // namespace checkgrid
