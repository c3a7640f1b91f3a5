#include "game/courses/BumperKick.h"

#include "game/courses/NodeKeys.h"

namespace courses {

namespace {
// "N:BUMPER" is eight letters; the number follows it.
constexpr std::string_view kBumperKey = "N:BUMPER";
}  // namespace

Vec3 BumperKick(const Vec3& velocity, const KickShape& shape) {
    Vec3 kick(velocity.x * shape.factor, 0.0f, velocity.z * shape.factor);
    const float length = kick.Length();
    if (length <= 0.0f || length < shape.minSpeed) kick.SetLength(shape.minSpeed);
    if (kick.Length() > shape.maxSpeed) kick.SetLength(shape.maxSpeed);
    return kick;
}

void BumperFlashes::Hit(int number) {
    if (number < 1 || number > kCount) return;
    mLevel[size_t(number - 1)] = 1.0f;
}

int BumperFlashes::NumberOf(std::string_view partName) {
    return nodekeys::NumberAfter(partName, kBumperKey);
}

void BumperFlashes::Fade() {
    for (float& level : mLevel) {
        level -= kFade;
        // Float steps of a twentieth do not land on 0 exactly: the last
        // one is taken as reaching it.
        if (level <= kFade * 0.5f) level = 0.0f;
    }
}

float BumperFlashes::Level(int number) const {
    if (number < 1 || number > kCount) return 0.0f;
    return mLevel[size_t(number - 1)];
}

}  // namespace courses
