/*
 * Builds each line in mLine from single bytes of a FileBlockReader. ReadLine takes the byte that
 * ends a line and drops it; the LF of a CR LF pair is then skipped as a leading control byte by
 * the next call.
 */
#include "framework/util/LineReader.h"

#include "framework/util/FileBlockReader.h"

namespace {

constexpr int kCr = 13;
constexpr int kLf = 10;

bool IsControl(int c) { return c < 32 || c > 127; }

}  // namespace

LineReader::LineReader() = default;

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const char* name) {
    Close();
    // Kept local until it opens, so a set mFile means an open file.
    auto file = std::make_unique<FileBlockReader>();
    if (!file->Open(name)) return false;
    mFile = std::move(file);
    return true;
}

void LineReader::Close() {
    mFile.reset();
    std::string().swap(mLine);
}

const char* LineReader::ReadLine(bool blankMode) {
    mLine.clear();
    if (!mFile) return nullptr;
    // Line ends are control bytes too, so this also passes over blank lines.
    int c = mFile->Next();
    while (c >= 0 && IsControl(c)) c = mFile->Next();
    if (c < 0) return nullptr;
    for (; c >= 0 && c != kCr && c != kLf; c = mFile->Next()) {
        char ch = char(c);
        if (blankMode) {
            if (IsControl(c)) ch = ' ';
            // Two tabs between "a" and "b" come out as one blank: "a b".
            if (ch == ' ' && !mLine.empty() && mLine.back() == ' ') continue;
        }
        mLine.push_back(ch);
    }
    return mLine.c_str();
}
