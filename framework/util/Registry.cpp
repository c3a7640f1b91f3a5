/*
 * Keeps settings as named values under one key path, in a store that is held only between Open and
 * Close. Open loads it, the Write methods change the loaded copy, and Close saves it. SetPath has
 * to come before Open, which loads nothing while the path is empty. Floats and bools are written
 * as raw bytes through WriteData, and the typed reads all go through ReadData.
 */
#include "framework/util/Registry.h"

#include <bit>
#include <cstring>

#include "framework/util/DebugLog.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace {

uint32_t FromLittleEndian(const uint8_t b[4]) {
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void ToLittleEndian(uint32_t v, uint8_t b[4]) {
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
    b[2] = uint8_t(v >> 16);
    b[3] = uint8_t(v >> 24);
}

}  // namespace

Registry::Registry() = default;

Registry::~Registry() { Close(); }

void Registry::SetPath(const char* subKey) {
    mKeyPath = "SOFTWARE\\";
    if (subKey) mKeyPath += subKey;
}

void Registry::Open() {
    // Writes changes from an earlier Open before the file is read again.
    Close();
    if (mKeyPath.empty()) return;
    std::string file = platform::SettingsStore::DefaultFilePath();
    size_t slash = file.rfind('/');
    if (slash != std::string::npos && slash > 0 && !platform::MakeDirectories(file.substr(0, slash))) {
        gDebugLog.Print("Registry: no settings folder for %s", file.c_str());
        return;
    }
    auto store = std::make_unique<platform::SettingsStore>(file);
    // A file that exists but cannot be read is left alone rather than
    // replaced by a file holding only this session's values.
    if (!store->Load()) {
        gDebugLog.Print("Registry: could not read %s", file.c_str());
        return;
    }
    mStore = std::move(store);
    mOpen = true;
}

void Registry::Close() {
    // mStore is set exactly while mOpen is true, so the flag guards the pointer. A failed save is
    // logged and the changes go with the store.
    if (mOpen && mStore->IsChanged() && !mStore->Save())
        gDebugLog.Print("Registry: could not save %s", mStore->FilePath().c_str());
    mStore.reset();
    mOpen = false;
}

void Registry::WriteInt(const char* name, int32_t value) {
    if (mOpen && name) mStore->SetDword(mKeyPath, name, uint32_t(value));
}

void Registry::WriteFloat(const char* name, float value) {
    uint8_t bytes[4];
    ToLittleEndian(std::bit_cast<uint32_t>(value), bytes);
    WriteData(name, bytes, sizeof(bytes));
}

void Registry::WriteBool(const char* name, bool value) {
    uint8_t byte = value ? 1 : 0;
    WriteData(name, &byte, 1);
}

void Registry::WriteData(const char* name, const void* bytes, size_t size) {
    if (!mOpen || !name || (!bytes && size > 0)) return;
    mStore->SetBinary(mKeyPath, name, bytes, size);
}

int Registry::ReadData(const char* name, void* buffer, size_t size) {
    if (!mOpen) return kErrorNotOpen;
    if (!name || (!buffer && size > 0)) return kErrorBadParameter;
    const platform::SettingsStore::Value* value = mStore->Find(mKeyPath, name);
    if (!value) return kErrorNotFound;
    // An oversized value is refused whole, so the buffer never receives a cut value.
    if (value->bytes.size() > size) return kErrorMoreData;
    if (!value->bytes.empty()) std::memcpy(buffer, value->bytes.data(), value->bytes.size());
    return kOk;
}

int32_t Registry::ReadInt(const char* name) {
    // The zeros fill in for bytes a shorter value does not supply: a single stored byte 5 reads as
    // 5.
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (ReadData(name, bytes, sizeof(bytes)) != kOk) return 0;
    return int32_t(FromLittleEndian(bytes));
}

float Registry::ReadFloat(const char* name) {
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (ReadData(name, bytes, sizeof(bytes)) != kOk) return 0.0f;
    return std::bit_cast<float>(FromLittleEndian(bytes));
}

bool Registry::ReadBool(const char* name) {
    uint8_t byte = 0;
    // A 4-byte value does not fit the single byte and so reads false, even when it holds 1.
    return ReadData(name, &byte, 1) == kOk && byte == 1;
}

bool Registry::Exists(const char* name) {
    return mOpen && name && mStore->Find(mKeyPath, name) != nullptr;
}
