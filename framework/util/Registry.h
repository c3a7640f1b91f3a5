#pragma once
// The program's one settings store. Each owner of settings opens the key,
// reads or writes its group of values and closes the key again. The values
// live in one text file per user (see platform/SettingsStore.h); the shapes
// and read rules are those of the game's settings: an int is 4 bytes, a
// float its 4 bytes, a bool 1 byte that reads true only when it is 1, and
// data any number of bytes.
//
// Opening reads the whole file; closing writes it back when something
// changed. While no key is open (never opened, or the settings folder
// cannot be made or the file cannot be read) every read gives its failure
// value and every write does nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class SettingsStore;
}

class Registry {
public:
    // The codes ReadData returns.
    static constexpr int kOk = 0;
    static constexpr int kErrorNotFound = 2;        // no such value
    static constexpr int kErrorNotOpen = 6;         // no key is open
    static constexpr int kErrorBadParameter = 87;   // no name, or no buffer
    static constexpr int kErrorMoreData = 234;      // the value is larger than the buffer

    Registry();
    virtual ~Registry();

    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The key path becomes "SOFTWARE\<subKey>".
    void SetPath(const char* subKey);
    const std::string& Path() const { return mKeyPath; }

    void Open();
    void Close();
    bool IsOpen() const { return mOpen; }

    void WriteInt(const char* name, int32_t value);
    void WriteFloat(const char* name, float value);
    void WriteBool(const char* name, bool value);
    void WriteData(const char* name, const void* bytes, size_t size);

    int32_t ReadInt(const char* name);
    float ReadFloat(const char* name);
    bool ReadBool(const char* name);
    // 0 when the value was read; a non-zero error code otherwise. A value
    // shorter than the buffer fills its first bytes and leaves the rest.
    int ReadData(const char* name, void* buffer, size_t size);
    bool Exists(const char* name);

private:
    std::string mKeyPath;
    bool mOpen = false;
    std::unique_ptr<platform::SettingsStore> mStore;
};
