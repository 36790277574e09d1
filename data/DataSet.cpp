/*
 * The base data set. Subclasses provide the engine store and cursors through openStorage and
 * closeStorage. The set binds its fields to the store's columns and keeps a window of rows read
 * around the current record. Most operations follow one order: leave any pending edit through
 * checkBrowseMode, fire the Before handler, work on the cursor, read the window again, notify the
 * data sources with a data event, then fire the After handler. setState clears the modified flag
 * and sends StateChange, so links update their active and editing flags. The largest buffer count
 * among the links decides the window size.
 */
#include "checkgrid/data/DataSet.h"

#include <algorithm>
#include <limits>

#include "checkgrid/data/DBErrors.h"
#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/DataSource.h"
#include "checkgrid/data/FieldDataLink.h"
#include "checkgrid/data/Messages.h"
#include "data/TextFold_p.h"

namespace checkgrid {

namespace {

// A handler that is not set is skipped.
void fire(const TDataSetNotifyEvent& event, TDataSet& dataSet) {
    if (event) {
        event(dataSet);
    }
}

const char* typeName(TFieldType type) {
    switch (type) {
        case TFieldType::ftString:
            return "String";
        case TFieldType::ftInteger:
            return "Integer";
        case TFieldType::ftBoolean:
            return "Boolean";
        case TFieldType::ftUnknown:
            break;
    }
    return "Unknown";
}

TFieldType fieldTypeOf(std::uint16_t engineType) {
    switch (engineType) {
        case dsengine::kTypeString:
            return TFieldType::ftString;
        case dsengine::kTypeInt32:
            return TFieldType::ftInteger;
        case dsengine::kTypeBoolean:
            return TFieldType::ftBoolean;
        default:
            return TFieldType::ftUnknown;
    }
}

}  // namespace

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
    // Each source is detached from the back of the list until none is left. Fields are not deleted
    // here, only unbound from the set.
    while (!dataSources_.empty()) {
        dataSources_.back()->setDataSet(nullptr);
    }
    for (TField* field : fields_) {
        field->dataSet_ = nullptr;
        field->fieldNo_ = -1;
    }
    fields_.clear();
}

bool TDataSet::canModify() const {
    return !readOnly_;
}

void TDataSet::databaseError(std::string_view message) const {
    // A named set puts its name before the message, as in "Orders: " followed by the text.
    if (name().empty()) {
        throw EDatabaseError(std::string(message));
    }
    throw EDatabaseError(name() + ": " + std::string(message));
}

void TDataSet::engineFailure(dsengine::Status status) const {
    // The status text comes from the store when there is one. Otherwise the engine-not-loaded
    // message is used, and the status code is kept either way.
    throw EDBClient(store_ ? store_->statusText(status) : std::string(msg::kEngineNotLoaded),
                    status);
}

void TDataSet::checkCanModify() const {
    if (!canModify()) {
        databaseError(msg::kReadOnlyDataSet);
    }
}

void TDataSet::setState(TDataSetState state) {
    // Setting the same state again sends no notice. Any real change clears modified_.
    if (state_ == state) {
        return;
    }
    state_ = state;
    modified_ = false;
    dataEvent(TDataEvent::StateChange);
}

void TDataSet::notifySources(const TDataNotice& notice) {
    // By index: a reaction may unlink a data source.
    for (std::size_t i = 0; i < dataSources_.size(); ++i) {
        dataSources_[i]->notify(notice);
    }
}

// Open and close ------------------------------------------------------------

void TDataSet::open() {
    // Opening a set that is already open does nothing and fires no handlers.
    if (active()) {
        return;
    }
    fire(BeforeOpen, *this);
    try {
        openStorage();
        recordSize_ = store_->recordSize();
        bindFields();
        allocateWindow();
        fillFromFirst();
        bof_ = true;
        // After opening, bof is always set, and eof is set only when the window is empty.
        eof_ = windowCount_ == 0;
        setState(TDataSetState::dsBrowse);
        fire(AfterOpen, *this);
    } catch (...) {
        // Whatever step failed, the set stays closed.
        setState(TDataSetState::dsInactive);
        releaseStorage();
        throw;
    }
}

void TDataSet::close() {
    if (!active()) {
        return;
    }
    fire(BeforeClose, *this);
    closeQuietly();
    fire(AfterClose, *this);
}

void TDataSet::closeQuietly() {
    // Also used by destructors, so no handlers fire on this path.
    if (!active()) {
        return;
    }
    // The pending record, if any, is dropped with the window.
    setState(TDataSetState::dsInactive);
    releaseStorage();
}

