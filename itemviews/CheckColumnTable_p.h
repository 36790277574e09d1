#pragma once
// The check-box columns of the proxy by source column number, with the value
// lists of each. Looked up for every cell a view paints, so a plain vector;
// it follows the source's columns as they are inserted, removed and moved.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace checkgrid {

// The value lists of one check-box column, in the UTF-8 the rule works on.
struct CheckColumn {
    bool hasLists = false;  // false: a Boolean column
    std::string checked;
    std::string unchecked;
    // The values a toggle writes: the first alternative of each list.
    QString checkedValue;
    QString uncheckedValue;
    // The alternatives of each list, split once: every painted cell is
    // matched against them.
    std::vector<std::string> checkedAlternatives;
    std::vector<std::string> uncheckedAlternatives;

    std::optional<std::string_view> checkedList() const {
        return hasLists ? std::optional<std::string_view>(checked) : std::nullopt;
    }
    std::optional<std::string_view> uncheckedList() const {
        return hasLists ? std::optional<std::string_view>(unchecked) : std::nullopt;
    }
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
