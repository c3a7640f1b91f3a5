#pragma once
// Capture of fatal faults (segmentation faults, bus errors, illegal
// instructions, arithmetic faults, aborts). A fault leaves the process in an
// unknown state - the heap, a lock or the display driver may be broken - so
// the handler does as little as possible: on its own stack, with calls that
// are safe inside a signal handler, it writes the raw facts of the fault to a
// file, then starts the program again in place with arguments that make the
// fresh copy read the facts, build the report and show it. A second fault
// inside the handler ends the process at once.
//
// The facts file holds one "KEY=value" line per fact; values never hold line
// breaks. The handler writes:
//   SIGNAL         the signal number
//   PC             the faulting instruction's address (hexadecimal)
//   MODULE         the file mapped at that address ("" when none)
//   MODULE_START   start of that mapping (hexadecimal)
//   MODULE_OFFSET  file offset of that mapping's start (hexadecimal)
//   LIB_DISPLAY, LIB_3D, LIB_3D_DRIVER, LIB_SOUND
//                  file names of the window, OpenGL, OpenGL driver and sound
//                  libraries mapped at the time (absent when not loaded)
// then whatever the program's own fact writer adds.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Writes fact lines from inside the fault handler: it only copies bytes and
// calls write(), so it is safe there. Control bytes in values become blanks
// and each value is cut at kMaxValue bytes.
class CrashFactSink {
public:
    static constexpr size_t kMaxValue = 2048;

    explicit CrashFactSink(int fd) : mFd(fd) {}
    void Write(const char* key, const char* value);
    void WriteUnsigned(const char* key, uint64_t value);
    void WriteHex(const char* key, uint64_t value);
    void WriteBool(const char* key, bool value);

private:
    void Put(const char* bytes, size_t n);
    int mFd;
};

// Called by the handler after the platform's own facts. It must read only
// plain memory and write through the sink: no allocation, no locks.
using CrashFactWriter = void (*)(CrashFactSink& sink);

struct CrashHandlerSettings {
    std::string factsPath;                  // the file the handler writes
    std::vector<std::string> restartArguments;  // after argv[0], e.g. {"--crash-report", path}
    std::string program;                    // empty: this program again
    CrashFactWriter writer = nullptr;
};

// Installs the handler for the fatal signals on an alternate stack. Every
// string is copied now, so the handler needs no allocation. Returns false
// when a handler could not be installed.
bool InstallCrashHandler(const CrashHandlerSettings& settings);
// Puts the earlier signal actions back (tests; the game keeps its handler).
void UninstallCrashHandler();
// The started-again program unblocks the fatal signals it may have inherited
// from the handler, so a fault of its own is not silently held back.
void UnblockFatalSignals();

// The path of the running program's file ("" when it cannot be found).
std::string ProgramPath();
// This process's id, to give each run its own facts file.
int ProcessId();

// Reads a facts file into a map; false when it cannot be read. Lines without
// '=' are skipped; a key given twice keeps its first value.
bool ReadCrashFacts(const std::string& path, std::map<std::string, std::string>& facts);

// Finds the section of an ELF file that holds a file offset: its index in the
// section table (the first real section is 1) and the offset within it.
// False when the file is no readable ELF file or no loaded section holds the
// offset.
bool FindElfSection(const std::string& path, uint64_t fileOffset, uint32_t& section,
                    uint64_t& offsetInSection, std::string* sectionName = nullptr);

// "<system> <release> - Build <version>", e.g. "Linux 6.1.0 - Build #1 SMP".
std::string OsVersionText();

}  // namespace platform
