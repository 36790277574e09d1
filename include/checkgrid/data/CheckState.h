#pragma once
// The three-valued state of a check box, the mapping between values and that
// state, and the state a toggle gives: the one rule of the field-bound check
// box, the grid's check-box columns and the item views' check-box columns.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace checkgrid {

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

// The values that stand for a ticked and for a clear box: each state's
// alternatives, trimmed as in matching and split once, since every value a
// view reads is matched against them. A list with no alternatives for a state
// matches no value; a write of that state then writes the empty text.
class CheckValueList {
public:
    // No alternatives at all: only null and Boolean values have a state of their own.
    CheckValueList() = default;
    // From two ";"-separated lists, as a bound check box stores them
    // (ValueChecked, ValueUnchecked).
    CheckValueList(std::string_view checkedList, std::string_view uncheckedList);
    // From a grid column's key list: line 0 holds the ticked alternatives and
    // line 1 the clear ones, each line ";"-separated; a missing line has none,
    // and further lines are not read.
    static CheckValueList fromKeyList(const std::vector<std::string>& lines);

    // Each state's alternatives, in stored order; a write uses the first.
    const std::vector<std::string>& checked() const { return checked_; }
    // The clear state's alternatives, in stored order; a write uses the first.
    const std::vector<std::string>& unchecked() const { return unchecked_; }

private:
    std::vector<std::string> checked_;
    std::vector<std::string> unchecked_;
};

// A text against lists split by alternativesOf(): the checked alternatives
// first, then the unchecked ones, else grey.
TCheckBoxState checkStateOfText(std::string_view text, const std::vector<std::string>& checked,
                                const std::vector<std::string>& unchecked);
// The same against a value list.
TCheckBoxState checkStateOfText(std::string_view text, const CheckValueList& values);

// A value as the check-state rule reads it: null, a Boolean, or the edit
// text of a value of any other kind. Views that do not hold TField objects
// (a Qt item model) hand their values over in this form.
using CheckValue = std::variant<std::monostate, bool, std::string_view>;

// Null: grey. Boolean: its value. Otherwise the text against the ticked
// alternatives first, then the clear ones, else grey.
TCheckBoxState checkStateOfValue(const CheckValue& value, const CheckValueList& values);

// The value that stands for a state: null for grey; true or false when the
// value is a Boolean; otherwise the first alternative of that state, or an
// empty text when the state has none.
using CheckStateValue = std::variant<std::monostate, bool, std::string>;
// The value to write for `state` (see CheckStateValue): `boolean` tells
// whether the column holds Booleans.
CheckStateValue valueOfCheckState(TCheckBoxState state, bool boolean, const CheckValueList& values);

// The same rule on a field. No field: unchecked. Null: grey. Boolean: its
// value. Otherwise the edit text as checkStateOfValue() reads it.
TCheckBoxState checkStateOf(const TField* field, const CheckValueList& values);
// The same with the two lists as ";"-separated texts; a list that does not
// exist (a grid column with fewer key lines) is passed as nullopt and matches
// nothing, as an empty one does.
TCheckBoxState checkStateOf(const TField* field, std::optional<std::string_view> checkedList,
                            std::optional<std::string_view> uncheckedList);

// Writes a state into a field that is being edited: the value
// valueOfCheckState() gives (Boolean for a Boolean field), a text through the
// field's own text conversion. No field: nothing.
void writeCheckState(TField* field, TCheckBoxState state, const CheckValueList& values);
// The same with the two lists as ";"-separated texts (nullopt: none).
void writeCheckState(TField* field, TCheckBoxState state,
                     std::optional<std::string_view> checkedList,
                     std::optional<std::string_view> uncheckedList);

// The state a toggle gives a box that shows `state`. Clear becomes ticked and
// ticked clear; grey becomes ticked, so a toggle never writes grey. With
// `allowGrayed` (a bound check box's AllowGrayed) grey joins the cycle after
// ticked: clear, ticked, grey, clear.
TCheckBoxState nextCheckState(TCheckBoxState state, bool allowGrayed = false);

// The state several boxes show together: theirs when they agree, else grey.
// Boxes toggled together all take nextCheckState() of it, so a mixed group
// becomes ticked and only an all-ticked group becomes clear.
TCheckBoxState commonCheckState(TCheckBoxState a, TCheckBoxState b);

}  // namespace checkgrid
