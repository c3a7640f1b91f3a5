#pragma once
// The drawing side of meshes and worlds, as the geometry core sees it.
//
// Meshes and worlds are loaded, welded and queried here without any graphics
// device; what needs one (textures, device buffers, the frustum, every draw)
// goes through the renderer that the graphics room installs once its device
// exists. With none installed (tools, geometry tests) textures stay unloaded,
// nothing is drawn, everything counts as in view, and caching is off.

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/MeshVertex.h"
#include "framework/geometry/Vec3.h"

class IndexedMesh;
class Matrix;
class MaterialList;
class Mesh;
class MeshData;
class MeshPart;
class MeshWorld;
class Texture;

// What the device holds for one mesh's data or one world (buffers, built
// meshes on the device); released with the data.
class MeshDeviceObjects {
public:
    virtual ~MeshDeviceObjects() = default;
};

class MeshRenderer {
public:
    virtual ~MeshRenderer() = default;

    // The renderer in force, or null.
    static MeshRenderer* Current();
    // Installs (or, with null, removes) the renderer.
    static void Install(MeshRenderer* renderer);

    // The graphics flags the builders follow: vertex caches may be read and
    // written; built meshes get vertices meant to be rewritten.
    virtual bool CachingEnabled() const { return false; }
    virtual bool DynamicMeshes() const { return false; }

    // Textures named by mesh files, loaded shared.
    virtual Texture* LoadTexture(const std::string& /*name*/) { return nullptr; }
    virtual void ReleaseTexture(Texture* /*texture*/) {}

    // Makes the device side of freshly built data.
    virtual void Upload(MeshData& /*data*/) {}
    virtual void UploadWorld(MeshWorld& /*root*/) {}
    // The mesh's vertices were rewritten on the CPU (a deforming floor): the
    // device copy follows.
    virtual void UpdateVertices(IndexedMesh& /*mesh*/) {}

    virtual bool SphereVisible(const Vec3& /*centre*/, float /*radius*/) { return true; }

    // Mesh drawing.
    virtual void DrawMesh(Mesh& /*mesh*/, MaterialList* /*list*/) {}
    virtual void DrawMeshPart(Mesh& /*mesh*/, MeshPart& /*part*/) {}
    virtual void SetWorld(const Matrix* /*world*/) {}
    // Adds copies of the materials to the list, in order (after clearing it
    // when asked).
    virtual void FillMaterialList(const std::vector<MeshMaterial*>& /*materials*/,
                                  MaterialList& /*list*/, bool /*clear*/) {}

    // World drawing.
    virtual void DrawWorld(MeshWorld& /*world*/, bool /*top*/, int /*mode*/) {}
    virtual void DrawOverlays(MeshWorld& /*world*/) {}
    virtual void DrawPartList(MeshWorld& /*world*/, const std::vector<MeshPart*>& /*parts*/) {}
    virtual void ApplyLights(MeshWorld& /*world*/) {}
    virtual void DrawShadow(MeshWorld& /*world*/, const Vec3& /*centre*/, float /*radius*/,
                            Texture* /*texture*/, float /*intensity*/, bool /*top*/) {}

    // Debug views.
    // The lit 3D mode the world draws use.
    virtual void Begin3D() {}
    // Loose triangles in one colour, in the world transform last set: each
    // a one-triangle strip of its own corners under a plain material whose
    // diffuse and ambient are the colour.
    virtual void DrawColoredTriangles(const std::vector<MeshTriangle>& /*triangles*/,
                                      const MeshRgba& /*color*/) {}
};
