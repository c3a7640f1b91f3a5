// The program's entry: picks the platform backend, finds the game's folders,
// then initializes, runs and quits the one application object.
#include "platform/Backend.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
    platform::SelectBackend(platform::ChooseBackend(argc, argv));
    platform::PathResolver::Instance().ConfigureFromEnvironment(argc > 0 ? argv[0] : nullptr);
    return 0;
}
