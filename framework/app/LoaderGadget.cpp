#include "framework/app/LoaderGadget.h"

#include "framework/audio/SoundSystem.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"

namespace {

// The order of kinds in the load order. Worlds come before the collision
// meshes built from them.
constexpr LoaderKind kMergeOrder[] = {
    LoaderKind::Font,    LoaderKind::WorldMesh,     LoaderKind::Sprite, LoaderKind::Mesh,
    LoaderKind::Texture, LoaderKind::CollisionMesh, LoaderKind::Sound,
};

// A crash report names the file being loaded (empty for an item without
// one). The text lives in the item, which the loader keeps until it goes.
const char* StepText(const LoaderItem& item) { return item.mFile.c_str(); }

}  // namespace

LoaderGadget::LoaderGadget() : LoaderGadget(App::Instance) {}

LoaderGadget::LoaderGadget(App* app) : Gadget(app) {}

LoaderGadget::~LoaderGadget() {
    // The step text may point into an item about to go (a load cut short by
    // quitting); the crash report must not read a freed name.
    if (StepIsOurs()) App::mCurrentStep = "(none)";
}

bool LoaderGadget::StepIsOurs() const {
    for (const auto& item : mLoadOrder)
        if (App::mCurrentStep == item->mFile.c_str()) return true;
    return false;
}

LoaderGadget::Queue& LoaderGadget::QueueOf(LoaderKind kind) {
    const int index = int(kind);
    return mQueues[index >= 0 && index < kQueueCount ? index : 0];
}

void LoaderGadget::Enqueue(LoaderItem item) {
    Queue& queue = QueueOf(item.mKind);
    queue.push_back(std::make_unique<LoaderItem>(std::move(item)));
    mLastQueue = &queue;
}

void LoaderGadget::AddTexture(Texture** target, const char* file, bool own) {
    Enqueue(LoaderItem::ForTexture(target, file, own));
}

void LoaderGadget::AddMesh(Mesh** target, const char* file) {
    Enqueue(LoaderItem::ForMesh(target, file));
}

void LoaderGadget::AddWorldMesh(MeshWorld** target, const char* file) {
    Enqueue(LoaderItem::ForWorldMesh(target, file));
}

void LoaderGadget::AddCollisionMesh(MeshCollision** target, MeshWorld** source) {
    Enqueue(LoaderItem::ForCollisionMesh(target, source));
}

void LoaderGadget::AddSprite(Sprite** target, const char* file) {
    Enqueue(LoaderItem::ForSprite(target, file));
}

void LoaderGadget::AddFont(Font** target, const char* file) {
    Enqueue(LoaderItem::ForFont(target, file));
}

void LoaderGadget::AddSound(Sound** target, const char* file, int32_t copies) {
    Enqueue(LoaderItem::ForSound(target, file, copies));
}

// With nothing queued yet the delay goes to the queue merged first, so it
// still costs its frame at the start.
void LoaderGadget::AddDelay() {
    Queue& queue = mLastQueue ? *mLastQueue : QueueOf(kMergeOrder[0]);
    queue.push_back(std::make_unique<LoaderItem>(LoaderItem::ForDelay()));
    mLastQueue = &queue;
}

void LoaderGadget::MergeQueues() {
    for (LoaderKind kind : kMergeOrder) {
        Queue& queue = QueueOf(kind);
        for (auto& item : queue) mLoadOrder.push_back(std::move(item));
        queue.clear();
    }
}

const LoaderItem* LoaderGadget::ItemAt(int32_t index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return mLoadOrder[size_t(index)].get();
}

void LoaderGadget::Draw(Graphics* graphics) {
    (void)graphics;
    mDrawn = true;
}

// One item per drawn frame; finishing happens in the step of the last item.
// An empty load order has nothing to wait for and finishes on the first
// drawn frame.
void LoaderGadget::Update() {
    if (!mDrawn) return;
    ++mFrames;
    mDrawn = false;
    const int32_t count = ItemCount();
    if (mNext < count) {
        LoadItem(*mLoadOrder[size_t(mNext)]);
        ++mNext;
        mProgress = float(mNext) / float(count);
    }
    if (mNext >= count && !mFinishCalled) {
        mFinishCalled = true;
        mProgress = 1.0f;
        Finish();
    }
}

void LoaderGadget::Finish() {
    App::mCurrentStep = kFinishedStep;
    if (mNotify && mApp) mApp->FinishLoad();
    Kill();
}

// A null field creates nothing: no one would own the object.
void LoaderGadget::LoadItem(LoaderItem& item) {
    App::mCurrentStep = StepText(item);
    Graphics* graphics = mApp ? mApp->mGraphics : nullptr;
    const char* file = item.mFile.c_str();
    switch (item.mKind) {
        case LoaderKind::Texture:
            if (item.mTexture) *item.mTexture = graphics ? graphics->LoadTexture(file, !item.mOwn) : nullptr;
            break;
        case LoaderKind::Mesh:
            if (item.mMesh) *item.mMesh = new Mesh(graphics, file);
            break;
        case LoaderKind::WorldMesh:
            if (item.mWorld) *item.mWorld = new MeshWorld(graphics, file);
            break;
        case LoaderKind::CollisionMesh: {
            // A world that was never loaded gives no collision mesh rather
            // than one built from nothing.
            MeshWorld* world = item.mSource ? *item.mSource : nullptr;
            if (item.mCollision) *item.mCollision = world ? new MeshCollision(*world) : nullptr;
            break;
        }
        case LoaderKind::Sprite:
            if (item.mSprite) *item.mSprite = new Sprite(graphics, file);
            break;
        case LoaderKind::Font:
            if (item.mFont) *item.mFont = new Font(graphics, file);
            break;
        case LoaderKind::Sound: {
            SoundSystem* sound = mApp ? mApp->mSound : nullptr;
            if (item.mSound) *item.mSound = sound ? sound->LoadSound(file, item.mCopies) : nullptr;
            break;
        }
        case LoaderKind::Delay:
            break;
    }
}
