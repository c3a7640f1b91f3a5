/*
 * Checks that Stack returns pointers newest first, ignores a pushed null, so that null from Pop
 * can only mean empty, and drops every copy of a pointer when it is popped or removed.
 */
#include <gtest/gtest.h>

#include "framework/util/Stack.h"

namespace {

TEST(StackTest, PushPopNewestFirstAndNullIgnored) {
    int a = 0, b = 0;
    Stack stack;
    stack.Push(&a);
    stack.Push(nullptr);
    stack.Push(&b);
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Pop(), &b);
    EXPECT_EQ(stack.Pop(), &a);
    EXPECT_EQ(stack.Pop(), nullptr);
}

TEST(StackTest, PopAndRemoveAllTakeEveryOccurrence) {
    int a = 0, b = 0;
    Stack stack;
    stack.Push(&a);
    stack.Push(&b);
    stack.Push(&a);
    // Pop takes the top a and the a at the bottom with it, leaving b alone at index 0.
    EXPECT_EQ(stack.Pop(), &a);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Get(0), &b);
    stack.Push(&a);
    stack.Push(&b);
    stack.RemoveAll(&b);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_FALSE(stack.Contains(&b));
}

}  // namespace
