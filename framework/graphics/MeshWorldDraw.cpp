// The world passes: opaque parts as the tree is walked, then glass and
// transparent parts, overlays on their own call, chosen parts again under an
// override, and the world's lights.
#include <algorithm>

#include "framework/geometry/IndexedMesh.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Light.h"
#include "framework/graphics/MeshWorldDevice.h"
#include "framework/graphics/MeshWorldRenderer.h"

using platform::StencilOp;

namespace {

// A null mRoot means the node is itself the root, which holds the built mesh and the deferred
// lists for the whole tree.
MeshWorld& RootOf(MeshWorld& world) { return world.mRoot ? *world.mRoot : world; }

}  // namespace

// Null when the root has no world data or no built mesh; callers then skip the draw. A part's
// mSubset counts within this one mesh, whichever node the part belongs to.
IndexedMesh* MeshWorldRenderer::WorldMesh(MeshWorld& world) const {
    MeshWorld& root = RootOf(world);
    return root.mWorldData ? root.mWorldData->mBuiltMesh.get() : nullptr;
}

void MeshWorldRenderer::DrawWorldPart(MeshWorld& world, MeshPart& part,
                                      const MeshMaterial* material) {
    // The stamp marks the part as drawn this frame, which DrawPartList tests later.
    part.mFrameStamp = mGraphics->mFrameNumber;
    mGraphics->SetMaterial(ToMaterial(material));
    if (IndexedMesh* mesh = WorldMesh(world)) DrawSubset(*mesh, part.mSubset);
}

// Parts that cannot be drawn at once go into the root's lists. Only a call with top set clears
// those lists and draws the glass and transparent ones, after the children and the node's own
// opaque parts.
void MeshWorldRenderer::DrawWorld(MeshWorld& world, bool top, int mode) {
    if (!mGraphics) return;
    mGraphics->SetWorld(world.mTransform);
    MeshWorld& root = RootOf(world);
    if (top) {
        // Cleared before the children are walked, or the previous frame's parts would be drawn
        // again. The overlay list is filled here but left for DrawOverlays.
        root.mTransparentList.clear();
        root.mGlassList.clear();
        root.mOverlayList.clear();
        if (world.mWorldData->mRootVertices) mGraphics->Begin3D();
    }
    for (auto& child : world.mChildren) {
        // Mode 2 is handed down and skips the view test for the children; otherwise a child out of
        // view is left out with everything below it.
        if (mode == 2) {
            child->Draw(false, 2);
        } else if (child->InView()) {
            child->Draw(false, 1);
        }
    }
    if (!world.mHasChildren && !world.mWorldData->mRootVertices) {
        // A scene import draws as a plain mesh.
        world.Mesh::Draw(nullptr);
        return;
    }
    for (auto& p : world.mData->mParts) {
        MeshPart& part = *p;
        if (part.mHidden) continue;
        MeshMaterial* material = world.mData->MaterialOf(part);
        // The order of the tests decides where a part with several flags goes: overlay wins over
        // transparent, transparent over glass. A part both transparent and glass is listed once,
        // as transparent.
        if (part.mOverlay) {
            root.mOverlayList.push_back({&part, material});
        } else if (part.mTransparent) {
            root.mTransparentList.push_back({&part, material});
        } else if (part.mGlass) {
            root.mGlassList.push_back({&part, material});
        } else {
            // Stamped before the alpha test, so a part faded out entirely can still be drawn again
            // by DrawPartList under another material.
            part.mFrameStamp = mGraphics->mFrameNumber;
            mGraphics->SetMaterial(ToMaterial(material));
            // A part faded out entirely (by the tint or the override) costs
            // no draw.
            if (mGraphics->mCurrentMaterial.mDiffuse.a != 0.0f) {
                if (IndexedMesh* mesh = WorldMesh(world)) DrawSubset(*mesh, part.mSubset);
            }
        }
    }
    if (top) {
        if (!root.mGlassList.empty()) {
            // Glass leaves the depth buffer as the opaque parts made it, so transparent parts
            // drawn next are not hidden behind it.
            mGraphics->SetDepthWrite(false);
            for (const auto& d : root.mGlassList) DrawWorldPart(world, *d.part, d.material);
            mGraphics->SetDepthWrite(true);
        }
        DrawDeferredList(world, root.mTransparentList, true);
    }
    // Attached worlds come last, each as a top call in mode 1, even when this world was drawn in
    // mode 2.
    for (MeshWorld* attached : world.mWorldData->mAttached) attached->Draw(true, 1);
}

