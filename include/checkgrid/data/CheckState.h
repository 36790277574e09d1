#pragma once
// The three-valued state of a check box and the mapping between field values
// and that state, shared by the field-bound check box and the grid's
// check-box columns.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TField;

// A box's state: clear, ticked, or grey (null, or a value in neither list).
enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Whether `text` equals one of the ";"-separated alternatives of `valueList`,
// each trimmed of leading and trailing characters of code 32 or less,
// compared over the whole length ignoring case by the user's locale. An empty
// list matches nothing; an empty alternative matches only an empty text.
bool matchesValueList(std::string_view text, std::string_view valueList);

// The first alternative of a value list, trimmed as in matching.
std::string firstAlternative(std::string_view valueList);

// Every alternative of a value list, in order, trimmed as in matching: a list
// split once, for a caller that matches many texts against it.
std::vector<std::string> alternativesOf(std::string_view valueList);

// checkStateOfValue() for a text, with the lists split by alternativesOf():
// the checked alternatives first, then the unchecked ones, else grey.
TCheckBoxState checkStateOfText(std::string_view text, const std::vector<std::string>& checked,
                                const std::vector<std::string>& unchecked);

// A value as the check-state rule reads it: null, a Boolean, or the edit
// text of a value of any other kind. Views that do not hold TField objects
// (a Qt item model) hand their values over in this form.
using CheckValue = std::variant<std::monostate, bool, std::string_view>;

// Null: grey. Boolean: its value. Otherwise the text against `checkedList`
// first, then `uncheckedList`, else grey. A list that does not exist (a grid
// column with fewer key lines) is passed as nullopt.
TCheckBoxState checkStateOfValue(const CheckValue& value,
                                 std::optional<std::string_view> checkedList,
                                 std::optional<std::string_view> uncheckedList);

// The value that stands for a state: null for grey; true or false when the
// value is a Boolean; otherwise the first alternative of the list for that
// state, or an empty text when that list does not exist.
using CheckStateValue = std::variant<std::monostate, bool, std::string>;
// `boolean`: the value is written into a Boolean column.
CheckStateValue valueOfCheckState(TCheckBoxState state, bool boolean,
                                  std::optional<std::string_view> checkedList,
                                  std::optional<std::string_view> uncheckedList);

// The same rule on a field. No field: unchecked. Null: grey. Boolean: its value. Otherwise the edit
// text against `checkedList` first, then `uncheckedList`, else grey. A list
// that does not exist (a grid column with fewer key lines) is passed as nullopt.
TCheckBoxState checkStateOf(const TField* field, std::optional<std::string_view> checkedList,
                            std::optional<std::string_view> uncheckedList);

// Writes a state into a field that is being edited. Grey: null. Boolean field:
// true or false. Otherwise the first alternative of the list for that state
// (an empty text when the list does not exist), through the field's own text
// conversion. No field: nothing.
void writeCheckState(TField* field, TCheckBoxState state,
                     std::optional<std::string_view> checkedList,
                     std::optional<std::string_view> uncheckedList);
