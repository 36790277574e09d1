#pragma once
// TClientDataSet: the in-memory record set, stored by libdsengine.so, opened
// from a stored packet or from a schema made in code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "checkgrid/data/DataSet.h"
#include "checkgrid/engine/EngineApi.h"

namespace checkgrid {

// One field of a schema made in code: its name, its type and, for a string,
// its maximum length in bytes (1 to 65535).
struct TFieldDef {
    // The field's name, unique ignoring case.
    std::string name;
    // The field's type; ftUnknown fails the open.
    TFieldType type = TFieldType::ftUnknown;
    // A string's maximum length in bytes; ignored for the other types.
    int size = 0;
};

// The in-memory record set: see the file's description. Changes live in the
// engine's store until the set is closed; nothing is written anywhere else.
class TClientDataSet : public TDataSet {
public:
    // An inactive record set with no packet and no field definitions, owned by `owner`.
    explicit TClientDataSet(TComponent* owner = nullptr);
    ~TClientDataSet() override;
    const char* className() const override { return "TClientDataSet"; }

    // The stored packet: a 32-bit little-endian length and that many bytes. A
    // stored length below 1 means no packet.
    void setData(std::vector<std::uint8_t> stored);

    // A record set made in code: its schema is the field definitions, and it
    // opens empty, without a stored packet. Fields the program does not make
    // itself are made on opening, one per definition.
    void addFieldDef(std::string name, TFieldType type, int size = 0);
    // The field definitions added in code, in order.
    const std::vector<TFieldDef>& fieldDefs() const { return fieldDefs_; }
    // Opens the record set empty with the schema of its field definitions; a
    // stored packet set before is dropped. A definition that no record store
    // can hold (an unknown type, a string size outside 1 to 65535, two fields
    // of one name) fails the open with the engine's message.
    void createDataSet();
    // How many inserts, modifications and deletes were posted since it was
    // opened; 0 while inactive.
    int changeCount() const;
    int recordCount() const override;
    int recNo() const override;
    bool canModify() const override;

    // Settings: Data (binary), Aggregates, Params, plus the record set's own.
    void readSetting(std::string_view name, const PropertyValue& value) override;

protected:
    void openStorage() override;
    void closeStorage() override;
    void internalRefresh() override;

private:
    std::vector<std::uint8_t> stored_;
    std::vector<TFieldDef> fieldDefs_;
    std::unique_ptr<dsengine::IRecordStore> storeObject_;
    std::unique_ptr<dsengine::ICursor> cursorObject_;
    std::unique_ptr<dsengine::ICursor> positionCursorObject_;
};

}  // namespace checkgrid
