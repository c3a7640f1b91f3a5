/*
 * Decodes the content formats from byte buffers in memory into plain structures: meshes, worlds,
 * collision trees, fonts, WAV sounds, pictures and modules, with a signature test for Ogg Vorbis.
 * The mesh, world, collision, font and BMP readers pull fields in file order through a ByteReader,
 * so the order of the reads is the file layout; WAV and module fields are picked by offset. A
 * decoder clears its output first, returns false with a message in the error string on bad data,
 * and may then leave the output partly filled. World strips are only indices into a shared vertex
 * list, which WorldTriangles later turns into separate triangles. ReadTags stands apart and splits
 * the tagged text found in names such as those of world points.
 */
#include "tools/content/Readers.h"

#include <png.h>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstring>

#include "tools/content/Bytes.h"

namespace content {

namespace {

constexpr int32_t kMaxName = 256;  // with the terminating zero
// Bounds the recursion of both node readers. The root is read at depth 0, so a node at depth 64 is
// accepted and one at 65 is refused.
constexpr int kMaxDepth = 64;
// Eight floats of four bytes, as ReadVertex takes them. The strip and vertex counts are checked
// against this size, so it must change together with that function.
constexpr size_t kVertexBytes = 32;

// A stored name of a known length, ending at its first zero byte.
std::string ReadRawName(ByteReader& in, int32_t length) {
    // The loop runs over the whole field even after the zero, because the next field starts after
    // the full length: eight bytes holding BALL, a zero and three leftovers give the name BALL and
    // still use up all eight.
    std::string name;
    bool ended = false;
    for (int32_t k = 0; k < length; ++k) {
        char c = char(in.U8());
        if (c == 0) ended = true;
        if (!ended) name.push_back(c);
    }
    return name;
}

// A part's counted name, which may be left out (a count of 0).
bool ReadPartName(ByteReader& in, PartInfo& part, const char* tooLong, std::string& error) {
    int32_t length = in.I32();
    if (length > kMaxName) {
        error = tooLong;
        return false;
    }
    if (length > 0) {
        part.name = ReadRawName(in, length);
        // Kept apart from the name itself, since a stored name that begins with a zero byte is
        // empty and yet counts as named.
        part.named = true;
    }
    return true;
}

// Separate statements keep the reads in the stored order r, g, b, a.
Colour4 ReadColour(ByteReader& in) {
    Colour4 c;
    c.r = in.F32();
    c.g = in.F32();
    c.b = in.F32();
    c.a = in.F32();
    return c;
}

// hasTextureExactlyOne: ".meshworld" takes a name only when the flag is 1,
// ".mesh" whenever it is not 0.
MaterialInfo ReadMaterial(ByteReader& in, bool hasTextureExactlyOne) {
    // Without a texture name a material takes 76 bytes: four colours of 16, then the power, the
    // stencil flag and the texture flag at 4 each. The name's own count is present only when the
    // flag asks for it, so a wrong test here would shift everything read afterwards.
    MaterialInfo m;
    m.ambient = ReadColour(in);
    m.diffuse = ReadColour(in);
    m.specular = ReadColour(in);
    m.emissive = ReadColour(in);
    m.power = in.F32();
    m.stencil = in.I32() != 0;
    int32_t has = in.I32();
    if (hasTextureExactlyOne ? has == 1 : has != 0) m.texture = in.CountedText(kMaxName);
    return m;
}

Vertex ReadVertex(ByteReader& in) {
    Vertex v;
    v.p.x = in.F32();
    v.p.y = in.F32();
    v.p.z = in.F32();
    v.n.x = in.F32();
    v.n.y = in.F32();
    v.n.z = in.F32();
    v.u = in.F32();
    v.v = in.F32();
    return v;
}

// The caller's array must have room for six floats.
void ReadBox(ByteReader& in, float* box) {
    for (int i = 0; i < 6; ++i) box[i] = in.F32();
}

// Reads one node and, by recursion, all below it. A node holds either children or parts: when the
// child count is above 0, no part list follows in the file. The vertex count is handed down only
// to check the strips, so the vertices must have been read before the tree.
bool ReadWorldNode(ByteReader& in, NodeInfo& node, int depth, size_t vertexCount, std::string& error) {
    if (depth > kMaxDepth) {
        error = "the node tree is too deep";
        return false;
    }
    ReadBox(in, node.box);
    // 28 bytes is the least a child can take: its box of six floats and its own child count.
    int32_t children = in.Count(28);
    if (in.Failed()) {
        error = "a node is cut short";
        return false;
    }
    if (children > 0) {
        // Sized once before the recursion, so each child is filled in place and the references
        // stay valid.
        node.children.resize(size_t(children));
        for (NodeInfo& child : node.children)
            if (!ReadWorldNode(in, child, depth + 1, vertexCount, error)) return false;
        return true;
    }
    int32_t parts = in.Count(8);
    for (int32_t i = 0; i < parts && !in.Failed(); ++i) {
        PartInfo part;
        if (!ReadPartName(in, part, "a part name is longer than 256 bytes", error)) return false;
        part.material = ReadMaterial(in, true);
        int32_t strips = in.Count(8);
        for (int32_t s = 0; s < strips && !in.Failed(); ++s) {
            StripInfo strip;
            strip.triangles = in.I32();
            strip.first = in.I32();
            // A strip of n triangles uses n + 2 vertices in a row. With first 10 and 3 triangles
            // it covers vertices 10 to 14, so the list must hold at least 15. The sum is made in
            // size_t because two large int32_t values could exceed the range of int32_t.
            // CollectTriangles indexes without a check of its own and relies on this one.
            if (strip.triangles < 1 || strip.first < 0 ||
                size_t(strip.first) + size_t(strip.triangles) + 2 > vertexCount) {
                error = "a strip of part " + part.name + " reaches past the vertices";
                return false;
            }
            part.strips.push_back(strip);
        }
        node.parts.push_back(std::move(part));
    }
    // The loops above stop as soon as a read fails, so this one test reports a cut anywhere in the
    // part list.
    if (in.Failed()) {
        error = "a part list is cut short";
        return false;
    }
    return true;
}

// Walks the same tree shape as ReadWorldNode, but the parts at its leaves have no material and
// store their triangles as nine floats each, with no shared vertices to index.
bool ReadCollisionNode(ByteReader& in, NodeInfo& node, int depth, std::string& error) {
    if (depth > kMaxDepth) {
        error = "the node tree is too deep";
        return false;
    }
    ReadBox(in, node.box);
    int32_t children = in.Count(28);
    if (children > 0) {
        node.children.resize(size_t(children));
        for (NodeInfo& child : node.children)
            if (!ReadCollisionNode(in, child, depth + 1, error)) return false;
        return !in.Failed();
    }
    int32_t parts = in.Count(8);
    for (int32_t i = 0; i < parts && !in.Failed(); ++i) {
        PartInfo part;
        if (!ReadPartName(in, part, "a part name is longer than 256 bytes", error)) return false;
        int32_t triangles = in.Count(36);
        for (int32_t t = 0; t < triangles && !in.Failed(); ++t) {
            std::array<Vec3, 3> tri;
            for (Vec3& p : tri) {
                p.x = in.F32();
                p.y = in.F32();
                p.z = in.F32();
            }
            part.triangles.push_back(tri);
        }
        node.parts.push_back(std::move(part));
    }
    if (in.Failed()) {
        error = "the file is cut short";
        return false;
    }
    return true;
}

// Depth first, children before the node's own parts. Each triangle carries the address of its part
// inside the tree.
void CollectTriangles(const NodeInfo& node, const std::vector<Vertex>& vertices, std::vector<WorldTriangle>& out) {
    for (const NodeInfo& child : node.children) CollectTriangles(child, vertices, out);
    for (const PartInfo& part : node.parts)
        for (const StripInfo& strip : part.strips)
            for (int k = 0; k < strip.triangles; ++k) {
                // Triangle k starts k vertices into the strip, and every second one swaps its last
                // two corners, because the winding of a strip alternates. A strip with first 10
                // and 3 triangles gives (10, 11, 12), (11, 13, 12) and (12, 13, 14), all facing
                // the same way.
                const Vertex* v = vertices.data() + strip.first + k;
                if (k % 2 == 0)
                    out.push_back({v[0].p, v[1].p, v[2].p, &part});
                else
                    out.push_back({v[0].p, v[2].p, v[1].p, &part});
            }
}

}  // namespace

// Unlike in a world, each strip here carries its own vertices, and the bounds come last, after all
// the groups.
bool ReadMesh(const std::vector<uint8_t>& bytes, MeshInfo& out, std::string& error) {
    out = MeshInfo{};
    ByteReader in(bytes);
    // 92 bytes cover an unnamed group's name count (4), pivot (12) and material without a texture
    // name (76).
    int32_t groups = in.Count(92);
    for (int32_t g = 0; g < groups && !in.Failed(); ++g) {
        PartInfo part;
        if (!ReadPartName(in, part, "a group name is longer than 256 bytes", error)) return false;
        in.Skip(12);  // pivot
        part.material = ReadMaterial(in, false);
        // The smallest strip is its triangle count and the three vertices of a single triangle.
        int32_t strips = in.Count(4 + 3 * kVertexBytes);
        for (int32_t s = 0; s < strips && !in.Failed(); ++s) {
            StripInfo strip;
            strip.triangles = in.I32();
            // Dividing the bytes left, rather than multiplying the count, keeps a huge count from
            // overflowing. Four triangles need six vertices, so at least 192 bytes must remain.
            // The check also bounds the loop below before anything is stored.
            if (strip.triangles < 1 || size_t(strip.triangles) + 2 > in.Remaining() / kVertexBytes) {
                error = "a strip is cut short";
                return false;
            }
            for (int v = 0; v < strip.triangles + 2; ++v) strip.vertices.push_back(ReadVertex(in));
            part.strips.push_back(std::move(strip));
        }
        out.groups.push_back(std::move(part));
    }
    for (float& b : out.bounds) b = in.F32();
    if (in.Failed()) {
        error = "the file is cut short";
        return false;
    }
    // The bounds must end the file exactly; leftover bytes mean the groups were not laid out as
    // read here.
    if (!in.AtEnd()) {
        error = "bytes follow the bounds";
        return false;
    }
    return true;
}

// The sections follow one another without offsets: points, paths, lights, box, vertices, then the
// node tree. Each must therefore be read in full, even where its content is not kept, to find the
// next.
bool ReadMeshWorld(const std::vector<uint8_t>& bytes, WorldInfo& out, std::string& error) {
    out = WorldInfo{};
    ByteReader in(bytes);
    int32_t points = in.Count(32);
    for (int32_t i = 0; i < points && !in.Failed(); ++i) {
        PointInfo p;
        p.name = in.CountedText(kMaxName);
        // A braced list evaluates its items from left to right, so x, y and z are read in that
        // order; function arguments would not promise this.
        p.position = {in.F32(), in.F32(), in.F32()};
        p.rotation = {in.F32(), in.F32(), in.F32()};
        p.hasMaterial = in.I32() != 0;
        if (p.hasMaterial) p.material = ReadMaterial(in, true);
        out.points.push_back(std::move(p));
    }
    int32_t paths = in.Count(8);
    for (int32_t i = 0; i < paths && !in.Failed(); ++i) {
        PathInfo path;
        path.name = in.CountedText(kMaxName);
        int32_t n = in.Count(12);
        for (int32_t k = 0; k < n; ++k) path.points.push_back({in.F32(), in.F32(), in.F32()});
        out.paths.push_back(std::move(path));
    }
    // Four bytes, since a light whose type is not 0 consists of its type alone. Such lights are
    // passed over, so the list can end up shorter than the stored count.
    int32_t lights = in.Count(4);
    for (int32_t i = 0; i < lights && !in.Failed(); ++i) {
        LightInfo light;
        light.type = in.I32();
        if (light.type != 0) continue;
        light.position = {in.F32(), in.F32(), in.F32()};
        light.target = {in.F32(), in.F32(), in.F32()};
        light.colour.r = in.F32();
        light.colour.g = in.F32();
        light.colour.b = in.F32();
        out.lights.push_back(light);
    }
    ReadBox(in, out.box);
    int32_t vertices = in.Count(kVertexBytes);
    for (int32_t i = 0; i < vertices && !in.Failed(); ++i) out.vertices.push_back(ReadVertex(in));
    // Tested before the tree is read, because the strip checks there depend on a complete vertex
    // list.
    if (in.Failed()) {
        error = "the header is cut short or holds a count that does not fit";
        return false;
    }
    if (!ReadWorldNode(in, out.root, 0, out.vertices.size(), error)) return false;
    if (!in.AtEnd()) {
        error = "bytes follow the node tree";
        return false;
    }
    return true;
}

bool ReadMeshCollision(const std::vector<uint8_t>& bytes, NodeInfo& out, std::string& error) {
    out = NodeInfo{};
    ByteReader in(bytes);
    if (!ReadCollisionNode(in, out, 0, error)) return false;
    if (!in.AtEnd()) {
        error = "bytes follow the node tree";
        return false;
    }
    return true;
}

bool ReadFontDescription(const std::vector<uint8_t>& bytes, FontInfo& out, std::string& error) {
    out = FontInfo{};
    ByteReader in(bytes);
    out.pages = in.I32();
    // A glyph takes 33 bytes: one for the character, four for the page, sixteen for the rectangle
    // and twelve for the advance and the two offsets.
    int32_t glyphs = in.Count(33);
    if (in.Failed() || out.pages < 0) {
        error = "the header is cut short or its counts do not fit";
        return false;
    }
    for (int32_t i = 0; i < glyphs; ++i) {
        GlyphInfo g;
        g.character = in.U8();
        g.page = in.I32();
        g.x = in.F32();
        g.y = in.F32();
        g.w = in.F32();
        g.h = in.F32();
        g.advance = in.I32();
        g.xOffset = in.I32();
        g.yOffset = in.I32();
        out.glyphs.push_back(g);
    }
    return true;
}

bool ReadWav(const std::vector<uint8_t>& bytes, WavInfo& out, std::string& error) {
    out = WavInfo{};
    // Both helpers read little-endian values and do not check their offset; the size test below
    // and the condition of the search loop keep them inside the buffer.
    auto u16 = [&](size_t at) { return int(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](size_t at) {
        return size_t(bytes[at]) | (size_t(bytes[at + 1]) << 8) | (size_t(bytes[at + 2]) << 16) |
               (size_t(bytes[at + 3]) << 24);
    };
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
        error = "no RIFF header";
        return false;
    }
    if (std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return false;
    }
    // These offsets hold for a format chunk that directly follows the WAVE tag.
    out.formatTag = u16(20);
    out.channels = u16(22);
    out.rate = int(u32(24));
    out.blockAlign = u16(32);
    out.bits = u16(34);
    // Searches byte by byte, so the data chunk may come after a longer format chunk or other
    // chunks. In the plain 44-byte header it is found at 36.
    for (size_t at = 34; at + 8 <= bytes.size(); ++at) {
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            out.dataBytes = u32(at + 4);
            // The loop condition keeps the subtraction from going below zero. In a file of 1044
            // bytes with the chunk at 36, up to 1000 bytes of sound fit.
            if (out.dataBytes > bytes.size() - at - 8) {
                error = "the data chunk runs past the end";
                return false;
            }
            return true;
        }
    }
    error = "no data chunk";
    return false;
}

