/*
 * Holds one loaded data packet: its columns, parameters, permission flags and its records in a
 * RecordList sized by the layout. loadPacket() parses the metadata and every record into locals
 * and assigns the members only after all checks pass. createEmpty() writes a packet from column
 * descriptions and loads it the same way, and savePacket() writes the metadata and then the
 * records in placement order. Errors pass through fail(), which keeps the latest message per
 * status for statusText(). Attached cursors have their positions registered with the record list.
 */
#include "engine/RecordStore_p.h"

#include <algorithm>
#include <new>

#include "engine/Cursor_p.h"

namespace checkgrid::dsengine {

RecordStore::RecordStore() = default;

// Members are destroyed after this body, so each cursor hears of it while the record list holding
// its position still exists.
RecordStore::~RecordStore() {
    for (Cursor* cursor : cursors_) {
        cursor->storeGone();
    }
}

// texts_ keeps one message per status from kLowestStatus to -1, indexed by the negated status. A
// later failure with the same status replaces it, and other statuses keep no text.
Status RecordStore::fail(Status status, std::string text) const {
    if (status < 0 && status >= kLowestStatus) {
        texts_[static_cast<std::size_t>(-status)] = limitStatusText(std::move(text));
    }
    return status;
}

std::string RecordStore::statusText(Status status) const {
    if (status < 0 && status >= kLowestStatus) {
        const std::string& text = texts_[static_cast<std::size_t>(-status)];
        if (!text.empty()) {
            return text;
        }
    }
    return limitStatusText(genericStatusText(status));
}

Status RecordStore::loadPacket(const std::uint8_t* data, std::size_t size) {
    if (loaded()) {
        return fail(kErrAlreadyLoaded,
                    "A data packet has already been loaded into this record store");
    }
    try {
        PacketMetadata metadata;
        std::string error;
        if (!readPacketMetadata(data, size, &metadata, &error)) {
            return fail(kErrInvalidPacket, std::move(error));
        }
        std::vector<ColumnDesc> columns;
        columns.reserve(metadata.columns.size());
        for (const PacketColumn& column : metadata.columns) {
            columns.push_back(column.desc);
        }
        RecordLayout layout(columns);
        auto records = std::make_unique<RecordList>(layout.recordSize());
        // Checked before any record is read, so the loop never inserts more than a RecordList
        // holds.
        if (metadata.recordCount > RecordList::kMaxRecords) {
            return fail(kErrInvalidPacket, "Invalid data packet: it declares " +
                                               std::to_string(metadata.recordCount) +
                                               " records, more than a record store holds (" +
                                               std::to_string(RecordList::kMaxRecords) + ")");
        }
        std::vector<std::uint8_t> buffer(layout.recordSize());
        ByteReader reader(data, size, metadata.recordsOffset);
        // Never registered. insert() leaves it on the record just stored, so it is reset to End
        // before each insert to keep appending.
        RecordList::Position end{RecordList::Position::Where::End, nullptr, 0};
        for (std::uint32_t number = 1; number <= metadata.recordCount; ++number) {
            // Taken before the read so the message gives the offset where the bad record starts;
            // records count from 1 in it.
            const std::size_t offset = reader.offset();
            if (!readPacketRecord(reader, layout, buffer.data(), &error)) {
                return fail(kErrInvalidPacket,
                            "Invalid data packet: record " + std::to_string(number) + " of " +
                                std::to_string(metadata.recordCount) + " at offset " +
                                std::to_string(offset) + " " + error);
            }
            end.where = RecordList::Position::Where::End;
            records->insert(&end, buffer.data());
        }
        // The records must end exactly at the end of the data; any leftover bytes reject the
        // packet.
        if (reader.offset() != size) {
            return fail(kErrInvalidPacket,
                        "Invalid data packet: " + counted(size - reader.offset(), "byte") +
                            " of unexpected data after the last of its " +
                            counted(metadata.recordCount, "record") + " at offset " +
                            std::to_string(reader.offset()));
        }

        // A flag is on only when the parameter exists with a non-zero value.
        auto flag = [&metadata](std::string_view name) {
            const PacketParameter* parameter = findPacketParameter(metadata.parameters, name);
            return parameter != nullptr && parameter->value != 0;
        };
        readOnly_ = flag("READ_ONLY");
        insertsDisabled_ = flag("DISABLE_INSERTS");
        editsDisabled_ = flag("DISABLE_EDITS");
        deletesDisabled_ = flag("DISABLE_DELETES");
        // The members change only here, after every check has passed.
        packetColumns_ = std::move(metadata.columns);
        columns_ = std::move(columns);
        parameters_ = std::move(metadata.parameters);
        layout_ = std::move(layout);
        records_ = std::move(records);
        changeCount_ = 0;
        return kOk;
    } catch (const std::bad_alloc&) {
        return fail(kErrOutOfMemory, "Out of memory while loading the data packet");
    }
}

const ColumnDesc& RecordStore::column(std::size_t index) const {
    // An index out of range gets a shared default-constructed ColumnDesc instead of a failure.
    static const ColumnDesc kNoColumn{};
    return index < columns_.size() ? columns_[index] : kNoColumn;
}

bool RecordStore::findParameter(std::string_view name, std::int64_t* value) const {
    const PacketParameter* parameter = findPacketParameter(parameters_, name);
    if (parameter == nullptr) {
        return false;
    }
    // value may be null, which only tests whether the parameter exists.
    if (value != nullptr) {
        *value = parameter->value;
    }
    return true;
}

void RecordStore::initRecord(std::uint8_t* buffer) const {
    if (buffer != nullptr) {
        layout_.init(buffer);
    }
}

Status RecordStore::checkColumn(std::size_t column) const {
    if (!loaded()) {
        return fail(kErrNoPacket, "No data packet has been loaded, so there are no columns");
    }
    if (column >= columns_.size()) {
        return fail(kErrColumnIndex, "There is no column " + std::to_string(column) +
                                         "; the record set has columns 0 to " +
                                         std::to_string(columns_.size() - 1));
    }
    return kOk;
}

Status RecordStore::getField(const std::uint8_t* buffer, std::size_t column,
                             FieldValue* value) const {
    // Record sets read every field of every record they show: the checks run
    // inline, and a message is built only when one fails.
    if (!fieldReadable(buffer, column, value)) [[unlikely]] {
        // Runs only after fieldReadable() fails and looks for the reason in order: no packet or a
        // bad column, then a null buffer or value. Failing those, the buffer's field is reported
        // corrupt, with the layout's message.
        return getFieldFailure("getField", buffer, column, value);
    }
    layout_.get(buffer, column, value);
    return kOk;
}

Status RecordStore::viewField(const std::uint8_t* buffer, std::size_t column,
                              FieldView* value) const {
    if (!fieldReadable(buffer, column, value)) [[unlikely]] {
        return getFieldFailure("viewField", buffer, column, value);
    }
    layout_.view(buffer, column, value);
    return kOk;
}

Status RecordStore::getFieldFailure(const char* function, const std::uint8_t* buffer,
                                    std::size_t column, const void* value) const {
    if (Status status = checkColumn(column); status != kOk) {
        return status;
    }
    if (buffer == nullptr || value == nullptr) {
        return fail(kErrNullArgument,
                    std::string(function) + " needs a record buffer and a value to fill");
    }
    return fail(kErrCorruptBuffer, layout_.checkBufferField(buffer, column));
}

Status RecordStore::putField(std::uint8_t* buffer, std::size_t column,
                             const FieldValue& value) const {
    // As getField(): the checks inline, a message only when one fails.
    if (!loaded() || column >= columns_.size() || buffer == nullptr ||
        !layout_.valueFits(column, value)) [[unlikely]] {
        // checkField() reports a missing packet, a bad column or a value that does not fit. When
        // none of those holds, the only failing condition left is a null buffer.
        if (Status status = checkField(column, value); status != kOk) {
            return status;
        }
        return fail(kErrNullArgument, "putField needs a record buffer");
    }
    layout_.put(buffer, column, value);
    return kOk;
}

Status RecordStore::checkField(std::size_t column, const FieldValue& value) const {
    if (loaded() && column < columns_.size() && layout_.valueFits(column, value)) [[likely]] {
        return kOk;
    }
    if (Status status = checkColumn(column); status != kOk) {
        return status;
    }
    // checkColumn() passed, so the value is what does not fit, and the layout gives the reason.
    return fail(kErrInvalidValue, layout_.checkValue(column, value));
}

Status RecordStore::createEmpty(const ColumnDesc* columns, std::size_t count) {
    // A null array with count 0 is allowed and gives a schema with no columns.
    if (columns == nullptr && count > 0) {
        return fail(kErrNullArgument, "createEmpty needs the columns it is given a count of");
    }
    // The packet such a schema stands for, read as any other: one set of
    // checks for a schema, wherever it comes from.
    std::vector<std::uint8_t> packet;
    try {
        PacketWriter writer;
        for (std::size_t c = 0; c < count; ++c) {
            writer.addColumn(columns[c]);
        }
        std::string error;
        if (!writer.write(&packet, &error)) {
            return fail(kErrInvalidPacket, std::move(error));
        }
    } catch (const std::bad_alloc&) {
        return fail(kErrOutOfMemory, "Out of memory while making the schema");
    }
    // The already-loaded check and all schema checks happen in loadPacket(), as for a received
    // packet.
    return loadPacket(packet.data(), packet.size());
}

Status RecordStore::savePacket(std::vector<std::uint8_t>* packet) const {
    if (!loaded()) {
        return fail(kErrNoPacket, "No data packet has been loaded, so there is nothing to save");
    }
    if (packet == nullptr) {
        return fail(kErrNullArgument, "savePacket needs a byte array to fill");
    }
    try {
        // Built in a local and moved into *packet only on success, so a failure leaves the
        // caller's array as it was.
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!writePacketMetadata(packetColumns_, parameters_, records_->size(), &bytes, &error)) {
            return fail(kErrInvalidPacket, std::move(error));
        }
        RecordList::Position position;
        // An unregistered position is enough, since nothing changes the list during the loop. An
        // empty list writes only the metadata.
        for (bool more = records_->first(&position); more; more = records_->next(&position)) {
            writePacketRecord(layout_, records_->record(position), &bytes);
        }
        *packet = std::move(bytes);
        return kOk;
    } catch (const std::bad_alloc&) {
        return fail(kErrOutOfMemory, "Out of memory while writing the data packet");
    }
}

std::size_t RecordStore::memoryBytes() const {
    // Before a load there is no record list, so the result is 0.
    return records_ ? records_->memoryBytes() : 0;
}

void RecordStore::attach(Cursor* cursor) {
    cursors_.push_back(cursor);
    // records_ is dereferenced, so a cursor can attach only to a loaded store.
    records_->track(cursor->position());
}

void RecordStore::detach(Cursor* cursor) {
    // Drops every entry for this cursor and unregisters its position from the record list.
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
    records_->untrack(cursor->position());
}

}  // namespace checkgrid::dsengine
