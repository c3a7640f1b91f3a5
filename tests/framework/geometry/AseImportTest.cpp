// The scene-export import: a small CR LF, tab-indented export read back.
#include <gtest/gtest.h>

#include <string>

#include "framework/geometry/AseImport.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshWorld.h"
#include "MeshFixtures.h"

using namespace meshtest;

namespace {

// Lines joined with CR LF, each indented by its leading count of tabs.
std::string Export(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Material 0 carries all the fields the tests look at, while material 1 has just a diffuse colour
// and shows what is left at its default. The transparency goes in as text, exactly as it should
// stand in the export.
std::vector<std::string> Materials(const std::string& transparency, bool secondDiffuse) {
    std::vector<std::string> l = {
        "*SCENE_FORMAT\t200",
        "*MATERIAL_LIST {",
        "\t*MATERIAL_COUNT 2",
        "\t*MATERIAL 0 {",
        "\t\t*MATERIAL_NAME \"Red\"",
        "\t\t*MATERIAL_AMBIENT 0.1000\t0.2000\t0.3000",
        "\t\t*MATERIAL_DIFFUSE 0.9000\t0.1000\t0.1000",
        "\t\t*MATERIAL_SPECULAR 0.5000\t0.5000\t0.5000",
        "\t\t*MATERIAL_SHINE 0.2500",
        "\t\t*MATERIAL_SHINESTRENGTH 0.5000",
        "\t\t*MATERIAL_TRANSPARENCY " + transparency,
    };
    // Comes after the red diffuse line of the same material, so an import that let the last line
    // win would turn it green.
    if (secondDiffuse) l.push_back("\t\t*MATERIAL_DIFFUSE 0.0000\t1.0000\t0.0000");
    for (const char* s : {"\t\t*MAP_DIFFUSE {", "\t\t\t*BITMAP \"textures\\red.png\"", "\t\t}",
                          "\t\t*MAP_REFLECT {", "\t\t}", "\t}", "\t*MATERIAL 1 {",
                          "\t\t*MATERIAL_DIFFUSE 0.0000\t0.0000\t1.0000", "\t}", "}"})
        l.push_back(s);
    return l;
}

// One object with four vertices and two faces, incomplete on purpose: two texture faces are
// announced but one is listed, and normals are given for face 0 alone. Face 1 thus shows what a
// triangle gets when its data is absent.
std::vector<std::string> Object(int material, bool normals) {
    std::vector<std::string> l = {
        "*GEOMOBJECT {",
        "\t*NODE_NAME \"Box01\"",
        "\t*NODE_TM {",
        "\t\t*TM_POS 10.0000\t20.0000\t30.0000",
        "\t}",
        "\t*MESH {",
        "\t\t*MESH_NUMVERTEX 4",
        "\t\t*MESH_NUMFACES 2",
        "\t\t*MESH_VERTEX_LIST {",
        "\t\t\t*MESH_VERTEX    0\t1.0000\t2.0000\t3.0000",
        "\t\t\t*MESH_VERTEX    1\t4.0000\t5.0000\t6.0000",
        "\t\t\t*MESH_VERTEX    2\t7.0000\t8.0000\t9.0000",
        "\t\t\t*MESH_VERTEX    3\t10.0000\t11.0000\t12.0000",
        "\t\t}",
        "\t\t*MESH_FACE_LIST {",
        "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0",
        "\t\t\t*MESH_FACE    1:    A:    2 B:    1 C:    3 AB:    1 BC:    1 CA:    0",
        "\t\t}",
        "\t\t*MESH_NUMTVERTEX 3",
        "\t\t*MESH_TVERTLIST {",
        "\t\t\t*MESH_TVERT 0\t0.2500\t0.7500\t0.0000",
        "\t\t\t*MESH_TVERT 1\t1.0000\t0.0000\t0.0000",
        "\t\t\t*MESH_TVERT 2\t0.0000\t1.0000\t0.0000",
        "\t\t}",
        "\t\t*MESH_NUMTVFACES 2",
        "\t\t*MESH_TFACELIST {",
        "\t\t\t*MESH_TFACE 0\t0\t1\t2",
        "\t\t}",
    };
    // The lengths 3, 4 and 5 show that normals are brought to length 1, and the fourth vertex
    // normal is one more than a face has corners.
    if (normals) {
        for (const char* s : {"\t\t*MESH_NORMALS {", "\t\t\t*MESH_FACENORMAL 0\t0.0000\t0.0000\t2.0000",
                              "\t\t\t\t*MESH_VERTEXNORMAL 0\t0.0000\t3.0000\t0.0000",
                              "\t\t\t\t*MESH_VERTEXNORMAL 1\t4.0000\t0.0000\t0.0000",
                              "\t\t\t\t*MESH_VERTEXNORMAL 2\t0.0000\t0.0000\t5.0000",
                              "\t\t\t\t*MESH_VERTEXNORMAL 3\t9.0000\t9.0000\t9.0000", "\t\t}"})
            l.push_back(s);
    }
    l.push_back("\t}");
    // The material is named after the mesh, so the import can't count on knowing it while it reads
    // the faces.
    l.push_back("\t*MATERIAL_REF " + std::to_string(material));
    l.push_back("}");
    return l;
}

class AseImportTest : public testing::Test {
protected:
    ScratchRoots roots{"ase"};

    // Takes the name without its extension, as ImportAse does.
    void Write(const std::string& name, const std::vector<std::string>& lines) {
        WriteText(name + ".ase", Export(lines));
    }
    static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(AseImportTest, ConvertsPositionsFacesTexturesAndNormals) {
    Write("meshes/box", Join(Materials("0.0000", false), Object(1, true)));
    MeshData data;
    // The file was written as meshes/box, so the import has to find it despite the capitals and
    // the backslash.
    ASSERT_TRUE(ImportAse(data, nullptr, "Meshes\\Box", false));
    ASSERT_EQ(data.mParts.size(), 1u);
    const MeshPart& part = *data.mParts[0];
    EXPECT_EQ(part.mMaterialIndex, 1);
    // The node position is converted like the vertices: scene (10, 20, 30) has its height, 30, in
    // the second place.
    EXPECT_EQ(part.mNodePosition[1], 30.0f);
    ASSERT_EQ(part.mTriangles.size(), 2u);
    const MeshTriangle& t = part.mTriangles[0];
    // Scene (1, 2, 3) is (1, 3, 2); corners A, B, C are 0, 2, 1.
    EXPECT_EQ(t.v[0].x, 1.0f);
    EXPECT_EQ(t.v[0].y, 3.0f);
    EXPECT_EQ(t.v[0].z, 2.0f);
    EXPECT_EQ(t.v[1].x, 7.0f);
    EXPECT_EQ(t.v[2].x, 4.0f);
    // Texture (0.25, 0.75) is (0.25, 0.25); vertices a, b, c go to 0, 2, 1.
    EXPECT_EQ(t.v[0].u, 0.25f);
    EXPECT_EQ(t.v[0].v, 0.25f);
    // Texture vertex 1 is (1, 0) and its v becomes 1 - 0 = 1; texture vertex 2 is (0, 1) and gets
    // 1 - 1 = 0.
    EXPECT_EQ(t.v[2].u, 1.0f);
    EXPECT_EQ(t.v[2].v, 1.0f);
    EXPECT_EQ(t.v[1].v, 0.0f);
    // Vertex normals 0, 1, 2 go to corners 0, 2, 1, at length 1, y up; a
    // fourth has no corner.
    EXPECT_EQ(t.v[0].nz, 1.0f);
    // Normals swap y and z as positions do: (0, 3, 0) ends up along z and (0, 0, 5) along y, while
    // (4, 0, 0) stays on x.
    EXPECT_EQ(t.v[2].nx, 1.0f);
    EXPECT_EQ(t.v[1].ny, 1.0f);
    // The second face had no normals and no texture face.
    const MeshTriangle& u = part.mTriangles[1];
    EXPECT_EQ(u.v[0].nx, 0.0f);
    EXPECT_EQ(u.v[0].ny, 0.0f);
    EXPECT_EQ(u.v[0].nz, 0.0f);
    // Face 1 has A, B, C = 2, 1, 3. With the last two exchanged its corners are 2, 3, 1, so v[1]
    // is vertex 3, whose x is 10.
    EXPECT_EQ(u.v[1].x, 10.0f);
    // Bounds are in converted axes: the highest y is the largest scene z, 12, and the lowest z is
    // the smallest scene y, 2.
    EXPECT_EQ(data.mBounds.mMax.y, 12.0f);
    EXPECT_EQ(data.mBounds.mMin.z, 2.0f);
}

TEST_F(AseImportTest, ReadsMaterialsAsTheExportGivesThem) {
    struct Case {
        std::string transparency;
        bool secondDiffuse;
        float alpha;
        bool translucent;
    };
    // Alpha is 1 minus the transparency, so 0.5 gives 0.5, and a material with alpha below 1 is
    // marked translucent.
    for (const Case& c : {Case{"0.0000", false, 1.0f, false}, Case{"0.5000", true, 0.5f, true}}) {
        Write("meshes/mat", Join(Materials(c.transparency, c.secondDiffuse), Object(0, false)));
        MeshData data;
        ASSERT_TRUE(ImportAse(data, nullptr, "meshes\\mat", false));
        ASSERT_EQ(data.MaterialCount(), 2);
        const MeshMaterial& m = data.Materials()[0];
        EXPECT_EQ(m.diffuse.r, 0.9f);  // a second diffuse line changes nothing
        EXPECT_EQ(m.diffuse.g, 0.1f);
        EXPECT_EQ(m.diffuse.a, c.alpha);
        EXPECT_EQ(m.ambient.a, c.alpha);
        EXPECT_EQ(m.translucent, c.translucent);
        // The shine of 0.25 is scaled by 100.
        EXPECT_EQ(m.power, 25.0f);
        // The specular colour is multiplied by the shine strength: 0.5 * 0.5 = 0.25.
        EXPECT_EQ(m.specular.r, 0.25f);
        // Material 0 has a reflection map and material 1 has none, which is the difference the two
        // stencil checks rest on.
        EXPECT_TRUE(m.stencil);
        EXPECT_EQ(m.textureName, "textures\\red.png");
        EXPECT_EQ(data.Materials()[1].diffuse.b, 1.0f);
        EXPECT_FALSE(data.Materials()[1].stencil);
    }
}

TEST_F(AseImportTest, StrippedImportsDropTheirLooseTriangles) {
    Write("meshes/box", Join(Materials("0.0000", false), Object(0, true)));
    MeshData data;
    ASSERT_TRUE(ImportAse(data, nullptr, "meshes/box", true));
    const MeshPart& part = *data.mParts[0];
    EXPECT_TRUE(part.mStripped);
    EXPECT_TRUE(part.mTriangles.empty());
    // Both triangles must still be there as strips once the loose list is empty.
    EXPECT_EQ(part.StripTriangleTotal(), 2);
    EXPECT_TRUE(data.mGathered);
}

TEST_F(AseImportTest, IndexesPastTheirCountsArePassedOver) {
    // One material, two vertices and one face are declared, and the lines then name material 5,
    // material 3, vertex 7, corner 9 and face 4. The lines must be skipped without writing outside
    // the lists, and the closing count of -4 must leave no triangles.
    Write("meshes/bad", {"*MATERIAL_COUNT 1", "*MATERIAL 5", "*MATERIAL_DIFFUSE 1 1 1",
                         "*GEOMOBJECT {", "*MATERIAL_REF 3", "*MESH_NUMVERTEX 2",
                         "*MESH_VERTEX 7 1 1 1", "*MESH_NUMFACES 1",
                         "*MESH_FACE 0: A: 0 B: 1 C: 9", "*MESH_FACE 4: A: 0 B: 1 C: 1",
                         "*MESH_TFACE 0 0 0 0", "*MESH_FACENORMAL 3 0 1 0",
                         "*MESH_VERTEXNORMAL 0 0 1 0", "*MESH_NUMFACES -4", "}"});
    MeshData data;
    ASSERT_TRUE(ImportAse(data, nullptr, "meshes/bad", false));
    ASSERT_EQ(data.mParts.size(), 1u);
    EXPECT_TRUE(data.mParts[0]->mTriangles.empty());
    // A reference past the material count falls back to material 0.
    EXPECT_EQ(data.mParts[0]->mMaterialIndex, 0);
    // The diffuse line follows the rejected material 5 and must not land in material 0, whose red
    // stays 0.
    EXPECT_EQ(data.Materials()[0].diffuse.r, 0.0f);
}

TEST_F(AseImportTest, MeshFallsBackToTheExportAndFailsWithout) {
    Write("meshes/onlyase", Join(Materials("0.0000", false), Object(0, true)));
    // Only the .ase file exists under this name, so a successful load proves the fallback.
    Mesh mesh(nullptr, "Meshes\\OnlyAse");
    ASSERT_TRUE(mesh.Loaded());
    EXPECT_TRUE(mesh.mImported);
    // Built part by part: each part has its own mesh to draw.
    ASSERT_NE(mesh.mData->mParts[0]->mMesh, nullptr);
    EXPECT_EQ(mesh.mData->mParts[0]->mMesh->TriangleCount(), 2);
    Mesh missing(nullptr, "Meshes\\NotThere");
    EXPECT_FALSE(missing.Loaded());
}

TEST_F(AseImportTest, WorldsFallBackToTheExportAndBuildTheirParts) {
    Write("levels/sceneonly", Join(Materials("0.0000", false), Object(0, true)));
    MeshWorld world(nullptr, "Levels\\SceneOnly");
    EXPECT_TRUE(world.mImported);
    EXPECT_TRUE(world.mWorldData->mBuilt);
    // There are no vertices shared by the whole world; each part draws from its own mesh, checked
    // below.
    EXPECT_FALSE(world.mWorldData->mRootVertices);
    ASSERT_EQ(world.mData->mParts.size(), 1u);
    ASSERT_NE(world.mData->mParts[0]->mMesh, nullptr);
    EXPECT_EQ(world.mData->mParts[0]->mMesh->TriangleCount(), 2);
    int triangles = 0;
    // The walk over the triangles has to agree with the count in the part's mesh.
    world.ForEachTriangle([&](MeshPart&, const MeshVertex&, const MeshVertex&, const MeshVertex&) {
        ++triangles;
    });
    EXPECT_EQ(triangles, 2);
}

TEST_F(AseImportTest, LineFeedOnlyExportsReadAlike) {
    std::string text = Export(Join(Materials("0.0000", false), Object(0, false)));
    std::string lf;
    for (char ch : text)
        if (ch != '\r') lf.push_back(ch);
    // Written directly, because Write() would put the CR LF back through Export().
    WriteText("meshes/lf.ase", lf);
    MeshData data;
    ASSERT_TRUE(ImportAse(data, nullptr, "meshes/lf", false));
    ASSERT_EQ(data.mParts.size(), 1u);
    EXPECT_EQ(data.mParts[0]->mTriangles.size(), 2u);
}

}  // namespace
