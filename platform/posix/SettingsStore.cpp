/*
 * Keeps named values in named sections and stores them as an ini-style text file. Load reads the
 * file and passes it to FromText, which splits it into lines, parses them and adds the results
 * through Set; Save turns the sections back into text with ToText and replaces the file
 * atomically. Names match without regard to case, but keep the spelling they were first stored
 * with. The changed flag is raised by Set when something differs and lowered by Load and by a
 * successful Save.
 */
#include "platform/SettingsStore.h"

#include <strings.h>

#include <cstring>

#include "platform/Paths.h"

namespace platform {

namespace {

constexpr const char* kFileName = "settings.ini";
constexpr std::string_view kDwordTag = "dword:";
constexpr std::string_view kBinaryTag = "binary:";

// The views need not end in a zero byte, so the sizes are compared first and strncasecmp is held
// to that length.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal 0..4294967295; a hand-written negative number down to INT32_MIN is
// taken as its two's complement, so "dword:-1" means what it says.
bool ParseDword(std::string_view text, uint32_t& out) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum. Longer text is
    // refused even if the extra digits are leading zeros.
    if (text.empty() || text.size() > 10) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + uint64_t(c - '0');
    }
    if (negative) {
        // For "-1" v is 1 and 0 - 1 wraps to 4294967295; for "-2147483648" v is exactly the limit.
        // AppendValue later writes such values in their unsigned form.
        if (v > 0x80000000ull) return false;
        out = uint32_t(0u - uint32_t(v));
        return true;
    }
    if (v > 0xFFFFFFFFull) return false;
    out = uint32_t(v);
    return true;
}

// Two digits make one byte, high half first: "1f" gives 1 * 16 + 15 = 31. Empty text is valid and
// gives an empty value. On failure out may hold the bytes read so far, so the caller must discard
// it.
bool ParseHex(std::string_view text, std::vector<uint8_t>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return true;
}

bool ParseValue(std::string_view text, SettingsStore::Value& out) {
    if (text.substr(0, kDwordTag.size()) == kDwordTag) {
        uint32_t v = 0;
        if (!ParseDword(text.substr(kDwordTag.size()), v)) return false;
        out.kind = SettingsStore::Kind::Dword;
        // Lowest byte first, whatever the machine's own order: 258 becomes 2, 1, 0, 0. SetDword
        // and AppendValue rely on the same order, so change the three together.
        out.bytes = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        return true;
    }
    if (text.substr(0, kBinaryTag.size()) == kBinaryTag) {
        out.kind = SettingsStore::Kind::Binary;
        return ParseHex(text.substr(kBinaryTag.size()), out.bytes);
    }
    return false;
}

void AppendValue(std::string& out, const SettingsStore::Value& value) {
    // A Dword that does not hold exactly four bytes is written as binary, and so reads back as
    // Binary.
    if (value.kind == SettingsStore::Kind::Dword && value.bytes.size() == 4) {
        const auto& b = value.bytes;
        uint32_t v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        out += kDwordTag;
        out += std::to_string(v);
        return;
    }
    static const char kDigits[] = "0123456789abcdef";
    out += kBinaryTag;
    for (uint8_t byte : value.bytes) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
}

}  // namespace

std::string SettingsStore::DefaultFilePath() {
    std::string dir = PathResolver::Instance().ConfigDir();
    if (dir.empty()) return kFileName;
    return dir.back() == '/' ? dir + kFileName : dir + "/" + kFileName;
}

SettingsStore::SettingsStore(std::string filePath) : mFilePath(std::move(filePath)) {}

// Accepts only names that survive a trip through the file. Blanks at the ends would be trimmed on
// reading, a leading '[' would make an entry look like a section header, and a control character
// such as a newline would break the line apart.
bool SettingsStore::IsStorableName(std::string_view name) {
    if (name.empty() || IsBlank(name.front()) || IsBlank(name.back()) || name.front() == '[') return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    }
    return true;
}

