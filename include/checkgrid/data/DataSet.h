#pragma once
// The record set: states, flags, the record window, operations and the
// notifications they send to the linked data sources. TClientDataSet keeps
// its records in the storage engine, loaded from a stored data packet.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checkgrid/component/Component.h"
#include "checkgrid/data/DataEvent.h"
#include "checkgrid/data/Field.h"
#include "checkgrid/data/Messages.h"
#include "checkgrid/engine/EngineApi.h"

namespace checkgrid {

class TDataSource;

// A record set's state: closed; open and browsing; editing the current
// record; or holding a new record not yet stored.
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TDataSet;
// A record set's event handler, called with the record set that raises it.
using TDataSetNotifyEvent = std::function<void(TDataSet& dataSet)>;

// The record set: opens its subclass's storage, moves a current record through
// a record window, edits, inserts, posts, cancels and deletes records, and
// tells its data sources of each change in the order the operation makes it.
// Errors are thrown as EDatabaseError (the message users read, prefixed by the
// record set's name) or EDBClient (the engine's); an operation that throws
// leaves the set in a state its links have been told of.
class TDataSet : public TComponent {
public:
    // An inactive record set with no fields, owned by `owner` when not null.
    explicit TDataSet(TComponent* owner = nullptr);
    // Subclasses close (without posting) in their own destructor, as they own
    // the storage; this one then unlinks the data sources and the fields.
    ~TDataSet() override;

    // State and flags.
    TDataSetState state() const { return state_; }
    // Open: any state but dsInactive.
    bool active() const { return state_ != TDataSetState::dsInactive; }
    // In dsEdit or dsInsert: a record is pending until post() or cancel().
    bool editing() const {
        return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert;
    }
    // The last move tried to go before the first record (or the set was just opened).
    bool bof() const { return bof_; }
    // The last move tried to go past the last record (also on an empty set).
    bool eof() const { return eof_; }
    // A field of the pending record was written since edit(), insert() or append().
    bool modified() const { return modified_; }
    // No record in the record window: Inactive, or Browse on an empty set.
    bool isEmpty() const { return windowCount_ == 0; }
    // Whether records may be changed at all: false for a read-only set; subclasses
    // add their own reasons.
    virtual bool canModify() const;
    // The ReadOnly setting: edit(), insert(), append() and deleteRecord() refuse.
    bool readOnly() const { return readOnly_; }
    // Sets ReadOnly; a record already pending stays pending.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Counts.
    virtual int recordCount() const = 0;
    // Position number of the current record, 1-based; -1 for an unposted new
    // record; 0 when there is no current record (Inactive, or an empty set).
    virtual int recNo() const = 0;
    // Move to a position number (leave-editing step first). A number outside
    // 1 to recordCount() goes to the nearest record; on an empty set nothing moves.
    void setRecNo(int position);

    // Operations. Each either completes or throws; notifications in the
    // order the operation gives.
    void open();
    // Cancels a pending record, runs BeforeClose, releases the storage and the
    // record window, sends the state change and runs AfterClose; nothing when
    // inactive.
    void close();
    // open() for true, close() for false.
    void setActive(bool active);
    void checkBrowseMode();  // the leave-editing step
    // Leaves editing (posting or cancelling), then holds a new record before the
    // current one in dsInsert, with OnNewRecord and the insert events. Throws
    // EDatabaseError when inactive, read-only or inserts are not allowed.
    void insert();
    // As insert(), but the new record goes after the last one, which becomes current.
    void append();
    // Puts the current record into dsEdit (nothing when already editing; on an
    // empty set it inserts instead). Throws EDatabaseError when inactive,
    // read-only or edits are not allowed.
    void edit();
    // Asks the links to write their pending edits, then stores the pending record
    // and returns to dsBrowse with the window read again. Throws EDatabaseError
    // when not editing or a required field is null; the record stays pending then.
    void post();
    // Drops the pending record's changes (a new record disappears) and returns to
    // dsBrowse; nothing when not editing.
    void cancel();
    // Deletes the current record (a pending new one is cancelled instead); the
    // next record, or the last one, becomes current. Throws EDatabaseError when
    // inactive, empty, read-only or deletes are not allowed.
    void deleteRecord();
    // Leaves editing and moves to the first record; sets bof().
    void first();
    // Leaves editing and moves to the last record; sets eof().
    void last();
    // Leaves editing and moves one record on; at the last record it sets eof()
    // and stays.
    void next() {
        // The loop of code that reads every record steps through a set that
        // nothing shows and no handler watches: the window's one row then
        // takes the next record in place, and there is nobody to tell.
        if (state_ == TDataSetState::dsBrowse && !linked_ && windowSize_ == 1 && !eof_ &&
            !BeforeScroll && !AfterScroll) [[likely]] {
            const dsengine::Status status = cursor_->viewNextRecord(rows_.data());
            bof_ = false;
            if (status != dsengine::kOk) [[unlikely]] {
                settleSingleRow<true>(status);
            }
            return;
        }
        moveBy(1);
    }
    // Leaves editing and moves one record back; at the first it sets bof() and stays.
    void prior() { moveBy(-1); }
    // Leaves editing and moves `distance` records (negative: back), stopping at
    // either end; returns how far it moved, with the sign of `distance`.
    int moveBy(int distance);
    // Leaves editing, then reads the records again from the subclass's provider;
    // the window is read again even when that throws.
    void refresh();

