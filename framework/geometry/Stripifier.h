#pragma once
// Turns loose triangles into triangle strips: identical vertices are welded,
// triangles sharing an edge become neighbours, and strips are walked greedily
// from a free triangle with the fewest neighbours, forwards, then on in the
// other direction, keeping every triangle's winding (strip triangle k is
// read (sk, sk+1, sk+2) when k is even, (sk, sk+2, sk+1) when odd).
//
// Add every vertex first, then every triangle. Input that is not a clean
// surface (an edge shared by three triangles) is not refused: the extra
// triangles on such an edge are simply not linked through it.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshVertex.h"

class Stripifier {
public:
    explicit Stripifier(int triangleCount);
    virtual ~Stripifier() = default;

    void AddVertex(const MeshVertex& vertex);
    void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
    // Builds every strip; the number built, or -1 when a strip's winding
    // could not be found ("Could not determine WINDING").
    int Build(bool optimise);
    // Moves the built strips into the list (emptied first).
    void TakeStrips(std::vector<MeshStrip>& list);
    void DeleteStrips() { mStrips.clear(); }

    int VertexCount() const { return int(mVertices.size()); }
    int TriangleCount() const { return int(mTriangles.size()); }
    int NeighbourCount(int triangle) const { return mTriangles[size_t(triangle)].neighbourCount; }

private:
    struct Vertex {
        MeshVertex v;
        std::vector<std::pair<int, int>> edges;  // (other vertex, edge)
    };
    struct Triangle {
        int w[3];
        int neighbourCount = 0;
        int neighbours[3];
        bool taken = false;
    };
    struct Edge {
        int first = -1;
        int second = -1;
    };

    int FindVertex(const MeshVertex& v) const;
    int FindOrAppendVertex(const MeshVertex& v);
    void LinkEdge(int a, int b, int t);
    bool HasVertex(const Triangle& t, int vertex) const;

    int StartTriangle();
    void Take(int t);
    void Free(int t);
    // The strip walk; false when the winding could not be found.
    bool Walk(int from, std::vector<int>& sequence, int& last, int& flag);
    bool BuildOptimised(std::vector<int>& sequence);
    void EmitStrip(const std::vector<int>& sequence);

    int mTriangleCapacity;
    int mStripCapacity;
    std::vector<Vertex> mVertices;
    std::unordered_map<VertexWeldKey, int, VertexWeldKeyHash> mVertexIndex;
    std::vector<Triangle> mTriangles;
    std::vector<Edge> mEdges;
    std::vector<MeshStrip> mStrips;

    // Free triangles by neighbour count (0 to 3), each list in triangle
    // order, scanned from a cursor that moves back when one is freed again.
    std::vector<int> mByNeighbours[4];
    size_t mCursor[4] = {0, 0, 0, 0};
    std::vector<size_t> mBucketPosition;
    size_t mFirstFreeCursor = 0;
};
