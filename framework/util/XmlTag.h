#pragma once
// One element read by XmlReader: its name (the raw text between '<' and
// '>') and its raw content, nested elements included as text.

#include <string>
#include <string_view>

class XmlTag {
public:
    XmlTag(std::string name, std::string content) : mName(std::move(name)), mContent(std::move(content)) {}
    virtual ~XmlTag() = default;

    const char* Name() const { return mName.c_str(); }
    const char* Content() const { return mContent.c_str(); }
    std::string_view NameView() const { return mName; }
    std::string_view ContentView() const { return mContent; }
    // True when the name equals `key` without regard to case.
    bool NameIs(std::string_view key) const;

private:
    std::string mName;
    std::string mContent;
};
