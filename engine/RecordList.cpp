/*
 * Keeps fixed-size records in placement order inside chunks. Every change keeps three views in
 * step: order_ with each chunk's order field, the counts_ tree of per-chunk counts with the
 * fullChunks_ shortcut, and the slot entries naming each record's chunk id. insert() takes a slot
 * and does every step that can throw (new chunk, split, room) before it shifts any bytes. remove()
 * shifts bytes, settles positions, then erases, merges or trims the chunk. moveRecords() is the
 * only path by which records change chunk, and it carries registered positions and slot entries
 * with them.
 */
#include "engine/RecordList_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace checkgrid::dsengine {

namespace {

// Resizes a malloc'd array; throws and leaves it as it was when memory runs out.
template <typename T>
void resizeArray(std::unique_ptr<T[], FreeMemory>& array, std::size_t count) {
    // realloc leaves the old block valid when it fails, so after the throw the unique_ptr still
    // owns intact data.
    void* grown = std::realloc(array.get(), count * sizeof(T));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    (void)array.release();
    array.reset(static_cast<T*>(grown));
}

}  // namespace

namespace {

// Chunks of at most about 16 KiB of records: small enough that shifting half a
// chunk costs little, large enough that splits (which renumber the chunks)
// stay rare and the per-chunk bookkeeping negligible. A chunk's arrays grow
// and shrink in steps of a sixteenth of that, so half-full chunks after a split
// waste little memory.
constexpr std::size_t kChunkBytes = 16 * 1024;

// Example: 100-byte records give 16384 / 100 = 163, which is within 16..4096, and clearing the low
// bit gives 162. 2000-byte records give 8, raised to 16. A record size of 0 counts as 1 and ends
// at 4096. The result is always even.
std::uint32_t chunkCapacityFor(std::size_t recordSize) {
    const std::size_t byBytes = kChunkBytes / std::max<std::size_t>(recordSize, 1);
    return static_cast<std::uint32_t>(std::clamp<std::size_t>(byBytes, 16, 4096) & ~std::size_t{1});
}

// Grows a vector's capacity geometrically so that one more push_back cannot throw.
template <typename T>
void reserveOneMore(std::vector<T>& items) {
    // From an empty vector this reserves 8, then 24, then 56. Callers do it before changing the
    // list, so the push_back or insert that follows needs no new memory.
    if (items.size() == items.capacity()) {
        items.reserve(items.capacity() * 2 + 8);
    }
}

}  // namespace

// 162 records per chunk grow in steps of 10, 4096 in steps of 256, and 16 in steps of 8.
RecordList::RecordList(std::size_t recordSize)
    : recordSize_(recordSize),
      capacity_(chunkCapacityFor(recordSize)),
      growStep_(std::max<std::uint32_t>(capacity_ / 16, 8)) {}

std::uint32_t RecordList::roomFor(std::uint32_t records) const {
    // Rounds up to a multiple of growStep_ and keeps the result between one step and a full chunk.
    // With step 10 and capacity 162, 23 records get room for 30, 161 get 162, and 0 still get 10.
    const std::uint32_t rounded = (records + growStep_ - 1) / growStep_ * growStep_;
    return std::clamp(rounded, growStep_, capacity_);
}

void RecordList::reserveRoom(Chunk* chunk, std::uint32_t records) {
    if (records <= chunk->allocated) {
        return;
    }
    // Slots first: when only they grow, the chunk is as good as before.
    const std::uint32_t room = roomFor(records);
    resizeArray(chunk->slots, room);
    resizeArray(chunk->data, std::size_t{room} * recordSize_);
    // allocated rises only once both arrays have the larger size, so it never claims room that the
    // data array lacks.
    chunk->allocated = room;
}

void RecordList::trim(Chunk* chunk) {
    // Data shrinks first and allocated drops right after it, because allocated bounds the data
    // array. A slot array left larger when its shrink fails still covers every record.
    const std::uint32_t room = roomFor(chunk->count);
    if (room >= chunk->allocated) {
        return;
    }
    // Keeping a larger array when shrinking fails is harmless.
    try {
        resizeArray(chunk->data, std::size_t{room} * recordSize_);
    } catch (const std::bad_alloc&) {
        return;
    }
    chunk->allocated = room;
    try {
        resizeArray(chunk->slots, room);
    } catch (const std::bad_alloc&) {
    }
}

RecordList::~RecordList() = default;

