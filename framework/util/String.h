#pragma once
// The game's own text type, for texts built piece by piece (the crash
// report, the extended information). Besides its text a String remembers
// whether it was ever given one: appending to a string that is still unset
// assigns instead, so a report can be started with Append.
//
// Counts and positions from callers are trusted nowhere: a count past the
// end of a text takes only the text, a position outside the string is moved
// to its nearest end.

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

class String {
public:
    String() = default;
    String(const char* text);  // NOLINT: texts convert, as the game writes them
    String(const String& other) = default;
    String(String&& other) noexcept = default;
    String& operator=(const String& other) = default;
    String& operator=(String&& other) noexcept = default;
    String& operator=(const char* text);
    virtual ~String() = default;

    // The text; "" when there is none. Valid until the next change.
    const char* Text() const { return mText.c_str(); }
    std::string_view View() const { return mText; }
    bool IsUnset() const { return mUnset; }
    // False only after Clear or for a string never given a text.
    bool HasData() const { return mHasData; }

    void Set(const char* text);
    void SetN(const char* text, int32_t n);
    // Copies the other's text and its unset flag.
    void Assign(const String& other);
    // Copies only the text.
    void AssignText(const String& other);
    void Clear();
    void Reserve(int32_t n);
    int32_t Length() const { return int32_t(mText.size()); }
    int32_t Capacity() const { return int32_t(mText.capacity()); }

    int32_t Find(const char* text) const;
    void Append(const char* text);
    void Append(const String& other);
    void AppendN(const char* text, int32_t n);
    void AppendRepeat(char c, int32_t n);
    void AppendCrLf();
    String Substring(int32_t start, int32_t n) const;
    void Erase(int32_t position, int32_t n);
    void RemoveFirst(const char* text);
    void Insert(const char* text, int32_t position);
    void ReplaceFirst(const char* oldText, const char* newText);
    void Truncate(int32_t n);
    // Appends <tag>value</tag>, the value as it stands.
    void AppendTag(const char* tag, const char* value);
    // One line "NAME: content" with CR LF for each top-level element.
    String TagsToLines() const;

    // printf-style, through the StringFormatter. A directive is '%', any
    // run of digits, blanks, '#', '+', '-' and '.', then one conversion
    // character; length qualifiers and '*' are not part of it.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

private:
    // The raw append, ignoring the unset flag.
    void AddText(const char* text, size_t n);

    std::string mText;
    bool mHasData = false;
    bool mUnset = true;
};
