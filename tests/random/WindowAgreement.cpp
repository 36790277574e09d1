/*
 * Checks the window against the record set after an event and returns the first disagreement as a
 * message, or nullopt when everything agrees. check() first compares the record count and, in
 * Browse, the current position and fields with the stored records. It then hands on to the grid,
 * the field-bound controls and the navigator, in that order. The grid is read through its
 * accessible table, and its rows are matched against a run of stored records. expectedCheckState()
 * holds the text-to-box mapping that both the grid and the box checks use.
 */
#include "tests/random/WindowAgreement.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <cctype>

#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/DBText.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "checkgrid/data/DataSet.h"

using namespace checkgrid;

namespace {

// Lower-cases byte by byte through unsigned char, so bytes above 127 reach tolower without a
// negative value.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Words for the failure messages; cbGrayed, and any value outside the three cases, reads "grey".
const char* stateName(TCheckBoxState state) {
    switch (state) {
        case TCheckBoxState::cbChecked:
            return "ticked";
        case TCheckBoxState::cbUnchecked:
            return "clear";
        case TCheckBoxState::cbGrayed:
            break;
    }
    return "grey";
}

std::string quoted(const std::optional<std::string>& value) {
    return value ? "\"" + *value + "\"" : "null";
}

// The three fields that the grid shows as check boxes; every other column is read as text.
bool isCheckColumn(const std::string& fieldName) {
    return fieldName == "AInt" || fieldName == "ABoolean" || fieldName == "StrShowCheck";
}

}  // namespace

// Maps a field's text to a box state. Null is grey; otherwise the text, compared without regard to
// case, must equal the field's ticked or clear text, and anything else is also grey. Example: AInt
// "1" is ticked, ABoolean "TRUE" is ticked, StrShowCheck "AA" is ticked, and AInt "2" is grey. Any
// name other than AInt or ABoolean uses the StrShowCheck texts.
TCheckBoxState expectedCheckState(std::string_view fieldName,
                                  const std::optional<std::string>& value) {
    if (!value) {
        return TCheckBoxState::cbGrayed;
    }
    std::string ticked;
    std::string clear;
    if (fieldName == "AInt") {
        ticked = "1";
        clear = "0";
    } else if (fieldName == "ABoolean") {
        ticked = "true";
        clear = "false";
    } else {
        ticked = "aa";
        clear = "bb";
    }
    const std::string text = lower(*value);
    if (text == ticked) {
        return TCheckBoxState::cbChecked;
    }
    if (text == clear) {
        return TCheckBoxState::cbUnchecked;
    }
    return TCheckBoxState::cbGrayed;
}

// The text a box writes into its field: the ticked text for cbChecked, and the clear text for
// every other state, grey included. ABoolean uses the case the field reads ("True", "False").
std::string valueWrittenFor(std::string_view fieldName, TCheckBoxState state) {
    const bool ticked = state == TCheckBoxState::cbChecked;
    if (fieldName == "AInt") {
        return ticked ? "1" : "0";
    }
    if (fieldName == "ABoolean") {
        return ticked ? "True" : "False";
    }
    return ticked ? "aa" : "bb";
}

std::optional<std::string> WindowAgreement::check(const std::vector<RecordValues>& stored) const {
    // A count mismatch is reported first, because the position and row checks below index the
    // stored list by the data set's numbers.
    if (dataSet_.recordCount() != static_cast<int>(stored.size())) {
        return "the record set counts " + std::to_string(dataSet_.recordCount()) +
               " records, the engine holds " + std::to_string(stored.size());
    }
    const RecordValues current = currentValues(dataSet_);
    // Only in Browse must the fields equal a stored record; in Edit or Insert they hold values
    // that have not been posted.
    if (dataSet_.state() == TDataSetState::dsBrowse) {
        const int position = dataSet_.recNo();
        if (stored.empty()) {
            // An empty set must have position 0 and all four fields null.
            if (position != 0 || current != RecordValues{}) {
                return "the empty set has a current record " + describe(current);
            }
        } else if (position < 1 || position > static_cast<int>(stored.size())) {
            return "the current position " + std::to_string(position) + " is outside the set";
        } else if (stored[static_cast<std::size_t>(position - 1)] != current) {
            return "the fields read " + describe(current) + " but stored record " +
                   std::to_string(position) + " is " +
                   describe(stored[static_cast<std::size_t>(position - 1)]);
        }
    }
    if (auto failure = checkGrid(stored)) {
        return failure;
    }
    if (auto failure = checkFieldControls(current)) {
        return failure;
    }
    return checkNavigator();
}

