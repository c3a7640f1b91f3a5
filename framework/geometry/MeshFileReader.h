#pragma once
// Reads the packed little-endian mesh formats (".mesh", ".meshworld",
// ".meshcollision", ".cached") from a byte buffer, field by field. Every read
// is checked against what is left: a short read sets the failed flag, hands
// back zeros and never touches bytes past the end, so a reader can check once
// per record. Counts are checked against the bytes they would need before
// anything is allocated for them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/geometry/MeshVertex.h"

class MeshFileReader {
public:
    MeshFileReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    explicit MeshFileReader(const std::vector<uint8_t>& bytes)
        : mData(bytes.data()), mSize(bytes.size()) {}

    bool Failed() const { return mFailed; }
    // Marks the data bad (a count that cannot be right, a name too long).
    void Fail() { mFailed = true; }
    size_t Remaining() const { return mFailed ? 0 : mSize - mPosition; }
    size_t Position() const { return mPosition; }
    bool AtEnd() const { return !mFailed && mPosition == mSize; }

    int32_t ReadInt32();
    uint16_t ReadUInt16();
    float ReadFloat();
    void ReadFloats(float* out, int count);
    MeshVertex ReadVertex();
    MeshRgba ReadRgba();
    // Skips bytes; fails when fewer are left.
    void Skip(size_t bytes);

    // A count of records of recordBytes each that must still fit in the
    // data: negative or too large fails (and gives 0).
    int32_t ReadCount(size_t recordBytes);

    // A stored text: int32 length (counting the terminating zero, which is
    // stored), then the bytes. Length 0 is no text (hasText false). A length
    // above maxLength, or bytes past the end, fail. The text ends at its
    // first zero byte.
    std::string ReadText(int32_t maxLength, bool* hasText = nullptr);

private:
    bool Take(size_t bytes, const uint8_t*& at);

    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
    bool mFailed = false;
};

// Builds the same formats into a byte buffer: the tests' fixtures and the
// content builder write with it.
class MeshFileWriter {
public:
    void WriteInt32(int32_t value);
    void WriteUInt16(uint16_t value);
    void WriteFloat(float value);
    void WriteFloats(const float* values, int count);
    void WriteVertex(const MeshVertex& vertex);
    void WriteRgba(const MeshRgba& colour);
    // int32 length with the zero, then the bytes and the zero; an empty
    // text is written as length 0 when emptyAsZero, else as length 1.
    void WriteText(const std::string& text, bool emptyAsZero = true);
    void WriteBytes(const void* data, size_t size);

    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    std::vector<uint8_t>& Bytes() { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};
