/*
 * Builds the loader's queue items, one factory for each kind, and gives each kind its short name.
 * The factories start from Item, which sets the kind and file, then fill in only the fields their
 * kind uses; the rest keep the null, false or zero defaults that LoadItem tests or ignores.
 */
#include "framework/app/LoaderItem.h"

const char* LoaderKindName(LoaderKind kind) {
    switch (kind) {
        case LoaderKind::Texture: return "TEX";
        case LoaderKind::Mesh: return "MESH";
        case LoaderKind::WorldMesh: return "WMESH";
        case LoaderKind::CollisionMesh: return "BCMESH";
        case LoaderKind::Sprite: return "SPRITE";
        case LoaderKind::Font: return "FONT";
        case LoaderKind::Sound: return "SOUND";
        case LoaderKind::Delay: return "DELAY";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "DELAY";
}

namespace {

LoaderItem Item(LoaderKind kind, const char* file) {
    LoaderItem item;
    item.mKind = kind;
    // A std::string must not be built from a null pointer. The text is copied, so the caller's
    // buffer need not outlive the call.
    item.mFile = file ? file : "";
    return item;
}

}  // namespace

LoaderItem LoaderItem::ForTexture(Texture** target, const char* file, bool own) {
    LoaderItem item = Item(LoaderKind::Texture, file);
    item.mTexture = target;
    item.mOwn = own;
    return item;
}

LoaderItem LoaderItem::ForMesh(Mesh** target, const char* file) {
    LoaderItem item = Item(LoaderKind::Mesh, file);
    item.mMesh = target;
    return item;
}

LoaderItem LoaderItem::ForWorldMesh(MeshWorld** target, const char* file) {
    LoaderItem item = Item(LoaderKind::WorldMesh, file);
    item.mWorld = target;
    return item;
}

LoaderItem LoaderItem::ForCollisionMesh(MeshCollision** target, MeshWorld** source) {
    LoaderItem item = Item(LoaderKind::CollisionMesh, nullptr);
    item.mCollision = target;
    // Keeps the address of the field, not the world in it: the field may still be null now and is
    // read only when this item loads.
    item.mSource = source;
    return item;
}

LoaderItem LoaderItem::ForSprite(Sprite** target, const char* file) {
    LoaderItem item = Item(LoaderKind::Sprite, file);
    item.mSprite = target;
    return item;
}

LoaderItem LoaderItem::ForFont(Font** target, const char* file) {
    LoaderItem item = Item(LoaderKind::Font, file);
    item.mFont = target;
    return item;
}

LoaderItem LoaderItem::ForSound(Sound** target, const char* file, int32_t copies) {
    LoaderItem item = Item(LoaderKind::Sound, file);
    item.mSound = target;
    item.mCopies = copies;
    return item;
}

LoaderItem LoaderItem::ForDelay() { return Item(LoaderKind::Delay, nullptr); }
