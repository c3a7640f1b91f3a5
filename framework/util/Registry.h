#pragma once
// The program's one settings store. Each owner of settings opens the key,
// reads or writes its group of values and closes the key again. The values
// live in one text file per user (see platform/SettingsStore.h); the shapes
// and read rules are those of the game's settings: an int is 4 bytes, a
// float its 4 bytes, a bool 1 byte that reads true only when it is 1, and
// data any number of bytes.

#include <cstddef>
#include <cstdint>
#include <string>

class Registry {
public:
    Registry();
    virtual ~Registry();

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
    // 0 when the value was read; a non-zero error code otherwise.
    int ReadData(const char* name, void* buffer, size_t size);
    bool Exists(const char* name);

private:
    std::string mKeyPath;
    bool mOpen = false;
};
