/*
 * Reads top-level elements one at a time from a text or a file. OpenText or OpenFile chooses the
 * source, NextChar hides the difference, and NextTag skips to the next '<', reads the name and
 * collects content up to the matching close tag. Once the input runs out mAtEnd stays set, so
 * NextTag returns null until a source is opened again.
 */
#include "framework/util/XmlReader.h"

#include "framework/util/FileBlockReader.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Line breaks, tabs and bytes above 127 are dropped.
bool KeptInContent(int c) { return c >= 32 && c <= 127; }

}  // namespace

bool XmlTag::NameIs(std::string_view key) const { return SameNoCase(mName, key); }

XmlReader::XmlReader() = default;

XmlReader::~XmlReader() { Close(); }

void XmlReader::OpenText(const char* text) {
    Close();
    mText = text ? text : "";
    mPosition = 0;
    mFromFile = false;
    mAtEnd = false;
}

void XmlReader::OpenFile(const char* name) {
    Close();
    mFromFile = true;
    mFile = std::make_unique<FileBlockReader>();
    // A failed open leaves the reader at its end, so NextTag returns null.
    mAtEnd = !mFile->Open(name);
}

void XmlReader::Close() {
    mFile.reset();
    std::string().swap(mText);
    mPosition = 0;
    mAtEnd = true;
}

int XmlReader::NextChar() {
    if (mAtEnd) return -1;
    int c = -1;
    if (mFromFile) {
        c = mFile ? mFile->Next() : -1;
    } else if (mPosition < mText.size() && mText[mPosition] != 0) {
        c = static_cast<unsigned char>(mText[mPosition++]);
    }
    if (c < 0) mAtEnd = true;
    return c;
}

std::unique_ptr<XmlTag> XmlReader::NextTag() {
    if (mAtEnd) return nullptr;
    int c;
    do {
        c = NextChar();
        if (c < 0) return nullptr;
    } while (c != '<');

    std::string name;
    // An overlong name is read to its end but marked as cut, so that names alike only in their
    // kept part never match.
    bool nameCut = false;
    for (;;) {
        c = NextChar();
        if (c < 0) return nullptr;
        if (c == '>') break;
        if (name.size() < kMaxTagLength) name.push_back(char(c));
        else nameCut = true;
    }

    std::string content;
    std::string tag;
    bool recording = false;
    bool tagCut = false;
    size_t tagStart = 0;
    while ((c = NextChar()) >= 0) {
        if (c == '<') {
            recording = true;
            tag.clear();
            tagCut = false;
            // Markup goes into the content as it is read, and this mark lets a matching close tag
            // be cut off again; nested elements stay in the content with their tags.
            tagStart = content.size();
        } else if (c == '>' && recording) {
            recording = false;
            if (!nameCut && !tagCut && tag.size() == name.size() + 1 && tag[0] == '/' &&
                SameNoCase(std::string_view(tag).substr(1), name)) {
                content.resize(tagStart);
                return std::make_unique<XmlTag>(std::move(name), std::move(content));
            }
        } else if (recording) {
            if (tag.size() < kMaxTagLength) tag.push_back(char(c));
            else tagCut = true;
        }
        if (KeptInContent(c)) content.push_back(char(c));
    }
    // The input ended before a matching close tag; what was collected is still returned as an
    // element.
    return std::make_unique<XmlTag>(std::move(name), std::move(content));
}