void TDataSet::setActive(bool active) {
    if (active) {
        open();
    } else {
        close();
    }
}

// Puts every cursor and window member back to its closed value and re-enables all three allow
// flags. Fields added from outside keep their names but lose their column, while fields made from
// the schema are deleted. closeStorage runs before the pointers are nulled, because it works
// through the owning objects.
void TDataSet::releaseStorage() {
    windowCount_ = 0;
    activeRow_ = 0;
    readRow_ = -1;
    bof_ = true;
    eof_ = true;
    appending_ = false;
    modified_ = false;
    for (TField* field : fields_) {
        field->fieldNo_ = -1;
    }
    // Fields made from the schema go with the open they were made for.
    auto own = std::move(ownFields_);
    ownFields_.clear();
    for (TField* field : own) {
        delete field;
    }
    rows_.clear();
    order_.clear();
    copies_.clear();
    working_ = nullptr;
    closeStorage();
    store_ = nullptr;
    cursor_ = nullptr;
    positionCursor_ = nullptr;
    positionRecord_ = nullptr;
    allowEdits_ = allowInserts_ = allowDeletes_ = true;
}

void TDataSet::bindFields() {
    const std::size_t columns = store_->columnCount();
    // Fields are made from the schema only when none exist. Columns of an unknown type get no
    // field, and the set owns the fields it makes.
    if (fields_.empty()) {
        for (std::size_t c = 0; c < columns; ++c) {
            const dsengine::ColumnDesc& column = store_->column(c);
            TField* field = nullptr;
            switch (fieldTypeOf(column.type)) {
                case TFieldType::ftString: {
                    auto* text = new TStringField(this);
                    text->setSize(static_cast<int>(column.size));
                    field = text;
                    break;
                }
                case TFieldType::ftInteger:
                    field = new TIntegerField(this);
                    break;
                case TFieldType::ftBoolean:
                    field = new TBooleanField(this);
                    break;
                case TFieldType::ftUnknown:
                    continue;
            }
            field->setFieldName(column.name);
            ownFields_.push_back(field);
            addField(field);
        }
    }
    // Each field is matched to a column by name, ignoring case. A missing column, a different
    // type, or a string column shorter than the field fails the open. For example, a field of size
    // 20 on a column of size 10 fails, while a field of size 10 on a column of size 20 passes.
    for (TField* field : fields_) {
        int found = -1;
        for (std::size_t c = 0; c < columns; ++c) {
            if (textfold::equalsIgnoringCase(store_->column(c).name, field->fieldName())) {
                found = static_cast<int>(c);
                break;
            }
        }
        if (found < 0) {
            databaseError(msg::fill(msg::kFieldNotFound, {field->displayName()}));
        }
        const dsengine::ColumnDesc& column = store_->column(static_cast<std::size_t>(found));
        const TFieldType actual = fieldTypeOf(column.type);
        if (actual != field->dataType()) {
            databaseError(
                msg::fill(msg::kTypeMismatch,
                          {field->displayName(), typeName(field->dataType()), typeName(actual)}));
        }
        if (actual == TFieldType::ftString && static_cast<int>(column.size) < field->size()) {
            databaseError(
                msg::fill(msg::kSizeMismatch, {field->displayName(), std::to_string(field->size()),
                                               std::to_string(column.size)}));
        }
        // Binding stores the column index, the column's place in the record and its null flag.
        field->fieldNo_ = found;
        field->place_ = store_->columnPlaces()[static_cast<std::size_t>(found)];
        field->nullFlag_ = dsengine::nullFlagOf(static_cast<std::size_t>(found));
    }
}

// The leave-editing step and the editing operations ------------------------

void TDataSet::checkBrowseMode() {
    checkActive();
    // LeaveEditing lets links end their own editing first. UpdateData makes them write their
    // pending values, and only then does modified_ decide between post and cancel.
    dataEvent(TDataEvent::LeaveEditing);
    if (editing()) {
        dataEvent(TDataEvent::UpdateData);
        if (modified_) {
            post();
        } else {
            cancel();
        }
    }
}

void TDataSet::insert() {
    beginInsert(false);
}

void TDataSet::append() {
    beginInsert(true);
}

void TDataSet::beginInsert(bool append) {
    // Any pending edit is finished first, so at most one record is ever pending.
    checkBrowseMode();
    checkCanModify();
    if (!allowInserts_) {
        databaseError(msg::kInsertsDisabled);
    }
    fire(BeforeInsert, *this);
    fire(BeforeScroll, *this);
    placeNewRecord(append);
    setState(TDataSetState::dsInsert);
    try {
        fire(OnNewRecord, *this);
    } catch (...) {
        setState(TDataSetState::dsBrowse);
        restoreAfterCancel();
        dataEvent(TDataEvent::DataSetChange);
        throw;
    }
    // Cleared once the handler has run.
    modified_ = false;
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterInsert, *this);
    fire(AfterScroll, *this);
}