RecordList::Chunk& RecordList::chunkById(std::uint32_t id) const {
    // Chunk pages are never reallocated or freed before the list is destroyed, so a chunk's
    // address never changes. That is what lets order_, positions and moveRecords() hold Chunk
    // pointers.
    return chunkPages_[id / kChunksPerPage][id % kChunksPerPage];
}

void RecordList::track(Position* position) {
    tracked_.push_back(position);
}

void RecordList::untrack(Position* position) {
    tracked_.erase(std::remove(tracked_.begin(), tracked_.end(), position), tracked_.end());
}

// Each chunk in order_ holds at least one record, because remove() erases a chunk once it empties.
// That makes index 0 and count - 1 valid here and in the cross-chunk steps.
bool RecordList::first(Position* position) const {
    if (size_ == 0) {
        return false;
    }
    *position = {Position::Where::Record, order_.front(), 0};
    return true;
}

bool RecordList::last(Position* position) const {
    if (size_ == 0) {
        return false;
    }
    *position = {Position::Where::Record, order_.back(), order_.back()->count - 1};
    return true;
}

bool RecordList::nextChunkStart(Position* position) const {
    Chunk* following = nextChunk(position->chunk);
    if (following == nullptr) {
        return false;
    }
    *position = {Position::Where::Record, following, 0};
    return true;
}

bool RecordList::priorChunkEnd(Position* position) const {
    Chunk* preceding = priorChunk(position->chunk);
    if (preceding == nullptr) {
        return false;
    }
    *position = {Position::Where::Record, preceding, preceding->count - 1};
    return true;
}

bool RecordList::seek(std::uint32_t index, Position* position) const {
    if (index >= size_) {
        return false;
    }
    // Widening to 64 bits keeps the product from overflowing. Example with capacity 162 and
    // fullChunks_ 3: index 400 is below 486, so it is record 400 % 162 = 76 of the chunk at place
    // 400 / 162 = 2.
    if (index < std::uint64_t{fullChunks_} * capacity_) {
        *position = {Position::Where::Record, order_[index / capacity_], index % capacity_};
        return true;
    }
    std::uint32_t before = 0;
    const std::size_t order = counts_.find(index, &before);
    *position = {Position::Where::Record, order_[order], index - before};
    return true;
}

std::uint32_t RecordList::indexOf(const Position& position) const {
    // A chunk among the full ones starts at order * capacity_; any other starts at the tree's sum
    // of the counts before it.
    const std::uint32_t order = position.chunk->order;
    if (order < fullChunks_) {
        return order * capacity_ + position.index;
    }
    return counts_.prefix(order) + position.index;
}

std::uint64_t RecordList::bookmarkOf(const Position& position) const {
    // Slot 5 at generation 3 gives 3 << 32 | 5. A record keeps its bookmark while it moves between
    // chunks, since only its slot's chunk field changes.
    const std::uint32_t number = position.chunk->slots[position.index];
    return (std::uint64_t{slot(number).generation} << 32) | number;
}

bool RecordList::locate(std::uint64_t bookmark, Position* position) const {
    const std::uint32_t number = static_cast<std::uint32_t>(bookmark);
    const std::uint32_t generation = static_cast<std::uint32_t>(bookmark >> 32);
    // A number never handed out has no initialised slot entry to read.
    if (number >= slotsUsed_) {
        return false;
    }
    const Slot& entry = slot(number);
    // A freed slot carries kFreeSlot, and a reused one has a higher generation, so both stale
    // cases fail here.
    if ((entry.chunk & kFreeSlot) != 0 || entry.generation != generation) {
        return false;
    }
    Chunk* chunk = &chunkById(entry.chunk);
    const std::uint32_t* begin = chunk->slots.get();
    // The slot names the chunk by id, not by index, so the index comes from scanning at most
    // capacity_ slot numbers.
    const std::uint32_t* found = std::find(begin, begin + chunk->count, number);
    *position = {Position::Where::Record, chunk, static_cast<std::uint32_t>(found - begin)};
    return true;
}

std::uint32_t RecordList::allocateSlot() {
    // Freed slots form a stack threaded through their chunk fields, ending at kNoSlot. The most
    // recently freed slot is reused first, with the generation releaseSlot() gave it.
    if (freeSlots_ != kNoSlot) {
        const std::uint32_t number = freeSlots_;
        freeSlots_ = slot(number).chunk & ~kFreeSlot;
        return number;
    }
    // A page of 4096 uninitialised slots is added at each page boundary, including the first slot.
    // A new slot gets generation 1 here; insert() writes its chunk field once the record is
    // placed.
    if (slotsUsed_ % kSlotsPerPage == 0) {
        reserveOneMore(slotPages_);
        slotPages_.push_back(std::make_unique_for_overwrite<Slot[]>(kSlotsPerPage));
    }
    const std::uint32_t number = slotsUsed_++;
    slot(number).generation = 1;
    return number;
}

