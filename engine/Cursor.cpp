/*
 * Cursor is a position in a RecordStore's RecordList, through which records are read, inserted,
 * modified and deleted. It registers with the store on construction and deregisters on
 * destruction; if the store goes first it calls storeGone, after which the store-checking calls
 * return kErrStoreGone. Other failures go through store_->fail with a readable message, while
 * running off either end returns kEof or kBof without one. position_ holds where the cursor stands
 * (Beginning, Record or End), plus the chunk and the index within it.
 */
#include "engine/Cursor_p.h"

#include <cstring>
#include <new>

#include "engine/RecordStore_p.h"

namespace checkgrid::dsengine {

// records_ caches the store's list so the fast stepping paths can skip the store check.
Cursor::Cursor(RecordStore* store) : store_(store), records_(&store->records()) {
    store_->attach(this);
}

Cursor::~Cursor() {
    if (store_ != nullptr) {
        store_->detach(this);
    }
}

void Cursor::storeGone() {
    store_ = nullptr;
    records_ = nullptr;
    // With position_ cleared the fast paths no longer match, so a null records_ is never read; the
    // calls fall through to viewStepped, which reports kErrStoreGone.
    position_ = {};
}

void Cursor::moveToBeginning() {
    position_ = {Where::Beginning, nullptr, 0};
}

void Cursor::moveToEnd() {
    position_ = {Where::End, nullptr, 0};
}

Status Cursor::moveToPosition(std::uint32_t position) {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    RecordList& records = store_->records();
    // Positions are 1-based. Zero is rejected before seek, so position - 1 cannot wrap: position 1
    // seeks index 0.
    if (position == 0 || !records.seek(position - 1, &position_)) {
        return store_->fail(kErrNoSuchPosition,
                            "There is no record at position " + std::to_string(position) +
                                "; the record set holds " + counted(records.size(), "record"));
    }
    return kOk;
}

Status Cursor::moveToBookmark(Bookmark bookmark) {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    // A bookmark fails when its record is gone, even if it once came from this set.
    if (!store_->records().locate(bookmark, &position_)) {
        return store_->fail(kErrBadBookmark, "The bookmark " + std::to_string(bookmark) +
                                                 " does not belong to a record of this set; " +
                                                 "the record may have been deleted");
    }
    return kOk;
}

Status Cursor::getBookmark(Bookmark* bookmark) const {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    if (bookmark == nullptr) {
        return store_->fail(kErrNullArgument, "getBookmark needs a place for the bookmark");
    }
    // Standing before the first or after the last record, no bookmark is written and crackStatus
    // gives the result.
    if (position_.where != Where::Record) {
        return crackStatus();
    }
    *bookmark = store_->records().bookmarkOf(position_);
    return kOk;
}

// The shared checks run first, then the view. Exactly recordSize() bytes are copied, and only on
// kOk, so on kEof or kBof the caller's buffer is untouched. The buffer must hold a full record.
template <typename View>
Status Cursor::copyRecord(std::uint8_t* buffer, const char* function, View view) const {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    if (buffer == nullptr) {
        return store_->fail(kErrNullArgument, std::string(function) + " needs a record buffer");
    }
    const std::uint8_t* record = nullptr;
    const Status status = view(&record);
    if (status == kOk) {
        std::memcpy(buffer, record, store_->records().recordSize());
    }
    return status;
}

Status Cursor::getCurrentRecord(std::uint8_t* buffer) const {
    return copyRecord(buffer, "getCurrentRecord",
                      [this](const std::uint8_t** record) { return viewCurrentRecord(record); });
}

Status Cursor::getNextRecord(std::uint8_t* buffer) {
    return copyRecord(buffer, "getNextRecord",
                      [this](const std::uint8_t** record) { return viewNextRecord(record); });
}

Status Cursor::getPriorRecord(std::uint8_t* buffer) {
    return copyRecord(buffer, "getPriorRecord",
                      [this](const std::uint8_t** record) { return viewPriorRecord(record); });
}

Status Cursor::viewCurrentRecord(const std::uint8_t** record) const {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    if (position_.where != Where::Record) {
        return crackStatus();
    }
    if (record == nullptr) {
        return store_->fail(kErrNullArgument, "viewCurrentRecord needs a place for the record");
    }
    *record = store_->records().record(position_);
    return kOk;
}

// A scan calls viewNextRecord() for every record it passes, and nearly every
// call steps inside one chunk: that step comes first and needs no stack frame.
// A cursor standing on a record has its store (storeGone() leaves it at the
// beginning), so the store's checks belong to the other moves only.
Status Cursor::viewNextRecord(const std::uint8_t** record) {
    if (position_.where == Where::Record && record != nullptr &&
        position_.index + 1 < position_.chunk->count) [[likely]] {
        ++position_.index;
        const RecordList& records = *records_;
        *record = records.record(position_);
        records.prefetchAhead(*record, position_);
        return kOk;
    }
    return viewStepped(record, true);
}

Status Cursor::viewPriorRecord(const std::uint8_t** record) {
    // An index above 0 can step back inside the same chunk; index 0 needs viewStepped to cross
    // into the previous chunk.
    if (position_.where == Where::Record && record != nullptr && position_.index > 0) [[likely]] {
        --position_.index;
        *record = records_->record(position_);
        return kOk;
    }
    return viewStepped(record, false);
}

Status Cursor::viewStepped(const std::uint8_t** record, bool forward) {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    if (record == nullptr) {
        return store_->fail(kErrNullArgument, forward
                                                  ? "viewNextRecord needs a place for the record"
                                                  : "viewPriorRecord needs a place for the record");
    }
    const RecordList& records = store_->records();
    if (!step(records, forward)) {
        // Nothing is written to *record when the step runs off either end.
        return forward ? kEof : kBof;
    }
    *record = records.record(position_);
    if (forward) {
        records.prefetchAhead(*record, position_);
    }
    return kOk;
}

// Reads store_ without a check; every caller has already returned if the store is gone.
Status Cursor::checkRecordBuffer(const std::uint8_t* buffer) const {
    if (buffer == nullptr) {
        return store_->fail(kErrNullArgument, "A record buffer is needed to store a record");
    }
    // Layout checks catch a buffer the layout finds invalid before it is stored, and checkBuffer
    // explains the problem.
    if (!store_->layout().bufferValid(buffer)) [[unlikely]] {
        return store_->fail(kErrCorruptBuffer, store_->layout().checkBuffer(buffer));
    }
    return kOk;
}

Status Cursor::insertRecord(const std::uint8_t* buffer) {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    if (store_->readOnly()) {
        return store_->fail(kErrReadOnly, "The record set is read-only; no record can be inserted");
    }
    if (store_->insertsDisabled()) {
        return store_->fail(kErrInsertsDisabled, "Inserts are not allowed");
    }
    if (Status status = checkRecordBuffer(buffer); status != kOk) {
        return status;
    }
    RecordList& records = store_->records();
    // The capacity check comes before insert, so a full set is refused with a message instead of
    // growing past kMaxRecords.
    if (records.size() >= RecordList::kMaxRecords) {
        return store_->fail(kErrTooManyRecords, "The record set already holds " +
                                                    std::to_string(records.size()) +
                                                    " records, the most it can hold");
    }
    try {
        records.insert(&position_, buffer);
    } catch (const std::bad_alloc&) {
        return store_->fail(kErrOutOfMemory, "Out of memory while inserting a record");
    }
    // The change is logged only after a successful insert; the out-of-memory path returns before
    // this.
    store_->logChange();
    return kOk;
}

Status Cursor::modifyRecord(const std::uint8_t* buffer) {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    if (store_->readOnly()) {
        return store_->fail(kErrReadOnly, "The record set is read-only; no record can be modified");
    }
    if (store_->editsDisabled()) {
        return store_->fail(kErrEditsDisabled, "Modifications are not allowed");
    }
    if (position_.where != Where::Record) {
        return store_->fail(
            kErrNoCurrentRecord,
            "There is no current record to modify: the cursor is " +
                std::string(position_.where == Where::Beginning ? "before the first record"
                                                                : "after the last record"));
    }
    if (Status status = checkRecordBuffer(buffer); status != kOk) {
        return status;
    }
    RecordList& records = store_->records();
    // The record is overwritten in place in the list.
    std::memcpy(records.record(position_), buffer, records.recordSize());
    store_->logChange();
    return kOk;
}

Status Cursor::deleteRecord() {
    if (store_ == nullptr) {
        return kErrStoreGone;
    }
    if (store_->readOnly()) {
        return store_->fail(kErrReadOnly, "The record set is read-only; no record can be deleted");
    }
    if (store_->deletesDisabled()) {
        return store_->fail(kErrDeletesDisabled, "Deletes are not allowed");
    }
    if (position_.where != Where::Record) {
        return store_->fail(
            kErrNoCurrentRecord,
            "There is no current record to delete: the cursor is " +
                std::string(position_.where == Where::Beginning ? "before the first record"
                                                                : "after the last record"));
    }
    // remove takes position_ by pointer and updates it for the deleted record.
    store_->records().remove(&position_);
    store_->logChange();
    return kOk;
}

std::uint32_t Cursor::recordCount() const {
    return store_ != nullptr ? store_->records().size() : 0;
}

std::uint32_t Cursor::positionNumber() const {
    if (store_ == nullptr || position_.where != Where::Record) {
        return 0;
    }
    // Same 1-based numbering as moveToPosition: index 0 reports 1, and 0 means no current record
    // or no store.
    return store_->records().indexOf(position_) + 1;
}

}  // namespace checkgrid::dsengine
