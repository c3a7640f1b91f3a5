/*
 * Builds and edits text held in a std::string. The append methods share mUnset: while it is true,
 * Append and AppendN hand over to Set or SetN and replace what is there. Clear does not touch that
 * flag, while SetN and Insert reset it. FormatV cuts a format into literal runs and directives and
 * has gStringFormatter append each converted piece here, and TagsToLines runs the text through an
 * XmlReader.
 */
#include "framework/util/String.h"

#include <cstring>
#include <memory>

#include "framework/util/StringFormatter.h"
#include "framework/util/XmlReader.h"

namespace {

// The length of at most n characters of a text; a null text is empty.
size_t BoundedLength(const char* text, int32_t n) {
    if (!text || n <= 0) return 0;
    return strnlen(text, size_t(n));
}

// A position of -3 becomes 0, and 9 in a text of 5 characters becomes 5.
size_t ClampPosition(int32_t position, size_t length) {
    if (position <= 0) return 0;
    return size_t(position) > length ? length : size_t(position);
}

}  // namespace

String::String(const char* text) { Set(text); }

String& String::operator=(const char* text) {
    Set(text);
    return *this;
}

void String::Set(const char* text) {
    mText.assign(text ? text : "");
    mHasData = true;
    // A null text leaves the string empty but unset, so the next Append replaces rather than adds.
    mUnset = text == nullptr;
}

void String::SetN(const char* text, int32_t n) {
    mText.assign(text ? text : "", BoundedLength(text, n));
    mHasData = true;
    mUnset = false;
}

void String::Assign(const String& other) {
    AssignText(other);
    mUnset = other.mUnset;
}

void String::AssignText(const String& other) {
    if (this == &other) return;
    mText = other.mText;
    mHasData = true;
}

void String::Clear() {
    // The swap gives the storage back, which clear() need not do.
    std::string().swap(mText);
    mHasData = false;
}

void String::Reserve(int32_t n) {
    if (n <= Capacity()) return;
    mText.reserve(size_t(n));
    mHasData = true;
}

int32_t String::Find(const char* text) const {
    if (!text) return -1;
    size_t at = mText.find(text);
    return at == std::string::npos ? -1 : int32_t(at);
}

void String::AddText(const char* text, size_t n) {
    mText.append(text, n);
    mHasData = true;
}

void String::Append(const char* text) {
    if (mUnset) {
        Set(text);
        return;
    }
    if (text) AddText(text, std::strlen(text));
}

void String::Append(const String& other) {
    if (&other == this) {
        const std::string copy = other.mText;
        Append(copy.c_str());
        return;
    }
    Append(other.Text());
}

void String::AppendN(const char* text, int32_t n) {
    if (mUnset) {
        SetN(text, n);
        return;
    }
    AddText(text ? text : "", BoundedLength(text, n));
}

void String::AppendRepeat(char c, int32_t n) {
    if (n <= 0) return;
    // An unset string is written from its start and stays unset, so the next
    // Append still replaces the run.
    if (mUnset) mText.clear();
    mText.append(size_t(n), c);
    mHasData = true;
}

void String::AppendCrLf() { Append("\r\n"); }

String String::Substring(int32_t start, int32_t n) const {
    String out;
    // A start outside the text returns a String that is still unset; "hello" from 3 for 10
    // characters gives "lo".
    if (start < 0 || start >= Length()) return out;
    size_t count = n <= 0 ? 0 : size_t(n);
    out.SetN(mText.c_str() + start, int32_t(std::min(count, mText.size() - size_t(start))));
    return out;
}

void String::Erase(int32_t position, int32_t n) {
    // The sum is taken in 64 bits so it cannot overflow. A range reaching past the end erases
    // nothing instead of being shortened.
    if (position < 0 || n < 0 || int64_t(position) + n > Length()) return;
    mText.erase(size_t(position), size_t(n));
}

void String::RemoveFirst(const char* text) {
    if (!text || !*text) return;
    size_t at = mText.find(text);
    if (at != std::string::npos) mText.erase(at, std::strlen(text));
}

void String::Insert(const char* text, int32_t position) {
    mText.insert(ClampPosition(position, mText.size()), text ? text : "");
    mHasData = true;
    mUnset = false;
}

void String::ReplaceFirst(const char* oldText, const char* newText) {
    if (!oldText || !*oldText) return;
    size_t at = mText.find(oldText);
    if (at == std::string::npos) return;
    mText.replace(at, std::strlen(oldText), newText ? newText : "");
}

// The clamp makes a larger n leave the text as it is instead of padding it with zero characters.
void String::Truncate(int32_t n) { mText.resize(ClampPosition(n, mText.size())); }

void String::AppendTag(const char* tag, const char* value) {
    Append("<");
    Append(tag);
    Append(">");
    // The appends above have already set the string, so a null value adds nothing and the element
    // comes out empty.
    Append(value);
    Append("</");
    Append(tag);
    Append(">");
}

String String::TagsToLines() const {
    String out;
    XmlReader reader;
    reader.OpenText(Text());
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        out.Append(tag->Name());
        out.Append(": ");
        out.Append(tag->Content());
        out.AppendCrLf();
    }
    return out;
}

void String::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

namespace {

bool InDirective(char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '#' || c == '+' || c == '-' || c == '.';
}

}  // namespace

void String::FormatV(const char* format, va_list args) {
    Clear();
    if (!format) return;
    va_list ap;
    // Each Convert takes its arguments through &ap, so the next directive starts where the last
    // one stopped; the copy leaves the caller's list alone.
    va_copy(ap, args);
    const char* p = format;
    while (*p) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            AppendN(p, int32_t(std::strlen(p)));
            break;
        }
        if (percent > p) AppendN(p, int32_t(percent - p));
        const char* q = percent + 1;
        while (InDirective(*q)) ++q;
        // A '%' at the very end has no conversion: nothing more to do.
        if (!*q) break;
        // The length takes in the conversion character: for %5d, q is two past the percent sign
        // and the piece is 5d.
        std::string conversion(percent + 1, size_t(q - percent));
        gStringFormatter.Convert(conversion.c_str(), *this, &ap);
        p = q + 1;
    }
    va_end(ap);
}
