/*
 * Packs numbers and text into a growing byte buffer and reads them back, low byte first except in
 * U16BE. Reads all pass through Take, which either hands over the bytes and moves on or marks the
 * reader failed for good.
 */
#include "tools/content/Bytes.h"

#include <cstring>

namespace content {

void ByteWriter::U16(uint16_t v) {
    U8(uint8_t(v & 0xFF));
    U8(uint8_t(v >> 8));
}

void ByteWriter::U16BE(uint16_t v) {
    U8(uint8_t(v >> 8));
    U8(uint8_t(v & 0xFF));
}

void ByteWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(uint8_t((v >> (8 * i)) & 0xFF));
}

void ByteWriter::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void ByteWriter::Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), p, p + size);
}

void ByteWriter::Padded(std::string_view text, size_t size) {
    for (size_t i = 0; i < size; ++i) U8(i < text.size() ? uint8_t(text[i]) : 0);
}

void ByteWriter::CountedText(std::string_view text) {
    I32(static_cast<int32_t>(text.size() + 1));
    Text(text);
    U8(0);
}

// The four bytes must already have been written, since the offset is not checked.
void ByteWriter::PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) mBytes[at + i] = uint8_t((v >> (8 * i)) & 0xFF);
}

const uint8_t* ByteReader::Take(size_t bytes) {
    // Subtracting cannot wrap, because mPosition never passes mSize; adding a huge request to the
    // position could.
    if (mFailed || mSize - mPosition < bytes) {
        mFailed = true;
        return nullptr;
    }
    const uint8_t* at = mData + mPosition;
    mPosition += bytes;
    return at;
}

uint8_t ByteReader::U8() {
    const uint8_t* p = Take(1);
    return p ? p[0] : 0;
}

uint16_t ByteReader::U16() {
    const uint8_t* p = Take(2);
    return p ? uint16_t(p[0] | (p[1] << 8)) : 0;
}

uint32_t ByteReader::U32() {
    const uint8_t* p = Take(4);
    if (!p) return 0;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

float ByteReader::F32() {
    uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

int32_t ByteReader::Count(size_t recordBytes) {
    int32_t n = I32();
    if (mFailed) return 0;
    // Dividing avoids overflow in n * recordBytes: with 100 bytes left and 12-byte records, 8
    // passes and 9 fails.
    if (n < 0 || (recordBytes > 0 && size_t(n) > Remaining() / recordBytes)) {
        mFailed = true;
        return 0;
    }
    return n;
}

std::string ByteReader::CountedText(int32_t maxLength) {
    int32_t n = I32();
    // A length of zero or less uses up its own four bytes without failing the reader.
    if (mFailed || n <= 0) return {};
    if (n > maxLength) {
        mFailed = true;
        return {};
    }
    const uint8_t* p = Take(size_t(n));
    if (!p) return {};
    // The text ends at the first zero, though all n bytes are already consumed.
    size_t len = 0;
    while (len < size_t(n) && p[len] != 0) ++len;
    return std::string(reinterpret_cast<const char*>(p), len);
}

void ByteReader::Skip(size_t bytes) { Take(bytes); }

}  // namespace content
