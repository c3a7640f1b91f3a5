// The tag reader over hostile text: the jukebox list, the race data and the
// crash server's reply all go through it, nested elements by a second reader
// over the content. Read from memory and from a file, the same bytes must
// give the same elements.
#include <cstring>
#include <string>
#include <vector>

#include "framework/util/XmlReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Element {
    std::string name, content;
    bool operator==(const Element&) const = default;
};

constexpr int kMaxDepth = 8;

// Every element, depth first, each element's content read as a document of
// its own as the game reads nested lists.
void ReadAll(XmlReader& reader, int depth, std::vector<Element>& out) {
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        FUZZ_CHECK(tag->NameView().size() <= XmlReader::kMaxTagLength);
        FUZZ_CHECK(std::strlen(tag->Name()) <= tag->NameView().size());
        for (char c : tag->ContentView()) FUZZ_CHECK(c >= 32 && c <= 127);
        out.push_back({std::string(tag->NameView()), std::string(tag->ContentView())});
        tag->NameIs("RESULT");
        if (depth < kMaxDepth) {
            XmlReader inner;
            inner.OpenText(tag->Content());
            ReadAll(inner, depth + 1, out);
        }
    }
    FUZZ_CHECK(reader.AtEnd());
    FUZZ_CHECK(reader.NextTag() == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::HomeDir() + "/fuzz.xml";
    std::string text(reinterpret_cast<const char*>(data), size);

    XmlReader fromText;
    fromText.OpenText(text.c_str());
    std::vector<Element> textElements;
    ReadAll(fromText, 0, textElements);

    fuzz::WriteFile(path, data, size);
    XmlReader fromFile;
    fromFile.OpenFile(path.c_str());
    std::vector<Element> fileElements;
    ReadAll(fromFile, 0, fileElements);

    // Text ends at its first zero byte; a file reads on past it.
    if (text.find('\0') == std::string::npos) FUZZ_CHECK(textElements == fileElements);
    return 0;
}
