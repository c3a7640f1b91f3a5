#pragma once
// The framework's pointer list. Almost every collection of the game is one:
// gadgets, balls, obstacles, sounds, songs, loader items. Walks go through
// cursors rather than indices, so an item may be removed, or items appended,
// while one or more walks of the same list are under way:
//
//   int c = list.NewCursor();
//   for (void* p = list.First(c); p; p = list.Next(c)) ...
//
// - Removing the item a walk has just returned leaves the walk on the item
//   after it; removing the item it would return next makes it return the
//   item before that once more.
// - Items appended during a walk are visited by the same walk.
// - A sorted insert in front of a walk's position moves the walk along with
//   the items, so nothing is visited twice.
//
// The list never owns its items. Cursor 0 is never handed out: owners that
// need one fixed walk position use it directly.

#include <cstddef>
#include <cstdint>
#include <vector>

class List {
public:
    static constexpr int kCursorCount = 256;

    // Sort modes: 0 keeps the order of adding, 1 ascending by the key,
    // any other value descending by the key.
    static constexpr int32_t kUnsorted = 0;
    static constexpr int32_t kAscending = 1;
    static constexpr int32_t kDescending = 2;

    explicit List(int32_t sortMode = kUnsorted);
    virtual ~List();

    List(const List&) = delete;
    List& operator=(const List&) = delete;

    // The cursor numbers 1 to 255 in rotation.
    int32_t NewCursor();
    void* First(int32_t cursor);
    void* Next(int32_t cursor);

    void Add(void* item);
    void InsertSorted(void* item);
    // The index is clamped to 0..count; cursors are left where they are.
    void InsertAt(void* item, int32_t index);
    // Removes every occurrence; true when there was one.
    bool Remove(void* item);

    bool Contains(const void* item) const;
    int32_t IndexOf(const void* item) const;
    int32_t Count() const { return int32_t(mData.size()); }
    // Null outside 0..count-1.
    void* Get(int32_t index) const;

    // The key is the int32 at the same offset in every item as `field` is
    // inside `object`.
    void SetSortKey(const void* field, const void* object);
    void SetSortMode(int32_t mode) { mSortMode = mode; }
    int32_t SortMode() const { return mSortMode; }

    // A sorted list walks `other` with a cursor of its own.
    void AddAll(List& other);
    // Drops every item; cursors keep their values.
    void Clear();

    // Where a walk with this cursor stands (tests and diagnostics).
    int32_t CursorPosition(int32_t cursor) const;

private:
    int32_t KeyOf(const void* item) const;
    void ResetCursors();
    static bool ValidCursor(int32_t cursor) { return cursor >= 0 && cursor < kCursorCount; }

    int32_t mCursors[kCursorCount] = {};
    int32_t mNextCursor = 0;
    std::vector<void*> mData;
    std::ptrdiff_t mSortKeyOffset = 0;
    int32_t mSortMode = kUnsorted;
};

// A List whose items are all of one type, so walks need no casts.
template <class T>
class TypedList : public List {
public:
    using List::List;

    T* First(int32_t cursor) { return static_cast<T*>(List::First(cursor)); }
    T* Next(int32_t cursor) { return static_cast<T*>(List::Next(cursor)); }
    T* Get(int32_t index) const { return static_cast<T*>(List::Get(index)); }
    void Add(T* item) { List::Add(item); }
    void InsertSorted(T* item) { List::InsertSorted(item); }
    void InsertAt(T* item, int32_t index) { List::InsertAt(item, index); }
    bool Remove(T* item) { return List::Remove(item); }
    bool Contains(const T* item) const { return List::Contains(item); }
    int32_t IndexOf(const T* item) const { return List::IndexOf(item); }
};
