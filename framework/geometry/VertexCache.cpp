/*
 * Reduces a stream of fed triangle corners to unique vertices, an index list and one part number
 * per triangle, or takes those three arrays from a file. The file is read in the constructor,
 * before anything is fed, so its match with the fed data is tested only in BuildMesh. Callers
 * announce a part, feed its corners three per triangle, repeat for further parts, then build. Both
 * routes end in the same members, from which the IndexedMesh is made.
 */
#include "framework/geometry/VertexCache.h"

#include <cstdlib>
#include <unordered_map>

#include "framework/app/App.h"
#include "framework/geometry/MeshFileReader.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

VertexCache::VertexCache(int capacity, std::string cacheName, bool caching, float version)
    : mCacheName(std::move(cacheName)), mCaching(caching), mVersion(version),
      mCapacity(capacity) {
    // Only a reservation: more may be fed, but CachedMatchesFed refuses a file holding more unique
    // vertices than a positive capacity.
    if (capacity > 0) mFed.reserve(size_t(capacity));
    if (mCaching && !mCacheName.empty()) ReadFile();
}

VertexCache::~VertexCache() = default;

float VertexCache::ApplicationVersion() {
    return App::Instance ? App::Instance->mVersionNumber : 0.0f;
}

// Records the fed count so far, so a part owns the vertices from here to the next start; two calls
// in a row leave the first part empty.
void VertexCache::BeginPart(int part) { mPartStarts.push_back({mFed.size(), part}); }

void VertexCache::AddVertex(const MeshVertex& vertex) { mFed.push_back(vertex); }

void VertexCache::ReadFile() {
    const std::string path = platform::PathResolver::Instance().ResolveRead(mCacheName);
    if (path.empty()) return;
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes)) return;
    mFileRead = Parse(bytes, mVersion, mCachedVertices, mCachedIndices, mCachedFaces);
    if (!mFileRead) {
        // Parse fills the vectors as it reads, so a failure halfway leaves partial data to drop.
        mCachedVertices.clear();
        mCachedIndices.clear();
        mCachedFaces.clear();
    }
}

bool VertexCache::Parse(const std::vector<uint8_t>& bytes, float version,
                        std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices,
                        std::vector<int32_t>& faces) {
    MeshFileReader in(bytes);
    if (in.ReadInt32() != kMagic) return false;
    if (in.ReadFloat() != version || in.Failed()) return false;
    const int32_t v = in.ReadCount(sizeof(MeshVertex));
    vertices.resize(size_t(v));
    for (auto& vertex : vertices) vertex = in.ReadVertex();
    const int32_t n = in.ReadCount(2);
    if (in.Failed() || n % 3 != 0) return false;
    indices.resize(size_t(n));
    for (auto& index : indices) {
        index = in.ReadUInt16();
        // CachedMatchesFed looks vertices up through these indices with no bounds check of its
        // own.
        if (index >= uint32_t(v)) return false;
    }
    faces.resize(size_t(n / 3));
    for (auto& face : faces) face = in.ReadInt32();
    // Anything left over means the file is not what it claims to be.
    return in.AtEnd();
}

std::vector<uint8_t> VertexCache::Serialize(float version,
                                            const std::vector<MeshVertex>& vertices,
                                            const std::vector<uint32_t>& indices,
                                            const std::vector<int32_t>& faces) {
    // With at most 65535 vertices the highest index is 65534, which survives the cast to 16 bits
    // below.
    if (vertices.size() > kMaxCachedVertices || faces.size() * 3 != indices.size()) return {};
    MeshFileWriter out;
    out.WriteInt32(kMagic);
    out.WriteFloat(version);
    out.WriteInt32(int32_t(vertices.size()));
    for (const auto& v : vertices) out.WriteVertex(v);
    out.WriteInt32(int32_t(indices.size()));
    for (uint32_t i : indices) out.WriteUInt16(uint16_t(i));
    for (int32_t f : faces) out.WriteInt32(f);
    return std::move(out.Bytes());
}