void RecordList::releaseSlot(std::uint32_t number) {
    Slot& entry = slot(number);
    entry.chunk = kFreeSlot | freeSlots_;
    // Wraps from the largest value back to 1, skipping 0.
    entry.generation = entry.generation == 0xFFFFFFFF ? 1 : entry.generation + 1;
    freeSlots_ = number;
}

RecordList::Chunk* RecordList::newChunkAt(std::size_t order, std::uint32_t records) {
    // Everything that can throw happens before the list changes.
    Chunk fresh;
    // The arrays are sized while the chunk is still a local. order_ and counts_ get room for one
    // more chunk, and a page of 256 chunks is added when every id is in use.
    reserveRoom(&fresh, records);
    reserveOneMore(order_);
    counts_.reserve(order_.capacity());
    if (freeChunkIds_.empty()) {
        if (chunkIds_ == chunkPages_.size() * kChunksPerPage) {
            reserveOneMore(chunkPages_);
            chunkPages_.push_back(std::make_unique<Chunk[]>(kChunksPerPage));
        }
        // eraseChunk() hands ids back without allocating.
        freeChunkIds_.reserve(chunkPages_.size() * kChunksPerPage);
    }

    std::uint32_t id = 0;
    if (freeChunkIds_.empty()) {
        id = chunkIds_++;
    } else {
        id = freeChunkIds_.back();
        freeChunkIds_.pop_back();
    }
    Chunk* chunk = &chunkById(id);
    *chunk = std::move(fresh);
    chunk->id = id;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(order), chunk);
    // Every chunk from order on moves one place. The full-chunk prefix is cut back to order, and
    // each moved chunk's order field is rewritten.
    countChangedAt(order);
    renumberFrom(order);
    // A chunk added at the end just appends a zero count to the tree. One added in the middle
    // shifts every later entry, so the tree is rebuilt from order_ in O(chunks).
    if (order + 1 == order_.size()) {
        counts_.pushBack(0);
    } else {
        counts_.rebuild(order_.size(), [this](std::size_t i) { return order_[i]->count; });
    }
    return chunk;
}

void RecordList::eraseChunk(Chunk* chunk) {
    const std::size_t order = chunk->order;
    // Callers erase a chunk only once it is empty and no registered position stands on it.
    // remove() settles positions first, and mergeIfSparse() moves them along with the records.
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(order));
    countChangedAt(order);
    renumberFrom(order);
    if (order == order_.size()) {
        counts_.popBack();
    } else {
        counts_.rebuild(order_.size(), [this](std::size_t i) { return order_[i]->count; });
    }
    const std::uint32_t id = chunk->id;
    *chunk = Chunk{};  // frees its arrays
    // The chunk's storage stays in its page; only its id goes back for reuse, into room that
    // newChunkAt() reserved.
    freeChunkIds_.push_back(id);
}

void RecordList::renumberFrom(std::size_t order) {
    for (std::size_t i = order; i < order_.size(); ++i) {
        order_[i]->order = static_cast<std::uint32_t>(i);
    }
}

