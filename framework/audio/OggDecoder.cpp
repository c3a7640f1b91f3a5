// The only file that sees the integer Vorbis decoder's headers: its names
// clash with the float decoder the module player uses (see the build), so
// nothing else may declare them.
#include "framework/audio/OggDecoder.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

// An effect longer than this is not an effect; the rest is dropped rather
// than letting a broken length claim the machine's memory.
constexpr size_t kMaxDecodedBytes = size_t(64) << 20;
constexpr int kReadChunk = 4096;

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

size_t ReadMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (s->size - s->position) / size);
    std::memcpy(ptr, s->data + s->position, items * size);
    s->position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemorySource*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(s->position);
    if (whence == SEEK_END) base = ogg_int64_t(s->size);
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(s->size)) return -1;
    s->position = size_t(target);
    return 0;
}

long TellMemory(void* source) { return long(static_cast<MemorySource*>(source)->position); }

// Reads until the decoder has nothing more or the kept bytes are full.
void DecodeAll(OggVorbis_File* vf, int channels, size_t limit, std::vector<uint8_t>& pcm) {
    char chunk[kReadChunk];
    int link = 0;
    while (pcm.size() < limit) {
        const long got = ov_read(vf, chunk, kReadChunk, &link);
        if (got == 0) break;
        if (got < 0) continue;  // a hole in the stream: carry on after it
        const vorbis_info* info = ov_info(vf, link);
        if (!info || info->channels != channels) break;  // a chained stream of another shape
        const size_t keep = std::min(size_t(got), limit - pcm.size());
        pcm.insert(pcm.end(), chunk, chunk + keep);
    }
}

}  // namespace

bool DecodeOggVorbis(const std::vector<uint8_t>& file, DecodedSound* out) {
    if (file.empty() || !out) return false;
    MemorySource source{file.data(), file.size(), 0};
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File vf;
    if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return false;

    bool ok = false;
    const vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (info && (info->channels == 1 || info->channels == 2) && info->rate > 0 && total > 0) {
        out->format.channels = uint16_t(info->channels);
        out->format.sampleRate = uint32_t(info->rate);
        out->format.bitsPerSample = 16;
        const size_t blockAlign = out->format.BlockAlign();
        const uint64_t declared = uint64_t(total) * blockAlign;
        const size_t limit = size_t(std::min<uint64_t>(declared, kMaxDecodedBytes / blockAlign * blockAlign));
        out->pcm.clear();
        out->pcm.reserve(std::min<size_t>(limit, size_t(1) << 22));
        DecodeAll(&vf, info->channels, limit, out->pcm);
        out->pcm.resize(out->pcm.size() / blockAlign * blockAlign);
        ok = !out->pcm.empty();
    }
    ov_clear(&vf);
    return ok;
}
