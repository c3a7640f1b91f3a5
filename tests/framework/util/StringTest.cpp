/*
 * Exercises String through its text, its length and a separate unset flag, which is not the same
 * as empty text: a string can be empty and still set. The flag decides what Append does, since the
 * first real append to an unset string replaces its text and clears the flag, while later ones add
 * to the end. Other tests fix how counts and positions outside the text are treated, which differs
 * between operations: some clamp them, while Erase leaves the text alone.
 */
#include "framework/util/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringTest, UnsetStringsAssignOnAppend) {
    String s;
    EXPECT_TRUE(s.IsUnset());
    EXPECT_FALSE(s.HasData());
    EXPECT_STREQ(s.Text(), "");
    // Appending null is not the same as appending text: the string stays unset, so the "x" that
    // follows is still its first text.
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_STREQ(s.Text(), "");
    EXPECT_TRUE(s.IsUnset());
    s.Append("x");
    EXPECT_STREQ(s.Text(), "x");
    EXPECT_FALSE(s.IsUnset());
    s.Append("yz");
    EXPECT_STREQ(s.Text(), "xyz");
    EXPECT_EQ(s.Length(), 3);

    // A null pointer gives the unset state both at construction and by assignment to a string that
    // already held text, and copying carries the flag along.
    String fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsUnset());
    String copy(fromNull);
    EXPECT_TRUE(copy.IsUnset());
    String set("abc");
    EXPECT_FALSE(set.IsUnset());
    set = static_cast<const char*>(nullptr);
    EXPECT_TRUE(set.IsUnset());
}

// AppendRepeat on an unset string writes from the start and leaves it
// unset, so the next Append replaces the run.
TEST(StringTest, AppendRepeat) {
    String s;
    s.AppendRepeat('-', 3);
    EXPECT_STREQ(s.Text(), "---");
    EXPECT_TRUE(s.IsUnset());
    s.Append("a");
    EXPECT_STREQ(s.Text(), "a");
    // The string is set by now, so the run goes after the "a"; counts of zero and below then add
    // nothing.
    s.AppendRepeat('*', 2);
    s.AppendRepeat('*', 0);
    s.AppendRepeat('*', -5);
    EXPECT_STREQ(s.Text(), "a**");
}

TEST(StringTest, AssignCopiesTextAndOptionallyTheFlag) {
    String unset;
    String target("old");
    // AssignText takes the text alone: "old" becomes empty, yet target stays set although its
    // source is unset. Assign below copies the flag as well.
    target.AssignText(unset);
    EXPECT_STREQ(target.Text(), "");
    EXPECT_FALSE(target.IsUnset());
    target.Assign(unset);
    EXPECT_TRUE(target.IsUnset());
    String source("new");
    target.Assign(source);
    EXPECT_STREQ(target.Text(), "new");
    EXPECT_FALSE(target.IsUnset());
}

// Counts and positions past the text are held to it.
TEST(StringTest, CountsPastTheTextAreBounded) {
    String s;
    s.SetN("abc", 100);
    EXPECT_STREQ(s.Text(), "abc");
    EXPECT_EQ(s.Length(), 3);
    s.SetN("abcdef", 2);
    EXPECT_STREQ(s.Text(), "ab");
    // Null text with a count empties the string but leaves it set, unlike assigning a null
    // pointer, which unsets it.
    s.SetN(nullptr, 5);
    EXPECT_STREQ(s.Text(), "");
    EXPECT_FALSE(s.IsUnset());
    s.SetN("abc", -1);
    EXPECT_EQ(s.Length(), 0);

    String a("x");
    a.AppendN("yz", 1000);
    EXPECT_STREQ(a.Text(), "xyz");
    EXPECT_EQ(a.Length(), 3);
    a.AppendN("123", 2);
    EXPECT_STREQ(a.Text(), "xyz12");
    a.AppendN(nullptr, 4);
    EXPECT_STREQ(a.Text(), "xyz12");
    String unset;
    // On an unset string the bounded append also acts as an assignment, taking four of the five
    // characters and clearing the flag.
    unset.AppendN("hello", 4);
    EXPECT_STREQ(unset.Text(), "hell");
    EXPECT_FALSE(unset.IsUnset());

    String t("hello");
    // Truncate can shorten but never lengthen: 99 leaves all five characters, and -3 counts as 0.
    t.Truncate(99);
    EXPECT_STREQ(t.Text(), "hello");
    t.Truncate(-3);
    EXPECT_STREQ(t.Text(), "");
    String u("hello");
    u.Truncate(2);
    EXPECT_STREQ(u.Text(), "he");
}

