#pragma once
// A reader of the game's small tag files ("jukebox.xml", "racedata.xml",
// the crash server's reply): one top-level element at a time, with its name
// and raw content; nested elements are read by a second reader over that
// content. There are no declarations, comments, attributes or entities: the
// first closing tag with the element's name, in any letter case, ends it,
// and line breaks and bytes outside printable ASCII are dropped from the
// content. An element left open at the end gives what was read.
//
// Names and tag texts are held to kMaxTagLength characters: a longer name is
// cut and then closes on nothing, so its element runs to the end of the
// input; a longer closing tag matches no element.

#include <cstddef>
#include <memory>
#include <string>

#include "framework/util/XmlTag.h"

class FileBlockReader;

class XmlReader {
public:
    static constexpr size_t kMaxTagLength = 254;

    XmlReader();
    virtual ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Reads a copy of the text, up to its terminator.
    void OpenText(const char* text);
    // A game name found through the path resolver (or a real path). A file
    // that cannot be opened gives no elements.
    void OpenFile(const char* name);
    // The next top-level element, or null at the end.
    std::unique_ptr<XmlTag> NextTag();
    void Close();
    bool AtEnd() const { return mAtEnd; }

private:
    // The next byte, or -1 at the end (which then stays set).
    int NextChar();

    bool mFromFile = false;
    std::string mText;
    size_t mPosition = 0;
    std::unique_ptr<FileBlockReader> mFile;
    bool mAtEnd = true;
};