    // Fields, in schema order.
    const std::vector<TField*>& fields() const { return fields_; }
    // The number of fields(); 0 before any field is made.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    // By name, ignoring case; nullptr when there is none.
    TField* findField(std::string_view fieldName) const;
    // Throws "Field '%s' not found" with the record set's prefix.
    TField* fieldByName(std::string_view fieldName) const;

    // The record window: the run of records around the current one kept read
    // for display. Its size is the largest buffer count a link asks for.
    int windowSize() const { return windowSize_; }
    // Records held now (0 on an empty set in Browse), and the current record's row.
    int windowCount() const { return windowCount_; }
    // The current record's row in the window; 0 on an empty set.
    int activeRow() const { return activeRow_; }
    // While a RowScope lives, field reads come from another row of the window
    // (a row outside the window reads null). Writes always go to the current record.
    class RowScope {
    public:
        // Reads come from window row `row` of `dataSet` until the scope ends.
        RowScope(TDataSet& dataSet, int row);
        ~RowScope();
        RowScope(const RowScope&) = delete;
        RowScope& operator=(const RowScope&) = delete;

    private:
        TDataSet& dataSet_;
        int saved_;
    };
    // While a PositionScope lives, field reads come from the stored record at
    // a position number (1-based), found through a cursor of its own: the
    // current record, the window and the linked controls stay as they are,
    // and finding it costs the same for any position. A position outside 1
    // to recordCount() reads null. It reads what is stored: a record being
    // edited reads as it was, a new one not at all.
    class PositionScope {
    public:
        // Reads come from stored record `position` of `dataSet` until the scope ends.
        PositionScope(TDataSet& dataSet, int position);
        ~PositionScope();
        PositionScope(const PositionScope&) = delete;
        PositionScope& operator=(const PositionScope&) = delete;

    private:
        TDataSet& dataSet_;
        int savedRow_;
        const std::uint8_t* savedRecord_;
    };
    // The current record's place among the records, 0-based, a new record
    // counted where it will be stored; -1 when there is no current record.
    int currentIndex() const;

    // Throws EDatabaseError "<name>: <message>" (the message alone when the
    // record set has no name).
    [[noreturn]] void databaseError(std::string_view message) const;

    // Events; unset ones do nothing.
    // @{
    // The handlers run around each operation, named after it: Before* may throw to
    // stop the operation (EAbort silently); After* run once it is done.
    // OnNewRecord runs on a new record before it is shown, to fill in defaults.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
    // @}

    // Every event above with the name it is stored under, in that order.
    struct EventSlot {
        // The name the description stores the handler under ("AfterInsert").
        std::string_view name;
        // The handler member it sets.
        TDataSetNotifyEvent TDataSet::*event;
    };
    // The table of every handler with its stored name.
    static std::span<const EventSlot> eventSlots();

    // Settings: Active (noted while loading, opened in loaded()), the event
    // handlers by name, ReadOnly.
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void readHandler(std::string_view name, TNotifyHandler handler) override;
    void loaded() override;

