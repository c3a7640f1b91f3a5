#pragma once
// An owning list of short-lived objects that update and draw themselves
// (effects, sparkles). A member whose Update returns false has finished: it
// leaves the list and is deleted in that same update.
//
// A member type needs a virtual destructor, `bool Update()` and a `Draw`
// taking one argument.

#include <cstdint>

#include "framework/util/List.h"

template <class T>
class ObjectList {
public:
    ObjectList() = default;
    virtual ~ObjectList() {
        for (int32_t k = 0; k < mList.Count(); ++k) delete mList.Get(k);
        mList.Clear();
    }

    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    void Add(T* member) { mList.Add(member); }

    virtual void Update() {
        const int32_t c = mList.NewCursor();
        for (T* member = mList.First(c); member; member = mList.Next(c)) {
            if (member->Update()) continue;
            mList.Remove(member);
            delete member;
        }
    }

    template <class Arg>
    void Draw(Arg&& argument) {
        const int32_t c = mList.NewCursor();
        for (T* member = mList.First(c); member; member = mList.Next(c)) member->Draw(argument);
    }

    int32_t Count() const { return mList.Count(); }
    T* Get(int32_t index) const { return mList.Get(index); }
    TypedList<T>& Members() { return mList; }

private:
    TypedList<T> mList;
};
