/*
 * Connects a consumer to a data source and keeps that consumer's view of the data set's record
 * window: up to bufferCount rows starting at firstRecord_, always including the set's active row.
 * The data source hands every notice to dataEvent. dataEvent turns the set's state into the active
 * and editing flags, keeps the range in step with changes and scrolls, and calls the virtual hooks
 * that subclasses override. The buffer counts of the links feed back into the set through
 * updateBufferCount.
 */
#include "checkgrid/data/DataLink.h"

#include <algorithm>

#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/DataSource.h"

namespace checkgrid {

namespace {

// The first of `buffer` rows that keeps the active row in view, moves as
// little as possible from `first`, and uses the whole window where it can.
int clampFirst(int first, int active, int count, int buffer) {
    // Example with buffer 5: first 0, active 7 and count 10 move first to 3, giving rows 3 to 7.
    // With count 6 the end check pulls first back to 1. With count 3 the result is -2, which is
    // raised to 0.
    if (active < first) {
        first = active;
    } else if (active >= first + buffer) {
        first = active - buffer + 1;
    }
    if (first + buffer > count) {
        first = count - buffer;
    }
    return std::max(first, 0);
}

bool isEditingState(TDataSetState state) {
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

}  // namespace

TDataLink::~TDataLink() {
    // Removes itself from the source's list directly, then lets the set re-size its window for the
    // links that remain.
    if (dataSource_) {
        auto& links = dataSource_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
        TDataSet* dataSet = dataSource_->dataSet();
        dataSource_ = nullptr;
        if (dataSet) {
            dataSet->updateBufferCount();
        }
    }
}

void TDataLink::setDataSource(TDataSource* source) {
    // Setting the source that is already set does nothing.
    if (source == dataSource_) {
        return;
    }
    if (dataSource_) {
        dataSource_->removeLink(this);
    }
    if (source) {
        source->addLink(this);
    }
}

TDataSet* TDataLink::dataSet() const {
    return dataSource_ ? dataSource_->dataSet() : nullptr;
}

void TDataLink::setBufferCount(int count) {
    // Counts below 1 become 1. The set re-sizes its window before the range is clamped against it
    // again.
    count = std::max(count, 1);
    if (count == bufferCount_) {
        return;
    }
    bufferCount_ = count;
    if (TDataSet* set = dataSet()) {
        set->updateBufferCount();
    }
    updateRange(0);
}

int TDataLink::firstRecord() const {
    const TDataSet* set = dataSet();
    if (!active_ || !set) {
        return 0;
    }
    // The stored first row is clamped on every call, so the result keeps the active row in view
    // even before updateRange has run.
    return clampFirst(firstRecord_, set->activeRow(), set->windowCount(), bufferCount_);
}

int TDataLink::recordCount() const {
    const TDataSet* set = dataSet();
    if (!active_ || !set) {
        return 0;
    }
    // Example: window count 10, first record 3 and buffer 5 give 5. Window count 6 with first
    // record 1 gives 5.
    return std::clamp(set->windowCount() - firstRecord(), 0, bufferCount_);
}

int TDataLink::activeRecord() const {
    const TDataSet* set = dataSet();
    if (!active_ || !set) {
        return 0;
    }
    // The active row's index within the link's range. For example, active row 7 with first record
    // 3 gives 4.
    return set->activeRow() - firstRecord();
}

void TDataLink::updateRange(int shift) {
    const TDataSet* set = dataSet();
    if (!active_ || !set) {
        firstRecord_ = 0;
        return;
    }
    // The window's shift is subtracted before clamping, so the range follows the records rather
    // than the row numbers.
    firstRecord_ =
        clampFirst(firstRecord_ - shift, set->activeRow(), set->windowCount(), bufferCount_);
}

bool TDataLink::edit() {
    // The result is the editing flag, which the state change notice may update during the call. A
    // read-only link, or one with no source, only reports the current flag.
    if (!readOnly_ && dataSource_) {
        dataSource_->edit();
    }
    return editing_;
}

void TDataLink::updateRecord() {
    // The write this causes comes back as a field or record change, which
    // this link, being its author, does not need.
    struct Updating {
        bool& flag;
        // The guard clears the flag in its destructor, so it is reset even when updateData throws.
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(updating_);
    updateData();
}

void TDataLink::updateState() {
    const TDataSetState state = dataSource_ ? dataSource_->state() : TDataSetState::dsInactive;
    const bool active = state != TDataSetState::dsInactive;
    const bool editing = active && isEditingState(state);
    // On opening or closing, the range restarts at row 0 before the hook runs.
    if (active != active_) {
        active_ = active;
        firstRecord_ = 0;
        updateRange(0);
        activeChanged();
    }
    if (editing != editing_) {
        editing_ = editing;
        editingChanged();
    }
}

void TDataLink::dataEvent(const TDataNotice& notice) {
    // A state change is handled even while the link is inactive, since that notice is what
    // activates it. Every other notice is dropped while the link is inactive.
    if (notice.event == TDataEvent::StateChange) {
        updateState();
        return;
    }
    if (!active_) {
        return;
    }
    switch (notice.event) {
        case TDataEvent::FieldChange:
            if (!updating_) {
                recordChanged(notice.field);
            }
            break;
        case TDataEvent::RecordChange:
            if (!updating_) {
                recordChanged(nullptr);
            }
            break;
        case TDataEvent::DataSetChange:
            updateRange(0);
            dataSetChanged();
            break;
        case TDataEvent::Scroll:
            updateRange(notice.distance);
            dataSetScrolled(notice.distance);
            break;
        case TDataEvent::UpdateData:
            updateRecord();
            break;
        case TDataEvent::LeaveEditing:
            checkBrowseMode();
            break;
        case TDataEvent::StateChange:
            break;
    }
}

}  // namespace checkgrid
