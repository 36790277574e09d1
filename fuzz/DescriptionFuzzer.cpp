// Parses arbitrary text as a window description and reads it with a small set
// of stand-in component classes that take any setting. The text either builds
// its components or is refused with EReadError (or EResNotFound) naming a line
// of the text; nothing else may happen. A description that parses also
// writes back to a text that parses to the same description.
//
// The stand-ins refuse exactly what a real class would refuse for a reason the
// fuzzer can steer: settings and methods whose name starts with "Unknown",
// and classes that are not registered.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "checkgrid/component/ComponentRegistry.h"
#include "checkgrid/component/DescriptionReader.h"
#include "checkgrid/component/Exceptions.h"
#include "component/DescriptionParser_p.h"
#include "fuzz/FuzzCheck.h"

using namespace checkgrid;

namespace {

// What happened while reading, in order.
using Events = std::vector<std::string>;

// A component of any class name that records its placement and its loading in the shared Events
// list. It accepts and drops every setting, reference and handler, except those whose name starts
// with "Unknown", which go on to the TComponent base versions.
class StandIn : public TComponent {
public:
    // The class name is kept as an owned copy. events_ refers to the caller's list, which must
    // outlive the component.
    StandIn(TComponent* owner, std::string className, Events& events)
        : TComponent(owner), className_(std::move(className)), events_(events) {}
    const char* className() const override { return className_.c_str(); }

    void readSetting(std::string_view setting, const PropertyValue& value) override {
        if (setting.starts_with("Unknown")) {
            TComponent::readSetting(setting, value);
        }
    }
    // A null target would mean the reader passed on a reference it did not resolve to a component.
    void readReference(std::string_view setting, TComponent* target) override {
        FUZZ_CHECK(target != nullptr);
        if (setting.starts_with("Unknown")) {
            TComponent::readReference(setting, target);
        }
    }
    // The handler is run once straight away, so a method that findMethod returned is called here
    // with this component as sender.
    void readHandler(std::string_view setting, TNotifyHandler handler) override {
        FUZZ_CHECK(handler != nullptr);
        handler(this);
        if (setting.starts_with("Unknown")) {
            TComponent::readHandler(setting, std::move(handler));
        }
    }
    // These "X inside Y" events, in the order they come, are what checkRead compares against the
    // children's stored order; parent is dereferenced, so the reader must pass one.
    void setParentComponent(TComponent* parent) override {
        events_.push_back(name() + " inside " + parent->name());
    }
    // The reader must call this while the component is still loading; the event is recorded only
    // after the base step has run.
    void loaded() override {
        FUZZ_CHECK(isLoading());
        TComponent::loaded();
        events_.push_back("loaded " + name());
    }

private:
    std::string className_;

protected:
    Events& events_;
};

// The root of a read: it has no owner, takes its class name from the description and supplies the
// methods that handler settings name.
class StandInRoot : public StandIn {
public:
    StandInRoot(std::string className, Events& events)
        : StandIn(nullptr, std::move(className), events) {}
    // A name starting with "Unknown" is reported as missing by returning an empty handler. Any
    // other name gets a handler that only checks it received a sender.
    TNotifyHandler findMethod(std::string_view method) override {
        if (method.starts_with("Unknown")) {
            return {};
        }
        return [](TComponent* sender) { FUZZ_CHECK(sender != nullptr); };
    }
};

// Each listed name creates a StandIn under the given owner; any other class name stays
// unregistered. The factories capture events by reference, so the registry must not be used after
// that list is gone.
ComponentRegistry standInClasses(Events& events) {
    ComponentRegistry classes;
    for (const char* className :
         {"TForm1", "TLabel", "TDBText", "TDBCheckBox", "TDBGrid", "TDBNavigator", "TClientDataSet",
          "TDataSource", "TIntegerField", "TStringField", "TBooleanField", "TFakeControl"}) {
        classes.add(className, [className, &events](TComponent* owner) -> TComponent* {
            return new StandIn(owner, className, events);
        });
    }
    return classes;
}

// Writing a description back as text ---------------------------------------

std::string quotedString(std::string_view text) {
    // Escapes the quote, the backslash, line feed and tab, and writes other control bytes and DEL
    // as \xHH; bytes from 0x80 up are copied as they are. For example, a"b followed by byte 0x01
    // becomes "a\"b\x01".
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two digits and the terminating NUL.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void writeSettings(const PropertyValue::Settings& settings, int depth, std::string& out);

// Writes "name = value" indented by two spaces per depth. String lists, binary data and
// collections put their content on the following lines, one level deeper; this layout is what the
// round-trip check in LLVMFuzzerTestOneInput reads back.
void writeSetting(const std::string& name, const PropertyValue& value, int depth,
                  std::string& out) {
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    const std::string deeper = indent + "  ";
    out += indent + name + " = ";
    using Kind = PropertyValue::Kind;
    switch (value.kind) {
        case Kind::Integer:
            out += std::to_string(value.integer) + "\n";
            break;
        case Kind::String:
            out += quotedString(value.text) + "\n";
            break;
        case Kind::Identifier:
            out += value.text + "\n";
            break;
        case Kind::Reference:
            out += "@" + value.text + "\n";
            break;
        case Kind::Handler:
            out += value.text + "()\n";
            break;
        // Set items are written unquoted, separated by ", ".
        case Kind::Set: {
            out += "[";
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                out += (i == 0 ? "" : ", ") + value.items[i];
            }
            out += "]\n";
            break;
        }
        case Kind::StringList:
            out += "lines\n";
            for (const std::string& item : value.items) {
                out += deeper + quotedString(item) + "\n";
            }
            break;
        // Sixteen bytes per line, each as two uppercase hex digits separated by spaces. For 20
        // bytes, a line feed follows byte 15 and byte 19, giving one line of 16 and one of 4;
        // empty data writes "hex" and nothing after it.
        case Kind::Binary:
            out += "hex\n";
            for (std::size_t i = 0; i < value.bytes.size(); ++i) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X", value.bytes[i]);
                out += (i % 16 == 0 ? deeper : " ") + std::string(hex);
                if (i % 16 == 15 || i + 1 == value.bytes.size()) {
                    out += "\n";
                }
            }
            break;
        // Each item becomes an "item" line one level deeper, and its settings go one level deeper
        // again.
        case Kind::Collection:
            out += "items\n";
            for (const PropertyValue::Settings& item : value.collection) {
                out += deeper + "item\n";
                writeSettings(item, depth + 2, out);
            }
            break;
    }
}

