/*
 * Crashes child processes on purpose and checks what the crash handler leaves behind. A child
 * installs the handler, names /bin/cat as the program to start again and then faults; cat prints
 * the facts file, so the parent can read the facts from the child's output and the outcome from
 * its exit status. The remaining tests call the helpers for reading facts, finding ELF sections
 * and naming the system directly, without a crash.
 */
#include "platform/CrashHandler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/Socket.h"
#include "tests/support/ChildProcess.h"

namespace {

// Kept opaque to the compiler, so the faults below are real faults.
int* volatile gNullPointer = nullptr;
using Function = void (*)();
volatile Function gNullFunction = nullptr;

enum class Fault { NullWrite, NullCall, StackOverflow, Abort };

int Recurse(int depth) {
    // The volatile kilobyte takes real stack space in each call, and reading it after the inner
    // call keeps the recursion from being turned into a loop, so the stack does run out.
    volatile char pad[1024];
    pad[0] = char(depth);
    if (depth < 0) return 0;  // never: depth only grows
    return Recurse(depth + 1) + pad[0];
}

// The faults are meant: the undefined-behaviour checker must let them happen.
[[noreturn]] __attribute__((no_sanitize("undefined"))) void Provoke(Fault fault) {
    switch (fault) {
    case Fault::NullWrite: *gNullPointer = 1; break;
    case Fault::NullCall: gNullFunction(); break;
    case Fault::StackOverflow: std::printf("%d\n", Recurse(0)); break;
    case Fault::Abort: std::abort();
    }
    // Reached if a fault did not end the process; status 99 then tells that case from 98, a
    // handler that could not be installed. _exit leaves out the exit handlers and buffered output
    // copied from the parent by the fork.
    _exit(99);
}

void WriteTestFacts(platform::CrashFactSink& sink) {
    // Facts are lines of KEY=value, so a line break inside a value would split it; the test
    // expects line breaks and tabs to come out as spaces.
    sink.Write("CUSTOM", "two\nlines\tand a tab");
    sink.WriteUnsigned("NUMBER", 1234567890123ull);
    sink.WriteHex("HEX", 0xBEEF);
    sink.WriteBool("YES", true);
    // A null text is expected as a fact with an empty value, not as a missing line.
    sink.Write("NOTHING", nullptr);
}

__attribute__((no_sanitize("undefined"))) void FaultingWriter(platform::CrashFactSink& sink) {
    // Has to reach the file before the fault: the test looks for BEFORE and for the absence of
    // AFTER to see how far the writer got.
    sink.Write("BEFORE", "1");
    *gNullPointer = 2;
    sink.Write("AFTER", "1");
}

using testsupport::ChildRun;

// Forks a child that installs the handler, with /bin/cat of the facts file as
// the program started again, then faults; the run's output is the child's
// standard output. Bounded: a child still running after 20 seconds is killed.
ChildRun RunFaultingChild(Fault fault, platform::CrashFactWriter writer, const std::string& factsPath) {
    return testsupport::RunChild(1, 20000, [&] {
        platform::CrashHandlerSettings s;
        s.factsPath = factsPath;
        s.program = "/bin/cat";
        // The same path goes to the handler as its output file and to cat as its argument, so the
        // program started again prints just what the handler wrote.
        s.restartArguments = {factsPath};
        s.writer = writer;
        if (!platform::InstallCrashHandler(s)) _exit(98);
        Provoke(fault);
    });
}

std::string FactsPath(const char* name) {
    const char* home = std::getenv("TRUNDLEBOWL_HOME");
    return std::string(home ? home : "/tmp") + "/" + name;
}

// Returns the text between "KEY=" and the end of the line. For "HEX=beef\n" the line ends at 8, so
// 8 - 0 - 3 - 1 = 4 characters are taken. The marker for a missing key keeps it apart from a key
// whose value is empty, which the NOTHING and MODULE checks depend on.
std::string Line(const std::string& text, const std::string& key) {
    size_t at = text.find(key + "=");
    if (at == std::string::npos) return "<missing>";
    size_t end = text.find('\n', at);
    return text.substr(at + key.size() + 1, end - at - key.size() - 1);
}

TEST(CrashHandlerTest, WritesTheFactsThenStartsTheProgramAgain) {
    struct Case {
        Fault fault;
        int signal;
        // True where the faulting instruction lies in this program's own code, so that MODULE must
        // name it. An abort is raised inside the C library, and a call through null leaves no code
        // address at all.
        bool pcInProgram;
    };
    const Case cases[] = {
        {Fault::NullWrite, SIGSEGV, true},
        {Fault::NullCall, SIGSEGV, false},
        {Fault::StackOverflow, SIGSEGV, true},
        {Fault::Abort, SIGABRT, false},
    };
    std::string self = platform::ProgramPath();
    ASSERT_FALSE(self.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fault));
        std::string path = FactsPath("crash-facts.txt");
        ChildRun run = RunFaultingChild(c.fault, WriteTestFacts, path);
        ASSERT_TRUE(run.finished);
        // The started-again program (here cat) ends the process.
        ASSERT_TRUE(WIFEXITED(run.status));
        // Status 0 is cat's own: it found and printed the facts file. A child that got past its
        // fault would show 99.
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_EQ(Line(run.output, "SIGNAL"), std::to_string(c.signal));
        EXPECT_NE(Line(run.output, "PC"), "<missing>");
        if (c.pcInProgram) {
            EXPECT_EQ(Line(run.output, "MODULE"), self);
        }
        // The jump to address 0 is the fault itself, so PC is 0. No module covers that address,
        // yet the MODULE line must still be there, with nothing after the equals sign.
        if (c.fault == Fault::NullCall) {
            EXPECT_EQ(Line(run.output, "PC"), "0");
            EXPECT_EQ(Line(run.output, "MODULE"), "");
        }
        EXPECT_EQ(Line(run.output, "CUSTOM"), "two lines and a tab");
        EXPECT_EQ(Line(run.output, "NUMBER"), "1234567890123");
        EXPECT_EQ(Line(run.output, "HEX"), "beef");
        EXPECT_EQ(Line(run.output, "YES"), "1");
        EXPECT_EQ(Line(run.output, "NOTHING"), "");
        // The window library is linked into every program of the game.
        EXPECT_EQ(Line(run.output, "LIB_DISPLAY").rfind("libSDL2", 0), 0u);
        // The four cases share one path; removing the file keeps a later case from reading the
        // facts of an earlier one.
        std::remove(path.c_str());
    }
}