void TDataSet::edit() {
    if (editing()) {
        return;
    }
    // Works on an empty window, and on an empty open set the edit becomes an insert.
    if (windowCount_ == 0) {
        // Nothing to edit: the edit becomes an insert.
        insert();
        return;
    }
    checkBrowseMode();
    checkCanModify();
    if (!allowEdits_) {
        databaseError(msg::kEditsDisabled);
    }
    fire(BeforeEdit, *this);
    copyWindow();
    setState(TDataSetState::dsEdit);
    dataEvent(TDataEvent::RecordChange);
    fire(AfterEdit, *this);
}

void TDataSet::post() {
    if (!editing()) {
        databaseError(msg::kNotEditing);
    }
    // Links write their pending values first. If one of them ends the editing while doing so, post
    // returns without storing anything.
    dataEvent(TDataEvent::UpdateData);
    if (!editing()) {
        return;
    }
    dataEvent(TDataEvent::LeaveEditing);
    fire(BeforePost, *this);
    checkRequiredFields();
    storeRecord();
    // Browse first, then the re-read: a link that reads the set while the
    // state change is delivered still sees the record as it was stored.
    setState(TDataSetState::dsBrowse);
    rereadWindow(activeRow_);
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterPost, *this);
}

void TDataSet::checkRequiredFields() const {
    for (TField* field : fields_) {
        // Throws directly, so this message carries no data set name.
        if (field->required() && field->isNull()) {
            throw EDatabaseError(msg::fill(msg::kFieldRequired, {field->displayName()}));
        }
    }
}

void TDataSet::storeRecord() {
    // An edit rewrites the record under the cursor. An insert goes before the cursor's record, or
    // at the end when appending.
    if (state_ == TDataSetState::dsEdit) {
        check(cursor_->modifyRecord(working_));
        return;
    }
    if (appending_) {
        cursor_->moveToEnd();
    }
    check(cursor_->insertRecord(working_));
    appending_ = false;
}

void TDataSet::cancel() {
    // Cancelling while browsing does nothing. Only a cancelled insert fires the scroll handlers,
    // because only then does the current record change.
    if (!editing()) {
        return;
    }
    const bool wasInsert = state_ == TDataSetState::dsInsert;
    dataEvent(TDataEvent::LeaveEditing);
    fire(BeforeCancel, *this);
    if (wasInsert) {
        fire(BeforeScroll, *this);
    }
    setState(TDataSetState::dsBrowse);
    restoreAfterCancel();
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterCancel, *this);
    if (wasInsert) {
        fire(AfterScroll, *this);
    }
}

void TDataSet::restoreAfterCancel() {
    // The cursor still stands where the edit or insert began: on the current
    // record, on the record the new one was to go before, or (append) at the end.
    if (appending_) {
        cursor_->moveToEnd();
        appending_ = false;
    }
    rereadWindow(activeRow_);
}

void TDataSet::deleteRecord() {
    checkActive();
    // Deleting a pending insert just cancels it, with no delete handlers.
    if (state_ == TDataSetState::dsInsert) {
        cancel();
        return;
    }
    if (windowCount_ == 0) {
        databaseError(msg::kEmptyDataSet);
    }
    checkCanModify();
    if (!allowDeletes_) {
        databaseError(msg::kDeletesDisabled);
    }
    dataEvent(TDataEvent::LeaveEditing);
    fire(BeforeDelete, *this);
    fire(BeforeScroll, *this);
    check(cursor_->deleteRecord());
    setState(TDataSetState::dsBrowse);
    // The cursor now stands on the record that followed, or at the end.
    rereadWindow(activeRow_);
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterDelete, *this);
    fire(AfterScroll, *this);
}

// Moves -------------------------------------------------------------------

void TDataSet::first() {
    checkBrowseMode();
    fire(BeforeScroll, *this);
    // bof is always set here, and eof only when the set is empty.
    fillFromFirst();
    bof_ = true;
    eof_ = windowCount_ == 0;
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterScroll, *this);
}

void TDataSet::last() {
    checkBrowseMode();
    fire(BeforeScroll, *this);
    fillFromLast();
    // last() mirrors first(): eof is always set, and bof only when the set is empty.
    eof_ = true;
    bof_ = windowCount_ == 0;
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterScroll, *this);
}

