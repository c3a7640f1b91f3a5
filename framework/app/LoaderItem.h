#pragma once
// One queued resource of the loader: what kind of object to create, from
// which file, and the caller's field that receives it. The caller owns what
// is created; the loader owns only the item.

#include <cstdint>
#include <string>

class Texture;
class Mesh;
class MeshWorld;
class MeshCollision;
class Sprite;
class Font;
class Sound;

enum class LoaderKind : int {
    Texture,        // "TEX"
    Mesh,           // "MESH"
    WorldMesh,      // "WMESH"
    CollisionMesh,  // "BCMESH"
    Sprite,         // "SPRITE"
    Font,           // "FONT"
    Sound,          // "SOUND"
    Delay,          // "DELAY": creates nothing, uses up one frame
};

// The kind as the load order names it ("TEX", "BCMESH", ...).
const char* LoaderKindName(LoaderKind kind);

class LoaderItem {
public:
    static LoaderItem ForTexture(Texture** target, const char* file, bool own);
    static LoaderItem ForMesh(Mesh** target, const char* file);
    static LoaderItem ForWorldMesh(MeshWorld** target, const char* file);
    static LoaderItem ForCollisionMesh(MeshCollision** target, MeshWorld** source);
    static LoaderItem ForSprite(Sprite** target, const char* file);
    static LoaderItem ForFont(Font** target, const char* file);
    static LoaderItem ForSound(Sound** target, const char* file, int32_t copies);
    static LoaderItem ForDelay();

    const char* KindName() const { return LoaderKindName(mKind); }

    LoaderKind mKind = LoaderKind::Delay;
    // Empty for BCMESH and DELAY.
    std::string mFile;
    // The caller's field for the created object; only the one of the item's
    // kind is set. A null field creates nothing: no one would own it.
    Texture** mTexture = nullptr;
    Mesh** mMesh = nullptr;
    MeshWorld** mWorld = nullptr;
    MeshCollision** mCollision = nullptr;
    Sprite** mSprite = nullptr;
    Font** mFont = nullptr;
    Sound** mSound = nullptr;
    // BCMESH: the field that holds (or will hold, once its WMESH item has
    // loaded) the world to build the collision mesh from.
    MeshWorld** mSource = nullptr;
    // TEX: a texture of its own rather than a shared one of the same name.
    bool mOwn = false;
    // SOUND: how many copies of the sound can play at once.
    int32_t mCopies = 0;
};