std::optional<std::string> WindowAgreement::checkGrid(
    const std::vector<RecordValues>& stored) const {
    TDBGrid& grid = *form_.DBGrid1;
    // The grid must offer an accessible table, since the rows, columns, cell names and check
    // states below are read from it.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!cells) {
        return std::string("the grid offers no accessible table");
    }
    const int activeRow = dataSet_.activeRow();
    if (grid.currentRow() != activeRow) {
        return "the grid's current row is " + std::to_string(grid.currentRow()) +
               ", the record set's " + std::to_string(activeRow);
    }
    // A Browse set without records still shows one row. All of its cells must carry no name and no
    // check state.
    const bool blankRow = dataSet_.state() == TDataSetState::dsBrowse && stored.empty();
    const int rows = cells->rowCount();
    // Otherwise the grid shows exactly windowCount() rows.
    const int expectedRows = blankRow ? 1 : dataSet_.windowCount();
    if (rows != expectedRows) {
        return "the grid reads " + std::to_string(rows) + " rows, the record window holds " +
               std::to_string(expectedRows);
    }

    // Which record each row shows: the current row the record being read by
    // the fields (the edited or new one); the others stored records, in
    // order, with no gap.
    std::vector<RecordValues> shown;
    for (int row = 0; row < rows; ++row) {
        RecordValues values;
        for (int column = 0; column < cells->columnCount(); ++column) {
            // The column description is the field name, which routes the cell's text into the
            // matching member through fieldOf.
            const std::string fieldName = cells->columnDescription(column).toStdString();
            QAccessibleInterface* cell = cells->cellAt(row, column);
            if (!cell) {
                return "the grid has no cell at row " + std::to_string(row) + ", column " +
                       fieldName;
            }
            const QAccessible::State state = cell->state();
            const std::string name = cell->text(QAccessible::Name).toStdString();
            // A text cell is named by the field's text; a check-box cell (of
            // a record, not the blank row) has no name and reports its box,
            // and the grid still holds the text it stands for.
            if (blankRow) {
                if (!name.empty() || state.checked || state.checkStateMixed) {
                    return "the blank row's " + fieldName + " cell reads \"" + name + "\"";
                }
                continue;
            }
            const bool checkColumn = isCheckColumn(fieldName);
            // A check-box cell must have no accessible name. Its text then comes from the grid's
            // cellText, and its box from the cell state.
            if (checkColumn && !name.empty()) {
                return "row " + std::to_string(row) + ": the " + fieldName + " cell is named \"" +
                       name + "\"";
            }
            const std::string shownText =
                checkColumn ? grid.cellText(row, column).toStdString() : name;
            // An empty shown text is taken as null, since a cell cannot show the difference.
            const std::optional<std::string> text =
                shownText.empty() ? std::nullopt : std::optional<std::string>(shownText);
            fieldOf(values, fieldName) = text;
            if (checkColumn) {
                // checkStateMixed is tested first, so a cell that reports both mixed and checked
                // reads grey. The box seen must match what the cell's text maps to; for example,
                // an AInt cell holding "0" must show clear.
                TCheckBoxState seen = state.checkStateMixed ? TCheckBoxState::cbGrayed
                                      : state.checked       ? TCheckBoxState::cbChecked
                                                            : TCheckBoxState::cbUnchecked;
                // The name cannot tell null from an empty text; the state can.
                const TCheckBoxState fromName = expectedCheckState(fieldName, text);
                if (seen != fromName) {
                    return "row " + std::to_string(row) + ": the " + fieldName + " cell reads \"" +
                           shownText + "\" but shows " + stateName(seen);
                }
            }
        }
        shown.push_back(values);
    }
    if (blankRow) {
        return std::nullopt;
    }

    // Compare the shown rows with the records they stand for. An empty text
    // and null read alike on a cell, so both sides compare as texts.
    auto asShown = [](RecordValues record) {
        // asShown works on a copy and turns empty texts into null, so a stored "" and a null
        // compare equal, as they do on the grid.
        for (const char* name : {"AInt", "AStr", "ABoolean", "StrShowCheck"}) {
            auto& value = fieldOf(record, name);
            if (value && value->empty()) {
                value.reset();
            }
        }
        return record;
    };
    const RecordValues current = asShown(currentValues(dataSet_));
    // activeRow is a 0-based row within the window. The row there must read as the current record,
    // pending edits or the new record included.
    if (shown[static_cast<std::size_t>(activeRow)] != current) {
        return "the grid's current row reads " +
               describe(shown[static_cast<std::size_t>(activeRow)]) + ", the current record is " +
               describe(current);
    }
    std::vector<RecordValues> others;
    for (int row = 0; row < rows; ++row) {
        // In Insert, the new record's row stands for no stored record, so it is left out. In
        // Browse and Edit, every row, the current one included, is matched against the store.
        if (row != activeRow || dataSet_.state() != TDataSetState::dsInsert) {
            others.push_back(shown[static_cast<std::size_t>(row)]);
        }
    }
    // Rows in Browse and Edit start at a known stored record; a new record's
    // neighbours are some run of stored records.
    std::vector<std::size_t> starts;
    if (dataSet_.state() == TDataSetState::dsInsert) {
        // The new record's place among the stored ones is not known here, so every start from 0 to
        // stored.size() - others.size() is tried. Example: 5 stored records and 3 other rows give
        // the starts 0, 1 and 2.
        for (std::size_t s = 0; s + others.size() <= stored.size(); ++s) {
            starts.push_back(s);
        }
    } else {
        // In Browse and Edit, the window starts activeRow rows above the current record. Example:
        // recNo() 4 and activeRow 1 put the first shown row at stored index 2.
        const int first = dataSet_.recNo() - 1 - activeRow;
        // The sum with others.size() is only formed after first is known to be non-negative, so
        // the int-to-size_t mix stays in range.
        if (first < 0 || first + others.size() > stored.size()) {
            return "the record window does not fit the stored records (position " +
                   std::to_string(dataSet_.recNo()) + ", row " + std::to_string(activeRow) + ")";
        }
        starts.push_back(static_cast<std::size_t>(first));
    }
    for (std::size_t start : starts) {
        bool same = true;
        for (std::size_t i = 0; i < others.size() && same; ++i) {
            // In Edit, the current row holds unposted edits, so it is skipped here; it was already
            // compared with the current record above.
            const bool editedRow =
                dataSet_.state() == TDataSetState::dsEdit && static_cast<int>(i) == activeRow;
            same = editedRow || others[i] == asShown(stored[start + i]);
        }
        // The first start whose rows all match passes. When no start matches, or when there is no
        // start at all (more other rows than stored records in Insert), the grid fails.
        if (same) {
            return std::nullopt;
        }
    }
    std::string shownText;
    for (const RecordValues& row : shown) {
        shownText += "\n  " + describe(row);
    }
    return "the grid's rows are no run of the stored records; it shows" + shownText + "\nstored " +
           describe(stored);
}