void RecordList::moveRecords(Chunk* from, std::uint32_t fromIndex, std::uint32_t count, Chunk* to,
                             std::uint32_t toIndex) {
    // Requires different chunks and room in to for to->count + count records. The steps are: open
    // a gap at toIndex, copy the run in, point the moved slots at to's id, then close the hole in
    // from. A split of 162 moves fromIndex 81, count 81 into an empty chunk and leaves no tail.
    const std::size_t rs = recordSize_;
    std::uint8_t* toData = to->data.get();
    std::uint32_t* toSlots = to->slots.get();
    std::memmove(toData + (toIndex + count) * rs, toData + toIndex * rs,
                 (to->count - toIndex) * rs);
    std::memmove(toSlots + toIndex + count, toSlots + toIndex,
                 (to->count - toIndex) * sizeof(std::uint32_t));
    std::memcpy(toData + toIndex * rs, from->data.get() + fromIndex * rs, count * rs);
    std::memcpy(toSlots + toIndex, from->slots.get() + fromIndex, count * sizeof(std::uint32_t));
    for (std::uint32_t i = 0; i < count; ++i) {
        slot(toSlots[toIndex + i]).chunk = to->id;
    }
    const std::uint32_t tail = from->count - fromIndex - count;
    std::memmove(from->data.get() + fromIndex * rs, from->data.get() + (fromIndex + count) * rs,
                 tail * rs);
    std::memmove(from->slots.get() + fromIndex, from->slots.get() + fromIndex + count,
                 tail * sizeof(std::uint32_t));

    // Positions past the run in from move down by count. Those inside the run go to the same
    // offset in to, and those at or after toIndex in to move up.
    for (Position* position : tracked_) {
        if (position->where != Position::Where::Record) {
            continue;
        }
        if (position->chunk == from) {
            if (position->index >= fromIndex + count) {
                position->index -= count;
            } else if (position->index >= fromIndex) {
                position->chunk = to;
                position->index = toIndex + (position->index - fromIndex);
            }
        } else if (position->chunk == to && position->index >= toIndex) {
            position->index += count;
        }
    }
    from->count -= count;
    to->count += count;
    counts_.add(from->order, -static_cast<std::int64_t>(count));
    counts_.add(to->order, count);
    countChangedAt(std::min(from->order, to->order));
}

void RecordList::insert(Position* at, const std::uint8_t* record) {
    Chunk* chunk = nullptr;
    std::uint32_t index = 0;
    // With no chunks the target stays null and a first chunk is made. End becomes index == count
    // of the last chunk.
    if (!order_.empty()) {
        switch (at->where) {
            case Position::Where::Record:
                chunk = at->chunk;
                index = at->index;
                break;
            case Position::Where::End:
                chunk = order_.back();
                index = chunk->count;
                break;
            case Position::Where::Beginning:
                chunk = order_.front();
                index = 0;
                break;
        }
    }

    // The slot is taken first and handed back if any later step throws, so no slot stays held for
    // a record that was never stored.
    const std::uint32_t number = allocateSlot();
    try {
        if (chunk == nullptr) {
            chunk = newChunkAt(0, 1);
            index = 0;
        } else if (chunk->count == capacity_) {
            Chunk* preceding = priorChunk(chunk);
            Chunk* following = nextChunk(chunk);
            if (index == 0 && preceding != nullptr && preceding->count < capacity_) {
                chunk = preceding;
                index = preceding->count;
            } else if (index == capacity_ && following != nullptr && following->count < capacity_) {
                chunk = following;
                index = 0;
            } else if (index == capacity_) {
                // Appending behind a full chunk: start a new one, keep this one full.
                // Behind the last chunk more appends are likely, so give it full room.
                chunk = newChunkAt(chunk->order + 1, following == nullptr ? capacity_ : 1);
                index = 0;
            } else {
                // Otherwise the chunk splits. With capacity 162, half is 81, the fresh chunk gets
                // room for 82 (81 records plus the new one), and records 81 to 161 move there. An
                // insert at index 100 lands at index 19 of the fresh chunk; one at 81 stays at the
                // end of the first half.
                const std::uint32_t half = capacity_ / 2;
                Chunk* fresh = newChunkAt(chunk->order + 1, capacity_ - half + 1);
                moveRecords(chunk, half, capacity_ - half, fresh, 0);
                trim(chunk);
                if (index > half) {
                    chunk = fresh;
                    index -= half;
                }
            }
        }
        // A split leaves the records where they were as far as anyone can see,
        // so failing here still changes nothing visible.
        reserveRoom(chunk, chunk->count + 1);
    } catch (...) {
        releaseSlot(number);
        throw;
    }

    const std::size_t rs = recordSize_;
    std::uint8_t* data = chunk->data.get();
    std::uint32_t* slots = chunk->slots.get();
    // Opens a one-record gap at index in both arrays; with index == count nothing moves.
    std::memmove(data + (index + 1) * rs, data + index * rs, (chunk->count - index) * rs);
    std::memmove(slots + index + 1, slots + index, (chunk->count - index) * sizeof(std::uint32_t));
    std::memcpy(data + index * rs, record, rs);
    slots[index] = number;
    slot(number).chunk = chunk->id;
    ++chunk->count;
    ++size_;
    counts_.add(chunk->order, 1);
    // The count change may cut the full-chunk prefix at this chunk; extendFullChunks() then grows
    // it over chunks that are full again.
    countChangedAt(chunk->order);
    extendFullChunks();

    // at is skipped because it is set onto the new record below. Other positions on this chunk at
    // or after index move up one; those in other chunks keep their indices.
    for (Position* position : tracked_) {
        if (position->where == Position::Where::Record && position->chunk == chunk &&
            position->index >= index && position != at) {
            ++position->index;
        }
    }
    *at = {Position::Where::Record, chunk, index};
}

