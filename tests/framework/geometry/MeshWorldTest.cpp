// Mesh worlds: the ".meshworld" layout read back, name flags, queries,
// instances, building, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/geometry/MeshWorld.h"
#include "MeshFixtures.h"
#include "platform/MessageBox.h"

using namespace meshtest;

namespace {

// A course-like world: points, paths, lights, and a root with two leaves.
std::vector<uint8_t> CourseFile() {
    // The order of these writes is the format: points, paths, lights, world box, shared vertices,
    // then the tree of nodes. The sections carry no tags, so a field too many or too few would
    // shift the rest.
    MeshFileWriter w;
    w.WriteInt32(2);
    w.WriteText("START1-1");
    // Position first, then rotation in degrees. The 0 written next says that no material record
    // follows for this point, while the second point writes 1 and then its record.
    const float start[6] = {1, 2, 3, 0, 90, 0};
    w.WriteFloats(start, 6);
    w.WriteInt32(0);
    w.WriteText("FLAG1");
    const float flag[6] = {4, 5, 6, 10, 20, 30};
    w.WriteFloats(flag, 6);
    w.WriteInt32(1);
    WriteWorldMaterial(w, {{0.5f, 0.5f, 0.5f, 0.25f}, 1, 1, "flag.png"});

    w.WriteInt32(2);
    w.WriteText("CAMERALOCUS");
    w.WriteInt32(3);
    // Path points are x, y, z triples. The heights 50, 60 and 70 are there to be thrown away,
    // since a loaded path keeps x and z.
    const float locus[9] = {0, 50, 0, 100, 60, 0, 200, 70, 0};
    w.WriteFloats(locus, 9);
    w.WriteText("SAWPATH");
    w.WriteInt32(1);
    const float saw[3] = {7, 8, 9};
    w.WriteFloats(saw, 3);

    // The count covers both entries, though one of them yields no light. The loader must go
    // straight on to the next type after the 5, or it would read the rest out of step.
    w.WriteInt32(2);
    w.WriteInt32(5);  // a type with no record and no light
    w.WriteInt32(0);
    // Three triples: position, target and colour. The other colours that a loaded light has are
    // not stored.
    const float light[9] = {0, 100, 0, 0, 0, 0, 1, 0.5f, 0.25f};
    w.WriteFloats(light, 9);

    WriteBox(w, -10, -1, -10, 400, 20, 400);
    // Six triangles give 18 vertices, triangle i starting at vertex 3i. The strips below name
    // vertices of this one array, whichever leaf they belong to.
    const std::vector<MeshVertex> vertices = FloorTriangles(6);
    w.WriteInt32(int32_t(vertices.size()));
    for (const MeshVertex& v : vertices) w.WriteVertex(v);

    WriteBox(w, -10, -1, -10, 400, 20, 400);
    w.WriteInt32(2);  // children: no part count follows
    // Strips are pairs of triangle count and first vertex. The first leaf takes the triangles at
    // vertices 0 and 3, the second those at 6, 9, 12 and 15, so each triangle is used once and the
    // total stays 6.
    WriteLeaf(w, {{"N:GOAL", {{1, 0}}, {}}, {"", {{1, 3}}, {}}});
    WriteLeaf(w, {{"E:LIMIT", {{1, 6}}, {}},
                  {"floor", {{1, 9}, {1, 12}}, {{1, 1, 1, 1}, 0, 1, "checker.bmp"}},
                  {"T:water(WANTZ)", {{1, 15}}, {}}});
    return w.Bytes();
}

std::vector<uint8_t> LeafFile(const std::vector<LeafPart>& parts, int triangles) {
    // The root is itself the leaf, with no points, paths or lights before it. The world gets 3 *
    // triangles vertices, so valid first vertices depend on that argument.
    MeshFileWriter w;
    WriteBareHeader(w, FloorTriangles(triangles));
    WriteLeaf(w, parts);
    return w.Bytes();
}

TEST(MeshWorldTest, ReadsEverySectionOfTheLayout) {
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(CourseFile(), "levels\\level1"));
    const MeshWorldData& d = *world.mWorldData;
    EXPECT_EQ(d.mCacheName, "levels\\level1.cached");
    ASSERT_EQ(d.mPoints.size(), 2u);
    EXPECT_EQ(d.mPoints[0].mName, "START1-1");
    EXPECT_EQ(d.mPoints[0].mRotation.y, 90.0f);
    EXPECT_EQ(d.mPoints[0].mHasMaterial, 0);
    EXPECT_EQ(d.mPoints[1].mHasMaterial, 1);
    EXPECT_EQ(d.mPoints[1].mMaterial.diffuse.a, 0.25f);
    EXPECT_TRUE(d.mPoints[1].mMaterial.translucent);
    EXPECT_TRUE(d.mPoints[1].mMaterial.stencil);
    EXPECT_EQ(d.mPoints[1].mMaterial.textureName, "flag.png");
    // Points store no scale, so this value comes from the code and not from the file.
    EXPECT_EQ(d.mPoints[1].mScale, Vec3(1, 1, 1));
    ASSERT_EQ(d.mPaths.size(), 2u);
    EXPECT_EQ(d.mPaths[0]->PointCount(), 3);
    EXPECT_EQ(d.mPaths[0]->X()[1], 100.0f);
    EXPECT_EQ(d.mPaths[0]->Z()[1], 0.0f);  // the stored y is dropped
    EXPECT_EQ(d.mPaths[1]->PointCount(), 1);
    ASSERT_EQ(d.mLights.size(), 1u);
    EXPECT_EQ(d.mLights[0].mPosition.y, 100.0f);
    EXPECT_EQ(d.mLights[0].mDiffuse, (MeshRgba{1, 0.5f, 0.25f, 1}));
    // A light record has no ambient or specular colour. These values, like the fog and ambient
    // colours of the world checked below, are set without any data from the file.
    EXPECT_EQ(d.mLights[0].mAmbient, (MeshRgba{0.75f, 0.75f, 0.75f, 1}));
    EXPECT_EQ(d.mLights[0].mSpecular, (MeshRgba{0, 0, 0, 0}));
    EXPECT_EQ(d.mBounds.mMax.x, 400.0f);
    EXPECT_EQ(d.VertexCount(), 18);
    EXPECT_EQ(d.mTriangleTotal, 6);
    EXPECT_EQ(d.mFogColor, (MeshRgba{0.6f, 0.7f, 0.9f, 1}));
    EXPECT_EQ(d.mAmbientColor, (MeshRgba{0.4f, 0.4f, 0.4f, 1}));

