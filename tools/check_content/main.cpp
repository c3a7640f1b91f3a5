// check_content: lists, for the start-up set and for every board, what the
// game's code looks for and whether the content folder has it. Exits 1 when
// anything required is missing.
//
//   check_content <folder> [--all]     (--all lists the items found too)
#include <cstdio>
#include <string>

#include "tools/content/ContentChecker.h"

int main(int argc, char** argv) {
    std::string folder;
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--all")
            all = true;
        else if (folder.empty())
            folder = arg;
        else {
            std::fprintf(stderr, "usage: check_content <folder> [--all]\n");
            return 2;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: check_content <folder> [--all]\n");
        return 2;
    }
    content::CheckReport report = content::CheckContent(folder);
    std::fputs(report.Text(all).c_str(), stdout);
    return report.Passed() ? 0 : 1;
}
