/*
 * Decodes and encodes little-endian fields one at a time, whatever the byte order of the machine.
 * On the reading side every field goes through Take, which alone moves the position and checks the
 * space left; on the writing side everything ends in WriteBytes, which appends.
 */
#include "framework/geometry/MeshFileReader.h"

#include <bit>
#include <cstring>

bool MeshFileReader::Take(size_t bytes, const uint8_t*& at) {
    // The position never passes the size, so the subtraction cannot wrap, while adding a huge byte
    // count to the position could. After one failure every later read fails too, and the position
    // stays put.
    if (mFailed || bytes > mSize - mPosition) {
        mFailed = true;
        return false;
    }
    at = mData + mPosition;
    mPosition += bytes;
    return true;
}

int32_t MeshFileReader::ReadInt32() {
    const uint8_t* p = nullptr;
    if (!Take(4, p)) return 0;
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                       uint32_t(p[3]) << 24;
    return std::bit_cast<int32_t>(v);
}

uint16_t MeshFileReader::ReadUInt16() {
    const uint8_t* p = nullptr;
    if (!Take(2, p)) return 0;
    return uint16_t(p[0] | p[1] << 8);
}

float MeshFileReader::ReadFloat() { return std::bit_cast<float>(ReadInt32()); }

void MeshFileReader::ReadFloats(float* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = ReadFloat();
}

MeshVertex MeshFileReader::ReadVertex() {
    MeshVertex v;
    ReadFloats(v.Floats(), 8);
    return v;
}

MeshRgba MeshFileReader::ReadRgba() {
    MeshRgba c;
    c.r = ReadFloat();
    c.g = ReadFloat();
    c.b = ReadFloat();
    c.a = ReadFloat();
    return c;
}

void MeshFileReader::Skip(size_t bytes) {
    const uint8_t* p = nullptr;
    Take(bytes, p);
}

int32_t MeshFileReader::ReadCount(size_t recordBytes) {
    const int32_t n = ReadInt32();
    if (mFailed) return 0;
    // Dividing avoids the overflow a product could have. With 200 bytes left and records of 96, at
    // most 2 pass. A record size of 0 skips the space check.
    if (n < 0 || (recordBytes > 0 && size_t(n) > Remaining() / recordBytes)) {
        mFailed = true;
        return 0;
    }
    return n;
}

std::string MeshFileReader::ReadText(int32_t maxLength, bool* hasText) {
    if (hasText) *hasText = false;
    const int32_t length = ReadInt32();
    if (mFailed) return {};
    if (length < 0 || length > maxLength) {
        mFailed = true;
        return {};
    }
    const uint8_t* p = nullptr;
    if (!Take(size_t(length), p)) return {};
    if (length == 0) return {};
    if (hasText) *hasText = true;
    // The whole stored length is already consumed, so the next field lines up even when a zero
    // comes early: five bytes holding ab, zero, cd give "ab". Without any zero, all bytes are the
    // text.
    const void* zero = std::memchr(p, 0, size_t(length));
    const size_t n = zero ? size_t(static_cast<const uint8_t*>(zero) - p) : size_t(length);
    return std::string(reinterpret_cast<const char*>(p), n);
}

void MeshFileWriter::WriteInt32(int32_t value) {
    const uint32_t v = std::bit_cast<uint32_t>(value);
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    WriteBytes(b, 4);
}

void MeshFileWriter::WriteUInt16(uint16_t value) {
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    WriteBytes(b, 2);
}

void MeshFileWriter::WriteFloat(float value) { WriteInt32(std::bit_cast<int32_t>(value)); }

void MeshFileWriter::WriteFloats(const float* values, int count) {
    for (int i = 0; i < count; ++i) WriteFloat(values[i]);
}

void MeshFileWriter::WriteVertex(const MeshVertex& vertex) { WriteFloats(vertex.Floats(), 8); }

void MeshFileWriter::WriteRgba(const MeshRgba& colour) {
    WriteFloat(colour.r);
    WriteFloat(colour.g);
    WriteFloat(colour.b);
    WriteFloat(colour.a);
}

void MeshFileWriter::WriteText(const std::string& text, bool emptyAsZero) {
    if (text.empty() && emptyAsZero) {
        WriteInt32(0);
        return;
    }
    // "abc" is stored as length 4 and four bytes. An empty text stored as length 1 reads back as
    // present but empty, unlike length 0.
    WriteInt32(int32_t(text.size() + 1));
    WriteBytes(text.data(), text.size());
    const uint8_t zero = 0;
    WriteBytes(&zero, 1);
}

void MeshFileWriter::WriteBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    // The data must not point into this buffer, as growing it may move the bytes.
    mBytes.insert(mBytes.end(), p, p + size);
}