    EXPECT_TRUE(world.mHasChildren);
    // A node has either children or parts: the root, having two children, must hold no parts
    // itself.
    EXPECT_TRUE(world.mData->mParts.empty());
    ASSERT_EQ(world.mChildren.size(), 2u);
    const MeshWorld& second = *world.mChildren[1];
    ASSERT_EQ(second.mData->mParts.size(), 3u);
    EXPECT_EQ(second.mRoot, &world);
    // Both sides are pointers, so the child refers to the root's own transform. Moving the root
    // thus moves the whole tree without visiting its nodes.
    EXPECT_EQ(second.mTransform, world.mTransform);
    EXPECT_TRUE(second.mWorldData->mRootVertices);
    // Materials are numbered within their leaf: the second part of this leaf uses index 1,
    // although it is the fourth part of the world.
    EXPECT_EQ(second.mData->Materials()[1].textureName, "checker.bmp");
    EXPECT_EQ(second.mData->mParts[1]->mMaterialIndex, 1);
    // First vertices count through the world's array, not the leaf's own share: 12 is where the
    // fifth floor triangle begins.
    EXPECT_EQ(second.mData->mParts[1]->mStrips[1].mFirstVertex, 12);
    EXPECT_FALSE(world.mChildren[0]->mData->mParts[1]->HasName());
}