void RecordList::remove(Position* at) {
    Chunk* chunk = at->chunk;
    const std::uint32_t index = at->index;
    const std::size_t rs = recordSize_;
    // Freeing the slot first makes the record's bookmark stale at once.
    releaseSlot(chunk->slots[index]);
    std::uint8_t* data = chunk->data.get();
    std::uint32_t* slots = chunk->slots.get();
    std::memmove(data + index * rs, data + (index + 1) * rs, (chunk->count - index - 1) * rs);
    std::memmove(slots + index, slots + index + 1,
                 (chunk->count - index - 1) * sizeof(std::uint32_t));
    --chunk->count;
    --size_;
    counts_.add(chunk->order, -1);
    countChangedAt(chunk->order);

    // Positions behind the removed record shift down; those on it now stand
    // on the record that followed it, which may be in the next chunk.
    Chunk* following = nextChunk(chunk);
    auto settle = [&](Position* position) {
        if (position->where != Position::Where::Record || position->chunk != chunk) {
            return;
        }
        // Example: a chunk of 5 loses index 4 and holds 4. A position on index 4 is now past its
        // end, so it moves to the next chunk's first record, or to End after the last chunk.
        if (position->index > index && position != at) {
            --position->index;
        }
        if (position->index >= chunk->count) {
            if (following != nullptr) {
                *position = {Position::Where::Record, following, 0};
            } else {
                *position = {Position::Where::End, nullptr, 0};
            }
        }
    };
    for (Position* position : tracked_) {
        settle(position);
    }
    // at need not be registered, so it is settled here too. Settling a registered at a second time
    // changes nothing.
    settle(at);

    if (chunk->count == 0) {
        eraseChunk(chunk);
    } else if (!mergeIfSparse(chunk) && chunk->allocated - chunk->count >= 2 * growStep_) {
        trim(chunk);
    }
    extendFullChunks();
}

bool RecordList::mergeIfSparse(Chunk* chunk) {
    // Merging only into at most half a chunk keeps a merged chunk from
    // splitting again soon after.
    const std::uint32_t limit = capacity_ / 2;
    // With capacity 162, a chunk of at most 40 records is a candidate. It merges only when it and
    // a neighbour hold at most 81 together: 30 plus a following 50 makes 80, so the following
    // chunk drains into this one. The following neighbour is tried first.
    if (chunk->count > capacity_ / 4) {
        return false;
    }
    Chunk* from = nullptr;
    Chunk* into = nullptr;
    if (Chunk* following = nextChunk(chunk);
        following != nullptr && chunk->count + following->count <= limit) {
        from = following;
        into = chunk;
    } else if (Chunk* preceding = priorChunk(chunk);
               preceding != nullptr && chunk->count + preceding->count <= limit) {
        from = chunk;
        into = preceding;
    } else {
        return false;
    }
    try {
        reserveRoom(into, into->count + from->count);
    } catch (const std::bad_alloc&) {
        return false;  // merging is only an economy
    }
    moveRecords(from, 0, from->count, into, into->count);
    eraseChunk(from);
    // true tells remove() not to trim chunk, which may have just been erased.
    return true;
}

std::size_t RecordList::memoryBytes() const {
    // Whole chunk and slot pages count, used or not. Record arrays count only for chunks in
    // order_, since erased chunks hold none.
    std::size_t bytes = sizeof(*this);
    bytes += chunkPages_.capacity() * sizeof(chunkPages_[0]);
    bytes += chunkPages_.size() * kChunksPerPage * sizeof(Chunk);
    bytes += freeChunkIds_.capacity() * sizeof(std::uint32_t);
    bytes += order_.capacity() * sizeof(Chunk*);
    bytes += counts_.capacityBytes();
    bytes += slotPages_.capacity() * sizeof(slotPages_[0]);
    bytes += slotPages_.size() * kSlotsPerPage * sizeof(Slot);
    bytes += tracked_.capacity() * sizeof(Position*);
    for (const Chunk* chunk : order_) {
        bytes += std::size_t{chunk->allocated} * (sizeof(std::uint32_t) + recordSize_);
    }
    return bytes;
}

}  // namespace checkgrid::dsengine
