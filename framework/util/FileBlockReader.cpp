/*
 * Opens a file and fills the block that Next hands out; a new block is read only once the old one
 * is used up.
 */
#include "framework/util/FileBlockReader.h"

#include "platform/Paths.h"

bool FileBlockReader::Open(const char* name) {
    Close();
    if (!name || !*name) return false;
    std::string path = platform::PathResolver::Instance().ResolveRead(name);
    if (path.empty()) return false;
    mFile = std::fopen(path.c_str(), "rb");
    return mFile != nullptr;
}

void FileBlockReader::Close() {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
    // Equal positions make Next call Refill, which gives the end of file while no file is open.
    mPosition = 0;
    mFilled = 0;
}

bool FileBlockReader::Refill() {
    if (!mFile) return false;
    mPosition = 0;
    mFilled = std::fread(mBlock, 1, sizeof(mBlock), mFile);
    return mFilled > 0;
}