    // Data sources register themselves here.
    void addDataSource(TDataSource* source);
    // Forgets a data source; nothing when it was not added.
    void removeDataSource(TDataSource* source);
    // The data sources that show this record set, in the order they were added.
    const std::vector<TDataSource*>& dataSources() const { return dataSources_; }
    // Fields register themselves here (only while Inactive).
    void addField(TField* field);
    // Forgets a field (only while Inactive); nothing when it was not added.
    void removeField(TField* field);
    // Recomputes the record window's size from the linked controls' wishes.
    // Sends no notification: the control whose wish changed reads the window
    // again itself. While a record is edited or inserted the window only
    // shrinks; it grows at the next re-read.
    void updateBufferCount();

protected:
    // Sends one notification to every linked data source, in order. A data
    // source passes it on only to its links, so while no source has one there
    // is nobody to tell: then a move through a set that nothing shows costs
    // no fan-out.
    void dataEvent(const TDataNotice& notice) {
        if (notice.event == TDataEvent::FieldChange) {
            modified_ = true;
        }
        if (linked_) {
            notifySources(notice);
        }
    }
    // The same for a notification that carries nothing but its kind.
    void dataEvent(TDataEvent event) { dataEvent(TDataNotice{event}); }

    // The storage, provided by the subclass while the set is open.
    // openStorage: the packet handed to a record store, a cursor made, the
    // set's parameters read (allowEdits_ and friends); sets store_ and
    // cursor_. closeStorage releases them; it must also cope with a
    // half-finished openStorage.
    virtual void openStorage() = 0;
    // Releases what openStorage() set up; sets store_ and cursor_ to null.
    virtual void closeStorage() = 0;
    // The set's own refresh from its data provider.
    virtual void internalRefresh() = 0;
    // Closes for destruction: drops a pending record, sends the state change,
    // releases the storage; no BeforeClose or AfterClose.
    void closeQuietly();

    // The engine's record store while open; null while inactive.
    dsengine::IRecordStore* store_ = nullptr;
    // The cursor that stands on the current record while open; null while inactive.
    dsengine::ICursor* cursor_ = nullptr;
    // A second cursor on the store for PositionScope, so that reading by
    // position never moves cursor_; provided by the subclass with cursor_.
    dsengine::ICursor* positionCursor_ = nullptr;
    // The stored packet's permission to edit records (openStorage() sets it).
    bool allowEdits_ = true;
    // The permission to insert and append records.
    bool allowInserts_ = true;
    // The permission to delete records.
    bool allowDeletes_ = true;

    // Throws EDBClient with the engine's text for a failure status. Inline:
    // every read of a record or a field passes here.
    void check(dsengine::Status status) const {
        if (status < 0) [[unlikely]] {
            engineFailure(status);
        }
    }
    // check()'s out-of-line part: always throws EDBClient with the status's text.
    [[noreturn]] void engineFailure(dsengine::Status status) const;

private:
    friend class TField;

    void notifySources(const TDataNotice& notice);
    void setState(TDataSetState state);
    // checkBrowseMode() where it has something to do: in Browse it only
    // tells the links, and a move through a set that nothing shows skips it.
    void leaveEditing() {
        if (state_ != TDataSetState::dsBrowse || linked_) {
            checkBrowseMode();
        }
    }
    void checkActive() const {
        if (!active()) [[unlikely]] {
            databaseError(msg::kClosedDataSet);
        }
    }
    void checkCanModify() const;
    void beginInsert(bool append);
    void placeNewRecord(bool append);
    void storeRecord();
    void restoreAfterCancel();
    void finishRefresh();
    void releaseStorage();
    void bindFields();
    void checkRequiredFields() const;

    // The record window's mechanics (DataSetWindow.cpp).
    void allocateWindow();
    void copyWindow();
    void resizeWindow(int size);
    void fillFromFirst();
    void fillFromLast();
    void rereadWindow(int wantedRow);
    // A move of the window by `distance` records towards the end (Forward)
    // or the beginning; `shift` counts the rows the window slid by.
    template <bool Forward>
    int stepWindow(int distance, int* shift);
    template <bool Forward>
    int stepSingleRow(int distance, int* shift);
    // After a step of a one-row window that found no record: back onto the
    // one the row shows, with the end flag set; a failure is thrown.
    template <bool Forward>
    [[gnu::noinline]] void settleSingleRow(dsengine::Status status);