// Draws a list between a set of state changes and their undoing: depth bias on, depth writes off,
// stencil left as it is. An empty list returns before touching any state. Callers get back depth
// writes on and the stencil pass at Replace.
void MeshWorldRenderer::DrawDeferredList(MeshWorld& world,
                                         const std::vector<MeshWorld::DeferredPart>& list,
                                         bool transparent) {
    if (list.empty()) return;
    mGraphics->AddDepthBias();
    mGraphics->SetDepthWrite(false);
    mGraphics->SetStencilPass(StencilOp::Keep);
    for (const auto& d : list) {
        // mWantZ counts only for transparent parts; overlays ignore it. Depth writes go off again
        // after such a part, so the next one starts from the list's own state.
        const bool wantZ = transparent && d.part->mWantZ;
        if (wantZ) mGraphics->SetDepthWrite(true);
        DrawWorldPart(world, *d.part, d.material);
        if (wantZ) mGraphics->SetDepthWrite(false);
    }
    mGraphics->SetStencilPass(StencilOp::Replace);
    mGraphics->SetDepthWrite(true);
    mGraphics->RemoveDepthBias();
}

// Relies on DrawWorld having filled the overlay list for this frame. The list is not emptied here,
// so a second call draws the same parts again.
void MeshWorldRenderer::DrawOverlays(MeshWorld& world) {
    if (!mGraphics) return;
    mGraphics->SetWorld(world.mTransform);
    MeshWorld& root = RootOf(world);
    if (!root.mOverlayList.empty()) mGraphics->Begin3D();
    DrawDeferredList(world, root.mOverlayList, false);
    for (MeshWorld* attached : world.mWorldData->mAttached) attached->DrawOverlays();
}

void MeshWorldRenderer::DrawPartList(MeshWorld& world, const std::vector<MeshPart*>& parts) {
    if (!mGraphics) return;
    mGraphics->Begin3D();
    mGraphics->SetWorld(world.mTransform);
    IndexedMesh* mesh = WorldMesh(world);
    for (MeshPart* part : parts) {
        // Only parts stamped this frame are drawn: in frame 120 a part last stamped 119 is
        // skipped. Overlay parts get their stamp in DrawOverlays, so that must run first if they
        // are to be included.
        if (!part || part->mFrameStamp != mGraphics->mFrameNumber) continue;
        // The part's own node holds its material (the override, when one is
        // set, takes its place).
        const MeshMaterial* material = nullptr;
        world.ForEachNode([&](MeshWorld& node) {
            // Once a material is found the remaining nodes are passed over; a part that no node
            // holds keeps a null material.
            if (material || !node.mData) return;
            for (auto& p : node.mData->mParts) {
                if (p.get() == part) material = node.mData->MaterialOf(*p);
            }
        });
        mGraphics->SetMaterial(ToMaterial(material));
        if (mesh) DrawSubset(*mesh, part->mSubset);
    }
}

// Lights are built on the first call and kept in the root's device objects, so later changes to
// mLights do not reach them. The root must have world data.
void MeshWorldRenderer::ApplyLights(MeshWorld& world) {
    if (!mGraphics) return;
    // All slots are emptied first, since a world with fewer lights than slots would otherwise keep
    // the previous world's lights in the rest.
    for (int slot = 0; slot < Graphics::kLightSlots; ++slot) {
        if (mGraphics->mLights[slot]) mGraphics->EmptyLightSlot(slot);
    }
    MeshWorldData& data = *RootOf(world).mWorldData;
    auto* objects = dynamic_cast<WorldLightObjects*>(data.mDevice.get());
    if (!objects) {
        auto made = std::make_unique<WorldLightObjects>();
        for (const MeshLight& l : data.mLights) {
            auto light = std::make_unique<Light>(mGraphics);
            // Plain field writes are enough here: the light has no slot yet, so Apply would send
            // nothing.
            light->mType = Light::kDirectional;
            light->mPosition = l.mPosition;
            light->mTarget = l.mTarget;
            light->mDiffuse = Color(l.mDiffuse.r, l.mDiffuse.g, l.mDiffuse.b, l.mDiffuse.a);
            light->mSpecular = Color(l.mSpecular.r, l.mSpecular.g, l.mSpecular.b, l.mSpecular.a);
            light->mAmbient = Color(l.mAmbient.r, l.mAmbient.g, l.mAmbient.b, l.mAmbient.a);
            made->lights.push_back(std::move(light));
        }
        // The raw pointer is taken before the move, which leaves made empty.
        objects = made.get();
        data.mDevice = std::move(made);
    }
    // With 8 slots and 10 lights, the last two are never given a slot.
    const size_t count = std::min(objects->lights.size(), size_t(Graphics::kLightSlots));
    for (size_t i = 0; i < count; ++i) {
        objects->lights[i]->mEnabled = true;
        mGraphics->SetLight(int(i), objects->lights[i].get());
    }
}