namespace {

// The libjpeg error manager must stay the first member: the library hands back a pointer to it,
// and JpegFail casts that to the whole structure to reach the jump buffer.
struct JpegJump {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Takes the place of the libjpeg handler that ends the process. An error handler must not return
// to the library, so it jumps back into ReadJpeg.
void JpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegJump*>(info->err)->jump, 1); }
// Drops warnings and trace messages; errors go through JpegFail instead.
void JpegQuiet(j_common_ptr, int) {}

bool ReadPng(const std::vector<uint8_t>& bytes, ImageInfo& out, std::string& error) {
    png_image image;
    // The simplified libpng interface expects a zeroed structure with only the version set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    // Must be taken before the next line, which replaces the file's own format with the one wanted
    // for the output.
    out.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // No background is needed because alpha is kept, and a row stride of 0 means tightly packed
    // rows.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ReadJpeg(const std::vector<uint8_t>& bytes, ImageInfo& out, std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegJump err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = JpegFail;
    err.base.emit_message = JpegQuiet;
    // Gives 0 when first reached and 1 when JpegFail jumps back, so the cleanup here serves errors
    // from the library calls below.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        error = "the JPEG data is damaged";
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Has to stand between reading the header, which sets a default colour space, and starting the
    // decompression, which uses it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    out.alpha = false;
    // Filled with 255 so that alpha is already opaque; the loop below writes only the three colour
    // bytes.
    out.rgba.assign(size_t(out.width) * out.height * 4, 255);
    std::vector<uint8_t> row(size_t(out.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, which advances output_scanline.
        int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c) out.rgba[(size_t(y) * out.width + x) * 4 + c] = row[size_t(x) * 3 + c];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool ReadBmp(const std::vector<uint8_t>& bytes, ImageInfo& out, std::string& error) {
    ByteReader in(bytes);
    // Passes over the signature, the file size and the reserved fields to the offset of the
    // pixels.
    in.Skip(10);
    uint32_t offset = in.U32();
    uint32_t header = in.U32();
    int32_t w = in.I32(), h = in.I32();
    in.U16();
    int bits = in.U16();
    uint32_t compression = in.U32();
    // A header below 40 bytes has another field layout. The 16384 limit on each side also keeps
    // the sizes below within a 32-bit size_t: the largest pixel output is 1,073,741,824 bytes.
    if (in.Failed() || header < 40 || w <= 0 || h == 0 || w > 16384 || std::abs(h) > 16384) {
        error = "a BMP header that does not fit";
        return false;
    }
    if (bits != 24 || compression != 0) {
        error = "only uncompressed 24-bit BMP is read here";
        return false;
    }
    const int rows = std::abs(h);
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
    // stride of 16.
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    // The offset is compared first, so that the subtraction cannot wrap.
    if (offset > bytes.size() || stride * rows > bytes.size() - offset) {
        error = "the BMP pixels are cut short";
        return false;
    }
    out.width = w;
    out.height = rows;
    out.alpha = false;
    out.rgba.assign(size_t(w) * rows * 4, 255);
    for (int r = 0; r < rows; ++r) {
        // A positive height means the rows are stored bottom up: with 4 rows, the first stored row
        // becomes row 3. A negative height means top down.
        int y = h > 0 ? rows - 1 - r : r;
        const uint8_t* src = bytes.data() + offset + stride * r;
        for (int x = 0; x < w; ++x) {
            uint8_t* d = &out.rgba[(size_t(y) * w + x) * 4];
            // The file stores blue, green, red; the output wants red first.
            d[0] = src[x * 3 + 2];
            d[1] = src[x * 3 + 1];
            d[2] = src[x * 3];
        }
    }
    return true;
}

}  // namespace

// Chooses the decoder from the leading bytes alone, so a picture with a misleading extension is
// still read by its true format.
bool ReadImage(const std::vector<uint8_t>& bytes, ImageInfo& out, std::string& error) {
    out = ImageInfo{};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return ReadPng(bytes, out, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes, out, error);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ReadBmp(bytes, out, error);
    error = "not a PNG, JPEG or BMP picture";
    return false;
}

// Looks only for the Ogg page mark and the Vorbis identification header within the first 64 bytes;
// nothing is decoded. The length 7 leaves out the terminating zero of the array.
bool IsOggVorbis(const std::vector<uint8_t>& bytes) {
    static const char kVorbis[] = "\x01vorbis";
    if (bytes.size() < 64 || std::memcmp(bytes.data(), "OggS", 4) != 0) return false;
    return std::search(bytes.begin(), bytes.begin() + 64, kVorbis, kVorbis + 7) != bytes.begin() + 64;
}

bool ReadModule(const std::vector<uint8_t>& bytes, ModuleInfo& out, std::string& error) {
    out = ModuleInfo{};
    // The title (20 bytes), 31 sample entries of 30, the order count and one more byte, 128 orders
    // and the four-byte tag add up to 1084.
    constexpr size_t kHeader = 1084;
    if (bytes.size() < kHeader || std::memcmp(bytes.data() + 1080, "M.K.", 4) != 0) {
        error = "not a four-channel module";
        return false;
    }
    size_t samples = 0;
    for (int i = 0; i < 31; ++i) {
        const uint8_t* s = bytes.data() + 20 + i * 30;
        // Sample lengths are big-endian and count 16-bit words: the bytes 1 and 0 mean 256 words,
        // or 512 bytes.
        samples += size_t((s[22] << 8) | s[23]) * 2;
    }
    out.orders = bytes[950];
    if (out.orders < 1 || out.orders > 128) {
        error = "the order list is empty or too long";
        return false;
    }
    int highest = 0;
    // All 128 entries are searched, not just those played, because the stored patterns are counted
    // from the whole table. A highest entry of 3 means 4 patterns.
    for (int i = 0; i < 128; ++i) highest = std::max(highest, int(bytes[952 + i]));
    for (int i = 0; i < out.orders; ++i) out.orderList.push_back(bytes[952 + i]);
    out.patterns = highest + 1;
    // A pattern takes 1024 bytes: 64 rows of 4 channels at 4 bytes each. Bytes beyond this total
    // are accepted.
    size_t need = kHeader + size_t(out.patterns) * 1024 + samples;
    if (bytes.size() < need) {
        error = "the patterns or samples are cut short";
        return false;
    }
    return true;
}

// The result points to parts inside the given world, so that world must outlive it and its node
// tree must not change meanwhile.
std::vector<WorldTriangle> WorldTriangles(const WorldInfo& world) {
    std::vector<WorldTriangle> out;
    CollectTriangles(world.root, world.vertices, out);
    return out;
}

// Text outside the tags is ignored: BADBALL<CHASE>400</CHASE><HOME>600</HOME> gives CHASE with 400
// and HOME with 600. Names keep their case, but a closing tag matches in either case. Tags are not
// nested: one inside another stays as plain text in the outer content.
std::vector<Tag> ReadTags(const std::string& text) {
    auto lower = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::vector<Tag> out;
    // Lowering changes no lengths, so a position found in this copy is also right in the original
    // text.
    const std::string low = lower(text);
    size_t at = 0;
    while (true) {
        size_t open = text.find('<', at);
        if (open == std::string::npos) break;
        size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        Tag tag;
        tag.name = text.substr(open + 1, close - open - 1);
        std::string end = "</" + lower(tag.name) + ">";
        size_t finish = low.find(end, close + 1);
        if (finish == std::string::npos) {
            // Runs to the end, as the game reads it.
            tag.content = text.substr(close + 1);
            out.push_back(tag);
            break;
        }
        tag.content = text.substr(close + 1, finish - close - 1);
        out.push_back(tag);
        // Continues after the closing tag, so neither it nor anything inside the content is taken
        // for a new tag.
        at = finish + end.size();
    }
    return out;
}

}  // namespace content
