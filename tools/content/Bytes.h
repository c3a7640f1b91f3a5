#pragma once
// Little-endian byte buffers, written and read field by field. The reader
// checks every read against what is left: a short read marks it failed and
// gives zeros, so a caller can test once per record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class ByteWriter {
public:
    void U8(uint8_t v) { mBytes.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void U16BE(uint16_t v);
    void Bytes(const void* data, size_t size);
    void Text(std::string_view text) { Bytes(text.data(), text.size()); }
    // A fixed-size field: the text cut or padded with zeros.
    void Padded(std::string_view text, size_t size);
    // int32 length counting the terminating zero, then the bytes and the zero.
    void CountedText(std::string_view text);
    // Overwrites four bytes already written.
    void PatchU32(size_t at, uint32_t v);

    size_t Size() const { return mBytes.size(); }
    const std::vector<uint8_t>& Data() const { return mBytes; }
    std::vector<uint8_t> Take() { return std::move(mBytes); }

private:
    std::vector<uint8_t> mBytes;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    // A count of records of recordBytes each that must still fit.
    int32_t Count(size_t recordBytes);
    // int32 length counting the zero, then the bytes; lengths above
    // maxLength fail. Length 0 (or less) is no text.
    std::string CountedText(int32_t maxLength = 1 << 20);
    void Skip(size_t bytes);

    bool Failed() const { return mFailed; }
    void Fail() { mFailed = true; }
    size_t Position() const { return mPosition; }
    size_t Remaining() const { return mFailed ? 0 : mSize - mPosition; }
    bool AtEnd() const { return !mFailed && mPosition == mSize; }

private:
    const uint8_t* Take(size_t bytes);

    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
    bool mFailed = false;
};

}  // namespace content
