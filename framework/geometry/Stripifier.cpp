/*
 * Turns triangles into strips. AddTriangle welds equal vertices and links triangles over shared
 * edges; Build then takes free triangles, grows each start into a list of vertex indices and
 * copies that list out as a strip. When optimising, it starts from the triangle with the fewest
 * neighbours and walks both ways from it. Add the triangles before Build, which sorts them by
 * neighbour count once at its start, and fetch the result with TakeStrips.
 */
#include "framework/geometry/Stripifier.h"

#include <algorithm>

#include "platform/MessageBox.h"

// One strip of n triangles has n + 2 vertices, so no strip can need more than this.
Stripifier::Stripifier(int triangleCount)
    : mTriangleCapacity(std::max(triangleCount, 0)), mStripCapacity(mTriangleCapacity + 2) {
    mVertices.reserve(size_t(mTriangleCapacity) * 3);
    mTriangles.reserve(size_t(mTriangleCapacity));
}

int Stripifier::FindVertex(const MeshVertex& v) const {
    VertexWeldKey key;
    // A vertex that yields no weld key is never found, so FindOrAppendVertex appends it afresh and
    // its triangles gain no neighbours through it.
    if (!MakeWeldKey(v, key)) return -1;
    auto it = mVertexIndex.find(key);
    return it == mVertexIndex.end() ? -1 : it->second;
}

void Stripifier::AddVertex(const MeshVertex& vertex) {
    if (FindVertex(vertex) >= 0) return;
    FindOrAppendVertex(vertex);
}

int Stripifier::FindOrAppendVertex(const MeshVertex& v) {
    const int found = FindVertex(v);
    if (found >= 0) return found;
    const int index = int(mVertices.size());
    mVertices.push_back({v, {}});
    VertexWeldKey key;
    if (MakeWeldKey(v, key)) mVertexIndex.emplace(key, index);
    return index;
}

bool Stripifier::HasVertex(const Triangle& t, int vertex) const {
    return t.w[0] == vertex || t.w[1] == vertex || t.w[2] == vertex;
}

// The first triangle on an edge creates it and the second becomes its neighbour. The edge is filed
// under both ends, so it is found whichever way the second triangle runs along it.
void Stripifier::LinkEdge(int a, int b, int t) {
    for (const auto& [other, e] : mVertices[size_t(a)].edges) {
        if (other != b) continue;
        Edge& edge = mEdges[size_t(e)];
        // A third triangle on one edge, or a triangle meeting itself, is
        // left unlinked: each triangle has room for three neighbours.
        if (edge.second >= 0 || edge.first == t) return;
        Triangle& mine = mTriangles[size_t(t)];
        Triangle& theirs = mTriangles[size_t(edge.first)];
        if (mine.neighbourCount >= 3 || theirs.neighbourCount >= 3) return;
        edge.second = t;
        mine.neighbours[mine.neighbourCount++] = edge.first;
        theirs.neighbours[theirs.neighbourCount++] = t;
        return;
    }
    const int e = int(mEdges.size());
    mEdges.push_back({t, -1});
    mVertices[size_t(a)].edges.emplace_back(b, e);
    mVertices[size_t(b)].edges.emplace_back(a, e);
}

void Stripifier::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    Triangle tri;
    tri.w[0] = FindOrAppendVertex(a);
    tri.w[1] = FindOrAppendVertex(b);
    tri.w[2] = FindOrAppendVertex(c);
    const int t = int(mTriangles.size());
    // Stored before linking, because LinkEdge writes neighbours into the stored triangle.
    mTriangles.push_back(tri);
    LinkEdge(tri.w[0], tri.w[1], t);
    LinkEdge(tri.w[1], tri.w[2], t);
    LinkEdge(tri.w[2], tri.w[0], t);
}

void Stripifier::Take(int t) { mTriangles[size_t(t)].taken = true; }

void Stripifier::Free(int t) {
    Triangle& tri = mTriangles[size_t(t)];
    tri.taken = false;
    const int n = tri.neighbourCount;
    // The cursors only move forward past taken triangles, so both must be pulled back or the freed
    // triangle would be passed over.
    mCursor[n] = std::min(mCursor[n], mBucketPosition[size_t(t)]);
    mFirstFreeCursor = std::min(mFirstFreeCursor, size_t(t));
}

// Starts with the fewest neighbours, as such triangles are the easiest to strand. The counts are
// those from linking and do not drop as neighbours are taken.
int Stripifier::StartTriangle() {
    for (int n = 0; n < 4; ++n) {
        std::vector<int>& bucket = mByNeighbours[n];
        size_t& at = mCursor[n];
        while (at < bucket.size() && mTriangles[size_t(bucket[at])].taken) ++at;
        if (at < bucket.size()) return bucket[at];
    }
    return -1;
}

