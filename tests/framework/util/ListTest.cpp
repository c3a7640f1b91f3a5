// Walks of the pointer list while items come and go: every collection of the
// game is walked this way, with items removed and appended mid-walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/util/List.h"

namespace {

// The lists under test hold pointers to these items; the sorted tests order them by `key`, the
// others tell them apart by `name`.
struct Item {
    char name;
    int32_t key;
};

// Reads by index and not with a cursor, so checking the order can't disturb a walk.
std::string Names(List& list) {
    std::string out;
    for (int32_t k = 0; k < list.Count(); ++k) out += static_cast<Item*>(list.Get(k))->name;
    return out;
}

class ListTest : public testing::Test {
protected:
    // Letters must lie in 'a' to 'z', as they index mItems directly. A repeated letter adds the
    // same pointer again, which is how the tests make duplicates.
    void Fill(List& list, const char* names) {
        for (const char* p = names; *p; ++p) list.Add(&mItems[*p - 'a']);
    }
    Item* I(char name) { return &mItems[name - 'a']; }

    Item mItems[26] = {};

    void SetUp() override {
        // Keys follow the alphabet, a = 0 up to z = 25, so a list sorted by key spells its names
        // in alphabetical order.
        for (int k = 0; k < 26; ++k) mItems[k] = Item{char('a' + k), k};
    }
};

// A walk that performs `action` on the item it has just returned, and the
// order of items it returned.
struct WalkCase {
    const char* name;
    const char* start;
    char at;           // the item at which the action happens
    char removeWhich;  // removed there ('\0' for none)
    const char* append;
    const char* visited;
    const char* after;
};

// A cursor holds the index of the item to return next. Removing an item at or before that index
// moves it back by one. In "remove next" the cursor stands at 2 after b; taking out c at index 2
// moves it to 1, so b comes again and then d. In "remove later" e is at index 4, past the cursor,
// which stays put.
TEST_F(ListTest, WalkTable) {
    const WalkCase cases[] = {
        {"remove current", "abcde", 'c', 'c', "", "abcde", "abde"},
        {"remove current first", "abc", 'a', 'a', "", "abc", "bc"},
        {"remove current last", "abc", 'c', 'c', "", "abc", "ab"},
        // The item the walk would return next goes: the walk returns the
        // item it has just returned once more.
        {"remove next", "abcde", 'b', 'c', "", "abbde", "abde"},
        {"remove earlier", "abcde", 'd', 'a', "", "abcde", "bcde"},
        {"remove later", "abcde", 'b', 'e', "", "abcd", "abcd"},
        {"append", "abc", 'b', '\0', "xy", "abcxy", "abcxy"},
        {"append at end", "abc", 'c', '\0', "x", "abcx", "abcx"},
    };
    for (const WalkCase& wc : cases) {
        SCOPED_TRACE(wc.name);
        List list;
        Fill(list, wc.start);
        std::string visited;
        const int32_t c = list.NewCursor();
        bool done = false;
        for (void* p = list.First(c); p; p = list.Next(c)) {
            Item* item = static_cast<Item*>(p);
            visited += item->name;
            // `done` limits the action to one go. In "remove next" the walk meets b twice, and a
            // second Remove of c would return false and fail the check below.
            if (item->name != wc.at || done) continue;
            done = true;
            if (wc.removeWhich) {
                EXPECT_TRUE(list.Remove(I(wc.removeWhich)));
            }
            for (const char* a = wc.append; *a; ++a) list.Add(I(*a));
        }
        EXPECT_EQ(visited, wc.visited);
        EXPECT_EQ(Names(list), wc.after);
    }
}

// Each removal takes index 0 while the cursor stands at 1, which sets it back to 0, where the
// following item has just moved.
TEST_F(ListTest, RemovingEveryItemDuringAWalkVisitsEachOnce) {
    List list;
    Fill(list, "abcdef");
    std::string visited;
    const int32_t c = list.NewCursor();
    for (void* p = list.First(c); p; p = list.Next(c)) {
        visited += static_cast<Item*>(p)->name;
        list.Remove(p);
    }
    EXPECT_EQ(visited, "abcdef");
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListTest, RemoveTakesEveryOccurrence) {
    List list;
    Fill(list, "abacada");
    EXPECT_TRUE(list.Remove(I('a')));
    EXPECT_EQ(Names(list), "bcd");
    EXPECT_FALSE(list.Remove(I('a')));
    EXPECT_EQ(list.Count(), 3);
}

// After the first a the cursor is at 1. Removing the a at index 0 moves it to 0; the other a lies
// further on and doesn't move it. The list is then "bb" with the walk at its start.
TEST_F(ListTest, RemovingADuplicateMidWalkKeepsTheWalkInPlace) {
    List list;
    Fill(list, "abab");
    std::string visited;
    const int32_t c = list.NewCursor();
    for (void* p = list.First(c); p; p = list.Next(c)) {
        visited += static_cast<Item*>(p)->name;
        if (static_cast<Item*>(p)->name == 'a') list.Remove(p);
    }
    // Both a's go at the first; the walk then meets each b once.
    EXPECT_EQ(visited, "abb");
    EXPECT_EQ(Names(list), "bb");
}

TEST_F(ListTest, NestedWalksAreIndependent) {
    List list;
    Fill(list, "abc");
    std::string pairs;
    const int32_t outer = list.NewCursor();
    for (void* p = list.First(outer); p; p = list.Next(outer)) {
        // The inner loop needs a cursor of its own: walking with `outer` would run that position
        // to the end and stop the outer loop after its first item.
        const int32_t inner = list.NewCursor();
        for (void* q = list.First(inner); q; q = list.Next(inner)) {
            pairs += static_cast<Item*>(p)->name;
            pairs += static_cast<Item*>(q)->name;
        }
    }
    EXPECT_EQ(pairs, "aaabacbabbbccacbcc");
}

// The 256th call hands out 1 again. A walk still using cursor 1 by then would share its position
// with the new one, so a cursor is good only while fewer than 255 others are taken after it.
TEST_F(ListTest, CursorsComeInRotationFromOneTo255) {
    List list;
    EXPECT_EQ(list.NewCursor(), 1);
    for (int k = 2; k <= 255; ++k) ASSERT_EQ(list.NewCursor(), k);
    EXPECT_EQ(list.NewCursor(), 1);
}

TEST_F(ListTest, AddingToAnEmptyListResetsEveryCursor) {
    List list;
    Fill(list, "ab");
    const int32_t c = list.NewCursor();
    // A new cursor starts at index 0, so Next works without First. The call that returns null
    // doesn't advance, which leaves the position at 2, the item count.
    while (list.Next(c)) {
    }
    EXPECT_EQ(list.CursorPosition(c), 2);
    list.Remove(I('a'));
    list.Remove(I('b'));
    list.Add(I('z'));
    // Without a First, the old walk starts cleanly on the new item.
    EXPECT_EQ(list.Next(c), I('z'));
}

TEST_F(ListTest, ClearKeepsCursors) {
    List list;
    Fill(list, "abc");
    const int32_t c = list.NewCursor();
    list.First(c);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // First returned index 0 and left the cursor at 1. Clear doesn't rewind it, and Next must cope
    // with a position beyond the end of an empty list.
    EXPECT_EQ(list.CursorPosition(c), 1);
    EXPECT_EQ(list.Next(c), nullptr);
}

TEST_F(ListTest, GetIndexOfAndInsertAt) {
    List list;
    Fill(list, "abc");
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(2), I('c'));
    EXPECT_EQ(list.IndexOf(I('b')), 1);
    EXPECT_EQ(list.IndexOf(I('z')), -1);
    // Positions out of range are clamped: 99 appends to give "abcx", -4 goes in front to give
    // "yabcx", and 2 then puts w before b.
    list.InsertAt(I('x'), 99);
    list.InsertAt(I('y'), -4);
    list.InsertAt(I('w'), 2);
    EXPECT_EQ(Names(list), "yawbcx");
}

