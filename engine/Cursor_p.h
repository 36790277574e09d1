#pragma once
// A position in a record store, on a record or on the crack before the first
// or after the last. The store keeps the position up to date when other
// cursors insert or delete; a cursor that outlives its store fails every call
// that needs it.

#include <cstdint>

#include "checkgrid/engine/EngineApi.h"
#include "engine/RecordList_p.h"

namespace checkgrid::dsengine {

class RecordStore;

class Cursor final : public ICursor {
public:
    // The store must have a packet loaded.
    explicit Cursor(RecordStore* store);
    ~Cursor() override;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void moveToBeginning() override;
    void moveToEnd() override;
    Status moveToPosition(std::uint32_t position) override;
    Status moveToBookmark(Bookmark bookmark) override;
    Status getBookmark(Bookmark* bookmark) const override;

    Status getCurrentRecord(std::uint8_t* buffer) const override;
    Status getNextRecord(std::uint8_t* buffer) override;
    Status getPriorRecord(std::uint8_t* buffer) override;
    Status viewCurrentRecord(const std::uint8_t** record) const override;
    Status viewNextRecord(const std::uint8_t** record) override;
    Status viewPriorRecord(const std::uint8_t** record) override;

    Status insertRecord(const std::uint8_t* buffer) override;
    Status modifyRecord(const std::uint8_t* buffer) override;
    Status deleteRecord() override;

    std::uint32_t recordCount() const override;
    std::uint32_t positionNumber() const override;

    // Called by the store when it is destroyed first.
    void storeGone();
    RecordList::Position* position() { return &position_; }

private:
    using Where = RecordList::Position::Where;
    Status crackStatus() const { return position_.where == Where::Beginning ? kBof : kEof; }
    Status checkRecordBuffer(const std::uint8_t* buffer) const;
    // The move of viewNextRecord() (forward) and viewPriorRecord(): true when
    // a record was reached; otherwise the cursor stands on the crack past the
    // end (before the beginning).
    bool step(const RecordList& records, bool forward) {
        bool found = false;
        switch (position_.where) {
            case Where::Record:
                found = forward ? records.next(&position_) : records.prior(&position_);
                break;
            case Where::Beginning:
                found = forward && records.first(&position_);
                break;
            case Where::End:
                found = !forward && records.last(&position_);
                break;
        }
        if (!found) {
            position_ = {forward ? Where::End : Where::Beginning, nullptr, 0};
        }
        return found;
    }
    // The moves of viewNextRecord() and viewPriorRecord() other than the step
    // inside a chunk: across chunks, from a crack, and their failures.
    [[gnu::noinline]] Status viewStepped(const std::uint8_t** record, bool forward);
    // Copies the record `view` gave into `buffer`, which is checked first.
    template <typename View>
    Status copyRecord(std::uint8_t* buffer, const char* function, View view) const;

    RecordStore* store_;
    // The store's records, for the steps that run for every record of a scan.
    const RecordList* records_;
    RecordList::Position position_;
};

}  // namespace checkgrid::dsengine