bool VertexCache::CachedMatchesFed() const {
    // Integer division drops an unfinished last triangle (7 fed vertices count as 6); Weld rounds
    // the same way, which the size comparison relies on.
    const size_t fed = mFed.size() / 3 * 3;
    if (!mFileRead || mCachedIndices.size() != fed) return false;
    if (mCapacity > 0 && mCachedVertices.size() > size_t(mCapacity)) return false;
    for (size_t j = 0; j < fed; ++j) {
        if (!VerticesMatch(mFed[j], mCachedVertices[mCachedIndices[j]])) return false;
    }
    // Every triangle must sit in the part it was fed in.
    size_t start = 0;
    int part = 0;
    for (size_t t = 0; t < fed / 3; ++t) {
        // A loop, because several parts may start at the same vertex and the last one wins. With
        // starts at 0 and 6, triangles 0 and 1 belong to the first part and triangle 2 to the
        // second.
        while (start < mPartStarts.size() && mPartStarts[start].firstFed <= t * 3) {
            part = mPartStarts[start].part;
            ++start;
        }
        if (mCachedFaces[t] != part) return false;
    }
    return true;
}

void VertexCache::Weld() {
    const size_t fed = mFed.size() / 3 * 3;
    mVertices.clear();
    mIndices.clear();
    mFaces.clear();
    mIndices.reserve(fed);
    mFaces.reserve(fed / 3);
    // Only vertices of the part being fed are searched: a map per part that
    // keeps the first of equal vertices.
    std::unordered_map<VertexWeldKey, uint32_t, VertexWeldKeyHash> seen;
    size_t nextStart = 0;
    int part = 0;
    for (size_t j = 0; j < fed; ++j) {
        while (nextStart < mPartStarts.size() && mPartStarts[nextStart].firstFed <= j) {
            part = mPartStarts[nextStart].part;
            seen.clear();
            ++nextStart;
        }
        VertexWeldKey key;
        const bool weldable = MakeWeldKey(mFed[j], key);
        // Assumes a new vertex, numbered by the current count. An equal one in the map replaces
        // this with its lower index, and nothing is appended below. Corners A B C A C D of one
        // part give indices 0 1 2 0 2 3 and four vertices. A vertex without a key is always
        // appended.
        uint32_t index = uint32_t(mVertices.size());
        if (weldable) {
            auto [it, added] = seen.emplace(key, index);
            if (!added) index = it->second;
        }
        if (index == mVertices.size()) {
            if (mVertices.size() >= kMaxVertices) {
                platform::ShowMessageBox("Oops", "Too many vertices");
                std::exit(EXIT_FAILURE);
            }
            mVertices.push_back(mFed[j]);
        }
        mIndices.push_back(index);
        // The triangle's first corner decides its part, as in CachedMatchesFed.
        if (j % 3 == 0) mFaces.push_back(part);
    }
}

void VertexCache::WriteFile() {
    const std::vector<uint8_t> bytes = Serialize(mVersion, mVertices, mIndices, mFaces);
    if (bytes.empty()) return;
    const std::string path = platform::PathResolver::Instance().ResolveWrite(mCacheName);
    if (path.empty()) return;
    mWritten = platform::WriteFileAtomic(path, bytes.data(), bytes.size());
}

std::unique_ptr<IndexedMesh> VertexCache::BuildMesh(bool dynamic, bool optimise) {
    if (CachedMatchesFed()) {
        mVertices = std::move(mCachedVertices);
        mIndices = std::move(mCachedIndices);
        mFaces = std::move(mCachedFaces);
        mLoaded = true;
    } else {
        Weld();
        if (mCaching && !mCacheName.empty()) WriteFile();
    }
    mCachedVertices.clear();
    mCachedIndices.clear();
    mCachedFaces.clear();
    return IndexedMesh::Build(mVertices, mIndices, mFaces, optimise, dynamic);
}
