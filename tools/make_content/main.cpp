// make_content: writes the placeholder content set into a folder.
//
//   make_content <folder> [--font <ttf>] [--oggenc <program>] [--stamp <file>]
//
// The stamp file is written only when everything was written, so the build
// runs the builder again after a failure.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/content/ContentBuilder.h"

int main(int argc, char** argv) {
    std::string folder, stamp;
    content::BuildOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--font" || arg == "--oggenc" || arg == "--stamp") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--font") options.fontFile = value;
            if (arg == "--oggenc") options.oggEncoder = value;
            if (arg == "--stamp") stamp = value;
        } else if (folder.empty() && arg.rfind("--", 0) != 0) {
            folder = arg;
        } else {
            std::fprintf(stderr, "usage: make_content <folder> [--font <ttf>] [--oggenc <program>] [--stamp <file>]\n");
            return 2;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: make_content <folder> [--font <ttf>] [--oggenc <program>] [--stamp <file>]\n");
        return 2;
    }
    content::BuildResult result = content::BuildContent(folder, options);
    for (const std::string& e : result.errors) std::fprintf(stderr, "make_content: %s\n", e.c_str());
    if (!result.ok) return 1;
    if (!stamp.empty()) {
        FILE* f = std::fopen(stamp.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "make_content: cannot write %s\n", stamp.c_str());
            return 1;
        }
        std::fprintf(f, "%zu files\n", result.files.size());
        std::fclose(f);
    }
    return 0;
}
