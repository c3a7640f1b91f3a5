// The program's entry: picks the platform backend, finds the game's folders,
// shows a crash report when started again to show one, then makes the game,
// and initializes, runs and quits it.
//
// Options the program itself takes (everything else is the game's command
// line):
//   --headless            run without a window, on the virtual clock
//   --windowed-backend    the real backend even when TRUNDLEBOWL_HEADLESS=1
//   --seconds N           end the main loop after N seconds on the clock
//                         (virtual seconds when headless), then quit
//   --content DIR         read the game's files from DIR
//   --crash-report FILE   (given by the crash handler) show the report of a
//                         fault instead of starting the game
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/app/App.h"
#include "framework/crash/CrashReporter.h"
#include "game/core/GameApp.h"
#include "platform/Backend.h"
#include "platform/Paths.h"

namespace {

constexpr int kExitBadOption = 2;
// A limit beyond this would not fit the millisecond clock's range.
constexpr long kMaxSeconds = 2000000;

struct Options {
    long seconds = 0;
    std::string content;
    std::string commandLine;
    bool ok = true;
};

bool ParseSeconds(const char* text, long& seconds) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value <= 0 || value > kMaxSeconds) return false;
    seconds = value;
    return true;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--headless") == 0 || std::strcmp(arg, "--windowed-backend") == 0) continue;
        if (std::strcmp(arg, "--seconds") == 0) {
            if (!ParseSeconds(i + 1 < argc ? argv[i + 1] : nullptr, options.seconds)) {
                std::fprintf(stderr, "--seconds needs a whole number of seconds from 1 to %ld\n", kMaxSeconds);
                options.ok = false;
            }
            ++i;
            continue;
        }
        if (std::strcmp(arg, "--content") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "--content needs a folder\n");
                options.ok = false;
            } else {
                options.content = argv[i + 1];
            }
            ++i;
            continue;
        }
        if (!options.commandLine.empty()) options.commandLine += ' ';
        options.commandLine += arg;
    }
    return options;
}

void ReportRun(const App& app, long seconds) {
    const LoopStats& stats = app.Stats();
    std::printf("ran %ld s at %d/%d Hz: %u steps, %u frames due, %u drawn, %u passes\n", seconds,
                int(app.mUpdateRate), int(app.mDrawRate), stats.steps, stats.framesDue, stats.framesDrawn,
                stats.passes);
}

}  // namespace

int main(int argc, char** argv) {
    platform::SelectBackend(platform::ChooseBackend(argc, argv));
    platform::PathResolver::Instance().ConfigureFromEnvironment(argc > 0 ? argv[0] : nullptr);
    // Started again after a fault: show the report instead of the game.
    int reportExitCode = 0;
    if (CrashReporter::HandleCommandLine(argc, argv, reportExitCode)) return reportExitCode;
    const Options options = ParseOptions(argc, argv);
    if (!options.ok) return kExitBadOption;
    if (!options.content.empty()) platform::PathResolver::Instance().SetContentRoot(options.content);

    // The game is made only now, so that it reads its high scores and
    // settings from the folders just found.
    GameApp game;
    if (options.seconds > 0) game.SetRunLimit(uint32_t(options.seconds * 1000));
    if (!game.Initialize(nullptr, options.commandLine.c_str())) return App::kExitStartupFailed;
    game.Run();
    game.Quit();
    if (options.seconds > 0) ReportRun(game, options.seconds);
    return 0;
}
