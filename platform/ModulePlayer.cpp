// Tracker modules on libopenmpt, rendered inside the mixer's callback.
#include <libopenmpt/libopenmpt.h>

#include <algorithm>

#include "platform/AudioDevice.h"
#include "platform/AudioMixerCore.h"
#include "platform/AudioModulePlayer.h"
#include "platform/Paths.h"

namespace platform {

namespace audio {

// Owns the libopenmpt module and frees it when destroyed. Such a module must not be used from two
// threads at once, so Play and CurrentOrder hold the mixer's mutex while they touch it.
struct OpenmptVoice final : ModuleVoice {
    explicit OpenmptVoice(openmpt_module* m) : module(m) {}
    ~OpenmptVoice() override { openmpt_module_destroy(module); }

    // Returns the frames actually written, which can be fewer than asked for when the song ends.
    size_t Render(float* interleaved, size_t frames) override {
        return openmpt_module_read_interleaved_float_stereo(module, int32_t(kAudioOutputRate),
                                                            frames, interleaved);
    }

    openmpt_module* module;
    // Copied once at load, so OrderCount and the range check in Play need no lock.
    int orders = 0;
};

}  // namespace audio

namespace {

// At the end of a song the module reports it and stays put, so the player
// can stop there; the next Play seeks anyway.
const openmpt_module_initial_ctl kInitialCtls[] = {
    {"play.at_end", "continue"},
    {nullptr, nullptr},
};

void SetResult(ModuleLoadResult* result, ModuleLoadResult value) {
    if (result) *result = value;
}

// An unchecked cast, valid because LoadMemory gives each player an OpenmptVoice. Another kind of
// voice would break it.
audio::OpenmptVoice& Voice(audio::ModuleVoice& voice) {
    return static_cast<audio::OpenmptVoice&>(voice);
}

}  // namespace

// An empty path or a failed read gives CannotOpen; a file that yields no bytes is passed on and
// ends as UnknownFormat.
std::unique_ptr<ModulePlayer> ModulePlayer::LoadFile(const std::string& realPath,
                                                     ModuleLoadResult* result) {
    std::vector<uint8_t> bytes;
    if (realPath.empty() || !ReadWholeFile(realPath, bytes)) {
        SetResult(result, ModuleLoadResult::CannotOpen);
        return nullptr;
    }
    return LoadMemory(bytes.data(), bytes.size(), result);
}

std::unique_ptr<ModulePlayer> ModulePlayer::LoadMemory(const void* data, size_t size,
                                                       ModuleLoadResult* result) {
    if (!data || size == 0) {
        SetResult(result, ModuleLoadResult::UnknownFormat);
        return nullptr;
    }
    int error = OPENMPT_ERROR_OK;
    // libopenmpt does not need the data once the module is made, so LoadFile may pass its local
    // buffer.
    openmpt_module* module = openmpt_module_create_from_memory2(
        data, size, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, &error,
        nullptr, kInitialCtls);
    if (!module) {
        SetResult(result, error == OPENMPT_ERROR_OUT_OF_MEMORY ? ModuleLoadResult::OutOfMemory
                                                               : ModuleLoadResult::UnknownFormat);
        return nullptr;
    }
    // From here the voice owns the module, and an early exit would free it.
    auto voice = std::make_unique<audio::OpenmptVoice>(module);
    voice->orders = openmpt_module_get_num_orders(module);
    SetResult(result, ModuleLoadResult::Ok);
    return std::unique_ptr<ModulePlayer>(new ModulePlayer(std::move(voice)));
}

// The mixer gets a plain pointer while the player keeps ownership, so the destructor has to remove
// it.
ModulePlayer::ModulePlayer(std::unique_ptr<audio::ModuleVoice> voice) : mVoice(std::move(voice)) {
    audio::MixerCore::Instance().AddModule(mVoice.get());
}

// The body runs before mVoice is destroyed, so the mixer has dropped the pointer by the time the
// module is freed.
ModulePlayer::~ModulePlayer() {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    core.RemoveModule(mVoice.get());
}

int ModulePlayer::OrderCount() const { return Voice(*mVoice).orders; }

// Starts from row 0 of the given order, even if the song is already playing. With 12 orders, 0 to
// 11 are accepted; anything else returns false and leaves the current playback alone.
bool ModulePlayer::Play(int orderPosition, bool loop) {
    audio::OpenmptVoice& v = Voice(*mVoice);
    if (orderPosition < 0 || orderPosition >= v.orders) return false;
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    // Taken after Sync, as in the other methods that use both. The mutex is not recursive, so
    // nothing called below may lock it again.
    std::lock_guard<std::mutex> lock(core.Mutex());
    // -1 repeats without end, 0 plays the song once.
    openmpt_module_set_repeat_count(v.module, loop ? -1 : 0);
    openmpt_module_set_position_order_row(v.module, orderPosition, 0);
    v.looping = loop;
    v.playing = true;
    return true;
}

// Only clears the flag. The module keeps its position, but Play sets a new one, so there is no
// resuming.
void ModulePlayer::Stop() {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    mVoice->playing = false;
}

// Out-of-range values are clamped: 150 becomes 100 and -5 becomes 0.
void ModulePlayer::SetVolume(int volume) {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    mVoice->volume = std::clamp(volume, 0, 100);
}

int ModulePlayer::Volume() const {
    std::lock_guard<std::mutex> lock(audio::MixerCore::Instance().Mutex());
    return mVoice->volume;
}

bool ModulePlayer::IsPlaying() const {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    return mVoice->playing;
}

bool ModulePlayer::IsLooping() const {
    std::lock_guard<std::mutex> lock(audio::MixerCore::Instance().Mutex());
    return mVoice->looping;
}

// Asks the module itself, so it also answers while stopped.
int ModulePlayer::CurrentOrder() const {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    std::lock_guard<std::mutex> lock(core.Mutex());
    return openmpt_module_get_current_order(Voice(*mVoice).module);
}

// Passes the value on unclamped and without taking the mutex here, unlike the player's own
// SetVolume.
void SetGlobalMusicVolume(int volume) {
    auto& core = audio::MixerCore::Instance();
    core.Sync();
    core.SetMusicVolume(volume);
}

int GlobalMusicVolume() { return audio::MixerCore::Instance().MusicVolume(); }

}  // namespace platform
