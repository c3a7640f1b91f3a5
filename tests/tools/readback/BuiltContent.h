#pragma once
// One build of the whole content set per test program, in a folder of its
// own that goes away when the program ends; every readback test reads it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "framework/geometry/MeshWorld.h"
#include "tools/content/ContentBuilder.h"
#include "tools/content/ContentNames.h"
#include "tools/content/Files.h"

namespace readback {

struct BuiltContent {
    TempFolder folder;
    content::BuildResult result;
};

inline const BuiltContent& Built() {
    static const std::unique_ptr<BuiltContent> built = [] {
        auto b = std::make_unique<BuiltContent>();
        content::BuildOptions options;
        if (content::FileExists("/usr/bin/oggenc")) options.oggEncoder = "/usr/bin/oggenc";
        b->result = content::BuildContent(b->folder.Path(), options);
        return b;
    }();
    return *built;
}

inline const std::string& Folder() { return Built().folder.Path(); }

inline std::vector<uint8_t> Bytes(const std::string& name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(content::ReadFileBytes(Folder() + "/" + content::DiskName(name), bytes)) << name;
    return bytes;
}

// A world read from its built bytes, with no graphics.
inline std::unique_ptr<MeshWorld> World(const std::string& name) {
    auto world = std::make_unique<MeshWorld>(nullptr);
    EXPECT_TRUE(world->ReadBytes(Bytes(name + ".meshworld"), name.c_str())) << name;
    return world;
}

}  // namespace readback
