#pragma once
// The settings file: one text file per user, settings.ini in the config
// folder, holding each key path as a section and one typed value a line:
//
//   [SOFTWARE\Quillvane\Trundlebowl]
//   Screen Width = dword:800
//   Sound Volume = binary:0000803f
//
// A dword is the decimal value of 4 little-endian bytes; binary is any
// number of bytes in hex. The file is read whole and written whole, through
// a temporary file and a rename, so a save that is cut short leaves the old
// file. Lines that cannot be understood are skipped, so a damaged file loses
// only the values it no longer holds. Names and sections match without
// regard to case, as the settings always have.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SettingsStore {
public:
    enum class Kind : uint8_t { Dword, Binary };

    struct Value {
        Kind kind = Kind::Binary;
        std::vector<uint8_t> bytes;  // a dword is its 4 little-endian bytes
    };

    // The real path of the settings file: settings.ini in the config folder.
    static std::string DefaultFilePath();

    explicit SettingsStore(std::string filePath = DefaultFilePath());

    const std::string& FilePath() const { return mFilePath; }

    // Reads the whole file. A missing file gives an empty store and true; an
    // unreadable one an empty store and false. Garbage lines are skipped.
    bool Load();
    // Writes every value, atomically. False when the file could not be
    // written; the old file is then left as it was.
    bool Save();
    // True when a value was set since the last Load or Save.
    bool IsChanged() const { return mChanged; }

    // Null when the value does not exist.
    const Value* Find(std::string_view section, std::string_view name) const;
    void SetDword(std::string_view section, std::string_view name, uint32_t value);
    void SetBinary(std::string_view section, std::string_view name, const void* bytes, size_t size);

    // The file's text for the current values, and the parser of that text.
    std::string ToText() const;
    void FromText(std::string_view text);

    // A name or section the file can hold: not empty, no control bytes, and
    // not starting or ending with a blank (those would be lost on reading).
    static bool IsStorableName(std::string_view name);

private:
    struct Entry {
        std::string name;
        Value value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    void Set(std::string_view section, std::string_view name, Value value);

    std::string mFilePath;
    std::vector<Section> mSections;
    bool mChanged = false;
};

}  // namespace platform
