/*
 * Loads each extra of a row into an item of its own, in row order, so an extra's place in its row
 * is the index that the lookups take when Make runs once. An item owns what was loaded until
 * HandOver releases its world to the caller and marks the item; World and Collision then answer
 * null for it. An index past the end gives null or false.
 */
#include "game/courses/CourseTemplates.h"

#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Sprite.h"

namespace courses {

namespace {
// One loader serves all instances. It is built on first use, so SetLoader may be called at any
// point of start-up; while it is empty, Make loads everything.
CourseTemplates::Loader& Hook() {
    static CourseTemplates::Loader loader;
    return loader;
}
}  // namespace

void CourseTemplates::SetLoader(Loader loader) { Hook() = std::move(loader); }

CourseTemplates::~CourseTemplates() {
    // A collision world reads its visual world's transform: it goes first.
    for (Item& item : mItems) {
        item.collision.reset();
        item.world.reset();
    }
}

void CourseTemplates::Make(Graphics* graphics, std::span<const ExtraMesh> extras) {
    for (const ExtraMesh& extra : extras) {
        Item item;
        item.kind = extra.kind;
        // A refused extra still takes its slot, with every pointer null, so the extras after it
        // keep their row indices.
        if (Hook() && !Hook()(extra.kind, extra.name)) {
            mItems.push_back(std::move(item));
            continue;
        }
        switch (extra.kind) {
            case ExtraKind::World:
            case ExtraKind::WorldWithCollision:
                item.world = std::make_unique<MeshWorld>(graphics, extra.name);
                // Moving the item into the vector later moves only the owning pointers, so the
                // world that the collision was built from keeps its address.
                if (extra.kind == ExtraKind::WorldWithCollision)
                    item.collision = std::make_unique<MeshCollision>(*item.world);
                break;
            case ExtraKind::Mesh:
                item.mesh = std::make_unique<Mesh>(graphics, extra.name);
                break;
            case ExtraKind::Sprite:
                item.sprite = std::make_unique<Sprite>(graphics, extra.name);
                break;
        }
        mItems.push_back(std::move(item));
    }
}

MeshWorld* CourseTemplates::World(size_t index) const {
    return index < mItems.size() && !mItems[index].handedOver ? mItems[index].world.get() : nullptr;
}

MeshCollision* CourseTemplates::Collision(size_t index) const {
    return index < mItems.size() && !mItems[index].handedOver ? mItems[index].collision.get() : nullptr;
}

Mesh* CourseTemplates::GetMesh(size_t index) const {
    return index < mItems.size() ? mItems[index].mesh.get() : nullptr;
}

Sprite* CourseTemplates::GetSprite(size_t index) const {
    return index < mItems.size() ? mItems[index].sprite.get() : nullptr;
}

bool CourseTemplates::HandOver(size_t index, MeshWorld*& world, MeshCollision*& collision,
                               bool withCollision) {
    // On false neither output is written. On true, collision is written only when withCollision is
    // set, so the caller should clear it beforehand.
    if (index >= mItems.size() || mItems[index].handedOver || !mItems[index].world) return false;
    Item& item = mItems[index];
    item.handedOver = true;
    world = item.world.release();
    // A collision the board does not take stays with the course; it still
    // follows the world, so it must go before the board deletes that world:
    // it is dropped here, while the world still stands.
    if (withCollision)
        collision = item.collision.release();
    else
        item.collision.reset();
    return true;
}

bool CourseTemplates::HandedOver(size_t index) const {
    return index < mItems.size() && mItems[index].handedOver;
}

}  // namespace courses