    // Field access (inline, as it runs for every field a control or a scan
    // reads): the record of the row being read, nullptr when there is no
    // such row. TField decodes its value where it lies, through the column
    // places the engine publishes, without a call into the engine; a string
    // stays in the record, good until the next move or write.
    const std::uint8_t* readRecord() const {
        const int row = readRow_ >= 0 ? readRow_ : activeRow_;
        if (row < windowCount_) [[likely]] {
            return rows_[static_cast<std::size_t>(row)];
        }
        return row == kPositionRow ? positionRecord_ : nullptr;
    }
    // A string field read through the engine, for one that the reading in
    // place found corrupt: the engine's failure is thrown.
    [[gnu::noinline]] std::string_view readTextThroughEngine(const std::uint8_t* record,
                                                             const TField& field) const;
    // A write into the current record (DataSet.cpp).
    dsengine::FieldValue& writeValue() { return writeValue_; }
    void setFieldValue(TField& field, const dsengine::FieldValue& value);

    TDataSetState state_ = TDataSetState::dsInactive;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool readOnly_ = false;
    bool activeOnLoad_ = false;
    bool appending_ = false;  // the pending new record goes after the last one
    std::vector<TField*> fields_;
    std::vector<TField*> ownFields_;  // made from the schema when none were given
    std::vector<TDataSource*> dataSources_;
    bool linked_ = false;  // a data source has a link; kept by updateBufferCount()

    // Record window. rows_ has windowSize_ + 1 entries: the window's rows
    // first, then a free one that a move or an insert fills before rotating
    // it in. In Browse each row points at its record inside the engine's
    // store, read in place: nothing but a post or a delete changes the store,
    // and both read the window again. In Edit and Insert every row points at
    // a copy in copies_ (windowSize_ + 1 buffers), the current one being the
    // working copy that field writes change and post stores, so that no row
    // depends on the store while it may change under them.
    std::size_t recordSize_ = 0;
    int windowSize_ = 1;
    int windowCount_ = 0;
    int activeRow_ = 0;
    int readRow_ = -1;  // set by RowScope and PositionScope
    // The row number a PositionScope reads through, past any window.
    static constexpr int kPositionRow = std::numeric_limits<int>::max() - 1;
    const std::uint8_t* positionRecord_ = nullptr;  // set by PositionScope
    std::vector<const std::uint8_t*> rows_;
    std::vector<const std::uint8_t*> order_;  // working list while the window is re-read
    std::vector<std::uint8_t> copies_;
    std::uint8_t* working_ = nullptr;  // the current row's copy, while editing

    dsengine::FieldValue writeValue_;
};

// Field reads --------------------------------------------------------------
// Every read of a field passes here. The field's type is its column's (bound
// at open), so each reads its value by that type; the conversions between
// types stay out of line (Field.cpp).

inline const std::uint8_t* TField::currentRecord() const {
    if (dataSet_ == nullptr || fieldNo_ < 0) {
        return nullptr;
    }
    const std::uint8_t* record = dataSet_->readRecord();
    if (record == nullptr || dsengine::nullAt(record, nullFlag_)) {
        return nullptr;
    }
    return record;
}

inline std::int32_t TField::numberIn(const std::uint8_t* record) const {
    return dataType_ == TFieldType::ftBoolean ? dsengine::booleanNumberAt(record, place_)
                                              : dsengine::int32At(record, place_);
}

inline std::string_view TField::textIn(const std::uint8_t* record) const {
    std::string_view text;
    if (!dsengine::stringAt(record, place_, &text)) [[unlikely]] {
        return dataSet_->readTextThroughEngine(record, *this);
    }
    return text;
}

inline bool TField::isNull() const {
    return currentRecord() == nullptr;
}

inline std::int32_t TField::asInteger() const {
    const std::uint8_t* record = currentRecord();
    if (record == nullptr) {
        return 0;
    }
    return dataType_ == TFieldType::ftInteger ? numberIn(record) : integerOf(record);
}

inline bool TField::asBoolean() const {
    const std::uint8_t* record = currentRecord();
    if (record == nullptr) {
        return false;
    }
    return dataType_ == TFieldType::ftBoolean ? numberIn(record) != 0 : booleanOf(record);
}

// Inline even where the compiler would rather call it: the string is built
// in the caller's frame, which is most of the work.
[[gnu::always_inline]] inline std::string TField::asString() const {
    const std::uint8_t* record = currentRecord();
    if (record == nullptr) {
        return {};
    }
    return dataType_ == TFieldType::ftString ? std::string(textIn(record)) : stringOf(record);
}

}  // namespace checkgrid
