/*
 * Maps class names to factories. A second add under the same name replaces the first. create
 * returns null for an unknown name and passes the owner to the factory otherwise.
 */
#include "checkgrid/component/ComponentRegistry.h"

namespace checkgrid {

void ComponentRegistry::add(std::string className, Factory factory) {
    factories_[std::move(className)] = std::move(factory);
}

bool ComponentRegistry::contains(std::string_view className) const {
    return factories_.find(className) != factories_.end();
}

TComponent* ComponentRegistry::create(std::string_view className, TComponent* owner) const {
    auto found = factories_.find(className);
    return found == factories_.end() ? nullptr : found->second(owner);
}

}  // namespace checkgrid
