/*
 * Maps each source column number to its optional check-box settings in a vector indexed by that
 * number, with empty slots for ordinary columns. insert, erase and move shift the slots as the
 * source's columns shift. takeAll empties the table for a caller that places the columns again.
 */
#include "itemviews/CheckColumnTable_p.h"

#include <algorithm>

namespace checkgrid {

void CheckColumnTable::set(int column, CheckColumn check) {
    // Grows with empty slots; for example, set(5) on an empty table gives size 6 with slots 0 to 4
    // empty.
    if (column >= static_cast<int>(columns_.size())) {
        columns_.resize(static_cast<std::size_t>(column) + 1);
    }
    columns_[static_cast<std::size_t>(column)] = std::move(check);
}

bool CheckColumnTable::remove(int column) {
    if (!find(column)) {
        return false;
    }
    // The slot is emptied but the vector is not shrunk.
    columns_[static_cast<std::size_t>(column)].reset();
    return true;
}

std::vector<int> CheckColumnTable::numbers() const {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i]) {
            numbers.push_back(static_cast<int>(i));
        }
    }
    return numbers;
}

void CheckColumnTable::insert(int first, int count) {
    // Slots past the end are all empty, so insertion there shifts nothing; for example, inserting
    // at 7 into a size-6 table changes nothing.
    if (count <= 0 || first < 0 || first >= static_cast<int>(columns_.size())) {
        return;  // nothing after the inserted columns is a check column
    }
    columns_.insert(columns_.begin() + first, static_cast<std::size_t>(count), std::nullopt);
}

void CheckColumnTable::erase(int first, int last) {
    const int size = static_cast<int>(columns_.size());
    // Clamped to the vector, since columns past its end held no check column.
    first = std::max(first, 0);
    last = std::min(last, size - 1);
    if (first > last) {
        return;
    }
    columns_.erase(columns_.begin() + first, columns_.begin() + last + 1);
}

void CheckColumnTable::move(int first, int last, int destination) {
    // A destination inside first to last+1 leaves the columns where they are.
    if (first < 0 || last < first || (destination >= first && destination <= last + 1)) {
        return;
    }
    // Long enough to hold every column involved, so that the rotation is
    // done on real slots.
    const int needed = std::max(last + 1, destination);
    if (needed > static_cast<int>(columns_.size())) {
        columns_.resize(static_cast<std::size_t>(needed));
    }
    const auto begin = columns_.begin();
    if (destination < first) {
        // Same rotation as rows: moving 3 to 3 before 1 turns slots a,b,c,d into a,d,b,c.
        std::rotate(begin + destination, begin + first, begin + last + 1);
    } else {
        std::rotate(begin + first, begin + last + 1, begin + destination);
    }
}

std::vector<std::pair<int, CheckColumn>> CheckColumnTable::takeAll() {
    std::vector<std::pair<int, CheckColumn>> taken;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i]) {
            taken.emplace_back(static_cast<int>(i), std::move(*columns_[i]));
        }
    }
    // The slots were moved out, so the table starts empty for the caller's set() calls.
    columns_.clear();
    return taken;
}

}  // namespace checkgrid