int TDataSet::moveBy(int distance) {
    leaveEditing();
    fire(BeforeScroll, *this);
    // Nothing moves for a zero distance or when already at the end in the direction of travel.
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) {
        return 0;
    }
    bof_ = false;
    eof_ = false;
    const int countBefore = windowCount_;
    int shift = 0;
    const int moved =
        distance > 0 ? stepWindow<true>(distance, &shift) : -stepWindow<false>(-distance, &shift);
    // A change in the window count sends a full data set change. Otherwise a Scroll carrying the
    // shift lets links move their ranges.
    if (windowCount_ != countBefore) {
        dataEvent(TDataEvent::DataSetChange);
    } else {
        dataEvent(TDataNotice{TDataEvent::Scroll, nullptr, shift});
    }
    fire(AfterScroll, *this);
    return moved;
}

void TDataSet::setRecNo(int position) {
    checkBrowseMode();
    if (windowCount_ == 0) {
        return;
    }
    // The position is clamped to the records there are. For example, 0 becomes 1, and 500 in a set
    // of 40 becomes 40.
    position = std::clamp(position, 1, recordCount());
    if (position == recNo()) {
        return;
    }
    fire(BeforeScroll, *this);
    check(cursor_->moveToPosition(static_cast<std::uint32_t>(position)));
    // The new record is placed in the middle row of the window: row 2 for a window of 5, row 1 for
    // a window of 4.
    rereadWindow((windowSize_ - 1) / 2);
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterScroll, *this);
}

void TDataSet::refresh() {
    fire(BeforeRefresh, *this);
    checkBrowseMode();
    try {
        checkBrowseMode();
        internalRefresh();
    } catch (...) {
        // Even a failed refresh shows the window read again.
        finishRefresh();
        throw;
    }
    finishRefresh();
}

void TDataSet::finishRefresh() {
    rereadWindow(activeRow_);
    dataEvent(TDataEvent::DataSetChange);
    fire(AfterRefresh, *this);
}

// Fields ------------------------------------------------------------------

TField* TDataSet::findField(std::string_view fieldName) const {
    // Names are compared ignoring case, and the first match wins.
    for (TField* field : fields_) {
        if (textfold::equalsIgnoringCase(field->fieldName(), fieldName)) {
            return field;
        }
    }
    return nullptr;
}

TField* TDataSet::fieldByName(std::string_view fieldName) const {
    // Like findField, but a missing name is an error instead of a null result.
    TField* field = findField(fieldName);
    if (!field) {
        databaseError(msg::fill(msg::kFieldNotFound, {fieldName}));
    }
    return field;
}

void TDataSet::addField(TField* field) {
    // Adding a field twice keeps one entry, but the field is bound to this set either way.
    if (std::find(fields_.begin(), fields_.end(), field) == fields_.end()) {
        fields_.push_back(field);
    }
    field->dataSet_ = this;
}

void TDataSet::removeField(TField* field) {
    fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
    // Also taken off the owned list, so closing the set will not delete it.
    ownFields_.erase(std::remove(ownFields_.begin(), ownFields_.end(), field), ownFields_.end());
    field->dataSet_ = nullptr;
    field->fieldNo_ = -1;
}

void TDataSet::setFieldValue(TField& field, const dsengine::FieldValue& value) {
    // Checked in order: the field is read-only, the set is not editing, the field has no column.
    // The value goes into the working record, and links receive a FieldChange naming the field.
    if (field.readOnly()) {
        throw EDatabaseError(msg::fill(msg::kFieldReadOnly, {field.displayName()}));
    }
    if (!editing()) {
        databaseError(msg::kNotEditing);
    }
    if (field.fieldNo_ < 0) {
        databaseError(msg::fill(msg::kFieldNotFound, {field.displayName()}));
    }
    check(store_->putField(working_, static_cast<std::size_t>(field.fieldNo_), value));
    dataEvent(TDataNotice{TDataEvent::FieldChange, &field});
}

TDataSet::RowScope::RowScope(TDataSet& dataSet, int row)
    : dataSet_(dataSet), saved_(dataSet.readRow_) {
    // A negative row lies outside the window like one past its end.
    dataSet_.readRow_ = row < 0 ? std::numeric_limits<int>::max() : row;
}

TDataSet::RowScope::~RowScope() {
    dataSet_.readRow_ = saved_;
}

