// The library's one exported symbol. Everything else is hidden (compiled with
// hidden visibility and cut down further by exports.map).

#include <new>

#include "checkgrid/engine/EngineApi.h"
#include "engine/Cursor_p.h"
#include "engine/RecordStore_p.h"

// kind selects the object to create, and base is only read for a cursor, where it must be a record
// store this library created. On every failure *object is left null.
extern "C" __attribute__((visibility("default"))) checkgrid::dsengine::Status DSCreateObject(
    std::uint32_t kind, void* base, void** object) {
    using namespace checkgrid::dsengine;
    // With no place to put the object, nothing is created.
    if (object == nullptr) {
        return kErrNullArgument;
    }
    *object = nullptr;
    try {
        switch (kind) {
            case kObjectRecordStore: {
                IRecordStore* store = new RecordStore();
                *object = store;
                return kOk;
            }
            case kObjectCursor: {
                // A null base, or a store of another implementation, gives a null pointer here and
                // is reported as an unknown object.
                auto* store = dynamic_cast<RecordStore*>(static_cast<IRecordStore*>(base));
                if (store == nullptr) {
                    return kErrUnknownObject;
                }
                // Cursor's constructor requires a loaded packet, so the check happens here, and
                // the detailed text is recorded on the store.
                if (!store->loaded()) {
                    return store->fail(kErrNoPacket,
                                       "A cursor needs a record store with a data packet loaded");
                }
                ICursor* cursor = new Cursor(store);
                *object = cursor;
                return kOk;
            }
            default:
                return kErrUnknownObject;
        }
    } catch (const std::bad_alloc&) {
        return kErrOutOfMemory;
    }
}
