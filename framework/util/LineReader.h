#pragma once
// Reads a text file line by line for the scene importer. A line ends at CR
// or LF (so CR LF, LF and CR files read alike); control bytes at the start
// of a line are skipped, and lines left empty are passed over, so a blank
// line never reads as the end of the file. A byte counts as a control byte
// when, taken as signed, it is below 32 (bytes above 127 too). In blank mode
// each later control byte becomes a blank and runs of blanks become one.

#include <memory>
#include <string>

class FileBlockReader;

class LineReader {
public:
    LineReader();
    virtual ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // A game name found through the path resolver, or a real path.
    bool Open(const char* name);
    // The next line, valid until the next call; null at the end of the file.
    const char* ReadLine(bool blankMode);
    void Close();

private:
    std::unique_ptr<FileBlockReader> mFile;
    std::string mLine;
};
