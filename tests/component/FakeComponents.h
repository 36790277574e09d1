/*
 * Fake component classes for the description reader tests, logging to a shared list. FakeComponent
 * records its creation and destruction, each setting, reference and handler, its parent, and its
 * load, all into one Log it holds by reference. The Log must therefore outlive every component.
 * FakeWindow is the root: it also logs field bindings and resolves a single method name.
 * fakeClasses registers factories for four class names, each of which builds a FakeComponent under
 * that name. The root class itself is left out, because tests create the window directly.
 */
#pragma once
// A tiny class set for reading descriptions without any real component: every
// component writes what happens to it into one shared log.

#include <string>
#include <vector>

#include "checkgrid/component/Component.h"
#include "checkgrid/component/ComponentRegistry.h"
#include "checkgrid/component/Exceptions.h"

using namespace checkgrid;

using Log = std::vector<std::string>;

// Identifiers, references and handlers fall to the default and print their text, so "Active =
// True" is logged as written.
inline std::string describe(const PropertyValue& value) {
    switch (value.kind) {
        case PropertyValue::Kind::Integer:
            return std::to_string(value.integer);
        case PropertyValue::Kind::String:
            return "\"" + value.text + "\"";
        case PropertyValue::Kind::Binary:
            return std::to_string(value.bytes.size()) + " bytes";
        case PropertyValue::Kind::Collection:
            return std::to_string(value.collection.size()) + " items";
        case PropertyValue::Kind::StringList:
        case PropertyValue::Kind::Set:
            return std::to_string(value.items.size()) + " entries";
        default:
            return value.text;
    }
}

class FakeComponent : public TComponent {
public:
    FakeComponent(TComponent* owner, std::string className, Log& log)
        : TComponent(owner), className_(std::move(className)), log_(log) {
        log_.push_back("create " + className_);
    }
    ~FakeComponent() override { log_.push_back("free " + name()); }
    const char* className() const override { return className_.c_str(); }

    // Only the setting "Unknown" is passed to the base class, which lets tests reach its
    // rejection. If that call throws, nothing is logged. Every other setting is accepted and
    // logged.
    void readSetting(std::string_view setting, const PropertyValue& value) override {
        if (setting == "Unknown") {
            TComponent::readSetting(setting, value);
        }
        log_.push_back(name() + "." + std::string(setting) + " = " + describe(value));
    }
    void readReference(std::string_view setting, TComponent* target) override {
        if (setting == "Unknown") {
            TComponent::readReference(setting, target);
        }
        log_.push_back(name() + "." + std::string(setting) + " -> " + target->name());
    }
    // The handler runs at once, so its effect appears in the log straight after the binding line.
    void readHandler(std::string_view setting, TNotifyHandler handler) override {
        log_.push_back(name() + "." + std::string(setting) + " handled");
        handler(this);
    }
    void setParentComponent(TComponent* parent) override {
        log_.push_back(name() + " inside " + parent->name());
    }
    // The base class handles loading before this logs it.
    void loaded() override {
        TComponent::loaded();
        log_.push_back("loaded " + name());
    }

protected:
    std::string className_;
    Log& log_;
};

// The root: binds fields and offers one method, "Handled".
class FakeWindow : public FakeComponent {
public:
    explicit FakeWindow(Log& log) : FakeComponent(nullptr, "TFakeWindow", log) {}
    // "Unbindable" lets the reader tests see an error from field binding. Every other name is
    // accepted and logged without calling the base class.
    void bindField(std::string_view fieldName, TComponent* component) override {
        if (fieldName == "Unbindable") {
            throw EReadError("field Unbindable has another class");
        }
        log_.push_back("bind " + std::string(fieldName) + " (" + component->className() + ")");
    }
    // An empty handler means no such method, and the reader reports it as such.
    TNotifyHandler findMethod(std::string_view method) override {
        if (method != "Handled") {
            return {};
        }
        return [this](TComponent* sender) { log_.push_back("Handled(" + sender->name() + ")"); };
    }
};

inline ComponentRegistry fakeClasses(Log& log) {
    ComponentRegistry classes;
    for (const char* className : {"TFakeControl", "TFakeSet", "TFakeField", "TFakeSource"}) {
        // The class names are string literals, so the captured pointers stay valid. The log is
        // captured by reference, so it must outlive the registry and every component it makes.
        classes.add(className, [className, &log](TComponent* owner) -> TComponent* {
            return new FakeComponent(owner, className, log);
        });
    }
    return classes;
}