// Settings are written in stored order, because sameSettings compares them by position.
void writeSettings(const PropertyValue::Settings& settings, int depth, std::string& out) {
    for (const auto& [name, value] : settings) {
        writeSetting(name, value, depth, out);
    }
}

// The root starts at depth 0; a component's settings and its children both sit one level below its
// "component <name> <class>" line.
void writeComponent(const ComponentDescription& component, int depth, std::string& out) {
    out += std::string(static_cast<std::size_t>(2 * depth), ' ') + "component " + component.name +
           " " + component.className + "\n";
    writeSettings(component.settings, depth + 1, out);
    for (const ComponentDescription& child : component.children) {
        writeComponent(child, depth + 1, out);
    }
}

// Comparing descriptions, line numbers aside ---------------------------------

bool sameSettings(const PropertyValue::Settings& a, const PropertyValue::Settings& b);

// Every field is compared whatever the kind, so fields a kind does not use must also come out
// equal from both parses. The collection sizes are checked before indexing.
bool sameValue(const PropertyValue& a, const PropertyValue& b) {
    if (a.kind != b.kind || a.integer != b.integer || a.text != b.text || a.items != b.items ||
        a.bytes != b.bytes || a.collection.size() != b.collection.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.collection.size(); ++i) {
        if (!sameSettings(a.collection[i], b.collection[i])) {
            return false;
        }
    }
    return true;
}

// Names are compared by position, so the same settings in another order count as different.
bool sameSettings(const PropertyValue::Settings& a, const PropertyValue::Settings& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first || !sameValue(a[i].second, b[i].second)) {
            return false;
        }
    }
    return true;
}

