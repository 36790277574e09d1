// The record window of TDataSet: the records kept read around the current
// one, and the cursor moves that fill it.
//
// Between operations the engine cursor stands on the current record (on a
// crack when the set is empty). While a new record is pending it stands on the
// record the new one goes before, or at the end when appending. Every routine
// here leaves it so.
//
// The rows point at records the engine hands out in place; only editing makes
// copies (copyWindow()).

#include <algorithm>
#include <cstring>
#include <utility>

#include "checkgrid/data/DataSet.h"

namespace checkgrid {

namespace {

using dsengine::kBof;
using dsengine::kEof;
using dsengine::kOk;

using Rows = std::vector<const std::uint8_t*>;

// The window slides by one record on every move, so these run for every
// record a scan passes; swapping neighbours along a window of a few rows
// costs less than std::rotate or a memmove call.
// Row 0 goes to row `last`, rows 1 .. last move up one.
void rotateFirstToLast(Rows& rows, int last) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(last); ++i) {
        std::swap(rows[i], rows[i + 1]);
    }
}

// Row `last` goes to row 0, rows 0 .. last - 1 move down one.
void rotateLastToFirst(Rows& rows, int last) {
    for (std::size_t i = static_cast<std::size_t>(last); i > 0; --i) {
        std::swap(rows[i], rows[i - 1]);
    }
}

}  // namespace

void TDataSet::allocateWindow() {
    const auto rows = static_cast<std::size_t>(windowSize_) + 1;
    rows_.assign(rows, nullptr);
    order_.assign(rows, nullptr);
    copies_.assign(rows * recordSize_, 0);
    working_ = nullptr;
    windowCount_ = 0;
    activeRow_ = 0;
}

void TDataSet::copyWindow() {
    // Row i takes copy i, so that the copy after the last row is free.
    for (int i = 0; i < windowCount_; ++i) {
        std::uint8_t* copy = copies_.data() + static_cast<std::size_t>(i) * recordSize_;
        std::memcpy(copy, rows_[static_cast<std::size_t>(i)], recordSize_);
        rows_[static_cast<std::size_t>(i)] = copy;
    }
    working_ = copies_.data() + static_cast<std::size_t>(activeRow_) * recordSize_;
}

std::string_view TDataSet::readTextThroughEngine(const std::uint8_t* record,
                                                 const TField& field) const {
    dsengine::FieldView value;
    check(store_->viewField(record, static_cast<std::size_t>(field.fieldNo_), &value));
    return value.bytes;
}

void TDataSet::resizeWindow(int size) {
    size = std::max(size, 1);
    if (!active()) {
        windowSize_ = size;
        return;
    }
    if (!editing()) {
        // A re-read of its own would change the set flags; a resize keeps them.
        const bool bof = bof_;
        const bool eof = eof_;
        windowSize_ = size;
        const int row = std::min(activeRow_, size - 1);
        allocateWindow();
        rereadWindow(row);
        bof_ = bof;
        eof_ = eof;
        return;
    }
    // A record is being edited or composed in the window: keep the rows around
    // it (the working copy included) without moving the cursor.
    const int keep = std::min(windowCount_, size);
    const int firstKept = activeRow_ < keep ? 0 : activeRow_ - keep + 1;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(keep) * recordSize_);
    for (int i = 0; i < keep; ++i) {
        std::memcpy(kept.data() + static_cast<std::size_t>(i) * recordSize_,
                    rows_[static_cast<std::size_t>(firstKept + i)], recordSize_);
    }
    const int active = activeRow_ - firstKept;
    windowSize_ = size;
    allocateWindow();
    for (int i = 0; i < keep; ++i) {
        rows_[static_cast<std::size_t>(i)] =
            kept.data() + static_cast<std::size_t>(i) * recordSize_;
    }
    windowCount_ = keep;
    activeRow_ = active;
    copyWindow();
}

void TDataSet::fillFromFirst() {
    cursor_->moveToBeginning();
    int count = 0;
    while (count < windowSize_) {
        const dsengine::Status status =
            cursor_->viewNextRecord(&rows_[static_cast<std::size_t>(count)]);
        if (status == kEof) {
            break;
        }
        check(status);
        ++count;
    }
    windowCount_ = count;
    activeRow_ = 0;
    // Unless exactly the one record was read and the window holds one, the
    // cursor went past the first record.
    if (count > 1 || (count == 1 && windowSize_ > 1)) {
        // Back onto the first record.
        cursor_->moveToBeginning();
        const std::uint8_t* first = nullptr;
        check(cursor_->viewNextRecord(&first));
    }
}