TDataSet::PositionScope::PositionScope(TDataSet& dataSet, int position)
    : dataSet_(dataSet), savedRow_(dataSet.readRow_), savedRecord_(dataSet.positionRecord_) {
    // Reads the record at a 1-based position through the second cursor, so the current record
    // stays where it is. With no cursor, or a position outside 1 to recordCount, the record is
    // null.
    const std::uint8_t* record = nullptr;
    dsengine::ICursor* cursor = dataSet.positionCursor_;
    if (cursor && position >= 1 && position <= dataSet.recordCount()) {
        dataSet.check(cursor->moveToPosition(static_cast<std::uint32_t>(position)));
        dataSet.check(cursor->viewCurrentRecord(&record));
    }
    dataSet_.positionRecord_ = record;
    dataSet_.readRow_ = kPositionRow;
}

TDataSet::PositionScope::~PositionScope() {
    dataSet_.readRow_ = savedRow_;
    dataSet_.positionRecord_ = savedRecord_;
}

int TDataSet::currentIndex() const {
    if (!active() || windowCount_ == 0) {
        return -1;
    }
    // Between operations the cursor stands on the current record; while a
    // new record is pending, on the record it goes before, or at the end.
    const auto position = static_cast<int>(cursor_->positionNumber());
    // Example: a cursor on position 3 gives 2. A pending append in a set of 10 gives 10.
    if (state_ == TDataSetState::dsInsert && (appending_ || position == 0)) {
        return recordCount();
    }
    // Gives the current record's 0-based index in the set, or -1 when closed or the window is
    // empty.
    return position - 1;
}

// Data sources and settings ---------------------------------------------------

void TDataSet::addDataSource(TDataSource* source) {
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end()) {
        // A source that is already listed is not added twice.
        dataSources_.push_back(source);
    }
    updateBufferCount();
}

void TDataSet::removeDataSource(TDataSource* source) {
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source),
                       dataSources_.end());
    updateBufferCount();
}

void TDataSet::updateBufferCount() {
    // Every change of the links of this set's data sources ends here, so this
    // is also where the set learns whether its notifications reach anyone.
    int wanted = 1;
    bool linked = false;
    for (TDataSource* source : dataSources_) {
        for (TDataLink* link : source->links()) {
            wanted = std::max(wanted, link->bufferCount());
            linked = true;
        }
    }
    linked_ = linked;
    if (wanted != windowSize_) {
        resizeWindow(wanted);
    }
}

void TDataSet::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "Active") {
        const bool on = value.asBool();
        // While loading, Active is only remembered. The set opens in loaded(), after the other
        // settings such as Data have been read.
        if (isLoading()) {
            activeOnLoad_ = on;
        } else {
            setActive(on);
        }
    } else if (name == "ReadOnly") {
        readOnly_ = value.asBool();
    } else {
        TComponent::readSetting(name, value);
    }
}

std::span<const TDataSet::EventSlot> TDataSet::eventSlots() {
    // The static table maps each handler name to its member, for use by readHandler.
    static constexpr EventSlot kSlots[] = {
        {"BeforeOpen", &TDataSet::BeforeOpen},     {"AfterOpen", &TDataSet::AfterOpen},
        {"BeforeClose", &TDataSet::BeforeClose},   {"AfterClose", &TDataSet::AfterClose},
        {"BeforeInsert", &TDataSet::BeforeInsert}, {"AfterInsert", &TDataSet::AfterInsert},
        {"OnNewRecord", &TDataSet::OnNewRecord},   {"BeforeEdit", &TDataSet::BeforeEdit},
        {"AfterEdit", &TDataSet::AfterEdit},       {"BeforePost", &TDataSet::BeforePost},
        {"AfterPost", &TDataSet::AfterPost},       {"BeforeCancel", &TDataSet::BeforeCancel},
        {"AfterCancel", &TDataSet::AfterCancel},   {"BeforeDelete", &TDataSet::BeforeDelete},
        {"AfterDelete", &TDataSet::AfterDelete},   {"BeforeScroll", &TDataSet::BeforeScroll},
        {"AfterScroll", &TDataSet::AfterScroll},   {"BeforeRefresh", &TDataSet::BeforeRefresh},
        {"AfterRefresh", &TDataSet::AfterRefresh},
    };
    return kSlots;
}

void TDataSet::readHandler(std::string_view name, TNotifyHandler handler) {
    for (const EventSlot& slot : eventSlots()) {
        if (slot.name == name) {
            // The handler receives a pointer to the set. A null handler gives an event that does
            // nothing.
            this->*slot.event = [handler = std::move(handler)](TDataSet& dataSet) {
                if (handler) {
                    handler(&dataSet);
                }
            };
            return;
        }
    }
    // Names not in the table go to the base reader.
    TComponent::readHandler(name, std::move(handler));
}

void TDataSet::loaded() {
    TComponent::loaded();
    // The base finishes loading first, then a remembered Active opens the set.
    if (activeOnLoad_) {
        open();
    }
}

}  // namespace checkgrid