// A ".meshworld" file spelled out byte by byte, independent of any writer:
// one point, one path, one light, three vertices and a single leaf root.
TEST(MeshWorldTest, ReadsAHandWrittenFile) {
    const std::vector<uint8_t> bytes = JoinBytes({{
        0x01, 0x00, 0x00, 0x00,                          // one point:
        0x03, 0x00, 0x00, 0x00, 'P', '1', 0x00,          //   "P1"
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,  //   at 1, 2,
        0x00, 0x00, 0x40, 0x40,                          //     3
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB4, 0x42,  //   turned 0, 90,
        0x00, 0x00, 0x00, 0x00,                          //     0 degrees
        0x00, 0x00, 0x00, 0x00,                          //   no material
        0x01, 0x00, 0x00, 0x00,                          // one path:
        0x02, 0x00, 0x00, 0x00, 'S', 0x00,               //   "S"
        0x02, 0x00, 0x00, 0x00,                          //   of two points:
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x40,  //   (0, 5,
        0x00, 0x00, 0x00, 0x00,                          //     0)
        0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0xC0, 0x40,  //   (4, 6,
        0x00, 0x00, 0x00, 0x40,                          //     2)
        0x01, 0x00, 0x00, 0x00,                          // one light:
        0x00, 0x00, 0x00, 0x00,                          //   type 0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x40,  //   at (0, 4,
        0x00, 0x00, 0x00, 0x00,                          //     0)
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //   towards (0, 0,
        0x00, 0x00, 0x00, 0x00,                          //     0)
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F,  //   colour 1, 0.5,
        0x00, 0x00, 0x80, 0x3E,                          //     0.25
        // world box (0, 0, 0) .. (2, 0, 1)
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,
        0x03, 0x00, 0x00, 0x00,                          // three vertices:
    }, ThreeCornerBytes(), {
        // the root node: box (0, 0, 0) .. (2, 0, 1)
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,
        0x00, 0x00, 0x00, 0x00,                          // no children,
        0x01, 0x00, 0x00, 0x00,                          // one part:
        0x07, 0x00, 0x00, 0x00, 'N', ':', 'G', 'O', 'A', 'L', 0x00,  // "N:GOAL"
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3E,  //   ambient 0.25, 0.25,
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3F,  //     0.25, 1
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F,  //   diffuse 1, 0.5,
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3F,  //     0.25, 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //   specular 0, 0,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,  //     0, 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //   emissive 0, 0,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,  //     0, 1
        0x00, 0x00, 0x20, 0x41,                          //   power 10
        0x00, 0x00, 0x00, 0x00,                          //   stencil off
        0x00, 0x00, 0x00, 0x00,                          //   no texture
        0x01, 0x00, 0x00, 0x00,                          //   one strip:
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //   one triangle from vertex 0
    }});
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(bytes, "levels\\gold"));
    const MeshWorldData& d = *world.mWorldData;
    ASSERT_EQ(d.mPoints.size(), 1u);
    EXPECT_EQ(d.mPoints[0].mName, "P1");
    EXPECT_EQ(d.mPoints[0].mPosition, Vec3(1, 2, 3));
    EXPECT_EQ(d.mPoints[0].mRotation, Vec3(0, 90, 0));
    EXPECT_EQ(d.mPoints[0].mHasMaterial, 0);
    ASSERT_EQ(d.mPaths.size(), 1u);
    EXPECT_EQ(d.mPaths[0]->Name(), "S");
    ASSERT_EQ(d.mPaths[0]->PointCount(), 2);
    EXPECT_EQ(d.mPaths[0]->X()[1], 4.0f);
    EXPECT_EQ(d.mPaths[0]->Z()[1], 2.0f);  // the 6 between is dropped
    ASSERT_EQ(d.mLights.size(), 1u);
    EXPECT_EQ(d.mLights[0].mPosition, Vec3(0, 4, 0));
    EXPECT_EQ(d.mLights[0].mTarget, Vec3(0, 0, 0));
    EXPECT_EQ(d.mLights[0].mDiffuse, (MeshRgba{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(d.mBounds.mMax, Vec3(2, 0, 1));
    ASSERT_EQ(d.VertexCount(), 3);
    EXPECT_EQ(d.mVertices[1].z, 1.0f);
    EXPECT_EQ(d.mVertices[1].v, 1.0f);
    EXPECT_EQ(d.mVertices[2].x, 2.0f);
    EXPECT_EQ(d.mVertices[2].u, 1.0f);
    EXPECT_EQ(d.mTriangleTotal, 1);

    EXPECT_FALSE(world.mHasChildren);
    ASSERT_EQ(world.mData->mParts.size(), 1u);
    const MeshPart& part = *world.mData->mParts[0];
    EXPECT_STREQ(part.Name(), "N:GOAL");
    // The "N:" prefix marks an event part that stays visible. The flag table below shows "E:"
    // setting both event and hidden.
    EXPECT_TRUE(part.mEvent);
    EXPECT_FALSE(part.mHidden);
    // Goes through the part's own index, so the check also covers the link between part and
    // material.
    const MeshMaterial& m = world.mData->Materials()[size_t(part.mMaterialIndex)];
    EXPECT_EQ(m.ambient, (MeshRgba{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(m.diffuse, (MeshRgba{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(m.power, 10.0f);
    EXPECT_FALSE(m.stencil);
    EXPECT_FALSE(m.translucent);
    EXPECT_TRUE(m.textureName.empty());
    ASSERT_EQ(part.mStrips.size(), 1u);
    EXPECT_EQ(part.mStrips[0].mTriangleCount, 1);
    EXPECT_EQ(part.mStrips[0].mFirstVertex, 0);
    EXPECT_EQ(world.mData->mBounds.mMax, Vec3(2, 0, 1));
}

TEST(MeshWorldTest, PartNamesSetTheirFlags) {
    struct Case {
        const char* name;
        bool overlay, transparent, glass, hidden, event, noShadow, wantZ, noCollide;
    };
    // Prefixes ignore case and so does the word GLASS after "N:", where further letters may
    // follow. The words in brackets must be in capitals: "t:water(wantz)" is transparent but sets
    // no mWantZ. An "N" without its colon sets nothing.
    const Case cases[] = {
        {"o:sky", true, false, false, false, false, false, false, false},
        {"T:water(WANTZ)", false, true, false, false, false, false, true, false},
        {"t:water(wantz)", false, true, false, false, false, false, false, false},
        {"N:GLASS01", false, false, true, false, true, false, false, false},
        {"n:glasS", false, false, true, false, true, false, false, false},
        {"E:LIMIT", false, false, false, true, true, false, false, false},
        {"N:GOAL(NOSHADOW)", false, false, false, false, true, true, false, false},
        {"floor(noshadow)", false, false, false, false, false, false, false, false},
        {"rail(NOCOLLIDE)", false, false, false, false, false, false, false, true},
        {"N:", false, false, false, false, true, false, false, false},
        {"N", false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        MeshPart p;
        p.SetName(c.name);
        // Reads the name stored by SetName, so the two calls must come in this order. The part is
        // new for each row, which keeps flags of one name from showing up under the next.
        p.SetFlagsFromName();
        EXPECT_EQ(p.mOverlay, c.overlay) << c.name;
        EXPECT_EQ(p.mTransparent, c.transparent) << c.name;
        EXPECT_EQ(p.mGlass, c.glass) << c.name;
        EXPECT_EQ(p.mHidden, c.hidden) << c.name;
        EXPECT_EQ(p.mEvent, c.event) << c.name;
        EXPECT_EQ(p.mNoShadow, c.noShadow) << c.name;
        EXPECT_EQ(p.mWantZ, c.wantZ) << c.name;
        EXPECT_EQ(p.mNoCollide, c.noCollide) << c.name;
    }
}

TEST(MeshWorldTest, FindsPointsPathsAndParts) {
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(CourseFile(), "x"));
    bool found = false;
    EXPECT_EQ(world.FindPoint("start1-1", &found), Vec3(1, 2, 3));
    EXPECT_TRUE(found);
    // A failed search returns the origin, which could also be a real point. Callers have to look
    // at the flag to tell the two apart.
    EXPECT_EQ(world.FindPoint("START2-1", &found), Vec3(0, 0, 0));
    EXPECT_FALSE(found);
    ASSERT_NE(world.FindPath("sawpath"), nullptr);
    EXPECT_EQ(world.FindPath("sawpath")->Name(), "SAWPATH");
    // The whole name has to match: "SAWPATH" is not accepted for a longer name that begins with
    // it.
    EXPECT_EQ(world.FindPath("SAWPATH2"), nullptr);
    std::vector<MeshPart*> parts;
    world.FindParts("N:GOAL", parts);
    EXPECT_EQ(parts.size(), 1u);
    // FindParts adds to the vector and minds case, unlike the searches for points and paths.
    // "n:goal" matches nothing, so the part found before stays the only one. Null then finds the
    // unnamed part, which becomes the second entry.
    world.FindParts("n:goal", parts);
    EXPECT_EQ(parts.size(), 1u);
    world.FindParts(nullptr, parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_FALSE(parts[1]->HasName());
}

TEST(MeshWorldTest, BuildsOneMeshWithSubsetsNumberedDepthFirst) {
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(CourseFile(), "x"));
    world.BuildBuffers(nullptr);
    EXPECT_TRUE(world.mWorldData->mBuilt);
    const IndexedMesh& mesh = *world.mWorldData->mBuiltMesh;
    EXPECT_EQ(mesh.TriangleCount(), 6);
    // Numbers run on from one leaf to the next, so the second leaf starts at 2. The -1 fills up
    // the shorter row and is not read, as the loop stops at the leaf's part count.
    const int expected[2][3] = {{0, 1, -1}, {2, 3, 4}};
    for (int c = 0; c < 2; ++c) {
        const auto& parts = world.mChildren[size_t(c)]->mData->mParts;
        for (size_t p = 0; p < parts.size(); ++p) {
            EXPECT_EQ(parts[p]->mSubset, expected[c][p]);
            ASSERT_NE(mesh.FindSubset(parts[p]->mSubset), nullptr);
            EXPECT_EQ(int(mesh.FindSubset(parts[p]->mSubset)->indexCount), 3 * parts[p]->mTriangleCount);
        }
    }
    // The part's two strips of one triangle each end up in one subset.
    EXPECT_EQ(world.mChildren[1]->mData->mParts[1]->mTriangleCount, 2);
    // Building the scene-export way afterwards changes nothing.
    world.BuildMeshes();
    EXPECT_EQ(world.mChildren[1]->mData->mParts[1]->mMesh, nullptr);
}

TEST(MeshWorldTest, CollectsSharedVerticesOfShadowedParts) {
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(CourseFile(), "x"));
    std::vector<MeshVertex*> corners;
    world.CollectTrianglesInBox(BoundingBox(Vec3(-1, -1, -1), Vec3(1000, 1, 1000)), corners);
    // Every triangle's three corners except the hidden "E:LIMIT" triangle.
    EXPECT_EQ(corners.size(), 15u);
    for (MeshVertex* v : corners) {
        // The pointers must lead into the world's own 18 vertices and not to copies, so that a
        // change made through them reaches every user of the vertex.
        EXPECT_GE(v, world.mWorldData->mVertices.data());
        EXPECT_LT(v, world.mWorldData->mVertices.data() + 18);
    }
    corners.clear();
    // Vertices are picked one by one and not by triangle. The first triangle has corners (0, 0,
    // 0), (0, 0, 10) and (10, 0, 0), and only the first of them lies within 5 on x and z.
    world.CollectTrianglesInBox(BoundingBox(Vec3(-1, -1, -1), Vec3(5, 1, 5)), corners);
    EXPECT_EQ(corners.size(), 1u);
}

TEST(MeshWorldTest, InstancesShareTheirSourceAndOwnOnlyATransform) {
    // Held by pointer so that the test can choose when each world is destroyed.
    auto source = std::make_unique<MeshWorld>(nullptr);
    ASSERT_TRUE(source->ReadBytes(CourseFile(), "x"));
    source->BuildBuffers(nullptr);
    auto a = std::make_unique<MeshWorld>(*source);
    auto b = std::make_unique<MeshWorld>(*source);
    EXPECT_EQ(a->mWorldData, source->mWorldData);
    EXPECT_TRUE(a->mShared);
    ASSERT_EQ(a->mChildren.size(), 2u);
    // The instance has child nodes of its own, since they must point to its root and transform,
    // but they refer to the source's part data.
    EXPECT_EQ(a->mChildren[1]->mData, source->mChildren[1]->mData);
    EXPECT_EQ(a->mChildren[1]->mRoot, a.get());
    EXPECT_EQ(a->mChildren[1]->mTransform, a->mTransform);
    EXPECT_NE(a->mTransform, source->mTransform);
    EXPECT_NE(a->mTransform, b->mTransform);
    // A child of an instance gets its vertices from the shared world data, so nothing is copied
    // even two levels down.
    EXPECT_EQ(a->mChildren[1]->RootVertices(), &source->mWorldData->mVertices);

    a->MultiplyTransform(Matrix::Translation(5, 0, 0));
    // Element counts from 1, and the x translation sits in row 4, column 1. The source must still
    // have 0 there, because an instance moves by its own matrix.
    EXPECT_EQ(a->mTransform->Element(4, 1), 5.0f);
    EXPECT_EQ(source->mTransform->Element(4, 1), 0.0f);
    a->ResetTransform();
    EXPECT_EQ(*a->mTransform, Matrix());

    // Instances borrow the source's data, so they go first and the source last. After the first is
    // gone, both the source and the other instance must still be complete.
    a.reset();  // frees nothing of the source
    EXPECT_EQ(source->mWorldData->VertexCount(), 18);
    EXPECT_EQ(b->FindPoint("FLAG1"), Vec3(4, 5, 6));
    EXPECT_EQ(b->mChildren[1]->mData->mParts.size(), 3u);
    b.reset();
    source.reset();
}

TEST(MeshWorldTest, RejectsEveryShortenedFile) {
    const std::vector<uint8_t> good = CourseFile();
    for (size_t size = 0; size < good.size(); ++size) {
        MeshWorld world(nullptr);
        EXPECT_FALSE(world.ReadBytes(std::vector<uint8_t>(good.begin(), good.begin() + long(size)), "x"))
            << size;
        // Points are read before most of the places where the file is cut, so these two checks
        // show that a failed read drops what it had already collected.
        EXPECT_TRUE(world.mChildren.empty());
        EXPECT_TRUE(world.mWorldData->mPoints.empty());
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(1);
    MeshWorld world(nullptr);
    EXPECT_FALSE(world.ReadBytes(longer, "x"));
}

TEST(MeshWorldTest, RejectsCountsAndIndexesThatDoNotFit) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> strips;
        std::string name;
        bool ok;
    };
    // The world has two triangles, so the valid vertices are 0 to 5. {1, 3} uses 3, 4 and 5 and
    // just fits, while {2, 3} would need 6 as well. The huge values overflow 32 bits when the
    // count's 2 extra vertices or the first vertex are added.
    const Case cases[] = {
        {"last strip vertex is the last vertex", {{1, 3}}, "p", true},
        {"strip runs past the vertices", {{2, 3}}, "p", false},
        {"first past the vertices", {{1, 6}}, "p", false},
        {"negative first", {{1, -1}}, "p", false},
        {"negative count", {{-1, 0}}, "p", false},
        {"huge count", {{big, 0}}, "p", false},
        {"huge first", {{1, big}}, "p", false},
        {"name of 255 letters", {{1, 0}}, std::string(255, 'n'), true},
        {"name of 256 letters", {{1, 0}}, std::string(256, 'n'), false},
    };
    for (const Case& c : cases) {
        MeshWorld world(nullptr);
        EXPECT_EQ(world.ReadBytes(LeafFile({{c.name, c.strips, {}}}, 2), "x"), c.ok) << c.what;
    }
    // Counts that claim more records than the file can hold.
    for (int field = 0; field < 4; ++field) {
        MeshFileWriter w;
        for (int i = 0; i < 3; ++i) w.WriteInt32(i == field ? big : 0);
        WriteBox(w, 0, 0, 0, 1, 1, 1);
        w.WriteInt32(field == 3 ? -3 : 0);
        WriteLeaf(w, {});
        MeshWorld world(nullptr);
        EXPECT_FALSE(world.ReadBytes(w.Bytes(), "x")) << field;
    }
}

TEST(MeshWorldTest, RefusesTreesTooDeepToWalk) {
    MeshFileWriter w;
    WriteBareHeader(w, FloorTriangles(1));
    // Each level is a box and a child count of 1, 28 bytes in all, and a proper leaf ends the
    // chain. No count here is false, so the depth alone must cause the refusal, before a recursive
    // walk could exhaust the stack.
    for (int depth = 0; depth < 100000; ++depth) {
        WriteBox(w, 0, 0, 0, 1, 1, 1);
        w.WriteInt32(1);
    }
    WriteLeaf(w, {});
    MeshWorld world(nullptr);
    EXPECT_FALSE(world.ReadBytes(w.Bytes(), "x"));
}

TEST(MeshWorldTest, SingleLeafRootHoldsItsParts) {
    MeshWorld world(nullptr);
    ASSERT_TRUE(world.ReadBytes(LeafFile({{"floor", {{1, 0}, {1, 3}}, {}}}, 2), "x"));
    EXPECT_FALSE(world.mHasChildren);
    ASSERT_EQ(world.mData->mParts.size(), 1u);
    // A root names itself as root, so code that starts from any node can reach the shared data in
    // the same way.
    EXPECT_EQ(world.mRoot, &world);
    EXPECT_TRUE(world.mWorldData->mRootVertices);
}

TEST(MeshWorldDeathTest, AWorldThatCannotLoadEndsTheProgramWithAFailure) {
    ScratchRoots roots("death");
    std::vector<uint8_t> bytes = CourseFile();
    // Half the file is too little to load, as the shortened files above show.
    bytes.resize(bytes.size() / 2);
    WriteContent("levels/broken.meshworld", bytes);
    // The constructor runs in a child process, because it is expected to end the program with exit
    // code 1. The text is matched against what the child writes to its error output.
    EXPECT_EXIT(MeshWorld(nullptr, "Levels\\Broken"), testing::ExitedWithCode(1), "COULD NOT LOAD");
    // The pattern is a regular expression in which the dot stands for the backslash, so the
    // message must name the world that was asked for.
    EXPECT_EXIT(MeshWorld(nullptr, "Levels\\Missing"), testing::ExitedWithCode(1), "Levels.Missing");
}

TEST(MeshWorldTest, LoadsAndCachesAWorldByName) {
    ScratchRoots roots("load");
    WriteContent("levels/level1.meshworld", CourseFile());
    MeshWorld world(nullptr, "Levels\\Level1");
    EXPECT_TRUE(world.Loaded());
    // The constructor that takes a name also builds the mesh; no BuildBuffers call is needed here,
    // unlike after ReadBytes.
    EXPECT_TRUE(world.mWorldData->mBuilt);
    ASSERT_NE(world.mWorldData->mBuiltMesh, nullptr);
    EXPECT_EQ(world.mWorldData->mBuiltMesh->TriangleCount(), 6);
}

}  // namespace
