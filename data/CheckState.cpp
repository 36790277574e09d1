#include "checkgrid/data/CheckState.h"

#include "checkgrid/data/Field.h"
#include "data/TextFold_p.h"

namespace {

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

bool matchesValueList(std::string_view text, std::string_view valueList) {
    return anyAlternative(valueList, [text](std::string_view alternative) {
        return textfold::equalsIgnoringCase(text, alternative);
    });
}

std::string firstAlternative(std::string_view valueList) {
    std::string first;
    anyAlternative(valueList, [&first](std::string_view alternative) {
        first.assign(alternative);
        return true;
    });
    return first;
}

std::vector<std::string> alternativesOf(std::string_view valueList) {
    std::vector<std::string> alternatives;
    anyAlternative(valueList, [&alternatives](std::string_view alternative) {
        alternatives.emplace_back(alternative);
        return false;
    });
    return alternatives;
}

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

TCheckBoxState checkStateOfValue(const CheckValue& value,
                                 std::optional<std::string_view> checkedList,
                                 std::optional<std::string_view> uncheckedList) {
    if (std::holds_alternative<std::monostate>(value)) {
        return TCheckBoxState::cbGrayed;
    }
    if (const bool* boolean = std::get_if<bool>(&value)) {
        return *boolean ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
    }
    const std::string_view text = std::get<std::string_view>(value);
    if (checkedList && matchesValueList(text, *checkedList)) {
        return TCheckBoxState::cbChecked;
    }
    if (uncheckedList && matchesValueList(text, *uncheckedList)) {
        return TCheckBoxState::cbUnchecked;
    }
    return TCheckBoxState::cbGrayed;
}

CheckStateValue valueOfCheckState(TCheckBoxState state, bool boolean,
                                  std::optional<std::string_view> checkedList,
                                  std::optional<std::string_view> uncheckedList) {
    if (state == TCheckBoxState::cbGrayed) {
        return std::monostate{};
    }
    const bool checked = state == TCheckBoxState::cbChecked;
    if (boolean) {
        return checked;
    }
    const std::optional<std::string_view> list = checked ? checkedList : uncheckedList;
    return list ? firstAlternative(*list) : std::string();
}

TCheckBoxState checkStateOf(const TField* field, std::optional<std::string_view> checkedList,
                            std::optional<std::string_view> uncheckedList) {
    if (!field) {
        return TCheckBoxState::cbUnchecked;
    }
    if (field->isNull()) {
        return checkStateOfValue(std::monostate{}, checkedList, uncheckedList);
    }
    if (field->dataType() == TFieldType::ftBoolean) {
        return checkStateOfValue(field->asBoolean(), checkedList, uncheckedList);
    }
    const std::string text = field->asString();
    return checkStateOfValue(std::string_view(text), checkedList, uncheckedList);
}

void writeCheckState(TField* field, TCheckBoxState state,
                     std::optional<std::string_view> checkedList,
                     std::optional<std::string_view> uncheckedList) {
    if (!field) {
        return;
    }
    const CheckStateValue value = valueOfCheckState(
        state, field->dataType() == TFieldType::ftBoolean, checkedList, uncheckedList);
    if (const bool* boolean = std::get_if<bool>(&value)) {
        field->setAsBoolean(*boolean);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        field->setAsString(*text);
    } else {
        field->clear();
    }
}