std::optional<std::string> WindowAgreement::checkFieldControls(const RecordValues& current) const {
    // Each text control must show its field's text, with null shown as empty. These three controls
    // cover AInt, AStr and StrShowCheck.
    const struct {
        TDBText* text;
        const char* fieldName;
    } texts[] = {{form_.DBText1, "AInt"}, {form_.DBText2, "AStr"}, {form_.DBText3, "StrShowCheck"}};
    for (const auto& [text, fieldName] : texts) {
        const std::string expected = fieldOf(current, fieldName).value_or("");
        if (text->shownText().toStdString() != expected) {
            return std::string("the text of ") + fieldName + " shows \"" +
                   text->shownText().toStdString() + "\", the field holds " +
                   quoted(fieldOf(current, fieldName));
        }
    }

    const struct {
        TDBCheckBox* box;
        const char* fieldName;
    } boxes[] = {{form_.DBCheckBox1, "StrShowCheck"},
                 {form_.DBCheckBox2, "AInt"},
                 {form_.DBCheckBox3, "ABoolean"}};
    int pending = 0;
    for (const auto& [box, fieldName] : boxes) {
        const TCheckBoxState expected = expectedCheckState(fieldName, fieldOf(current, fieldName));
        // A box with a pending toggle is exempt from matching its field, but its state must be
        // ticked or clear and it must have the focus. A box without a toggle must show exactly the
        // expectedCheckState of its field.
        if (box->togglePending()) {
            ++pending;
            // The box's own toggle, not yet written: it differs only from
            // the field, and only as a toggle makes it (ticked or clear).
            if (box->state() == TCheckBoxState::cbGrayed) {
                return std::string("the ") + fieldName + " box holds a toggle to grey";
            }
            if (!box->hasFocus()) {
                return std::string("the ") + fieldName +
                       " box holds a pending toggle without the focus";
            }
            continue;
        }
        if (box->state() != expected) {
            return std::string("the ") + fieldName + " box shows " + stateName(box->state()) +
                   ", the field holds " + quoted(fieldOf(current, fieldName));
        }
    }
    // More than one pending toggle at a time fails.
    if (pending > 1) {
        return "several boxes hold pending toggles";
    }
    return std::nullopt;
}

std::optional<std::string> WindowAgreement::checkNavigator() const {
    const TDBNavigator& navigator = *form_.DBNavigator1;
    const bool open = dataSet_.active();
    const bool bof = dataSet_.bof();
    const bool eof = dataSet_.eof();
    const bool modifiable = dataSet_.canModify();
    const bool editing = dataSet_.editing();
    // The expected enabled state of each button, indexed by the TNavigateBtn value, so this order
    // must follow the enum's order. Every button is disabled on a closed set. The first two need
    // the set not at its beginning, and the next two not at its end. The fifth and tenth need only
    // a modifiable set. The sixth needs a set not at beginning and end at once. The seventh needs
    // no edit under way, and the eighth and ninth an edit under way.
    const bool expected[navigateBtnCount] = {open && !bof,
                                             open && !bof,
                                             open && !eof,
                                             open && !eof,
                                             open && modifiable,
                                             open && modifiable && !(bof && eof),
                                             open && modifiable && !editing,
                                             open && modifiable && editing,
                                             open && modifiable && editing,
                                             open && modifiable};
    for (TNavigateBtn button : allNavigateBtns) {
        // The message names the button by its hint text and says which way it differs, adding the
        // numeric state and the beginning and end flags.
        if (navigator.isButtonEnabled(button) != expected[button]) {
            return "the navigator's " + navigatorHintText(button).toStdString() + " button is " +
                   (expected[button] ? "disabled" : "enabled") + " in state " +
                   std::to_string(static_cast<int>(dataSet_.state())) +
                   (bof ? " at beginning" : "") + (eof ? " at end" : "");
        }
    }
    return std::nullopt;
}