bool sameDescription(const ComponentDescription& a, const ComponentDescription& b) {
    if (a.name != b.name || a.className != b.className || !sameSettings(a.settings, b.settings) ||
        a.children.size() != b.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        if (!sameDescription(a.children[i], b.children[i])) {
            return false;
        }
    }
    return true;
}

// Checks -----------------------------------------------------------------------

// "Line N: ..." with N a line of the text (line 1 for an empty text).
void checkNamesALine(const std::string& message, std::string_view text) {
    FUZZ_CHECK_MSG(message.starts_with("Line "), message);
    // Offset 5 is the first character after "Line ".
    std::size_t at = 5;
    std::size_t line = 0;
    // The cap stops accumulation long before size_t could overflow; a number longer than nine
    // digits leaves at on a digit, so the ": " check below then fails.
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' && line < 100000000) {
        line = line * 10 + static_cast<std::size_t>(message[at] - '0');
        ++at;
    }
    FUZZ_CHECK_MSG(at > 5 && message.substr(at, 2) == ": ", message);
    // The number of lines is the number of line feeds plus one, so a text that ends in a line feed
    // allows a line after its last one.
    std::size_t lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    FUZZ_CHECK_MSG(line >= 1 && line <= lines, message);
}

// The events of a successful read: each component placed inside its parent in
// stored order, then the after-load pass, the root first and every component
// after those stored inside it.
void expectedPlacement(const ComponentDescription& parent, Events& events) {
    // Preorder: a child's own event comes before those of its subtree.
    for (const ComponentDescription& child : parent.children) {
        events.push_back(child.name + " inside " + parent.name);
        expectedPlacement(child, events);
    }
}

// Postorder within each subtree: the children's events come before the component's own.
void expectedLoading(const ComponentDescription& component, Events& events) {
    for (const ComponentDescription& child : component.children) {
        expectedLoading(child, events);
    }
    events.push_back("loaded " + component.name);
}

// Counts all components below the root at every depth. For example, a root with two children, one
// of which has a child, gives 3.
std::size_t countInside(const ComponentDescription& component) {
    std::size_t count = component.children.size();
    for (const ComponentDescription& child : component.children) {
        count += countInside(child);
    }
    return count;
}

void checkRead(const ComponentDescription& description, std::string_view text) {
    // Declared before the registry and the root, so it is destroyed after them and is still there
    // while the components are freed.
    Events events;
    const ComponentRegistry classes = standInClasses(events);
    StandInRoot root(description.className, events);
    try {
        readDescription(root, description, classes);
    } catch (const EReadError& error) {
        checkNamesALine(error.what(), text);
        return;
    } catch (const EResNotFound& error) {
        checkNamesALine(error.what(), text);
        return;
    }
    FUZZ_CHECK(root.name() == description.name);
    // Every component in the description, however deep, must end up owned by the root rather than
    // by its parent component.
    FUZZ_CHECK(root.components().size() == countInside(description));
    Events expected;
    expectedPlacement(description, expected);
    expected.push_back("loaded " + description.name);
    for (const ComponentDescription& child : description.children) {
        expectedLoading(child, expected);
    }
    // The sequence must match exactly, so an extra, missing or reordered placement or loading
    // event fails.
    FUZZ_CHECK(events == expected);
    for (const TComponent* component : root.components()) {
        FUZZ_CHECK(!component->isLoading());
        FUZZ_CHECK(component->owner() == &root);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes are viewed without copying and may hold NULs or any other value.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ComponentDescription description;
    try {
        // A text that is refused must still name one of its own lines; the run ends there.
        description = parseDescription(text);
    } catch (const EReadError& error) {
        checkNamesALine(error.what(), text);
        return 0;
    }
    std::string written;
    writeComponent(description, 0, written);
    ComponentDescription again;
    try {
        // The written text must parse again; if it does not, the check fails and shows that text.
        again = parseDescription(written);
    } catch (const EReadError& error) {
        FUZZ_CHECK_MSG(false, std::string("the written description does not parse: ") +
                                  error.what() + "\n" + written);
    }
    FUZZ_CHECK_MSG(sameDescription(description, again), written);
    // The text passed here is the fuzzed one, because the line numbers in errors refer to it and
    // not to the written text.
    checkRead(description, text);
    return 0;
}
