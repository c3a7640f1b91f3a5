// The settings file over hostile text, as a hand-edited or damaged
// settings.ini: the store takes what it can, and what it writes back reads
// in again to the very same text. The settings owners then read it through
// the registry with every buffer size.
#include <cstring>
#include <string>
#include <string_view>

#include "framework/util/Registry.h"
#include "platform/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr const char* kSubKey = "Quillvane\\Trundlebowl";
constexpr const char* kNames[] = {"Screen Width", "Sound Volume", "Music Volume", "Fullscreen", "A", ""};

void ReadThroughRegistry() {
    Registry registry;
    registry.SetPath(kSubKey);
    registry.Open();
    if (!registry.IsOpen()) return;
    for (const char* name : kNames) {
        registry.ReadInt(name);
        registry.ReadFloat(name);
        registry.ReadBool(name);
        bool exists = registry.Exists(name);
        uint8_t buffer[16];
        for (size_t size = 0; size <= sizeof buffer; ++size) {
            std::memset(buffer, 0xAB, sizeof buffer);
            int code = registry.ReadData(name, size ? buffer : nullptr, size);
            FUZZ_CHECK(exists == (code != Registry::kErrorNotFound));
            // Nothing is written past the buffer it was given.
            for (size_t i = size; i < sizeof buffer; ++i) FUZZ_CHECK(buffer[i] == 0xAB);
        }
    }
    registry.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = platform::SettingsStore::DefaultFilePath();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    platform::SettingsStore store("unused");
    store.FromText(text);
    std::string written = store.ToText();
    platform::SettingsStore again("unused");
    again.FromText(written);
    FUZZ_CHECK(again.ToText() == written);

    fuzz::WriteFile(path, data, size);
    ReadThroughRegistry();
    return 0;
}
