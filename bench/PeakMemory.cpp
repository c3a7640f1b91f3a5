#include "PeakMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "BenchGame.h"
#include "BoardScene.h"

namespace benchsupport {

namespace {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when missing.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
    return -1;
}

double Megabytes(long kilobytes) { return double(kilobytes) / 1024.0; }

// "name=resident(anonymous+file)" in MB.
std::string Checkpoint(const char* name) {
    char text[128];
    std::snprintf(text, sizeof text, "%s=%.1f(%.1f+%.1f)", name, Megabytes(StatusKilobytes("VmRSS")),
                  Megabytes(StatusKilobytes("RssAnon")), Megabytes(StatusKilobytes("RssFile")));
    return text;
}

// What a player does on the board: its start, its busiest place and a
// stretch of play, each drawn, so everything the board can hold is made.
constexpr int kFrames = 30;
constexpr int kSteps = 1000;

}  // namespace

int RunPeakMemory(int argc, char** argv) {
    const char* usage = "usage: trundlebowl_bench --peak-memory race|arena N (N = 1..15)";
    if (argc != 2) {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    const std::string kindName = argv[0];
    const int number = std::atoi(argv[1]);
    if ((kindName != "race" && kindName != "arena") || number < 1 || number > BoardScene::kBoardsOfAKind) {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    const BoardKind kind = kindName == "race" ? BoardKind::Race : BoardKind::Arena;
    // Where the memory goes, step by step: the program alone, the window
    // and the OpenGL device (on Mesa's software renderer that maps its
    // compiler), every resource loaded, then the board played. File-backed
    // pages are the mapped libraries; anonymous ones the heaps.
    std::string steps = Checkpoint("program");
    BenchGame* game = BenchGame::Get();
    if (game) steps += " " + Checkpoint("device");
    if (game && game->Loaded()) steps += " " + Checkpoint("loaded");
    std::string error;
    BoardScene* scene = BoardScene::Get(kind, number, 1, SceneState::AtStart, error);
    if (!scene) {
        std::fprintf(stderr, "%s %d: %s\n", kindName.c_str(), number, error.c_str());
        return 1;
    }
    for (int k = 0; k < kFrames; ++k) scene->Frame();
    scene->MoveToBusiest();
    for (int k = 0; k < kFrames; ++k) scene->Frame();
    for (int k = 0; k < kSteps; ++k) {
        scene->Update();
        if (k % 10 == 0) scene->Frame();
    }
    steps += " " + Checkpoint("played");
    const long peak = StatusKilobytes("VmHWM");
    std::printf("%s%02d_%s peak_resident_mb=%.1f %s\n", kindName.c_str(), number, BoardScene::ClassName(kind, number),
                double(peak) / 1024.0, steps.c_str());
    BenchGame::End();
    return peak > 0 ? 0 : 1;
}

}  // namespace benchsupport