// The writer faults while the handler is already at work. The process must exit with 128 +
// SIGSEGV, not hang, not run the handler again and not start the program. The facts written before
// the second fault must still be readable.
TEST(CrashHandlerTest, FaultInsideTheHandlerEndsTheProcessAtOnce) {
    std::string path = FactsPath("crash-facts-fault.txt");
    uint32_t start = platform::NetworkTicks();
    ChildRun run = RunFaultingChild(Fault::NullWrite, FaultingWriter, path);
    ASSERT_TRUE(run.finished);
    // Unsigned subtraction gives the right elapsed count even if the tick counter wraps in
    // between.
    EXPECT_LT(platform::NetworkTicks() - start, 5000u);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 128 + SIGSEGV);
    EXPECT_EQ(run.output, "");  // never started again
    std::map<std::string, std::string> facts;
    ASSERT_TRUE(platform::ReadCrashFacts(path, facts));
    EXPECT_EQ(facts["BEFORE"], "1");
    EXPECT_EQ(facts.count("AFTER"), 0u);
    std::remove(path.c_str());
}

TEST(CrashHandlerTest, ReadCrashFactsSkipsBrokenLines) {
    std::string path = FactsPath("facts-read.txt");
    {
        std::ofstream out(path, std::ios::binary);
        // Lines without an equals sign or without a key are dropped. The first equals sign splits
        // the line, so B keeps "x=y"; the first A wins over the second; and a last line without a
        // line break still counts.
        out << "A=1\nno equals sign\n=empty key\nB=x=y\nA=2\nC=";
    }
    std::map<std::string, std::string> facts;
    ASSERT_TRUE(platform::ReadCrashFacts(path, facts));
    EXPECT_EQ(facts, (std::map<std::string, std::string>{{"A", "1"}, {"B", "x=y"}, {"C", ""}}));
    EXPECT_FALSE(platform::ReadCrashFacts(path + ".missing", facts));
    std::remove(path.c_str());
}

// The section of this very program that holds a function's code.
TEST(CrashHandlerTest, FindElfSectionFindsTheCodeSection) {
    std::ifstream maps("/proc/self/maps");
    uintptr_t pc = reinterpret_cast<uintptr_t>(&Recurse);
    std::string line;
    bool found = false;
    while (std::getline(maps, line)) {
        unsigned long start = 0, end = 0, offset = 0;
        char path[4096] = {};
        // The starred fields (permissions, device, inode) are skipped and not counted, so a
        // mapping without a file still gives 3 and leaves path empty.
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %lx %*s %*s %4095s", &start, &end, &offset, path) < 3) continue;
        // The end address of a mapping is the first one outside it.
        if (pc < start || pc >= end) continue;
        uint32_t section = 0;
        uint64_t within = 0;
        std::string name;
        // Turns the address in memory into an offset in the file: with a mapping that starts at
        // 0x5000 and shows the file from 0x1000, address 0x5010 is file offset 0x1010.
        ASSERT_TRUE(platform::FindElfSection(path, pc - start + offset, section, within, &name));
        // Section 0 of an ELF file is the reserved empty entry, so a real match has a higher
        // number.
        EXPECT_GT(section, 0u);
        EXPECT_EQ(name, ".text");
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST(CrashHandlerTest, FindElfSectionRejectsWhatIsNoElfFile) {
    std::string path = FactsPath("not-elf.bin");
    // Starts away from 0, so the check below proves that a failed search resets the section
    // number.
    uint32_t section = 7;
    uint64_t within = 7;
    {
        std::ofstream out(path, std::ios::binary);
        // The literal is split after \x7F because the E of ELF would otherwise be read as another
        // hex digit.
        out << "\x7F" "ELF\x02\x01";  // cut short inside the header
    }
    EXPECT_FALSE(platform::FindElfSection(path, 0x1000, section, within));
    EXPECT_EQ(section, 0u);
    EXPECT_FALSE(platform::FindElfSection("/nonexistent/file", 0, section, within));
    // A directory can be opened but not read as a file, which is a different failure from a
    // missing path.
    EXPECT_FALSE(platform::FindElfSection("/proc/self", 0, section, within));
    // An offset past every section of a real file.
    EXPECT_FALSE(platform::FindElfSection(platform::ProgramPath(), uint64_t(1) << 40, section, within));
    std::remove(path.c_str());
}

TEST(CrashHandlerTest, OsVersionNamesTheSystem) {
    std::string os = platform::OsVersionText();
    // rfind with position 0 tests for a prefix: it can match at the very start and nowhere else.
    EXPECT_EQ(os.rfind("Linux ", 0), 0u);
    EXPECT_NE(os.find(" - Build "), std::string::npos);
}

}  // namespace