// Grows a strip from a triangle that is already taken. An empty sequence is started here; a filled
// one is continued over its last two vertices. last receives the final triangle, and flag tells
// whether the winding is even (1) or odd (0) there. False means that no start could be found.
bool Stripifier::Walk(int from, std::vector<int>& sequence, int& last, int& flag) {
    int a = from;
    const size_t limit = size_t(mStripCapacity);
    if (sequence.empty()) {
        const Triangle& ta = mTriangles[size_t(a)];
        int x = -1;
        for (int i = 0; i < ta.neighbourCount; ++i) {
            if (!mTriangles[size_t(ta.neighbours[i])].taken) {
                x = ta.neighbours[i];
                break;
            }
        }
        if (x < 0) {
            sequence.assign(ta.w, ta.w + 3);
            last = a;
            flag = 1;
            return true;
        }
        const Triangle& tx = mTriangles[size_t(x)];
        const bool shared[3] = {HasVertex(tx, ta.w[0]), HasVertex(tx, ta.w[1]),
                                HasVertex(tx, ta.w[2])};
        // Only with exactly two shared vertices is there a single corner to start from.
        if (shared[0] + shared[1] + shared[2] != 2) {
            platform::ShowMessageBox("Severe Error", "Could not determine WINDING");
            return false;
        }
        // The corner that x lacks goes first, so that the shared edge comes last and x can follow.
        // 2, 0, 1 is a rotation of 0, 1, 2 and keeps its winding; 1, 0, 2 reverses it, hence flag
        // 0.
        if (!shared[0]) {
            sequence = {ta.w[0], ta.w[1], ta.w[2]};
            flag = 1;
        } else if (!shared[1]) {
            sequence = {ta.w[1], ta.w[0], ta.w[2]};
            flag = 0;
        } else {
            sequence = {ta.w[2], ta.w[0], ta.w[1]};
            flag = 1;
        }
        // Cross into x.
        for (int k = 0; k < 3; ++k) {
            if (!HasVertex(ta, tx.w[k])) {
                sequence.push_back(tx.w[k]);
                break;
            }
        }
        Take(x);
        // Winding alternates from triangle to triangle along a strip.
        flag ^= 1;
        a = x;
    }
    while (sequence.size() < limit) {
        const Triangle& ta = mTriangles[size_t(a)];
        const int p = sequence[sequence.size() - 2];
        const int q = sequence[sequence.size() - 1];
        int x = -1;
        int third = -1;
        for (int i = 0; i < ta.neighbourCount && x < 0; ++i) {
            const Triangle& tn = mTriangles[size_t(ta.neighbours[i])];
            // The next triangle must hold the strip's last two vertices, or adding one vertex
            // would not form it.
            if (tn.taken || !HasVertex(tn, p) || !HasVertex(tn, q)) continue;
            for (int k = 0; k < 3; ++k) {
                // A neighbour with no new corner leaves x at -1 and is passed over.
                if (!HasVertex(ta, tn.w[k])) {
                    x = ta.neighbours[i];
                    third = tn.w[k];
                    break;
                }
            }
        }
        if (x < 0) break;
        sequence.push_back(third);
        Take(x);
        flag ^= 1;
        a = x;
    }
    last = a;
    return true;
}

bool Stripifier::BuildOptimised(std::vector<int>& sequence) {
    const int c = StartTriangle();
    Take(c);
    std::vector<int> forward;
    int last = c;
    int flag = 0;
    if (!Walk(c, forward, last, flag)) return false;
    // Reversed, the strip ends at triangle c: 0, 1, 2, 3 becomes 3, 2, 1, 0, and the second walk
    // can leave c over the edge 1, 0.
    sequence.assign(forward.rbegin(), forward.rend());
    // A forward walk 1, 0, 2, 3 ends with flag 1. Its reverse 3, 2, 0, 1 without the 3 begins 2,
    // 0, 1, which winds like 0, 1, 2.
    if (flag == 1) {
        // A lone triangle is copied in its own order, since reversing it would flip its winding.
        if (last == c) {
            const Triangle& tc = mTriangles[size_t(c)];
            sequence.assign(tc.w, tc.w + 3);
            return true;
        }
        // Dropping the forward walk's last vertex puts the strip's first
        // triangle back in its own winding; the triangle it belonged to is
        // left for a later strip.
        sequence.erase(sequence.begin());
        Free(last);
    }
    int end = c;
    int continued = 0;
    return Walk(c, sequence, end, continued);
}

void Stripifier::EmitStrip(const std::vector<int>& sequence) {
    MeshStrip strip;
    // Five vertices make three triangles.
    strip.mTriangleCount = int32_t(sequence.size()) - 2;
    strip.mVertices.reserve(sequence.size());
    for (int w : sequence) strip.mVertices.push_back(mVertices[size_t(w)].v);
    mStrips.push_back(std::move(strip));
}

// Returns the number of strips made, or -1 when a walk fails; strips emitted before that stay in
// mStrips. The taken marks are not reset, so a second call with no new triangles returns 0.
int Stripifier::Build(bool optimise) {
    for (auto& bucket : mByNeighbours) bucket.clear();
    mBucketPosition.assign(mTriangles.size(), 0);
    for (size_t t = 0; t < mTriangles.size(); ++t) {
        auto& bucket = mByNeighbours[mTriangles[t].neighbourCount];
        // Remembered so that Free can move the cursor back to this triangle.
        mBucketPosition[t] = bucket.size();
        bucket.push_back(int(t));
    }
    for (size_t& c : mCursor) c = 0;
    mFirstFreeCursor = 0;

    int built = 0;
    std::vector<int> sequence;
    // Ends because each round takes at least its start triangle, which Free does not give back.
    for (;;) {
        while (mFirstFreeCursor < mTriangles.size() && mTriangles[mFirstFreeCursor].taken)
            ++mFirstFreeCursor;
        if (mFirstFreeCursor == mTriangles.size()) return built;
        if (optimise) {
            if (!BuildOptimised(sequence)) return -1;
        } else {
            const Triangle& t = mTriangles[mFirstFreeCursor];
            sequence.assign(t.w, t.w + 3);
            Take(int(mFirstFreeCursor));
        }
        EmitStrip(sequence);
        ++built;
    }
}

void Stripifier::TakeStrips(std::vector<MeshStrip>& list) {
    list = std::move(mStrips);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    mStrips.clear();
}