// Unlike a sorted Add, InsertAt doesn't shift cursors. Here the cursor stays at 1, and the
// insertion at 0 has pushed a onto that index.
TEST_F(ListTest, InsertAtLeavesCursorsAlone) {
    List list;
    Fill(list, "abc");
    const int32_t c = list.NewCursor();
    list.First(c);  // returned a, next is b
    list.InsertAt(I('x'), 0);
    // The walk's index did not move, so it sees a again.
    EXPECT_EQ(list.Next(c), I('a'));
}

struct SortCase {
    const char* name;
    int32_t mode;
    std::vector<int32_t> keys;
    int32_t newKey;
    int32_t expectedIndex;
};

// A new item lands after those with an equal key, in both directions: 2 added to 1 2 2 3 gets
// index 3, and 2 added to 3 2 2 1 gets index 3 as well.
TEST_F(ListTest, SortedInsertGoesBehindEqualKeys) {
    const SortCase cases[] = {
        {"ascending 1 2 2 3 + 2", List::kAscending, {1, 2, 2, 3}, 2, 3},
        {"ascending smallest", List::kAscending, {1, 2, 3}, 0, 0},
        {"ascending largest", List::kAscending, {1, 2, 3}, 9, 3},
        {"descending 3 2 2 1 + 2", List::kDescending, {3, 2, 2, 1}, 2, 3},
        {"descending largest", List::kDescending, {3, 2, 1}, 7, 0},
        {"any other mode is descending", 5, {3, 2, 1}, 2, 2},
    };
    for (const SortCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        std::vector<Item> items;
        items.reserve(sc.keys.size() + 1);
        for (int32_t key : sc.keys) items.push_back(Item{'o', key});
        items.push_back(Item{'n', sc.newKey});
        List list(sc.mode);
        // A sample item and the address of its key show the list where the key sits in an item.
        // The list keeps pointers into the vector, so they are taken only once it is full and no
        // growth can move the items.
        list.SetSortKey(&items[0].key, &items[0]);
        // These keys are already in the list's order, so the index checked below depends on the
        // last Add alone.
        for (size_t k = 0; k + 1 < items.size(); ++k) list.Add(&items[k]);
        list.Add(&items.back());
        EXPECT_EQ(list.IndexOf(&items.back()), sc.expectedIndex);
        EXPECT_EQ(list.Count(), int32_t(items.size()));
    }
}

