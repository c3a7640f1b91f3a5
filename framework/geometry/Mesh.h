#pragma once
// A drawable model made of parts, each one material and a set of triangle
// strips. Read from a packed ".mesh" file, or, when there is none, imported
// from an ".ase" scene export and stripped. The whole mesh is welded into one
// indexed mesh with a subset per part, its weld kept in a ".cached" file
// beside the name (see VertexCache); a scene import is built part by part.
//
// Loading and building need no graphics device; drawing goes through the
// installed MeshRenderer.

#include <memory>
#include <string>

#include "framework/geometry/BoundingBox.h"
#include "framework/geometry/MeshData.h"

class Graphics;
class MaterialList;
class Matrix;

class Mesh {
public:
    // Loads the named mesh (Load with optimise on); check Loaded().
    Mesh(Graphics* owner, const char* name);
    // An empty mesh for a world or a cut to fill.
    explicit Mesh(Graphics* owner);
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    virtual void BuildMeshes();
    virtual void BuildSingleMesh();
    // "%s.mesh" when it exists, else "%s.ase". False when neither loads; the
    // mesh then draws nothing.
    virtual bool Load(const char* name, bool optimise);
    virtual void DrawPart(MeshPart* part);
    virtual void DrawPartAt(const Matrix& world, MeshPart* part);
    virtual void Draw(MaterialList* list = nullptr);
    virtual void DrawAt(const Matrix& world, MaterialList* list = nullptr);
    // Copies the source's loose triangles that touch the box into this mesh
    // (removing them from the source unless keep); true when any were.
    virtual bool CopyFacesInBox(Mesh& source, const BoundingBox& box, bool keep);
    virtual bool InView();
    virtual void FillMaterialList(MaterialList& list);
    // The per-step hook of mesh objects.
    virtual bool Update() { return false; }

    bool Loaded() const { return mLoaded; }
    // The sphere InView tests: around the data's bounds, computed once.
    void BoundingSphere(Vec3& centre, float& radius);
    // Replaces the data (owned when own is true).
    void SetData(MeshData* data, bool own);

    Graphics* mOwner = nullptr;
    MeshData* mData = nullptr;
    bool mImported = false;
    bool mOwnsData = false;
    bool mOptimised = false;
    bool mLoaded = false;

private:
    std::unique_ptr<MeshData> mOwnedData;
};