void TDataSet::fillFromLast() {
    cursor_->moveToEnd();
    // Read backwards into the free buffers, then put them in order.
    int count = 0;
    while (count < windowSize_) {
        const dsengine::Status status =
            cursor_->viewPriorRecord(&rows_[static_cast<std::size_t>(windowSize_ - count)]);
        if (status == kBof) {
            break;
        }
        check(status);
        ++count;
    }
    // Rows windowSize_ - count + 1 .. windowSize_ hold the records, last one
    // highest; rotate them to the front.
    std::rotate(rows_.begin(), rows_.begin() + (windowSize_ + 1 - count), rows_.end());
    windowCount_ = count;
    activeRow_ = std::max(count - 1, 0);
    if (count > 1 || (count == 1 && windowSize_ > 1)) {
        // Back onto the last record.
        cursor_->moveToEnd();
        const std::uint8_t* last = nullptr;
        check(cursor_->viewPriorRecord(&last));
    }
}

void TDataSet::rereadWindow(int wantedRow) {
    working_ = nullptr;
    std::size_t used = 0;
    const std::uint8_t* current = nullptr;

    // The cursor may stand on a crack: after a delete of the last record, or
    // when a cancelled append left it at the end.
    dsengine::Status status = cursor_->viewCurrentRecord(&current);
    if (status == kEof) {
        status = cursor_->viewPriorRecord(&current);
    } else if (status == kBof) {
        status = cursor_->viewNextRecord(&current);
    }
    if (status == kBof || status == kEof) {
        windowCount_ = 0;
        activeRow_ = 0;
        bof_ = true;
        eof_ = true;
        return;
    }
    check(status);

    const int before = std::clamp(wantedRow, 0, windowSize_ - 1);
    // Reads up to `limit` records in one direction into order_ from `used` on;
    // `stopped` tells whether the set ended first.
    auto readRun = [&](bool forward, int limit, bool* stopped) {
        int count = 0;
        *stopped = false;
        while (count < limit) {
            const std::uint8_t** record = &order_[used];
            const dsengine::Status result =
                forward ? cursor_->viewNextRecord(record) : cursor_->viewPriorRecord(record);
            if (result == (forward ? kEof : kBof)) {
                *stopped = true;
                break;
            }
            check(result);
            ++used;
            ++count;
        }
        return count;
    };
    auto walk = [&](bool forward, int steps) {
        const std::uint8_t* passed = nullptr;
        for (; steps > 0; --steps) {
            check(forward ? cursor_->viewNextRecord(&passed) : cursor_->viewPriorRecord(&passed));
        }
    };

    // The records that follow, leaving room for the wanted rows before...
    bool atEnd = false;
    const std::size_t followingAt = used;
    int following = readRun(true, windowSize_ - 1 - before, &atEnd);
    walk(false, following + (atEnd ? 1 : 0));
    // ...the records before, filling whatever room is left...
    bool atBeginning = false;
    const std::size_t precedingAt = used;
    const int preceding = readRun(false, windowSize_ - 1 - following, &atBeginning);
    walk(true, preceding + (atBeginning ? 1 : 0));
    // ...and when those were too few, more of the following ones.
    const std::size_t moreAt = used;
    int more = 0;
    if (!atEnd && preceding + 1 + following < windowSize_) {
        walk(true, following);
        more = readRun(true, windowSize_ - 1 - following - preceding, &atEnd);
        walk(false, following + more + (atEnd ? 1 : 0));
    }

    std::size_t at = 0;
    for (int i = preceding - 1; i >= 0; --i) {
        rows_[at++] = order_[precedingAt + static_cast<std::size_t>(i)];
    }
    rows_[at++] = current;
    for (int i = 0; i < following; ++i) {
        rows_[at++] = order_[followingAt + static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < more; ++i) {
        rows_[at++] = order_[moreAt + static_cast<std::size_t>(i)];
    }
    following += more;
    windowCount_ = preceding + 1 + following;
    activeRow_ = preceding;
    bof_ = false;
    eof_ = false;
}

// The window of one row that a set keeps when no control shows more: every
// record read takes the row's place, so the window slides with every step.
template <bool Forward>
int TDataSet::stepSingleRow(int distance, int* shift) {
    const std::uint8_t** row = rows_.data();
    int moved = 0;
    dsengine::Status status = kOk;
    for (; moved < distance; ++moved) {
        status = Forward ? cursor_->viewNextRecord(row) : cursor_->viewPriorRecord(row);
        if (status != kOk) [[unlikely]] {
            break;
        }
    }
    *shift += Forward ? moved : -moved;
    if (status != kOk) {
        settleSingleRow<Forward>(status);
    }
    return moved;
}

template <bool Forward>
void TDataSet::settleSingleRow(dsengine::Status status) {
    if (status == (Forward ? kEof : kBof)) {
        // Back onto the record the row still shows.
        const std::uint8_t* shown = nullptr;
        status = Forward ? cursor_->viewPriorRecord(&shown) : cursor_->viewNextRecord(&shown);
        (Forward ? eof_ : bof_) = true;
    }
    check(status);
}

// next() in the header steps a one-row window itself and settles through this.
template void TDataSet::settleSingleRow<true>(dsengine::Status status);

// The steps of a move by n records, the ones a scan makes for every record,
// in either direction. The window's numbers stay in locals, as the engine
// calls could change them for all the compiler knows, and go back when the
// move ends or fails.
template <bool Forward>
int TDataSet::stepWindow(int distance, int* shift) {
    if (windowSize_ == 1) {
        return stepSingleRow<Forward>(distance, shift);
    }
    const std::uint8_t** rows = rows_.data();
    int active = activeRow_;
    int count = windowCount_;
    int moved = 0;
    dsengine::Status status = kOk;
    auto view = [this](const std::uint8_t** row) {
        return Forward ? cursor_->viewNextRecord(row) : cursor_->viewPriorRecord(row);
    };
    for (; moved < distance; ++moved) {
        if (Forward ? active < count - 1 : active > 0) {
            // The neighbour is in the window already; read it fresh.
            const int neighbour = Forward ? active + 1 : active - 1;
            status = view(&rows[neighbour]);
            if (status != kOk) {
                break;
            }
            active = neighbour;
            continue;
        }
        // Past the window's edge: the record comes into the free row.
        status = view(&rows[count]);
        if (status != kOk) {
            break;
        }
        if (!Forward) {
            // The fresh row goes in front.
            rotateLastToFirst(rows_, count);
        }
        if (count < windowSize_) {
            ++count;
        } else {
            // The window slides one record on; the row that falls out at
            // the far edge becomes the free one.
            if (Forward) {
                rotateFirstToLast(rows_, count);
            }
            *shift += Forward ? 1 : -1;
        }
        active = Forward ? count - 1 : 0;
    }
    activeRow_ = active;
    windowCount_ = count;
    if (status == (Forward ? kEof : kBof)) {
        if (count > 0) {
            // Back onto the record at the window's edge.
            const std::uint8_t* edge = nullptr;
            status = Forward ? cursor_->viewPriorRecord(&edge) : cursor_->viewNextRecord(&edge);
        }
        (Forward ? eof_ : bof_) = true;
    }
    check(status);
    return moved;
}

template int TDataSet::stepWindow<true>(int distance, int* shift);
template int TDataSet::stepWindow<false>(int distance, int* shift);

void TDataSet::placeNewRecord(bool append) {
    if (!append) {
        // The new record takes the current record's row; the rows from there
        // on move down one, the last falling out when the window is full.
        if (windowCount_ == 0) {
            activeRow_ = 0;
        }
        copyWindow();
        std::uint8_t* fresh = copies_.data() + static_cast<std::size_t>(windowCount_) * recordSize_;
        rows_[static_cast<std::size_t>(windowCount_)] = fresh;
        std::rotate(rows_.begin() + activeRow_, rows_.begin() + windowCount_,
                    rows_.begin() + windowCount_ + 1);
        if (windowCount_ < windowSize_) {
            ++windowCount_;
        }
        store_->initRecord(fresh);
        working_ = fresh;
        appending_ = false;
        return;
    }
    // Append: the window shows the last records with the new one after them.
    cursor_->moveToEnd();
    int count = 0;
    while (count < windowSize_ - 1) {
        const dsengine::Status status =
            cursor_->viewPriorRecord(&rows_[static_cast<std::size_t>(windowSize_ - count)]);
        if (status == kBof) {
            break;
        }
        check(status);
        ++count;
    }
    cursor_->moveToEnd();
    // Rows windowSize_ - count + 1 .. windowSize_ hold the last records in order.
    std::rotate(rows_.begin(), rows_.begin() + (windowSize_ + 1 - count), rows_.end());
    windowCount_ = count;
    activeRow_ = count;
    copyWindow();
    std::uint8_t* fresh = working_;
    rows_[static_cast<std::size_t>(count)] = fresh;
    store_->initRecord(fresh);
    windowCount_ = count + 1;
    appending_ = true;
    bof_ = false;
    eof_ = true;
}

}  // namespace checkgrid