// Each row edits a fresh string. Erase does nothing when its range leaves the text, so Erase(3,
// 10) keeps "hello", while Erase(1, 3) drops "ell" to give "ho". Insert clamps instead: 99 becomes
// the end and -4 the start. Appending a string to itself must read the old text correctly even
// though source and destination are the same object.
TEST(StringTest, EditsTable) {
    struct Case {
        const char* start;
        void (*edit)(String&);
        const char* expected;
    } cases[] = {
        {"hello", [](String& s) { s.Erase(3, 10); }, "hello"},
        {"hello", [](String& s) { s.Erase(1, 3); }, "ho"},
        {"hello", [](String& s) { s.Erase(-1, 2); }, "hello"},
        {"hello", [](String& s) { s.Erase(5, 0); }, "hello"},
        {"hello", [](String& s) { s.Erase(0, 5); }, ""},
        {"hello", [](String& s) { s.ReplaceFirst("zz", "y"); }, "hello"},
        {"hello", [](String& s) { s.ReplaceFirst("l", "LL"); }, "heLLlo"},
        {"hello", [](String& s) { s.ReplaceFirst("hello", ""); }, ""},
        {"hello", [](String& s) { s.ReplaceFirst(nullptr, "x"); }, "hello"},
        {"abcabc", [](String& s) { s.RemoveFirst("bc"); }, "aabc"},
        {"abc", [](String& s) { s.RemoveFirst("x"); }, "abc"},
        {"abc", [](String& s) { s.Insert("X", 0); }, "Xabc"},
        {"abc", [](String& s) { s.Insert("X", 3); }, "abcX"},
        {"abc", [](String& s) { s.Insert("X", 1); }, "aXbc"},
        {"abc", [](String& s) { s.Insert("X", 99); }, "abcX"},
        {"abc", [](String& s) { s.Insert("X", -4); }, "Xabc"},
        {"abc", [](String& s) { s.Insert(nullptr, 1); }, "abc"},
        {"a", [](String& s) { s.AppendCrLf(); }, "a\r\n"},
        {"a", [](String& s) { s.AppendTag("NAME", "<b>&"); }, "a<NAME><b>&</NAME>"},
        {"ab", [](String& s) { s.Append(s); }, "abab"},
    };
    for (const Case& c : cases) {
        String s(c.start);
        c.edit(s);
        EXPECT_STREQ(s.Text(), c.expected) << "from " << c.start << " expecting " << c.expected;
        // Checks that the length was kept in step with the edited text.
        EXPECT_EQ(s.Length(), int32_t(std::string(c.expected).size()));
    }
}

TEST(StringTest, FindAndSubstring) {
    String s("hello world");
    EXPECT_EQ(s.Find("o"), 4);
    EXPECT_EQ(s.Find("world"), 6);
    EXPECT_EQ(s.Find("xyz"), -1);
    EXPECT_EQ(s.Find(nullptr), -1);

    EXPECT_STREQ(s.Substring(6, 5).Text(), "world");
    EXPECT_STREQ(s.Substring(6, 500).Text(), "world");
    EXPECT_FALSE(s.Substring(6, 5).IsUnset());
    // A start equal to the length, 11 here, is already past the last character and gives an unset
    // result, as a negative start does. A count that is too large, such as 500 from position 6, is
    // cut to what remains.
    String past = s.Substring(11, 2);
    EXPECT_STREQ(past.Text(), "");
    EXPECT_TRUE(past.IsUnset());
    EXPECT_TRUE(s.Substring(-1, 2).IsUnset());
    EXPECT_STREQ(s.Substring(0, -2).Text(), "");
}

TEST(StringTest, ClearAndReserve) {
    String s("abc");
    s.Clear();
    EXPECT_FALSE(s.HasData());
    EXPECT_EQ(s.Length(), 0);
    EXPECT_STREQ(s.Text(), "");
    // Reserving room changes the capacity but must leave the empty text as it was.
    s.Reserve(100);
    EXPECT_GE(s.Capacity(), 100);
    EXPECT_STREQ(s.Text(), "");
    s.Append("x");
    EXPECT_STREQ(s.Text(), "x");
}

TEST(StringTest, TagsToLines) {
    String report;
    report.AppendTag("A", "1");
    report.AppendTag("B", "two");
    // The report holds "<A>1</A><B>two</B>", and each element becomes its name, a colon, a space,
    // its content and a CRLF. With no elements the result is unset rather than empty.
    EXPECT_STREQ(report.TagsToLines().Text(), "A: 1\r\nB: two\r\n");
    EXPECT_TRUE(String("no tags").TagsToLines().IsUnset());
}

TEST(StringTest, FormatReplacesTheText) {
    String s("old text");
    s.Format("%d-%s", 5, "x");
    EXPECT_STREQ(s.Text(), "5-x");
    // Starting unset matters here: a run written by AppendRepeat leaves the flag alone, so padding
    // added that way would be replaced by the "ab" appended after it.
    String fresh;
    fresh.Format("%5s", "ab");  // padding and text arrive as one piece
    EXPECT_STREQ(fresh.Text(), "   ab");
    EXPECT_FALSE(fresh.IsUnset());
}

}  // namespace
