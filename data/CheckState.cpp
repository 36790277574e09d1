/*
 * Maps field values to check box states and back, using value lists: text of ";"-separated
 * alternatives that are trimmed and compared without regard to case. CheckValueList splits a
 * checked list and an unchecked list once. checkStateOf reads a field: null gives grayed, a
 * boolean field gives its value, and any other field's text is matched against the two lists.
 * writeCheckState goes the other way: it writes a boolean, or the first alternative of the
 * matching list, or clears the field for grayed. nextCheckState gives the order a click cycles
 * through, and commonCheckState combines two states into one.
 */
#include "checkgrid/data/CheckState.h"

#include "checkgrid/data/Field.h"
#include "data/TextFold_p.h"

namespace checkgrid {

namespace {

// Control characters and the space count as blank. The cast keeps bytes above 127 from turning
// negative, which would make them pass the test as blank.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Calls `visit` with each trimmed alternative of a value list until it returns
// true. Each alternative runs to the next ";" or the end; a ";" at the very end
// starts no further alternative, and an empty list has none.
template <typename Visit>
bool anyAlternative(std::string_view valueList, Visit visit) {
    // Example: "Yes; Y ;" visits "Yes" and then "Y", and stops because the trailing ";" leaves
    // start equal to the size. ";X" visits "" and then "X", so an empty alternative at the start
    // or in the middle is still visited.
    std::size_t start = 0;
    while (start < valueList.size()) {
        const std::size_t end = valueList.find(';', start);
        const std::string_view alternative = valueList.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (visit(trimmed(alternative))) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

// Only the alternatives are trimmed, not the text, so " yes" does not match "yes". An empty text
// matches a list that has an empty alternative, such as "Yes;;No".
bool matchesValueList(std::string_view text, std::string_view valueList) {
    return anyAlternative(valueList, [text](std::string_view alternative) {
        return textfold::equalsIgnoringCase(text, alternative);
    });
}

// The visitor returns true, so the walk stops after the first alternative. For example, " ; On"
// gives "" rather than "On". A list with no alternatives gives an empty string.
std::string firstAlternative(std::string_view valueList) {
    std::string first;
    anyAlternative(valueList, [&first](std::string_view alternative) {
        first.assign(alternative);
        return true;
    });
    return first;
}

// The visitor always returns false, so every alternative is collected in list order, empty ones
// included.
std::vector<std::string> alternativesOf(std::string_view valueList) {
    std::vector<std::string> alternatives;
    anyAlternative(valueList, [&alternatives](std::string_view alternative) {
        alternatives.emplace_back(alternative);
        return false;
    });
    return alternatives;
}

CheckValueList::CheckValueList(std::string_view checkedList, std::string_view uncheckedList)
    : checked_(alternativesOf(checkedList)), unchecked_(alternativesOf(uncheckedList)) {}

// Lines after the second are ignored, and a missing line gives an empty list.
CheckValueList CheckValueList::fromKeyList(const std::vector<std::string>& lines) {
    return CheckValueList(lines.size() > 0 ? std::string_view(lines[0]) : std::string_view(),
                          lines.size() > 1 ? std::string_view(lines[1]) : std::string_view());
}

// The checked list is searched first, so a text found in both lists reads as checked. A text found
// in neither list reads as grayed, and with both lists empty every text does.
TCheckBoxState checkStateOfText(std::string_view text, const std::vector<std::string>& checked,
                                const std::vector<std::string>& unchecked) {
    for (const std::string& alternative : checked) {
        if (textfold::equalsIgnoringCase(text, alternative)) {
            return TCheckBoxState::cbChecked;
        }
    }
    for (const std::string& alternative : unchecked) {
        if (textfold::equalsIgnoringCase(text, alternative)) {
            return TCheckBoxState::cbUnchecked;
        }
    }
    return TCheckBoxState::cbGrayed;
}

TCheckBoxState checkStateOfText(std::string_view text, const CheckValueList& values) {
    return checkStateOfText(text, values.checked(), values.unchecked());
}

TCheckBoxState checkStateOfValue(const CheckValue& value, const CheckValueList& values) {
    // The monostate alternative stands for a null value.
    if (std::holds_alternative<std::monostate>(value)) {
        return TCheckBoxState::cbGrayed;
    }
    if (const bool* boolean = std::get_if<bool>(&value)) {
        return *boolean ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
    }
    return checkStateOfText(std::get<std::string_view>(value), values);
}

// A boolean field gets a bool. Any other field gets the first alternative of the matching list, or
// an empty string when that list is empty. For example, lists "Y;Yes" and "N" write "Y" for
// checked and "N" for unchecked.
CheckStateValue valueOfCheckState(TCheckBoxState state, bool boolean,
                                  const CheckValueList& values) {
    if (state == TCheckBoxState::cbGrayed) {
        return std::monostate{};
    }
    const bool checked = state == TCheckBoxState::cbChecked;
    if (boolean) {
        return checked;
    }
    const std::vector<std::string>& alternatives = checked ? values.checked() : values.unchecked();
    return alternatives.empty() ? std::string() : alternatives.front();
}

TCheckBoxState checkStateOf(const TField* field, const CheckValueList& values) {
    // A missing field reads as unchecked, not grayed.
    if (!field) {
        return TCheckBoxState::cbUnchecked;
    }
    if (field->isNull()) {
        return checkStateOfValue(std::monostate{}, values);
    }
    if (field->dataType() == TFieldType::ftBoolean) {
        return checkStateOfValue(field->asBoolean(), values);
    }
    // The text is kept in a local string so the string_view passed on stays valid for the whole
    // call.
    const std::string text = field->asString();
    return checkStateOfValue(std::string_view(text), values);
}

TCheckBoxState checkStateOf(const TField* field, std::optional<std::string_view> checkedList,
                            std::optional<std::string_view> uncheckedList) {
    return checkStateOf(field, CheckValueList(checkedList.value_or(std::string_view()),
                                              uncheckedList.value_or(std::string_view())));
}

// Does nothing when the field is missing. A bool result goes through setAsBoolean, a string
// through setAsString, and grayed, which carries neither, clears the field.
void writeCheckState(TField* field, TCheckBoxState state, const CheckValueList& values) {
    if (!field) {
        return;
    }
    const CheckStateValue value =
        valueOfCheckState(state, field->dataType() == TFieldType::ftBoolean, values);
    if (const bool* boolean = std::get_if<bool>(&value)) {
        field->setAsBoolean(*boolean);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        field->setAsString(*text);
    } else {
        field->clear();
    }
}

void writeCheckState(TField* field, TCheckBoxState state,
                     std::optional<std::string_view> checkedList,
                     std::optional<std::string_view> uncheckedList) {
    writeCheckState(field, state,
                    CheckValueList(checkedList.value_or(std::string_view()),
                                   uncheckedList.value_or(std::string_view())));
}

// Without grayed the cycle is unchecked, checked, unchecked, and a grayed start goes to checked.
// With grayed it is unchecked, checked, grayed, unchecked. Any value outside the three cases gets
// the same result as grayed.
TCheckBoxState nextCheckState(TCheckBoxState state, bool allowGrayed) {
    switch (state) {
        case TCheckBoxState::cbUnchecked:
            return TCheckBoxState::cbChecked;
        case TCheckBoxState::cbChecked:
            return allowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked;
        case TCheckBoxState::cbGrayed:
            break;
    }
    return allowGrayed ? TCheckBoxState::cbUnchecked : TCheckBoxState::cbChecked;
}

TCheckBoxState commonCheckState(TCheckBoxState a, TCheckBoxState b) {
    // Two different states combine to grayed. For example, checked and unchecked give grayed, and
    // checked and checked give checked.
    return a == b ? a : TCheckBoxState::cbGrayed;
}

}  // namespace checkgrid
