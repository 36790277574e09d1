/*
 * Implements the component ownership tree and the free-notification links. An owner deletes its
 * children when it goes, and a child removes itself from its owner. Two components linked by
 * freeNotification each learn through componentFreed when the other is destroyed. Settings read
 * from a description arrive through readSetting, readReference and readHandler. The base class
 * accepts only integer Left and Top and rejects everything else with an EReadError.
 */
#include "checkgrid/component/Component.h"

#include <algorithm>

#include "checkgrid/component/Exceptions.h"

namespace checkgrid {

PropertyValue::PropertyValue() = default;

bool PropertyValue::asBool() const {
    // Only the identifiers True and False in exactly that case are accepted. Anything else throws,
    // including the string "True" and the identifier true.
    if (kind == Kind::Identifier && text == "True") {
        return true;
    }
    if (kind == Kind::Identifier && text == "False") {
        return false;
    }
    throw EReadError("Line " + std::to_string(line) + ": True or False expected");
}

TComponent::TComponent(TComponent* owner) {
    if (owner) {
        owner->insertComponent(this);
    }
}

TComponent::~TComponent() {
    // Tell everyone who refers to this component before it goes.
    auto notifies = std::move(freeNotifies_);
    for (TComponent* other : notifies) {
        other->componentFreed(this);
        auto& theirs = other->freeNotifies_;
        // Drops the back link, so the other component will not notify this destroyed one when it
        // goes itself.
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    }
    // Children are destroyed before this component leaves its owner.
    destroyComponents();
    if (owner_) {
        owner_->removeComponent(this);
    }
}

TComponent* TComponent::findComponent(std::string_view name) const {
    for (TComponent* component : components_) {
        if (component->name() == name) {
            return component;
        }
    }
    return nullptr;
}

void TComponent::destroyComponents() {
    // Loops until the list is empty rather than iterating over it, because each delete shrinks
    // components_. Deleting from the back makes each removal erase the last element.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // The destructor removes it from components_.
        delete last;
    }
}

void TComponent::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "Left" && value.kind == PropertyValue::Kind::Integer) {
        designLeft_ = static_cast<int>(value.integer);
        return;
    }
    if (name == "Top" && value.kind == PropertyValue::Kind::Integer) {
        designTop_ = static_cast<int>(value.integer);
        return;
    }
    rejectSetting(name, value.line, "no such setting");
}

void TComponent::readReference(std::string_view name, TComponent*) {
    rejectSetting(name, 0, "no such setting");
}

void TComponent::readHandler(std::string_view name, TNotifyHandler) {
    rejectSetting(name, 0, "no such setting");
}

void TComponent::setParentComponent(TComponent*) {}

void TComponent::bindField(std::string_view, TComponent*) {}

TNotifyHandler TComponent::findMethod(std::string_view) {
    return {};
}

void TComponent::rejectSetting(std::string_view name, int line, std::string_view what) const {
    std::string where = line > 0 ? "Line " + std::to_string(line) + ": " : std::string();
    throw EReadError(where + name_ + "." + std::string(name) + ": " + std::string(what));
}

void TComponent::componentFreed(TComponent*) {}

void TComponent::freeNotification(TComponent* component) {
    if (!component || component == this) {
        return;
    }
    // A link is made only once, however often it is asked for, and is recorded on both sides.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
        freeNotifies_.push_back(component);
        component->freeNotifies_.push_back(this);
    }
}

void TComponent::removeFreeNotification(TComponent* component) {
    if (!component) {
        return;
    }
    auto& mine = freeNotifies_;
    mine.erase(std::remove(mine.begin(), mine.end(), component), mine.end());
    auto& theirs = component->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::insertComponent(TComponent* component) {
    component->owner_ = this;
    // Appends without checking for duplicates, and leaves any previous owner's list untouched.
    components_.push_back(component);
}

void TComponent::removeComponent(TComponent* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component),
                      components_.end());
    component->owner_ = nullptr;
}

}  // namespace checkgrid
