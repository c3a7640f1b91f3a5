/*
 * Plays named songs from one module file and fades them. Load finds the file through the path
 * resolver and makes the player; ReadSongTable and AddSong fill the table that turns a name into
 * an order position for that player. A fade is set up by one call and carried out by Update, which
 * moves mLevel a step at a time and passes it to the player. Without a player the levels still
 * move, in silence.
 */
#include "framework/audio/MusicModule.h"

#include <cstdio>

#include "framework/audio/MusicSystem.h"
#include "framework/util/DebugLog.h"
#include "framework/util/XmlReader.h"
#include "platform/Paths.h"

namespace {

// Why a module did not load, as the debug log words it.
enum class LoadFailure { OutOfMemory, CannotOpen, UnknownFormat, NoDevice, No3DSupport, Other };

const char* LoadFailureText(LoadFailure failure) {
    switch (failure) {
        case LoadFailure::OutOfMemory: return "There is insufficent memory.";
        case LoadFailure::CannotOpen: return "The file could not be opened.";
        case LoadFailure::UnknownFormat: return "The file's format is not recognised/supported.";
        case LoadFailure::NoDevice: return "BASS_Init has not been successfully called.";
        // Never reported: the player mixes every module in software and asks
        // the device for no 3D sound, so nothing can fail that way.
        case LoadFailure::No3DSupport: return "Couldn't initialize 3D support.";
        case LoadFailure::Other: break;
    }
    return "Some other mystery problem!";
}

LoadFailure FailureOf(platform::ModuleLoadResult result) {
    switch (result) {
        case platform::ModuleLoadResult::OutOfMemory: return LoadFailure::OutOfMemory;
        case platform::ModuleLoadResult::CannotOpen: return LoadFailure::CannotOpen;
        case platform::ModuleLoadResult::UnknownFormat: return LoadFailure::UnknownFormat;
        // Load asks for a reason only when it has no player, so even Ok is worded as a failure.
        case platform::ModuleLoadResult::Ok: break;
    }
    return LoadFailure::Other;
}

void LogLoadFailure(const std::string& file, LoadFailure failure) {
    gDebugLog.Print("MusicModule::Load(%s): %s", file.c_str(), LoadFailureText(failure));
}

bool SameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        // Only the letters a to z are folded, whatever the locale; other bytes must match exactly.
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    // Both names must end together: "Menu" against "Menu2" leaves the loop at 4 with a character
    // left over, and does not match.
    return i == a.size() && b[i] == '\0';
}

// The order position of a song, written in hexadecimal; 0 when unreadable.
int32_t ReadHexOrder(const char* text) {
    unsigned value = 0;
    // Scanning stops at the first character that is not a hexadecimal digit: "1A" gives 26, and so
    // does "1A;".
    if (std::sscanf(text, "%x", &value) != 1) return 0;
    return int32_t(value);
}

}  // namespace

MusicModule::MusicModule(MusicSystem* system) : mSystem(system) {}

MusicModule::~MusicModule() = default;

bool MusicModule::Load(const char* file) {
    mFileName = file ? file : "";
    if (!mSystem || !mSystem->HasDevice()) {
        LogLoadFailure(mFileName, LoadFailure::NoDevice);
        return false;
    }
    // Starts as a failure so that a name the resolver cannot find, which never reaches the player,
    // is logged as a file that could not be opened.
    platform::ModuleLoadResult result = platform::ModuleLoadResult::CannotOpen;
    const std::string path = platform::PathResolver::Instance().ResolveRead(mFileName);
    if (!path.empty()) mPlayer = platform::ModulePlayer::LoadFile(path, &result);
    if (!mPlayer) {
        LogLoadFailure(mFileName, FailureOf(result));
        return false;
    }
    return true;
}

// SONG elements each hold a NAME and a HEX; anything else is passed over.
void MusicModule::ReadSongTable(const char* file) {
    if (!file) return;
    XmlReader reader;
    reader.OpenFile(file);
    while (std::unique_ptr<XmlTag> tag = reader.NextTag()) {
        if (!tag->NameIs("SONG")) continue;
        // Both values start afresh for each SONG, so one without a HEX starts at 0 and takes
        // nothing from the song before.
        std::string name;
        int32_t order = 0;
        XmlReader inner;
        inner.OpenText(tag->Content());
        while (std::unique_ptr<XmlTag> field = inner.NextTag()) {
            if (field->NameIs("NAME")) name = field->Content();
            if (field->NameIs("HEX")) order = ReadHexOrder(field->Content());
        }
        AddSong(name.c_str(), order);
    }
}

void MusicModule::AddSong(const char* name, int32_t order) {
    mSongs.push_back(Song{name ? name : "", order});
}

MusicModule* MusicModule::Clone() {
    if (!mSystem) return nullptr;
    // The system owns the copy, so the caller must not delete it. Loading brings only the player,
    // so the song table is copied over separately.
    MusicModule* copy = mSystem->LoadModule(mFileName.c_str());
    if (copy) copy->mSongs = mSongs;
    return copy;
}

const Song* MusicModule::FindSong(const char* name) const {
    if (!name) return nullptr;
    for (const Song& song : mSongs)
        if (SameName(song.mName, name)) return &song;
    return nullptr;
}

void MusicModule::SetChannelVolume(float level) {
    // The level is passed on in whole hundredths: 0.5 becomes 50, and fractions are cut off.
    if (mPlayer) mPlayer->SetVolume(int(level * 100.0f));
}

void MusicModule::PlaySong(const char* name, bool loop) {
    const Song* song = FindSong(name);
    if (!song) return;
    mLevel = 1.0f;
    SetChannelVolume(mLevel);
    if (mPlayer) mPlayer->Play(song->mOrder, loop);
}

// With an unknown name the song already playing drops to silence and fades
// back in.
void MusicModule::FadeInSong(const char* name, float time, bool loop) {
    mFadingIn = true;
    mFadingOut = false;
    mFadeStep = FadeStep(time);
    PlaySong(name, loop);
    // PlaySong sets the level to 1, so the drop to 0 has to come after it.
    mLevel = 0.0f;
    SetChannelVolume(mLevel);
}

void MusicModule::FadeOut(float time) {
    mFadingOut = true;
    mFadingIn = false;
    mFadeStep = FadeStep(time);
}

void MusicModule::Stop() {
    if (mPlayer) mPlayer->Stop();
}

void MusicModule::Update() {
    if (mFadingIn) {
        mLevel += mFadeStep;
        if (mLevel >= 1.0f) {
            mLevel = 1.0f;
            mFadingIn = false;
        }
        SetChannelVolume(mLevel);
    }
    // Each fade call clears the other's flag, so the two branches do not pull against each other.
    if (mFadingOut) {
        mLevel -= mFadeStep;
        if (mLevel <= 0.0f) {
            mLevel = 0.0f;
            mFadingOut = false;
            Stop();
        }
        SetChannelVolume(mLevel);
    }
}

float MusicModule::FadeStep(float time) const {
    // Written as a negated test so that a NaN time also gives the single step.
    if (!(time > 0.0f)) return 1.0f;
    const float rate = float(mSystem ? mSystem->UpdateRate() : 88);
    return rate / (time * 100.0f) * 0.01f;
}
