/*
 * A data set whose records live in an engine record store. The store is built either from field
 * definitions added in code or from a stored packet set through setData or the "Data" setting. The
 * base open calls openStorage, which creates the store through the engine's entry point, fills it,
 * makes two cursors on it and reads the DISABLE_ parameters into the allow flags. closeStorage
 * destroys those objects again. The set has no provider behind it, so a refresh always ends in an
 * error.
 */
#include "checkgrid/data/ClientDataSet.h"

#include <algorithm>

#include "checkgrid/data/DBErrors.h"
#include "checkgrid/data/EngineLoader.h"
#include "checkgrid/data/Messages.h"

namespace checkgrid {

TClientDataSet::TClientDataSet(TComponent* owner) : TDataSet(owner) {}

TClientDataSet::~TClientDataSet() {
    // Closes without firing BeforeClose or AfterClose.
    closeQuietly();
}

void TClientDataSet::setData(std::vector<std::uint8_t> stored) {
    // The bytes are read at the next open. A set that is already open keeps the store it loaded.
    stored_ = std::move(stored);
}

void TClientDataSet::addFieldDef(std::string name, TFieldType type, int size) {
    // The definitions are used only when no stored bytes are present at open. A negative size
    // becomes 0 when the column is built.
    fieldDefs_.push_back(TFieldDef{std::move(name), type, size});
}

void TClientDataSet::createDataSet() {
    if (active()) {
        databaseError(msg::kOpenDataSet);
    }
    // Clearing the stored bytes makes openStorage build the schema from the field definitions.
    // With no definitions it finds no packet and the open fails.
    stored_.clear();
    open();
}

int TClientDataSet::changeCount() const {
    // Zero while closed, since the store pointer is null then.
    return store_ ? static_cast<int>(store_->changeCount()) : 0;
}

int TClientDataSet::recordCount() const {
    return cursor_ ? static_cast<int>(cursor_->recordCount()) : 0;
}

int TClientDataSet::recNo() const {
    // A pending new record has no position yet, so the result is -1.
    if (state() == TDataSetState::dsInsert) {
        return -1;
    }
    if (!cursor_ || isEmpty()) {
        return 0;
    }
    // The cursor stands on the current record between operations.
    return static_cast<int>(cursor_->positionNumber());
}

bool TClientDataSet::canModify() const {
    // A store that reports itself read-only blocks changes even when the set's own ReadOnly is
    // off.
    return TDataSet::canModify() && !(store_ && store_->readOnly());
}

namespace {

dsengine::ColumnDesc columnOf(const TFieldDef& def) {
    dsengine::ColumnDesc column;
    column.name = def.name;
    switch (def.type) {
        case TFieldType::ftString:
            column.type = dsengine::kTypeString;
            break;
        case TFieldType::ftInteger:
            column.type = dsengine::kTypeInt32;
            break;
        case TFieldType::ftBoolean:
            column.type = dsengine::kTypeBoolean;
            break;
        case TFieldType::ftUnknown:
            break;  // type 0, which the engine rejects
    }
    // Negative sizes are raised to 0 before the unsigned cast, so they cannot wrap to a huge size.
    column.size = static_cast<std::uint32_t>(std::max(def.size, 0));
    return column;
}

}  // namespace

void TClientDataSet::openStorage() {
    // A schema made in code, or the stored form: a 32-bit little-endian
    // length, then the packet.
    const bool madeInCode = stored_.empty() && !fieldDefs_.empty();
    // Example: the bytes 05 00 00 00 followed by five packet bytes give a length and a size of 5.
    // A first word FF FF FF FF reads as -1 through the signed cast and fails like a missing
    // packet. So does a stored form shorter than 4 bytes. Because length must reach 1, the size
    // check ensures stored_ has at least 4 bytes before 4 is subtracted.
    std::size_t size = 0;
    if (!madeInCode) {
        std::int64_t length = 0;
        if (stored_.size() >= 4) {
            const auto word = static_cast<std::uint32_t>(stored_[0]) |
                              (static_cast<std::uint32_t>(stored_[1]) << 8) |
                              (static_cast<std::uint32_t>(stored_[2]) << 16) |
                              (static_cast<std::uint32_t>(stored_[3]) << 24);
            length = static_cast<std::int32_t>(word);
        }
        if (length < 1) {
            // No packet, and no provider to ask for one.
            databaseError(msg::kNoDataPacket);
        }
        // A length beyond the stored bytes hands over what is there; the engine
        // rejects the truncated packet.
        size = std::min<std::size_t>(static_cast<std::size_t>(length), stored_.size() - 4);
    }

    const dsengine::CreateObjectFn create = engineloader::entryPoint();
    void* object = nullptr;
    if (create(dsengine::kObjectRecordStore, nullptr, &object) != dsengine::kOk || !object) {
        throw Exception(std::string(msg::kEngineNotLoaded));
    }
    // Each created object goes straight into an owning pointer. If a later step throws, the base
    // open's releaseStorage can then destroy what was already made.
    storeObject_.reset(static_cast<dsengine::IRecordStore*>(object));
    store_ = storeObject_.get();
    if (madeInCode) {
        std::vector<dsengine::ColumnDesc> columns;
        for (const TFieldDef& def : fieldDefs_) {
            columns.push_back(columnOf(def));
        }
        check(store_->createEmpty(columns.data(), columns.size()));
    } else {
        check(store_->loadPacket(stored_.data() + 4, size));
    }

    object = nullptr;
    // The second cursor serves reads by position, so such reads never move the cursor that holds
    // the current record.
    const dsengine::Status status = create(dsengine::kObjectCursor, store_, &object);
    check(status);
    if (!object) {
        throw Exception(std::string(msg::kEngineNotLoaded));
    }
    cursorObject_.reset(static_cast<dsengine::ICursor*>(object));
    cursor_ = cursorObject_.get();
    object = nullptr;
    check(create(dsengine::kObjectCursor, store_, &object));
    if (!object) {
        throw Exception(std::string(msg::kEngineNotLoaded));
    }
    positionCursorObject_.reset(static_cast<dsengine::ICursor*>(object));
    positionCursor_ = positionCursorObject_.get();

    auto parameterOn = [this](std::string_view name) {
        // A parameter counts as on only when the store has it and its value is non-zero. A missing
        // parameter leaves the action allowed.
        std::int64_t value = 0;
        return store_->findParameter(name, &value) && value != 0;
    };
    allowEdits_ = !parameterOn("DISABLE_EDITS");
    allowInserts_ = !parameterOn("DISABLE_INSERTS");
    allowDeletes_ = !parameterOn("DISABLE_DELETES");
}

void TClientDataSet::closeStorage() {
    // The cursor goes before the store it stands in.
    positionCursorObject_.reset();
    cursorObject_.reset();
    storeObject_.reset();
}

void TClientDataSet::internalRefresh() {
    // Pending changes get their own message. Without them, the set still reports that no packet is
    // available, so every refresh ends in an exception.
    if (changeCount() > 0) {
        databaseError(msg::kApplyUpdatesFirst);
    }
    // Fresh data would come from a provider; this set has none.
    databaseError(msg::kNoDataPacket);
}

void TClientDataSet::readSetting(std::string_view name, const PropertyValue& value) {
    // A "Data" setting that is not binary falls through to the base reader. "Aggregates" and
    // "Params" are read and discarded.
    if (name == "Data" && value.kind == PropertyValue::Kind::Binary) {
        setData(value.bytes);
    } else if (name == "Aggregates" || name == "Params") {
        // Stored empty; nothing to keep.
    } else {
        TDataSet::readSetting(name, value);
    }
}

}  // namespace checkgrid
