// Finding the section of a program or library file that holds a faulting
// address, read from the file's own section table with every count checked
// against the file, since the file may be damaged or replaced.
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/CrashHandler.h"

namespace platform {

namespace {

constexpr uint32_t kSectionNoBits = 8;    // takes no room in the file (.bss)
constexpr uint64_t kSectionAlloc = 0x2;   // loaded into memory
// Together with the 16-bit entry size this keeps count times entry size below 2^32, so the bounds
// check in ReadTable cannot overflow.
constexpr uint64_t kMaxSections = 1u << 16;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

class ElfFile {
public:
    bool Open(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        mSize = uint64_t(st.st_size);
        mFile.reset(std::fopen(path.c_str(), "rb"));
        return mFile != nullptr;
    }
    uint64_t Size() const { return mSize; }

    // The length is compared with what is left after the position, so a huge position or length
    // cannot wrap around. In a file of 100 bytes, 8 bytes at 96 are refused because only 4 remain.
    bool Read(uint64_t at, void* out, size_t n) {
        if (at > mSize || n > mSize - at) return false;
        if (std::fseek(mFile.get(), long(at), SEEK_SET) != 0) return false;
        return std::fread(out, 1, n, mFile.get()) == n;
    }

    // Fields in the file's own byte order.
    uint64_t Field(const uint8_t* p, size_t n) const {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= uint64_t(p[mBigEndian ? n - 1 - i : i]) << (8 * i);
        return v;
    }
    void SetBigEndian(bool big) { mBigEndian = big; }

private:
    std::unique_ptr<std::FILE, FileCloser> mFile;
    uint64_t mSize = 0;
    bool mBigEndian = false;
};

struct SectionHeader {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t flags = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

struct SectionTable {
    bool wide = true;  // 64-bit file
    uint64_t offset = 0;
    uint64_t entrySize = 0;
    uint64_t count = 0;
    uint64_t nameIndex = 0;
};

// An entry may be longer than the fields read here, so the stride is the file's entry size and
// only a shorter one is refused. On failure the header passed in is left unchanged.
bool ReadSection(ElfFile& f, const SectionTable& t, uint64_t index, SectionHeader& s) {
    uint8_t raw[64];
    size_t need = t.wide ? 64 : 40;
    if (t.entrySize < need || !f.Read(t.offset + index * t.entrySize, raw, need)) return false;
    s.name = uint32_t(f.Field(raw + 0, 4));
    s.type = uint32_t(f.Field(raw + 4, 4));
    // The two layouts part after the type: the wide one has 8-byte fields, the narrow one 4-byte
    // fields. The load address between flags and offset is skipped in both.
    if (t.wide) {
        s.flags = f.Field(raw + 8, 8);
        s.offset = f.Field(raw + 24, 8);
        s.size = f.Field(raw + 32, 8);
    } else {
        s.flags = f.Field(raw + 8, 4);
        s.offset = f.Field(raw + 16, 4);
        s.size = f.Field(raw + 20, 4);
    }
    return true;
}

bool ReadTable(ElfFile& f, SectionTable& t) {
    uint8_t h[64];
    // A 32-bit header is 52 bytes long, which is enough to learn the class and byte order. Only a
    // 64-bit file must have all 64.
    if (!f.Read(0, h, 52)) return false;
    if (h[0] != 0x7F || h[1] != 'E' || h[2] != 'L' || h[3] != 'F') return false;
    if (h[4] != 1 && h[4] != 2) return false;
    if (h[5] != 1 && h[5] != 2) return false;
    t.wide = h[4] == 2;
    // The byte order has to be set before the first Field call below.
    f.SetBigEndian(h[5] == 2);
    if (t.wide && !f.Read(0, h, 64)) return false;
    if (t.wide) {
        t.offset = f.Field(h + 40, 8);
        t.entrySize = f.Field(h + 58, 2);
        t.count = f.Field(h + 60, 2);
        t.nameIndex = f.Field(h + 62, 2);
    } else {
        t.offset = f.Field(h + 32, 4);
        t.entrySize = f.Field(h + 46, 2);
        t.count = f.Field(h + 48, 2);
        t.nameIndex = f.Field(h + 50, 2);
    }
    if (t.offset == 0 || t.entrySize == 0) return false;
    // Very large tables keep their count in the first entry.
    if (t.count == 0) {
        SectionHeader first;
        if (!ReadSection(f, t, 0, first)) return false;
        t.count = first.size;
    }
    if (t.count > kMaxSections) return false;
    return t.offset <= f.Size() && t.count * t.entrySize <= f.Size() - t.offset;
}

// The name is an extra, so a bad index or offset gives an empty string and not a failure. Reading
// stops at 256 characters or at the end of the file if no terminator turns up.
std::string SectionName(ElfFile& f, const SectionTable& t, const SectionHeader& s) {
    SectionHeader names;
    if (t.nameIndex >= t.count || !ReadSection(f, t, t.nameIndex, names)) return std::string();
    if (s.name >= names.size) return std::string();
    std::string out;
    char c;
    for (uint64_t at = names.offset + s.name; out.size() < 256 && f.Read(at, &c, 1) && c; ++at) out += c;
    return out;
}

}  // namespace

bool FindElfSection(const std::string& path, uint64_t fileOffset, uint32_t& section,
                    uint64_t& offsetInSection, std::string* sectionName) {
    section = 0;
    offsetInSection = 0;
    ElfFile f;
    SectionTable t;
    if (!f.Open(path) || !ReadTable(f, t)) return false;
    // Entry 0 is the reserved null section, so the search starts at 1.
    for (uint64_t i = 1; i < t.count; ++i) {
        SectionHeader s;
        if (!ReadSection(f, t, i, s)) return false;
        // A section without file bytes still carries an offset, and its range could falsely cover
        // that of a later section.
        if (s.type == kSectionNoBits || !(s.flags & kSectionAlloc)) continue;
        // The end is exclusive. With offset 0x1000 and size 0x200, file offset 0x1080 lies 0x80
        // into the section and 0x1200 lies outside it.
        if (fileOffset < s.offset || fileOffset - s.offset >= s.size) continue;
        section = uint32_t(i);
        offsetInSection = fileOffset - s.offset;
        if (sectionName) *sectionName = SectionName(f, t, s);
        return true;
    }
    return false;
}

}  // namespace platform
