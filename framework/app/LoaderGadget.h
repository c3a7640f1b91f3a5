#pragma once
// The resource loader: a gadget that creates a queue of resources one at a
// time, one per drawn frame, so a loading screen keeps animating and can
// show its progress while the game's resources load. Each queued item
// names a kind, a file and the caller's field that receives the object;
// the caller owns what is created.
//
// Items are queued by kind and merged into one load order grouped by kind:
// fonts, world meshes, sprites, meshes, textures, collision meshes, sounds,
// each in the order queued. So every world is loaded before the collision
// meshes built from it. When the last item has been created the loader
// finishes: the step "LoaderGadget::OK", App::FinishLoad (unless notify is
// off) and Kill. A subclass (the game's loading screen) may put finishing
// off by replacing Finish and calling this one later.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/Gadget.h"
#include "framework/app/LoaderItem.h"

class LoaderGadget : public Gadget {
public:
    static constexpr const char* kFinishedStep = "LoaderGadget::OK";

    // The App is App::Instance unless given; its graphics and sound system
    // create the resources.
    LoaderGadget();
    explicit LoaderGadget(App* app);
    // Frees the items, never the objects created from them.
    ~LoaderGadget() override;

    // Creates the next item when a frame has been drawn since the last one.
    void Update() override;
    // Marks the frame as drawn; the subclass draws the screen.
    void Draw(Graphics* graphics) override;

    virtual void AddTexture(Texture** target, const char* file, bool own);
    virtual void AddMesh(Mesh** target, const char* file);
    virtual void AddWorldMesh(MeshWorld** target, const char* file);
    // source is the field a world-mesh item fills.
    virtual void AddCollisionMesh(MeshCollision** target, MeshWorld** source);
    virtual void AddSprite(Sprite** target, const char* file);
    virtual void AddFont(Font** target, const char* file);
    virtual void AddSound(Sound** target, const char* file, int32_t copies);
    // One frame with nothing created, in the queue used last.
    virtual void AddDelay();
    virtual void Finish();
    virtual void LoadItem(LoaderItem& item);

    // Moves the queued items into the load order. The owner calls it after
    // queueing, before adding the gadget to the manager.
    void MergeQueues();

    int32_t ItemCount() const { return int32_t(mLoadOrder.size()); }
    // Null outside 0..ItemCount() - 1.
    const LoaderItem* ItemAt(int32_t index) const;

    // Index of the next item of the load order to create.
    int32_t mNext = 0;
    // True: finishing calls App::FinishLoad.
    bool mNotify = true;
    // Loaded share 0..1, for the subclass's progress bar.
    float mProgress = 0.0f;
    // Drawn frames that reached an update.
    int32_t mFrames = 0;
    // Set by Draw, taken by Update.
    bool mDrawn = false;

private:
    using Queue = std::vector<std::unique_ptr<LoaderItem>>;
    static constexpr int kQueueCount = 7;

    void Enqueue(LoaderItem item);
    Queue& QueueOf(LoaderKind kind);
    bool StepIsOurs() const;

    std::vector<std::unique_ptr<LoaderItem>> mLoadOrder;
    Queue mQueues[kQueueCount];  // by LoaderKind, Delay excepted
    Queue* mLastQueue = nullptr;
    // Update has called Finish; it never does again.
    bool mFinishCalled = false;
};
