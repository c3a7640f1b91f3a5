/*
 * Keeps bare pointers, which it never deletes, either in the order added or sorted by an int32
 * read from inside each item. Walks use numbered cursors kept in the list: First starts one, and
 * Next returns the item at the stored index and moves it on. InsertSorted and Remove shift the
 * cursors, so a walk can go on while the list changes.
 */
#include "framework/util/List.h"

#include <cstring>

List::List(int32_t sortMode) : mSortMode(sortMode) {}

List::~List() = default;

int32_t List::NewCursor() {
    ++mNextCursor;
    // Wraps to 1, passing over 0. Numbers are reused in turn, so a walk still running when its
    // number comes round again loses its place.
    if (mNextCursor >= kCursorCount) mNextCursor = 1;
    return mNextCursor;
}

void* List::First(int32_t cursor) {
    if (!ValidCursor(cursor)) return nullptr;
    mCursors[cursor] = 0;
    if (mData.empty()) return nullptr;
    mCursors[cursor] = 1;
    return mData[0];
}

void* List::Next(int32_t cursor) {
    if (!ValidCursor(cursor)) return nullptr;
    const int32_t at = mCursors[cursor];
    // At the end the cursor stays put, so an item appended later is returned by the next call.
    if (at < 0 || at >= Count()) return nullptr;
    mCursors[cursor] = at + 1;
    return mData[size_t(at)];
}

void List::ResetCursors() { std::memset(mCursors, 0, sizeof mCursors); }

void List::Add(void* item) {
    if (mSortMode != kUnsorted) {
        InsertSorted(item);
        return;
    }
    // Cursors may still hold places from before the list was emptied; left alone, they would skip
    // the new items.
    if (mData.empty()) ResetCursors();
    mData.push_back(item);
}

int32_t List::KeyOf(const void* item) const {
    int32_t key = 0;
    std::memcpy(&key, static_cast<const char*>(item) + mSortKeyOffset, sizeof key);
    return key;
}

void List::InsertSorted(void* item) {
    if (mData.empty()) ResetCursors();
    const int32_t key = KeyOf(item);
    const int32_t count = Count();
    int32_t at = count;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t other = KeyOf(mData[size_t(k)]);
        // Strict comparison puts an item behind its equals: 20 into ascending 10, 20, 20, 30 goes
        // to index 3.
        const bool before = mSortMode == kAscending ? other > key : other < key;
        if (before) {
            at = k;
            break;
        }
    }
    mData.insert(mData.begin() + at, item);
    // A walk standing on the new item's place returns it next; walks past it
    // move along with the items they have already seen.
    for (int32_t& c : mCursors)
        if (c > at) ++c;
}

void List::InsertAt(void* item, int32_t index) {
    // Out-of-range places are clamped: -5 inserts at the front, and 99 in a list of three appends.
    if (index < 0) index = 0;
    if (index > Count()) index = Count();
    mData.insert(mData.begin() + index, item);
}

// Takes out every copy of the item and gives true if there was at least one.
bool List::Remove(void* item) {
    std::vector<void*> kept;
    kept.reserve(mData.size());
    bool found = false;
    const int32_t count = Count();
    for (int32_t k = 0; k < count; ++k) {
        if (mData[size_t(k)] != item) {
            kept.push_back(mData[size_t(k)]);
            continue;
        }
        found = true;
        for (int32_t& c : mCursors)
            if (c >= k) --c;
    }
    mData.swap(kept);
    if (mData.empty()) mData.shrink_to_fit();
    // A cursor at 0 falls to -1 when the first item goes; Next would take that for the end of the
    // walk.
    for (int32_t& c : mCursors)
        if (c < 0) c = 0;
    return found;
}

bool List::Contains(const void* item) const { return IndexOf(item) >= 0; }

int32_t List::IndexOf(const void* item) const {
    for (size_t k = 0; k < mData.size(); ++k)
        if (mData[k] == item) return int32_t(k);
    return -1;
}

void* List::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return mData[size_t(index)];
}

// Measures the key's byte offset on one sample object: a field 8 bytes in gives 8. Each item must
// hold an int32 there, and the offset must be set before sorted adds that rely on it.
void List::SetSortKey(const void* field, const void* object) {
    mSortKeyOffset = static_cast<const char*>(field) - static_cast<const char*>(object);
}

void List::AddAll(List& other) {
    if (&other == this) {
        // Appending a list to itself doubles it once rather than for ever.
        const std::vector<void*> copy = mData;
        for (void* item : copy) Add(item);
        return;
    }
    if (mSortMode != kUnsorted) {
        // Walking with a cursor stops at a null item, whose key could not be read.
        const int32_t c = other.NewCursor();
        for (void* item = other.First(c); item; item = other.Next(c)) InsertSorted(item);
        return;
    }
    for (void* item : other.mData) Add(item);
}

// Frees the storage but not the items. Cursors keep their values until Add finds the list empty
// and resets them.
void List::Clear() {
    mData.clear();
    mData.shrink_to_fit();
}

// This is the index of the item Next would return, so it is 1 right after First on a filled list.
int32_t List::CursorPosition(int32_t cursor) const { return ValidCursor(cursor) ? mCursors[cursor] : 0; }