bool SettingsStore::Load() {
    mSections.clear();
    mChanged = false;
    // A missing file counts as success with an empty store, as on a first run; false means that
    // the file exists but could not be read.
    if (!FileExists(mFilePath)) return true;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(mFilePath, bytes)) return false;
    FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // FromText goes through Set, which marks the store as changed for each new entry, although it
    // now matches the file.
    mChanged = false;
    return true;
}

bool SettingsStore::Save() {
    size_t slash = mFilePath.rfind('/');
    // Without a slash the file goes into the current directory, and with the slash at position 0
    // into the root; neither needs creating.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(mFilePath.substr(0, slash))) return false;
    std::string text = ToText();
    if (!WriteFileAtomic(mFilePath, text.data(), text.size())) return false;
    mChanged = false;
    return true;
}

void SettingsStore::FromText(std::string_view text) {
    mSections.clear();
    std::string section;
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            size_t close = line.rfind(']');
            std::string_view name = close == std::string_view::npos ? std::string_view() : line.substr(1, close - 1);
            // The last ']' must end the line, so a name may itself contain ']'. After a bad header
            // inSection is false and entries are skipped up to the next good header, rather than
            // landing in the previous section.
            inSection = close == line.size() - 1 && IsStorableName(name);
            if (inSection) section = name;
            continue;
        }
        // Values contain no '=', so splitting at the last one lets names contain it: "a=b =
        // dword:1" gives the name "a=b".
        size_t eq = line.rfind('=');
        if (!inSection || eq == std::string_view::npos) continue;
        std::string_view name = Trim(line.substr(0, eq));
        Value value;
        if (!IsStorableName(name) || !ParseValue(Trim(line.substr(eq + 1)), value)) continue;
        Set(section, name, std::move(value));
    }
}

std::string SettingsStore::ToText() const {
    std::string out;
    for (const Section& s : mSections) {
        if (!out.empty()) out += "\n";
        out += "[" + s.name + "]\n";
        for (const Entry& e : s.entries) {
            out += e.name;
            out += " = ";
            AppendValue(out, e.value);
            out += "\n";
        }
    }
    return out;
}

SettingsStore::Section* SettingsStore::FindSection(std::string_view name) {
    for (Section& s : mSections) {
        if (SameName(s.name, name)) return &s;
    }
    return nullptr;
}

const SettingsStore::Section* SettingsStore::FindSection(std::string_view name) const {
    return const_cast<SettingsStore*>(this)->FindSection(name);
}

// The result points into the store's own data, so use it before the next Set or Load.
const SettingsStore::Value* SettingsStore::Find(std::string_view section, std::string_view name) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const Entry& e : s->entries) {
        if (SameName(e.name, name)) return &e.value;
    }
    return nullptr;
}

// Names that cannot be stored are ignored without a report. When a name occurs twice, the later
// value replaces the earlier one in its place.
void SettingsStore::Set(std::string_view section, std::string_view name, Value value) {
    if (!IsStorableName(section) || !IsStorableName(name)) return;
    Section* s = FindSection(section);
    if (!s) {
        mSections.push_back(Section{std::string(section), {}});
        s = &mSections.back();
    }
    for (Entry& e : s->entries) {
        if (SameName(e.name, name)) {
            // Writing back what is already there leaves the file alone.
            if (e.value.kind != value.kind || e.value.bytes != value.bytes) mChanged = true;
            e.value = std::move(value);
            return;
        }
    }
    mChanged = true;
    s->entries.push_back(Entry{std::string(name), std::move(value)});
}

void SettingsStore::SetDword(std::string_view section, std::string_view name, uint32_t value) {
    Set(section, name,
        Value{Kind::Dword, {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)}});
}

void SettingsStore::SetBinary(std::string_view section, std::string_view name, const void* bytes, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    Value v{Kind::Binary, {}};
    if (p && size > 0) v.bytes.assign(p, p + size);
    Set(section, name, std::move(v));
}

}  // namespace platform
