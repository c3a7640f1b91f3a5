#pragma once
// A pointer stack on a List: the newest item is at index 0. Popping an item
// takes every occurrence of it off the stack, so a gadget pushed twice comes
// off in one pop.

#include <cstdint>

#include "framework/util/List.h"

class Stack {
public:
    Stack() = default;
    virtual ~Stack();

    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    // A null item is not pushed.
    virtual void Push(void* item);
    // The newest item, or null when the stack is empty.
    virtual void* Pop();
    virtual void RemoveAll(void* item);

    int32_t Count() const { return mList.Count(); }
    bool Contains(const void* item) const { return mList.Contains(item); }
    // The item at depth `index` (0 the newest), null outside the stack.
    void* Get(int32_t index) const { return mList.Get(index); }

private:
    List mList;
};