// An insertion before the cursor moves it forward; one exactly at the cursor doesn't. After b and
// d the cursor is at 2. Adding a at index 0 makes it 3, which still points to f. Adding e at index
// 3 leaves it there, so e comes next and isn't skipped.
TEST_F(ListTest, SortedInsertMovesWalksThatArePast) {
    List list(List::kAscending);
    list.SetSortKey(&mItems[0].key, &mItems[0]);
    Fill(list, "bdf");  // keys 1, 3, 5
    const int32_t c = list.NewCursor();
    EXPECT_EQ(list.First(c), I('b'));
    EXPECT_EQ(list.Next(c), I('d'));
    list.Add(I('a'));  // key 0 goes in front of everything seen
    list.Add(I('e'));  // key 4 goes exactly where the walk stands
    EXPECT_EQ(Names(list), "abdef");
    EXPECT_EQ(list.Next(c), I('e'));
    EXPECT_EQ(list.Next(c), I('f'));
    EXPECT_EQ(list.Next(c), nullptr);
}

TEST_F(ListTest, AddAll) {
    List source;
    Fill(source, "dab");
    List plain;
    Fill(plain, "z");
    plain.AddAll(source);
    EXPECT_EQ(Names(plain), "zdab");

    List sorted(List::kAscending);
    sorted.SetSortKey(&mItems[0].key, &mItems[0]);
    Fill(sorted, "c");
    // AddAll into a sorted list places each item by its key, so the source's order d, a, b is
    // lost.
    sorted.AddAll(source);
    EXPECT_EQ(Names(sorted), "abcd");

    // Adding a list to itself must stop at the count it had at the start, 4 here; following the
    // growing count would never end.
    plain.AddAll(plain);
    EXPECT_EQ(Names(plain), "zdabzdab");
}

TEST_F(ListTest, TypedListNeedsNoCasts) {
    TypedList<Item> list;
    list.Add(I('q'));
    const int32_t c = list.NewCursor();
    Item* first = list.First(c);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, 'q');
    EXPECT_EQ(list.Next(c), nullptr);
}

}  // namespace
