#pragma once
// The check-box columns of the proxy by source column number, with the value
// lists of each. Looked up for every cell a view paints, so a plain vector;
// it follows the source's columns as they are inserted, removed and moved.

#include <optional>
#include <utility>
#include <vector>

#include "checkgrid/data/CheckState.h"

namespace checkgrid {

// One check-box column: whether its values are Booleans or matched against
// value lists, which are split once since every painted cell is matched.
struct CheckColumn {
    bool hasLists = false;  // false: a Boolean column
    CheckValueList values;
};

class CheckColumnTable {
public:
    // `column` must be at least 0; the caller keeps it within the source.
    void set(int column, CheckColumn check);
    bool remove(int column);
    const CheckColumn* find(int column) const {
        if (column < 0 || column >= static_cast<int>(columns_.size())) {
            return nullptr;
        }
        const auto& check = columns_[static_cast<std::size_t>(column)];
        return check ? &*check : nullptr;
    }
    // The numbers of the check-box columns, in order.
    std::vector<int> numbers() const;

    // The source inserted `count` columns before `first`.
    void insert(int first, int count);
    // The source removed the columns `first` to `last`; a check column among
    // them is dropped.
    void erase(int first, int last);
    // The source moved the columns `first` to `last` so that they now stand
    // before what was column `destination`.
    void move(int first, int last, int destination);
    // Drops every check-box column and hands them over with their numbers,
    // for a caller that places them again.
    std::vector<std::pair<int, CheckColumn>> takeAll();

private:
    std::vector<std::optional<CheckColumn>> columns_;
};

}  // namespace checkgrid
