/*
 * Pushes and pops pointers at index 0 of a List; refusing nulls lets Pop's null mean an empty
 * stack.
 */
#include "framework/util/Stack.h"

Stack::~Stack() = default;

void Stack::Push(void* item) {
    if (!item) return;
    mList.InsertAt(item, 0);
}

void* Stack::Pop() {
    void* item = mList.Get(0);
    if (item) mList.Remove(item);
    return item;
}

void Stack::RemoveAll(void* item) {
    while (mList.Contains(item)) mList.Remove(item);
}
