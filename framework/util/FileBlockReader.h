#pragma once
// Reads a game file a block at a time and hands it out byte by byte, so the
// text readers can go character by character without a system call each.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class FileBlockReader {
public:
    static constexpr size_t kBlockSize = 16384;

    FileBlockReader() = default;
    ~FileBlockReader() { Close(); }
    FileBlockReader(const FileBlockReader&) = delete;
    FileBlockReader& operator=(const FileBlockReader&) = delete;

    // A game name ("DATA\HS.CFG") found through the path resolver, or a real
    // path. False when the file cannot be opened.
    bool Open(const char* name);
    void Close();
    bool IsOpen() const { return mFile != nullptr; }

    // The next byte (0..255), or -1 at the end of the file.
    int Next() {
        if (mPosition == mFilled && !Refill()) return -1;
        return mBlock[mPosition++];
    }

private:
    bool Refill();

    std::FILE* mFile = nullptr;
    uint8_t mBlock[kBlockSize];
    size_t mPosition = 0;
    size_t mFilled = 0;
};
