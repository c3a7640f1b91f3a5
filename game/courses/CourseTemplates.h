#pragma once
// The extra meshes a course makes in its constructor, in the order of its
// row: template worlds (with a collision world built from each where the
// row says so), plain meshes and sprites. The course owns them and they
// outlive every object made from them.
//
// A world a course hands to its board as a placed object (the Intermediate
// race's bridge, for one) is handed over once: the board owns it from then
// on, later nodes get nothing, and the course deletes only what it still
// holds.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Sprite.h"
#include "game/courses/CourseTable.h"

class Graphics;

namespace courses {

class CourseTemplates {
public:
    // Asked first about every extra, in order; the extra is loaded only when
    // it answers true. Tests record with it what a course would load.
    using Loader = std::function<bool(ExtraKind, const char*)>;
    static void SetLoader(Loader loader);

    CourseTemplates() = default;
    ~CourseTemplates();
    CourseTemplates(const CourseTemplates&) = delete;
    CourseTemplates& operator=(const CourseTemplates&) = delete;

    void Make(Graphics* graphics, std::span<const ExtraMesh> extras);

    size_t Count() const { return mItems.size(); }
    // Null when index is out of range, of another kind, or handed over.
    MeshWorld* World(size_t index) const;
    MeshCollision* Collision(size_t index) const;
    Mesh* GetMesh(size_t index) const;
    Sprite* GetSprite(size_t index) const;

    // Gives the board world index and, when wanted and there is one, its
    // collision. True the first time; afterwards nothing is given.
    bool HandOver(size_t index, MeshWorld*& world, MeshCollision*& collision, bool withCollision);
    bool HandedOver(size_t index) const;

private:
    struct Item {
        ExtraKind kind;
        std::unique_ptr<MeshWorld> world;
        std::unique_ptr<MeshCollision> collision;
        std::unique_ptr<Mesh> mesh;
        std::unique_ptr<Sprite> sprite;
        bool handedOver = false;
    };
    std::vector<Item> mItems;
};

}  // namespace courses
