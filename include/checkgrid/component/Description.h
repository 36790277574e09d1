#pragma once
// A window description as read from its text: the root component with its
// settings and the components stored inside it, all in stored order.

#include <string>
#include <vector>

#include "checkgrid/component/Component.h"

namespace checkgrid {

// One stored component: its name, class, settings and the components inside it.
struct ComponentDescription {
    // The component's name ("DBGrid1"); the root's is the window's.
    std::string name;
    // The class the registry makes it by ("TDBGrid").
    std::string className;
    int line = 0;                                // the line of its header
    PropertyValue::Settings settings;            // in stored order
    std::vector<ComponentDescription> children;  // stored inside it, in stored order
};

}  // namespace checkgrid
