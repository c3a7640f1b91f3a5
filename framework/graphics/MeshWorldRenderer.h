#pragma once
// Draws meshes and mesh worlds through Graphics: uploads their built meshes
// and strip vertices to the device, turns their materials into Materials,
// and runs the world passes (opaque parts at once; glass, transparent and
// overlay parts later with their own depth and stencil settings; attached
// objects last), the redraw of chosen parts under an override, the world's
// lights, the ball shadows and the collision debug view's plain-coloured
// triangles.
//
// One exists while the graphics device does: making it installs it as the
// geometry core's renderer, destroying it removes it. Create it after
// Graphics::Initialize and destroy it before the Graphics, after the meshes
// and worlds.

#include <vector>

#include "framework/geometry/MeshRenderer.h"
#include "framework/geometry/MeshVertex.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Material.h"
#include "platform/RenderDevice.h"

class Graphics;
class IndexedMesh;
class MeshBufferObjects;
class MeshPart;

class MeshWorldRenderer : public MeshRenderer {
public:
    // One shared batch for every shadow of a world: 2,048 triangles.
    static constexpr int kShadowBatchVertices = 6144;
    // Full shadow up to this height above a floor, none from this far.
    static constexpr float kShadowFullHeight = 65.0f;
    static constexpr float kShadowReach = 140.0f;
    static constexpr float kShadowFade = 0.013333334f;  // 1 / 75

    explicit MeshWorldRenderer(Graphics* graphics);
    ~MeshWorldRenderer() override;
    MeshWorldRenderer(const MeshWorldRenderer&) = delete;
    MeshWorldRenderer& operator=(const MeshWorldRenderer&) = delete;

    Graphics* GraphicsDevice() const { return mGraphics; }

    bool CachingEnabled() const override;
    bool DynamicMeshes() const override;
    Texture* LoadTexture(const std::string& name) override;
    void ReleaseTexture(Texture* texture) override;
    void Upload(MeshData& data) override;
    void UploadWorld(MeshWorld& root) override;
    void UpdateVertices(IndexedMesh& mesh) override;
    bool SphereVisible(const Vec3& centre, float radius) override;

    void DrawMesh(Mesh& mesh, MaterialList* list) override;
    void DrawMeshPart(Mesh& mesh, MeshPart& part) override;
    void SetWorld(const Matrix* world) override;
    void FillMaterialList(const std::vector<MeshMaterial*>& materials, MaterialList& list,
                          bool clear) override;

    void DrawWorld(MeshWorld& world, bool top, int mode) override;
    void DrawOverlays(MeshWorld& world) override;
    void DrawPartList(MeshWorld& world, const std::vector<MeshPart*>& parts) override;
    void ApplyLights(MeshWorld& world) override;
    void DrawShadow(MeshWorld& world, const Vec3& centre, float radius, Texture* texture,
                    float intensity, bool top) override;
    void Begin3D() override;
    void DrawColoredTriangles(const std::vector<MeshTriangle>& triangles,
                              const MeshRgba& color) override;

    // The Material a mesh material draws with; none gives an all-zero one.
    static Material ToMaterial(const MeshMaterial* material);
    // Draws one subset of a built mesh (nothing when it has none).
    void DrawSubset(IndexedMesh& mesh, int32_t subset);

    // How many shadow batches have been drawn since the renderer was made.
    int ShadowBatchesDrawn() const { return mShadowBatchesDrawn; }

private:
    // Sets the material as it stands: neither the override nor the tint
    // applies, and it writes no stencil.
    void SetOwnMaterial(const Material& material);
    void DrawStrips(MeshData& data, MeshPart& part);
    void DrawLoosePart(MeshData& data, MeshPart& part);
    MeshBufferObjects* BuffersOf(IndexedMesh& mesh);
    MeshBufferObjects* StripBuffersOf(MeshData& data);
    // Stamps the part with the frame, sets its material and draws its
    // subset of the world's mesh.
    void DrawWorldPart(MeshWorld& world, MeshPart& part, const MeshMaterial* material);
    IndexedMesh* WorldMesh(MeshWorld& world) const;
    void DrawDeferredList(MeshWorld& world, const std::vector<MeshWorld::DeferredPart>& list,
                          bool transparent);
    void GatherShadow(MeshWorld& node, const Vec3& centre, float radius, float intensity);
    // A floor triangle under a shadow, cut down to the ball's square: its
    // corners carry the position, the normal and the shadow's alpha.
    struct ShadowCorner {
        static constexpr int kValues = 7;
        float at[kValues];
    };
    struct ShadowPolygon {
        ShadowCorner corners[7];  // a triangle cut by four sides
        int count = 0;
    };
    void TakeShadowTriangle(const MeshVertex* v[3], const Vec3& local, float radius,
                            float intensity);
    // Keeps the part of the polygon on one side of the plane where the
    // given axis (0 for x, 2 for z) equals the value.
    static void ClipShadowPolygon(ShadowPolygon& polygon, int axis, float plane, bool keepAbove);
    void FlushShadow(MeshWorld& world, Texture* texture);

    Graphics* mGraphics;
    std::vector<platform::ColoredVertex> mShadowBatch;
    // While a shadow is gathered: the world it is drawn for and its texture,
    // so a full batch can be drawn and emptied mid-gather.
    MeshWorld* mShadowWorld = nullptr;
    Texture* mShadowTexture = nullptr;
    int mShadowBatchesDrawn = 0;
};
