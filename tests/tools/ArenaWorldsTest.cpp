// The arena worlds the content builder makes: sound worlds, each point
// once, four starts apart, every spawn platform high enough to sink and
// with a safe spot over it, and the checker's verdict on each arena.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/content/Course.h"
#include "tools/content/WorldRules.h"

using namespace content;

namespace {

struct ArenaBuilder {
    const char* name;
    std::function<WorldDef()> build;
};

const std::vector<ArenaBuilder>& Arenas() {
    static const std::vector<ArenaBuilder> list = {
        {"Warm-Up", BuildWarmUpArena}, {"Beginner", BuildBeginnerArena}, {"Intermediate", BuildIntermediateArena},
        {"Odd", BuildOddArena},        {"Toob", BuildToobArena},         {"Glass", BuildGlassArena},
        {"Master", BuildMasterArena},
    };
    return list;
}

TEST(ArenaWorlds, KeepEveryRuleOfAWorldAndNameEachPointOnce) {
    for (const ArenaBuilder& arena : Arenas()) {
        WorldDef world = arena.build();
        std::vector<std::string> problems = CheckWorld(world);
        EXPECT_TRUE(problems.empty()) << arena.name << ": " << (problems.empty() ? "" : problems.front());
        std::map<std::string, int> names;
        for (const NamedPointDef& p : world.points) ++names[p.name];
        for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << arena.name << " " << name;
        for (const char* need : {"START2-1", "START2-2", "START2-3", "START2-4", "CAMERALOOKAT"})
            EXPECT_EQ(names[need], 1) << arena.name << " " << need;
    }
}

TEST(ArenaWorlds, FourStartsWithRoomForFourBalls) {
    for (const ArenaBuilder& arena : Arenas()) {
        std::vector<Vec3> starts;
        for (const NamedPointDef& p : arena.build().points)
            if (p.name.rfind("START2-", 0) == 0) starts.push_back(p.position);
        ASSERT_EQ(starts.size(), 4u) << arena.name;
        for (size_t i = 0; i < starts.size(); ++i)
            for (size_t j = i + 1; j < starts.size(); ++j)
                EXPECT_GT(Length(starts[j] - starts[i]), 2 * 26 + 20) << arena.name << " starts " << i << ", " << j;
    }
}

// A platform at or below 75 could never sink; a respawned ball appears at
// a safe spot and drops onto the platform under it.
TEST(ArenaWorlds, EverySpawnPlatformSinksAndHasASafeSpotJustAboveIt) {
    for (const ArenaBuilder& arena : Arenas()) {
        WorldDef world = arena.build();
        std::vector<Vec3> platforms, spots;
        for (const NamedPointDef& p : world.points) {
            if (p.name.rfind("PLATFORM", 0) == 0) platforms.push_back(p.position);
            if (p.name.rfind("SAFESPOT", 0) == 0) spots.push_back(p.position);
        }
        EXPECT_FALSE(platforms.empty()) << arena.name;
        for (const Vec3& platform : platforms) {
            EXPECT_GT(platform.y, 75.0f) << arena.name;
            bool over = false;
            for (const Vec3& spot : spots) {
                const float above = spot.y - (platform.y + 15.0f);
                over = over || (std::hypot(spot.x - platform.x, spot.z - platform.z) < 1.0f && above > 0 && above < 40);
            }
            EXPECT_TRUE(over) << arena.name << " platform at " << platform.x << ", " << platform.z;
        }
    }
}

}  // namespace
