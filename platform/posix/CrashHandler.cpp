/*
 * Catches fatal signals, writes what is known about the fault to a file as KEY=value lines, and
 * then replaces the failed process with a fresh program. InstallCrashHandler prepares the paths,
 * the argument array and a separate signal stack beforehand, because the handler can rely only on
 * plain system calls and fixed buffers. At the fault OnFatalSignal writes the signal, the program
 * counter and the mappings through CrashFactSink, lets the optional writer add its own facts, and
 * calls execve. ReadCrashFacts turns such a file back into a map.
 */
#include "platform/CrashHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/utsname.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/Paths.h"

namespace platform {

namespace {

// Installing and uninstalling walk this list by index, and slot i of the saved actions belongs to
// signal i here.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kFatalSignalCount = int(sizeof kFatalSignals / sizeof kFatalSignals[0]);

// Everything the handler touches is set up at installation and only read at
// the fault, so the handler allocates nothing.
struct HandlerState {
    std::string factsPath;
    std::string program;
    std::vector<std::string> arguments;  // argv[0] first
    // These pointers lead into the strings of arguments, so that vector must not change once this
    // one is built.
    std::vector<char*> argv;
    CrashFactWriter writer = nullptr;
    struct sigaction previous[kFatalSignalCount];
    bool installed = false;
    stack_t previousStack{};
};
HandlerState gState;

// Large enough for the handler's few frames even after a stack overflow.
constexpr size_t kAltStackSize = 64 * 1024;
alignas(16) char gAltStack[kAltStackSize];

// Tells a first fault from one raised while the handler is already running.
volatile sig_atomic_t gInHandler = 0;

// Library slots of the report, by file-name prefix; the first mapping that
// matches fills a slot.
struct LibrarySlot {
    const char* key;
    const char* prefixes[4];
};
constexpr LibrarySlot kLibrarySlots[] = {
    {"LIB_DISPLAY", {"libSDL2-2.0.so", "libSDL2.so", nullptr, nullptr}},
    {"LIB_3D", {"libGL.so", "libOpenGL.so", nullptr, nullptr}},
    {"LIB_3D_DRIVER", {"libGLX_", "libEGL_", nullptr, nullptr}},
    {"LIB_SOUND", {"libpulse.so", "libasound.so", "libpipewire-", nullptr}},
};
constexpr int kLibrarySlotCount = int(sizeof kLibrarySlots / sizeof kLibrarySlots[0]);

// --- helpers that are safe inside a signal handler ---

size_t SafeLength(const char* s) {
    size_t n = 0;
    if (s)
        while (s[n]) ++n;
    return n;
}

// A text shorter than the prefix fails at its terminator, so nothing is read past it.
bool StartsWith(const char* text, const char* prefix) {
    while (*prefix)
        if (*text++ != *prefix++) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Stops at the first character that is no hex digit and returns its place, which lets the caller
// check the separator.
const char* ParseHex(const char* p, uint64_t& value) {
    value = 0;
    for (int d; (d = HexDigit(*p)) >= 0; ++p) value = value * 16 + uint64_t(d);
    return p;
}

const char* SkipField(const char* p) {
    while (*p && *p != ' ') ++p;
    while (*p == ' ') ++p;
    return p;
}

const char* BaseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

uintptr_t ProgramCounter(void* context) {
    if (!context) return 0;
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    return uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return uintptr_t(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return uintptr_t(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// One line of /proc/self/maps: "start-end perms offset dev inode path".
struct Mapping {
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t offset = 0;
    const char* path = "";
};

// For "00401000-0040b000 r-xp 00001000 08:01 42 /opt/game" this yields start 0x401000, end
// 0x40b000, offset 0x1000 and the path. The path is the rest of the line, so spaces in it survive,
// and it is empty for anonymous memory. It points into the line buffer and is valid only until the
// next line is gathered.
bool ParseMapping(const char* line, Mapping& m) {
    const char* p = ParseHex(line, m.start);
    if (*p != '-') return false;
    p = ParseHex(p + 1, m.end);
    p = SkipField(p);  // to perms
    p = SkipField(p);  // to offset
    ParseHex(p, m.offset);
    p = SkipField(p);  // to dev
    p = SkipField(p);  // to inode
    p = SkipField(p);  // to path
    m.path = p;
    return true;
}

// Walks /proc/self/maps with read() into fixed buffers, writing the mapping
// that holds the faulting address and the report's libraries.
void WriteMappingFacts(CrashFactSink& sink, uintptr_t pc) {
    // Static buffers keep more than 8 KB off the signal stack.
    static char chunk[4096];
    static char line[PATH_MAX + 256];
    bool slotDone[kLibrarySlotCount] = {};
    bool moduleDone = false;
    int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        sink.Write("MODULE", "");
        return;
    }
    size_t used = 0;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            char c = chunk[i];
            if (c != '\n') {
                // An overlong line loses its tail, but the addresses at its front are still
                // parsed.
                if (used < sizeof line - 1) line[used++] = c;
                continue;
            }
            line[used] = 0;
            used = 0;
            Mapping m;
            if (!ParseMapping(line, m)) continue;
            // The end address is exclusive. The place in the file is PC minus MODULE_START plus
            // MODULE_OFFSET: 0x401234 in a mapping at 0x401000 with offset 0x1000 gives 0x1234.
            if (!moduleDone && pc >= m.start && pc < m.end) {
                moduleDone = true;
                sink.Write("MODULE", m.path);
                sink.WriteHex("MODULE_START", m.start);
                sink.WriteHex("MODULE_OFFSET", m.offset);
            }
            // Only real files can be libraries; this passes over anonymous memory and entries such
            // as [heap].
            if (m.path[0] != '/') continue;
            const char* base = BaseName(m.path);
            for (int s = 0; s < kLibrarySlotCount; ++s) {
                // A library is usually mapped in several pieces, and a filled slot keeps it from
                // being reported once for each.
                if (slotDone[s]) continue;
                for (const char* prefix : kLibrarySlots[s].prefixes) {
                    if (prefix && StartsWith(base, prefix)) {
                        slotDone[s] = true;
                        sink.Write(kLibrarySlots[s].key, base);
                        break;
                    }
                }
            }
        }
    }
    ::close(fd);
    // A jump to an unmapped address lands in no mapping, and the key is then still written, with
    // no value.
    if (!moduleDone) sink.Write("MODULE", "");
}

void OnFatalSignal(int signal, siginfo_t*, void* context) {
    // A fault inside the handler ends the process here, with the shell's convention for signals:
    // SIGSEGV, number 11 on Linux, exits with 139.
    if (gInHandler) _exit(128 + signal);
    gInHandler = 1;
    uintptr_t pc = ProgramCounter(context);
    // O_TRUNC removes the facts of an earlier crash, and O_NOFOLLOW makes the open fail if the
    // last path component is a symbolic link. Without the file the restart below still goes ahead.
    int fd = ::open(gState.factsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        CrashFactSink sink(fd);
        sink.WriteUnsigned("SIGNAL", uint64_t(signal));
        sink.WriteHex("PC", pc);
        WriteMappingFacts(sink, pc);
        // The extra facts come last, so a fault in the writer leaves the signal, address and
        // mappings already in the file.
        if (gState.writer) gState.writer(sink);
        ::close(fd);
    }
    ::execve(gState.program.c_str(), gState.argv.data(), environ);
    // execve returns only on failure, so reaching this point means no new program was started.
    static const char kNoRestart[] = "The program failed and could not start its crash report.\n";
    if (::write(2, kNoRestart, sizeof kNoRestart - 1) < 0) {
    }
    _exit(128 + signal);
}

}  // namespace

// --- CrashFactSink ---

void CrashFactSink::Put(const char* bytes, size_t n) {
    while (n > 0 && mFd >= 0) {
        ssize_t w = ::write(mFd, bytes, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        bytes += w;
        n -= size_t(w);
    }
}

// Control characters in the value become spaces, so a line feed in it cannot start a false entry.
// Text passes through a 256-byte buffer in pieces, up to kMaxValue characters; a null value is
// written as an empty one.
void CrashFactSink::Write(const char* key, const char* value) {
    Put(key, SafeLength(key));
    Put("=", 1);
    char clean[256];
    size_t total = 0;
    size_t used = 0;
    for (const char* p = value ? value : ""; *p && total < kMaxValue; ++p, ++total) {
        unsigned char c = static_cast<unsigned char>(*p);
        clean[used++] = (c < 32 || c == 127) ? ' ' : char(c);
        if (used == sizeof clean) {
            Put(clean, used);
            used = 0;
        }
    }
    Put(clean, used);
    Put("\n", 1);
}

// Digits are filled in from the end: 305 stores 5, 0, then 3. The largest 64-bit value has 20
// digits and fits, and the do loop makes zero come out as "0".
void CrashFactSink::WriteUnsigned(const char* key, uint64_t value) {
    char digits[24];
    size_t n = sizeof digits - 1;
    digits[n] = 0;
    do {
        digits[--n] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    Write(key, digits + n);
}

void CrashFactSink::WriteHex(const char* key, uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    char digits[24];
    size_t n = sizeof digits - 1;
    digits[n] = 0;
    do {
        digits[--n] = kDigits[value & 15];
        value >>= 4;
    } while (value != 0);
    Write(key, digits + n);
}

void CrashFactSink::WriteBool(const char* key, bool value) { Write(key, value ? "1" : "0"); }

// --- installation ---

bool InstallCrashHandler(const CrashHandlerSettings& settings) {
    // Removing an earlier installation first keeps our own handler from being saved as the
    // previous one.
    UninstallCrashHandler();
    gState.factsPath = settings.factsPath;
    // Without a given program the kernel's link to the running executable is started, while the
    // first argument shows its readable path if that can be found.
    gState.program = settings.program.empty() ? std::string("/proc/self/exe") : settings.program;
    std::string shownName = settings.program.empty() ? ProgramPath() : settings.program;
    gState.arguments.clear();
    gState.arguments.push_back(shownName.empty() ? gState.program : shownName);
    for (const std::string& a : settings.restartArguments) gState.arguments.push_back(a);
    gState.argv.clear();
    // All arguments are in place before their addresses are taken, because a growing vector could
    // move the strings.
    for (std::string& a : gState.arguments) gState.argv.push_back(a.data());
    gState.argv.push_back(nullptr);
    gState.writer = settings.writer;
    gInHandler = 0;

    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = kAltStackSize;
    // The alternate stack applies to the calling thread. On failure no signal action has been
    // changed yet.
    if (::sigaltstack(&stack, &gState.previousStack) != 0) return false;

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // No deferral: a fault inside the handler must reach it again and end
    // the process at once instead of being held back.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    bool ok = true;
    for (int i = 0; i < kFatalSignalCount; ++i)
        if (::sigaction(kFatalSignals[i], &action, &gState.previous[i]) != 0) ok = false;
    // Set even when one signal could not be hooked, so that uninstalling restores the others.
    gState.installed = true;
    return ok;
}

void UninstallCrashHandler() {
    if (!gState.installed) return;
    for (int i = 0; i < kFatalSignalCount; ++i) ::sigaction(kFatalSignals[i], &gState.previous[i], nullptr);
    ::sigaltstack(&gState.previousStack, nullptr);
    gState.installed = false;
}

// A blocked signal mask is kept across execve, so a program restarted from a crash may need this
// before its own handler can run.
void UnblockFatalSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kFatalSignals) sigaddset(&set, s);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

std::string ProgramPath() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    return std::string(buffer, size_t(n));
}

int ProcessId() { return int(::getpid()); }

// Each line is split at its first equals sign, so "MODULE=/a=b" gives the value "/a=b". Lines
// without a key are skipped, the first of several equal keys wins, and entries already in the map
// are kept.
bool ReadCrashFacts(const std::string& path, std::map<std::string, std::string>& facts) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        std::string line(bytes.begin() + long(start), bytes.begin() + long(end));
        size_t eq = line.find('=');
        if (eq != std::string::npos && eq > 0) facts.emplace(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    return true;
}

std::string OsVersionText() {
    utsname u{};
    if (::uname(&u) != 0) return std::string();
    return std::string(u.sysname) + " " + u.release + " - Build " + u.version;
}

}  // namespace platform
