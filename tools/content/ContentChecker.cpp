/*
 * Reads a content folder back and records, item by item, whether everything the game asks for is
 * there and usable. Checker::Run goes through the start-up files, screen pictures, race data and
 * arena worlds, then examines each board. Items land in the section opened last, and a failed item
 * is noted while the run goes on. Parsed worlds are cached and shared by the checks, and the race
 * tags read once are used again for each race board. For boards, the world's triangles serve as a
 * simple map of the floor, which is walked from the starts to see whether the goal can be reached.
 */
#include "tools/content/ContentChecker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <queue>
#include <set>

#include "tools/content/ContentLookup.h"
#include "tools/content/ContentNames.h"
#include "tools/content/Files.h"
#include "tools/content/GameReaders.h"
#include "tools/content/Readers.h"

namespace content {

namespace {

// How far below a start or safe spot the floor may lie: a race ball is
// placed one radius (26) above its point; an arena respawn refuses a spot
// with no floor within 40.
constexpr float kRaceFloorReach = 60.0f;
constexpr float kArenaFloorReach = 40.0f;
// Steeper surfaces than this are walls, not floor a ball can roll along.
constexpr float kWalkableNormalY = 0.7f;
// Corners and edges closer than this count as one seam.
constexpr float kSeam = 0.5f;
// A spawn platform's landing is cast from 15 below its origin.
constexpr float kSpawnPlatformLowest = -15.0f;
constexpr float kSpawnPlatformMinHeight = 75.0f;

// The cast matters because tolower is undefined for negative values, which a plain char above 127
// can have.
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Exact respects case, while Whole and Prefix ignore it. A part called "n:goal" meets "N:GOAL"
// under Whole but not under Exact.
bool Matches(const std::string& name, const std::string& want, Match match) {
    switch (match) {
        case Match::Exact: return name == want;
        case Match::Whole: return Lower(name) == Lower(want);
        case Match::Prefix: return StartsWithNoCase(name, want);
    }
    return false;
}

bool IsHidden(const std::string& part) { return StartsWithNoCase(part, "E:"); }
// Parts named E: are left out here, so E:LIMIT never counts as floor even though its triangles are
// in the same list. The E: test ignores case, but (NOCOLLIDE) must be written in capitals.
bool IsSolid(const PartInfo& part) {
    return !IsHidden(part.name) && part.name.find("(NOCOLLIDE)") == std::string::npos;
}

// The order of the corners decides which way the normal points. Corners (0,0,0), (0,0,1), (1,0,0)
// give (0,1,0), facing up; swapping the last two turns it down, and the floor tests then refuse
// the triangle.
Vec3 TriangleNormal(const WorldTriangle& t) { return Normalized(Cross(t.b - t.a, t.c - t.a)); }

// The height of the triangle's plane under (x, z), when (x, z) lies inside
// the triangle seen from above.
bool HeightAt(const WorldTriangle& t, float x, float z, float& y) {
    // Twice the signed area of the triangle as seen from above. It is close to zero for a vertical
    // wall, which has no single height over a point and would lead to a division by zero below.
    float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
    if (std::fabs(d) < 1e-6f) return false;
    // The three values are the weights of the corners at (x, z). They add up to 1, and a clearly
    // negative one means the point is outside.
    float l1 = ((t.b.z - t.c.z) * (x - t.c.x) + (t.c.x - t.b.x) * (z - t.c.z)) / d;
    float l2 = ((t.c.z - t.a.z) * (x - t.c.x) + (t.a.x - t.c.x) * (z - t.c.z)) / d;
    float l3 = 1 - l1 - l2;
    // The small slack keeps a point right on a shared edge from being refused by both neighbours
    // through rounding.
    const float e = -1e-4f;
    if (l1 < e || l2 < e || l3 < e) return false;
    // With weights 0.5, 0.25 and 0.25 and corner heights 0, 10 and 20 the result is 7.5.
    y = l1 * t.a.y + l2 * t.b.y + l3 * t.c.y;
    return true;
}

float PointSegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point on the segment. For p = (5,3,0) and a segment from the
    // origin to (2,0,0), t is 10 / 4 = 2.5, which becomes 1, so the distance is taken to the end
    // point. A segment of no length is treated as the point a.
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}

// Two floor triangles are joined when at least two corners of one lie on the
// edges of the other: a shared edge, or a T-junction where a narrow track
// meets a wide pad.
bool Joined(const WorldTriangle& s, const WorldTriangle& t) {
    auto onEdges = [](Vec3 p, const WorldTriangle& u) {
        return PointSegmentDistance(p, u.a, u.b) < kSeam || PointSegmentDistance(p, u.b, u.c) < kSeam ||
               PointSegmentDistance(p, u.c, u.a) < kSeam;
    };
    int shared = 0;
    for (Vec3 p : {s.a, s.b, s.c})
        if (onEdges(p, t)) ++shared;
    // Both directions have to be tried. Where a narrow track meets a wide pad, the track's two end
    // corners lie on the pad's edge, but the pad's corners lie on no edge of the track.
    if (shared >= 2) return true;
    shared = 0;
    for (Vec3 p : {t.a, t.b, t.c})
        if (onEdges(p, s)) ++shared;
    return shared >= 2;
}

// Holds the report being built and what the checks share: the file lookup, the cached worlds and
// the race tags. One object serves one run.
class Checker {
public:
    explicit Checker(const std::string& root) : mLookup(root) {}

    // RaceData must come before the boards, because Board looks up its race in the tags stored
    // there. The order of the calls is also the order of the sections in the report.
    CheckReport Run(const std::vector<BoardEntry>& boards) {
        Fonts();
        Textures();
        Sprites();
        Meshes();
        Worlds();
        Sounds();
        OutsideTheQueue();
        ScreenPictures();
        RaceData();
        ArenaWorlds();
        for (const BoardEntry& board : boards) Board(board);
        return mReport;
    }

private:
    // Every group of checks has to call this before its first Item, which writes into the last
    // section and needs one to exist.
    void Begin(const std::string& title) {
        mReport.sections.push_back(CheckSection{title, {}});
    }

    // An item with required set to false may be missing without failing the check: CheckReport
    // counts only required ones.
    void Item(const std::string& what, bool ok, const std::string& detail = {}, bool required = true) {
        mReport.sections.back().items.push_back(CheckItem{what, ok, required, detail});
    }

    // An empty path is how a failed lookup arrives here, so it is refused before any file is
    // opened.
    bool Load(const std::string& path, std::vector<uint8_t>& bytes) { return !path.empty() && ReadFileBytes(path, bytes); }

    // On success detail holds the size, such as "256x128", and on failure the reason. Callers put
    // it into the report either way.
    bool Picture(const std::string& name, std::string& detail, ImageInfo* info = nullptr) {
        std::string path = mLookup.FindTexture(name);
        std::vector<uint8_t> bytes;
        if (!Load(path, bytes)) {
            detail = "missing";
            return false;
        }
        ImageInfo image;
        if (!ReadImage(bytes, image, detail)) return false;
        detail = std::to_string(image.width) + "x" + std::to_string(image.height);
        // Moved out last, because the size text above still needs the image.
        if (info) *info = std::move(image);
        return true;
    }

    void PictureItem(const std::string& name, bool required = true) {
        std::string detail;
        bool ok = Picture(name, detail);
        Item(name, ok, detail, required);
    }

    // Every picture a material names must load.
    void MaterialTextures(const std::string& owner, const std::vector<const MaterialInfo*>& materials) {
        // Many parts share a texture, so each is reported once for its owner. The comparison
        // ignores case, and the set is new for each call, so another owner lists the same texture
        // again.
        std::set<std::string> seen;
        for (const MaterialInfo* m : materials) {
            if (m->texture.empty() || !seen.insert(Lower(m->texture)).second) continue;
            std::string detail;
            bool ok = Picture(m->texture, detail);
            Item(owner + " texture " + m->texture, ok, detail);
        }
    }

    // Children come before the node's own parts, and this order has a meaning: the arena check in
    // Board looks at the first textured material in the list. The pointers lead into the world's
    // tree and are good only as long as that world lives.
    static void Materials(const NodeInfo& node, std::vector<const MaterialInfo*>& out) {
        for (const NodeInfo& child : node.children) Materials(child, out);
        for (const PartInfo& part : node.parts) out.push_back(&part.material);
    }

    // Collects the parts in the same children-first order, as pointers into the tree.
    static void Parts(const NodeInfo& node, std::vector<const PartInfo*>& out) {
        for (const NodeInfo& child : node.children) Parts(child, out);
        for (const PartInfo& part : node.parts) out.push_back(&part);
    }

    // Loads a world on first use and answers from the cache after that. A failure is cached too,
    // as a null pointer with its reason, so a broken file is parsed once and gives the same detail
    // each time. The returned pointer belongs to mWorlds and stays valid as long as the Checker
    // does.
    const WorldInfo* World(const std::string& name, std::string& detail) {
        auto it = mWorlds.find(Lower(name));
        if (it != mWorlds.end()) {
            detail = it->second.second;
            return it->second.first.get();
        }
        std::unique_ptr<WorldInfo> world;
        std::vector<uint8_t> bytes;
        std::string path = mLookup.Find(name + ".meshworld");
        if (!Load(path, bytes)) {
            // A world that exists only as an ASE export counts as failed, but gets its own wording
            // so that it is not taken for a missing file.
            detail = mLookup.Find(name + ".ase").empty() ? "missing" : "only an ASE export, which holds no points";
        } else {
            world = std::make_unique<WorldInfo>();
            // Read as the game reads it, so the check sees what the game will.
            if (!ReadWorldAsTheGame(bytes, name, *world, detail)) {
                // A failed read may leave the world half filled. Dropping it makes callers see
                // null and not partial data.
                world.reset();
            } else {
                detail = std::to_string(world->points.size()) + " points, " +
                         std::to_string(WorldTriangles(*world).size()) + " triangles";
            }
        }
        auto& slot = mWorlds[Lower(name)];
        slot.first = std::move(world);
        slot.second = detail;
        return slot.first.get();
    }

    // --- The start-up set ---------------------------------------------------

    void Fonts() {
        Begin("start-up: fonts");
        for (const char* font : QueuedFonts()) {
            std::vector<uint8_t> bytes;
            FontInfo info;
            std::string detail;
            std::string dir = font;
            if (!Load(mLookup.Find(dir + "\\font.description"), bytes)) {
                Item(dir, false, "no font.description");
                continue;
            }
            if (!ReadFontDescription(bytes, info, detail)) {
                Item(dir, false, detail);
                continue;
            }
            // A negative count in the file becomes 0 here; cast straight to size_t it would ask
            // for a huge array.
            std::vector<ImageInfo> pages(size_t(std::max(0, info.pages)));
            // Set to false by a page count below 1 or by a single page that fails to load.
            bool pagesOk = info.pages > 0;
            for (int p = 0; p < info.pages; ++p) {
                std::string pageDetail;
                if (!Picture(dir + "\\data" + std::to_string(p) + ".png", pageDetail, &pages[size_t(p)])) {
                    Item(dir + " page " + std::to_string(p), false, pageDetail);
                    pagesOk = false;
                }
            }
            std::set<int> present;
            int badRects = 0;
            for (const GlyphInfo& g : info.glyphs) {
                present.insert(g.character);
                // A space draws nothing, so neither its rectangle nor its advance is tested,
                // though it still has to be present.
                if (g.character == ' ') continue;
                // One bad page makes every glyph but the space count as misplaced, since the sizes
                // of the pages cannot all be relied on. The range test also protects the indexing
                // below.
                bool inPage = g.page >= 0 && g.page < info.pages && pagesOk;
                if (inPage) {
                    // In a page 256 wide, a glyph at x = 240 with w = 15 just fits, as 240 + 15 +
                    // 1 = 256; with w = 16 it needs 257 and is counted as bad.
                    const ImageInfo& page = pages[size_t(g.page)];
                    // The game cuts each glyph one pixel wider and taller than its record.
                    inPage = g.x >= 0 && g.y >= 0 && g.x + g.w + 1 <= page.width && g.y + g.h + 1 <= page.height;
                }
                if (!inPage || g.advance <= 0) ++badRects;
            }
            std::string missing;
            // Codes 32 to 126 are the printable ASCII characters, from space to tilde. The missing
            // ones are collected so the report can name them.
            for (int c = 32; c <= 126; ++c)
                if (!present.count(c)) missing += char(c);
            Item(dir + " has every character the game's texts use", missing.empty(),
                 missing.empty() ? std::to_string(info.glyphs.size()) + " glyphs" : "missing \"" + missing + "\"");
            Item(dir + " glyphs lie inside their pages", badRects == 0,
                 badRects ? std::to_string(badRects) + " do not" : std::to_string(info.pages) + " pages");
        }
    }

    void Textures() {
        Begin("start-up: textures");
        // The queue may name a texture more than once, perhaps in different case, and the set
        // keeps that to one item.
        std::set<std::string> seen;
        for (const QueuedTexture& t : QueuedTextures())
            if (seen.insert(Lower(t.name)).second) PictureItem(t.name);
    }

    void Sprites() {
        Begin("start-up: sprites");
        std::set<std::string> seen;
        for (const char* s : QueuedSprites())
            if (seen.insert(Lower(s)).second) PictureItem(s);
    }

    void Meshes() {
        Begin("start-up: meshes");
        for (const char* name : QueuedMeshes()) {
            std::vector<uint8_t> bytes;
            MeshInfo mesh;
            std::string detail;
            if (!Load(mLookup.Find(std::string(name) + ".mesh"), bytes)) {
                // Without a .mesh file an ASE export is accepted, but only its presence is
                // checked: its triangles and textures are not read.
                bool ase = !mLookup.Find(std::string(name) + ".ase").empty();
                Item(name, ase, ase ? "ASE export" : "missing");
                continue;
            }
            bool ok = ReadMesh(bytes, mesh, detail);
            int triangles = 0;
            for (const PartInfo& g : mesh.groups)
                for (const StripInfo& s : g.strips) triangles += s.triangles;
            // A file can be read without error and still hold nothing to draw, so an empty mesh is
            // turned into a failure of its own.
            if (ok && triangles == 0) {
                ok = false;
                detail = "no triangles";
            }
            Item(name, ok, ok ? std::to_string(mesh.groups.size()) + " parts, " + std::to_string(triangles) + " triangles" : detail);
            // After a failed read the groups may be incomplete, so their textures are not
            // reported.
            if (!ok) continue;
            std::vector<const MaterialInfo*> materials;
            for (const PartInfo& g : mesh.groups) materials.push_back(&g.material);
            MaterialTextures(name, materials);
        }
    }

    // Counts matching parts in the whole tree, not just at the root. One is enough to pass, and
    // the detail shows how many there were.
    void PartItem(const WorldInfo& world, const std::string& owner, const std::string& part, Match match) {
        std::vector<const PartInfo*> parts;
        Parts(world.root, parts);
        int n = 0;
        for (const PartInfo* p : parts)
            if (Matches(p->name, part, match)) ++n;
        Item(owner + " part " + part, n > 0, n ? std::to_string(n) + " found" : "missing");
    }

    void Worlds() {
        Begin("start-up: mesh worlds");
        for (const char* name : QueuedWorlds()) {
            std::string detail;
            const WorldInfo* world = World(name, detail);
            Item(name, world != nullptr, detail);
            if (!world) continue;
            std::vector<const MaterialInfo*> materials;
            Materials(world->root, materials);
            MaterialTextures(name, materials);
            Item(std::string(name) + " has at most eight lights", world->lights.size() <= 8,
                 std::to_string(world->lights.size()) + " lights");
        }
        // The named parts below are looked for only in worlds that loaded. The second call to
        // World for the same name is answered from the cache.
        std::string detail;
        if (const WorldInfo* w = World("Levels\\MouseTrap", detail)) PartItem(*w, "Levels\\MouseTrap", "N:MOUSETRAP", Match::Exact);
        if (const WorldInfo* w = World("Levels\\Secret", detail)) PartItem(*w, "Levels\\Secret", "N:SECRET", Match::Prefix);
        if (const WorldInfo* w = World("Levels\\Secret-Unlock", detail)) {
            PartItem(*w, "Levels\\Secret-Unlock", "N:SECRET", Match::Prefix);
            PartItem(*w, "Levels\\Secret-Unlock", "N:UNLOCKSECRET", Match::Prefix);
        }
        for (const char* door : {"Levels\\Level4-Trapdoor1", "Levels\\Level4-Trapdoor2"})
            if (const WorldInfo* w = World(door, detail)) PartItem(*w, door, "N:TRAPDOOR", Match::Whole);
        if (const WorldInfo* w = World("Levels\\PopupSign", detail)) {
            // A sign with a picture of its own puts it into the third material
            // of the sign world's one node.
            bool ok = w->root.children.empty() && w->root.parts.size() >= 3;
            Item("Levels\\PopupSign is one node of at least three parts", ok,
                 std::to_string(w->root.children.size()) + " children, " + std::to_string(w->root.parts.size()) + " parts");
        }
        Begin("start-up: collision worlds");
        for (const char* name : QueuedCollisionWorlds()) {
            const WorldInfo* world = World(name, detail);
            int solid = 0;
            // Hidden E: parts are counted here, unlike in IsSolid, because only the (NOCOLLIDE)
            // mark is tested. A world whose parts all carry that mark fails.
            if (world)
                for (const WorldTriangle& t : WorldTriangles(*world))
                    if (t.part->name.find("(NOCOLLIDE)") == std::string::npos) ++solid;
            Item(std::string("built from ") + name, solid > 0,
                 world ? std::to_string(solid) + " collision triangles" : detail);
        }
    }

    void Sounds() {
        Begin("start-up: sounds");
        for (const QueuedSound& s : QueuedSounds()) {
            bool ogg = false;
            std::string path = mLookup.FindSound(s.name, &ogg);
            std::vector<uint8_t> bytes;
            if (!Load(path, bytes)) {
                Item(s.name, false, "no .ogg or .wav");
                continue;
            }
            // FindSound sets the flag when the file it chose is an Ogg one, so the content is
            // judged by the reader that fits it.
            if (ogg) {
                bool ok = IsOggVorbis(bytes);
                Item(s.name, ok, ok ? "Ogg Vorbis" : "not an Ogg Vorbis stream");
                continue;
            }
            WavInfo wav;
            std::string detail;
            bool ok = ReadWav(bytes, wav, detail);
            // Format tag 1 is plain PCM. The block size must agree with the other fields, for
            // example 2 channels * 16 bits / 8 = 4 bytes, and the data must hold at least one such
            // block.
            if (ok && (wav.formatTag != 1 || (wav.bits != 8 && wav.bits != 16) || wav.channels < 1 || wav.channels > 2 ||
                       wav.blockAlign != wav.channels * wav.bits / 8 || wav.dataBytes < size_t(wav.blockAlign))) {
                ok = false;
                detail = "not plain 8- or 16-bit PCM";
            }
            if (ok) detail = std::to_string(wav.bits) + "-bit, " + std::to_string(wav.rate) + " Hz";
            Item(s.name, ok, detail);
        }
    }

    void OutsideTheQueue() {
        Begin("start-up: outside the queue");
        PictureItem(kShadowTexture);
        PictureItem(kLogoSprite);
        std::vector<uint8_t> bytes;
        ModuleInfo module;
        std::string detail;
        // ReadModule runs only if the file was loaded, so an empty detail on failure is reported
        // as missing. The order count is needed again for the songs below.
        bool moduleOk = Load(mLookup.Find(kMusicModule), bytes) && ReadModule(bytes, module, detail);
        Item(kMusicModule, moduleOk, moduleOk ? std::to_string(module.orders) + " orders" : (detail.empty() ? "missing" : detail));
        std::vector<uint8_t> xml;
        bool jukebox = Load(mLookup.Find(kJukebox), xml);
        Item(kJukebox, jukebox, jukebox ? "" : "missing");
        std::string text(xml.begin(), xml.end());
        // An absent file leaves the text empty and passes this item; its absence is already
        // reported by the item before.
        Item(std::string(kJukebox) + " has no declaration or comment", text.find("<?") == std::string::npos &&
                                                                            text.find("<!") == std::string::npos);
        std::map<std::string, int> songs;
        for (const Tag& tag : ReadTags(text)) {
            if (Lower(tag.name) != "song") continue;
            std::string name;
            int order = 0;
            for (const Tag& inner : ReadTags(tag.content)) {
                if (Lower(inner.name) == "name") name = inner.content;
                // The order is written in hexadecimal, so "1A" stands for 26.
                if (Lower(inner.name) == "hex") order = int(std::strtol(inner.content.c_str(), nullptr, 16));
            }
            // When a song is listed twice, the first entry is kept.
            if (!songs.count(Lower(name))) songs[Lower(name)] = order;
        }
        for (const char* song : SongNames()) {
            auto it = songs.find(Lower(song));
            // The order has to lie inside the module, so with 40 orders the highest allowed is 39.
            // If the module could not be read there is no count to compare with, and being listed
            // is enough.
            bool ok = it != songs.end() && (!moduleOk || it->second < module.orders);
            Item(std::string("song \"") + song + "\"", ok,
                 it == songs.end() ? "not in the song list" : "order " + std::to_string(it->second));
        }
    }

    void ScreenPictures() {
        Begin("screens: pictures");
        // The content:: prefix is needed: without it the name would mean this method itself and
        // not the free function that lists the pictures.
        for (const std::string& name : content::ScreenPictures()) PictureItem(name);
    }

    void RaceData() {
        Begin("race data");
        std::vector<uint8_t> bytes;
        bool ok = Load(mLookup.Find(kRaceData), bytes);
        Item(kRaceData, ok, ok ? "" : "missing");
        std::string text(bytes.begin(), bytes.end());
        Item(std::string(kRaceData) + " has no declaration or comment",
             text.find("<?") == std::string::npos && text.find("<!") == std::string::npos);
        // Kept in a member because Board looks up its race here later through RaceTag.
        mRaceTags = ReadTags(text);
        for (const char* key : RaceKeys()) {
            const Tag* race = RaceTag(key);
            if (!race) {
                Item(key, false, "missing");
                continue;
            }
            std::map<std::string, double> values;
            // atof gives 0 for text that is not a number, so such a value fails the tests for
            // being above 0. Names are lowered, which makes the case of the inner tags irrelevant.
            for (const Tag& inner : ReadTags(race->content)) values[Lower(inner.name)] = std::atof(inner.content.c_str());
            // Indexing creates a missing entry with the value 0, so a race without a time fails
            // the same test as one with a time of 0.
            bool times = values["time"] > 0;
            for (const char* v : {"par", "weasel", "gold", "silver", "bronze"}) times = times && values.count(v) && values[v] > 0;
            Item(key, times, times ? "time " + std::to_string(int(values["time"])) + " s" : "a time is missing or not above 0");
        }
    }

    // Returns the first tag with that name in any case, or null. The pointer leads into mRaceTags,
    // so it must not be kept if the tags are read again.
    const Tag* RaceTag(const std::string& key) const {
        for (const Tag& tag : mRaceTags)
            if (Lower(tag.name) == Lower(key)) return &tag;
        return nullptr;
    }

    void ArenaWorlds() {
        Begin("arena worlds");
        std::string detail;
        const WorldInfo* platform = World(kSpawnPlatformWorld, detail);
        Item(kSpawnPlatformWorld, platform != nullptr, detail);
        // The part and the depth are checked only when the platform's world could be read;
        // otherwise the item above already holds the failure.
        if (platform) {
            PartItem(*platform, kSpawnPlatformWorld, "N:SINKPLATFORM", Match::Exact);
            float lowest = 1e30f;
            for (const WorldTriangle& t : WorldTriangles(*platform)) lowest = std::min({lowest, t.a.y, t.b.y, t.c.y});
            Item(std::string(kSpawnPlatformWorld) + " reaches no lower than -15", lowest >= kSpawnPlatformLowest,
                 "lowest " + std::to_string(lowest));
        }
        const WorldInfo* stands = World(kStandsWorld, detail);
        Item(kStandsWorld, stands != nullptr, detail);
    }

    // --- Boards ---------------------------------------------------------------

    bool FloorBelow(const std::vector<WorldTriangle>& tris, Vec3 p, float reach, float& drop) const {
        // Finds the nearest solid surface below a point and puts the distance into drop. drop has
        // a meaning only when the result is true.
        bool found = false;
        drop = 1e30f;
        for (const WorldTriangle& t : tris) {
            // Looser than kWalkableNormalY: 0.3 lets slopes up to about 72 degrees count, since
            // here something only has to be under the point, not be a surface to roll along.
            if (!IsSolid(*t.part) || TriangleNormal(t).y < 0.3f) continue;
            float y;
            if (!HeightAt(t, p.x, p.z, y)) continue;
            float d = p.y - y;
            // For a point at height 100 over floors at 70 and 90, the drops are 30 and 10, and 10
            // wins. The -1 lets a point sit slightly below the surface. A floor further away than
            // reach is ignored.
            if (d >= -1.0f && d <= reach && d < drop) {
                drop = d;
                found = true;
            }
        }
        return found;
    }

    // Turns one need into one report item by counting what fits it. Points, parts and paths are
    // counted in a world, while a world, mesh or picture is found or not, so n is 1 at most and
    // atLeast must not ask for more.
    void NeedItem(const WorldInfo& boardWorld, const Need& need) {
        std::string label;
        int n = 0;
        // A need of another world the board loads is looked for there.
        const WorldInfo* other = nullptr;
        if (!need.inWorld.empty()) {
            std::string detail;
            other = World(need.inWorld, detail);
            // If the other world cannot be loaded there is nothing to count, so the need ends here
            // with that world's failure as its detail. It keeps its own required flag, so an
            // optional need stays optional.
            if (!other) {
                Item(need.name + " in " + need.inWorld, false, detail, need.required);
                return;
            }
        }
        const WorldInfo& world = other ? *other : boardWorld;
        switch (need.kind) {
            case NeedKind::Point:
                label = "point " + need.name;
                for (const PointInfo& p : world.points)
                    if (Matches(p.name, need.name, need.match)) ++n;
                break;
            case NeedKind::Part: {
                label = "part " + need.name;
                std::vector<const PartInfo*> parts;
                Parts(world.root, parts);
                for (const PartInfo* p : parts)
                    if (Matches(p->name, need.name, need.match)) ++n;
                break;
            }
            case NeedKind::Path:
                // A path of one point has no segments: nothing can ride it.
                label = "path " + need.name;
                for (const PathInfo& p : world.paths)
                    if (Matches(p.name, need.name, need.match) && p.points.size() >= 2) ++n;
                break;
            case NeedKind::World: {
                label = "world " + need.name;
                std::string detail;
                // Goes through the cache, so a piece needed by several boards is loaded once.
                n = World(need.name, detail) ? 1 : 0;
                break;
            }
            case NeedKind::Mesh: {
                label = "mesh " + need.name;
                std::vector<uint8_t> bytes;
                MeshInfo mesh;
                std::string error;
                n = Load(mLookup.Find(need.name + ".mesh"), bytes) && ReadMesh(bytes, mesh, error) ? 1 : 0;
                break;
            }
            case NeedKind::Picture: {
                label = "picture " + need.name;
                std::string detail;
                n = Picture(need.name, detail) ? 1 : 0;
                break;
            }
        }
        // The dots show in the report that the name is only a beginning, as in "point FLAG...".
        if (need.match == Match::Prefix && (need.kind == NeedKind::Point || need.kind == NeedKind::Part)) label += "...";
        if (!need.inWorld.empty()) label += " in " + need.inWorld;
        std::string detail = n ? std::to_string(n) + " found" : "missing";
        if (!need.why.empty()) detail += " (" + need.why + ")";
        Item(label, n >= need.atLeast, detail, need.required);
    }

    // Lists what the kind of board calls for, before its own needs are added. The fields are kind,
    // name, way of matching, required and reason. Board leaves out an entry when the board brings
    // one of the same kind and name.
    std::vector<Need> CommonNeeds(const BoardEntry& board) const {
        std::vector<Need> needs;
        if (board.kind == BoardKind::Race) {
            // Only a race that starts one player on the two-player points may do without START1-1.
            // Board picks its first start by the same flag, so the two must agree.
            needs.push_back({NeedKind::Point, "START1-1", Match::Whole, !board.startsOnTwoPlayerPoints, "one-player start"});
            needs.push_back({NeedKind::Point, "START2-1", Match::Whole, true, "two-player start"});
            needs.push_back({NeedKind::Point, "START2-2", Match::Whole, true, "two-player start"});
            needs.push_back({NeedKind::Part, "N:GOAL", Match::Exact, true, "finishing"});
            needs.push_back({NeedKind::Part, "E:LIMIT", Match::Whole, true, "falls end there"});
            needs.push_back({NeedKind::Path, "CAMERALOCUS", Match::Whole, false, "camera rail"});
            needs.push_back({NeedKind::Point, "MOUSETRAP", Match::Whole, false, "traps at Normal and Frenzied"});
            needs.push_back({NeedKind::Point, "BADBALL", Match::Prefix, false, "enemies at Normal and Frenzied"});
            needs.push_back({NeedKind::Point, "SECRET", Match::Prefix, false, "secret spots"});
            needs.push_back({NeedKind::Point, "FLAG", Match::Prefix, false, "flags"});
            needs.push_back({NeedKind::Point, "SMALLFLAG", Match::Prefix, false, "small flags"});
            needs.push_back({NeedKind::Point, "SIGN", Match::Prefix, false, "pop-up signs"});
        } else {
            // Arenas need the four points START2-1 to START2-4 and have no START1 point on their
            // list.
            for (int k = 1; k <= 4; ++k)
                needs.push_back({NeedKind::Point, "START2-" + std::to_string(k), Match::Whole, true, "arena start"});
            needs.push_back({NeedKind::Point, "CAMERALOOKAT", Match::Whole, true, "arena camera"});
            needs.push_back({NeedKind::Point, "PLATFORM", Match::Prefix, true, "spawn platforms"});
            needs.push_back({NeedKind::Point, "STANDS", Match::Prefix, false, "stands"});
            needs.push_back({NeedKind::Part, "E:LIMIT", Match::Whole, true, "knock-outs"});
            needs.push_back({NeedKind::Point, "BADBALL", Match::Prefix, false, "enemies"});
            needs.push_back({NeedKind::Point, "MOUSETRAP", Match::Whole, false, "traps"});
        }
        return needs;
    }

    // Picks the points whose names begin with SAFESPOT or SAFEPOS. Those marked [X] or [Z] are for
    // sideways gravity and are dropped when gravityDownOnly is set, since the floor tests only
    // look straight down. The pointers lead into world.points.
    static std::vector<const PointInfo*> SafeSpots(const WorldInfo& world, bool gravityDownOnly) {
        std::vector<const PointInfo*> out;
        for (const PointInfo& p : world.points) {
            if (!StartsWithNoCase(p.name, "SAFESPOT") && !StartsWithNoCase(p.name, "SAFEPOS")) continue;
            bool sideways = p.name.find("[X]") != std::string::npos || p.name.find("[Z]") != std::string::npos;
            if (!gravityDownOnly || !sideways) out.push_back(&p);
        }
        return out;
    }

    // The floor a ball can roll to from a point: floor triangles joined edge
    // to edge, from the one under the point. Empty when there is no floor
    // under it.
    std::vector<size_t> FloorFrom(const std::vector<WorldTriangle>& tris, Vec3 from) const {
        std::vector<size_t> floor;
        // Two kinds of index are in use from here on: floor holds positions in tris, while k, j,
        // start and seen count positions in floor. The result holds positions in tris, so callers
        // can use it directly.
        for (size_t i = 0; i < tris.size(); ++i)
            if (IsSolid(*tris[i].part) && TriangleNormal(tris[i]).y >= kWalkableNormalY) floor.push_back(i);
        long start = -1;
        float best = 1e30f;
        for (size_t k = 0; k < floor.size(); ++k) {
            float y;
            const WorldTriangle& t = tris[floor[k]];
            // The highest surface under the point is chosen, so on a course with stacked tracks
            // the walk begins on the right level. As in FloorBelow, the point may lie up to 1
            // below it.
            if (HeightAt(t, from.x, from.z, y) && from.y - y >= -1.0f && from.y - y < best) {
                best = from.y - y;
                start = long(k);
            }
        }
        std::vector<size_t> reached;
        // The race reach of 60 applies to arenas as well, since the walk has no reach of its own
        // to be given.
        if (start < 0 || best > kRaceFloorReach) return reached;
        std::vector<bool> seen(floor.size(), false);
        std::queue<size_t> open;
        open.push(size_t(start));
        // A triangle is marked when it enters the queue, not when it leaves it, so each one is
        // queued once and the walk ends.
        seen[size_t(start)] = true;
        while (!open.empty()) {
            size_t k = open.front();
            open.pop();
            reached.push_back(floor[k]);
            // Each triangle taken out is compared with all those not yet seen, so the time grows
            // with the square of the number of floor triangles. Joined sees only touching edges: a
            // gap the ball would have to jump stops the walk.
            for (size_t j = 0; j < floor.size(); ++j)
                if (!seen[j] && Joined(tris[floor[k]], tris[floor[j]])) {
                    seen[j] = true;
                    open.push(j);
                }
        }
        return reached;
    }

    // The camera's look point is drawn toward the rail, so a rail point
    // beside the course swings the view off it. Only x and z count.
    void RailOverTheCourse(const WorldInfo& world, const std::vector<WorldTriangle>& tris) {
        // Stays at -1e30 when there is no E:LIMIT part, so any floor then counts as lying above
        // it.
        float limit = -1e30f;
        for (const WorldTriangle& t : tris)
            if (Lower(t.part->name) == "e:limit") limit = std::max({limit, t.a.y, t.b.y, t.c.y});
        for (const PathInfo& path : world.paths) {
            if (Lower(path.name) != "cameralocus") continue;
            int off = 0;
            std::string first;
            for (const Vec3& p : path.points) {
                bool over = false;
                for (const WorldTriangle& t : tris) {
                    float y;
                    // Floor at or below the limit does not count, because a ball is already lost
                    // there.
                    if (IsSolid(*t.part) && TriangleNormal(t).y >= kWalkableNormalY && HeightAt(t, p.x, p.z, y) &&
                        y > limit)
                        over = true;
                }
                // The counter goes up only for points that are off the course, and its old value
                // of 0 marks the first of them, whose place goes into the report.
                if (!over && !off++) first = std::to_string(int(p.x)) + ", " + std::to_string(int(p.z));
            }
            Item("CAMERALOCUS runs over the course", off == 0,
                 off ? std::to_string(off) + " points beside it, first at " + first
                     : std::to_string(path.points.size()) + " points");
            // Only the first CAMERALOCUS path is checked. A course without one gets no item here,
            // as its absence is dealt with by the needs.
            return;
        }
    }

    // The point keys every board's own spawners take (Board::Start and the
    // arena's), before any course's CreateObject sees a point.
    static bool BoardClaims(const BoardEntry& board, const std::string& name) {
        static const char* const kRace[] = {"START", "SAFESPOT", "SAFEPOS", "BADBALL", "SECRET",
                                            "FLAG",  "SMALLFLAG", "SIGN"};
        static const char* const kArena[] = {"START", "SAFESPOT", "SAFEPOS", "BADBALL", "CAMERALOOKAT",
                                             "PLATFORM", "STANDS", "FLAG", "SMALLFLAG", "SIGN"};
        // MOUSETRAP must match as a whole name, ignoring case, while the other keys are
        // beginnings: FLAG also claims "FLAG12". The two lists differ: SECRET is claimed only in
        // races, and CAMERALOOKAT, PLATFORM and STANDS only in arenas.
        if (Lower(name) == "mousetrap") return true;
        if (board.kind == BoardKind::Race) {
            for (const char* key : kRace)
                if (StartsWithNoCase(name, key)) return true;
        } else {
            for (const char* key : kArena)
                if (StartsWithNoCase(name, key)) return true;
        }
        return false;
    }

    // Every named point goes to the course's CreateObject: list the ones a
    // course object is made of, and fail on one that nothing claims.
    void ClaimPoints(const BoardEntry& board, const WorldInfo& world) {
        std::string asked;
        for (const PointInfo& p : world.points) {
            // A point can be claimed by both the course and the board, in which case it is still
            // listed as a course object.
            bool course = std::any_of(board.objectKeys.begin(), board.objectKeys.end(),
                                      [&](const std::string& key) { return StartsWithNoCase(p.name, key); });
            if (course) asked += (asked.empty() ? "" : ", ") + p.name;
            // Only unclaimed points get an item of their own, so a misspelt name stands out in the
            // report.
            if (!course && !BoardClaims(board, p.name))
                Item("point " + p.name + " is claimed", false, "neither the board nor the course makes anything of it");
        }
        // Always passes; it is there to show the names.
        Item("CreateObject makes objects of", true, asked.empty() ? "no point" : asked);
    }

    // The placed world's triangles at every point of its key, turned to the
    // point's heading, join the board's for the walk to the goal.
    void Place(const PlacedWorld& placed, const WorldInfo& world, std::vector<WorldTriangle>& tris) {
        // Must run before the floor tests, which see only what is in tris. Without the placed
        // pieces, a course whose bridge is a separate world would look broken off at the gap.
        std::string detail;
        const WorldInfo* object = World(placed.world, detail);
        int n = 0;
        for (const PointInfo& p : world.points) {
            if (!StartsWithNoCase(p.name, placed.pointKey) || !object) continue;
            ++n;
            // The heading is turned the other way round before use. With rotation.y = 90 it is 270
            // degrees, so c is 0 and s is -1, and a corner at (1,0,0) ends up at (0,0,1) from the
            // point.
            const float h = (360.0f - p.rotation.y) * 3.14159265f / 180.0f;
            const float c = std::cos(h), s = std::sin(h);
            auto at = [&](Vec3 v) {
                return Vec3{v.x * c + v.z * s + p.position.x, v.y + p.position.y, -v.x * s + v.z * c + p.position.z};
            };
            // The part pointer goes along with the moved corners, so the solid and N:GOAL tests
            // work on placed triangles too. It leads into the cached world, which outlives the
            // list.
            for (const WorldTriangle& t : WorldTriangles(*object)) tris.push_back({at(t.a), at(t.b), at(t.c), t.part});
        }
        Item(placed.world + " placed at " + placed.pointKey + "...", object != nullptr && n > 0,
             object ? std::to_string(n) + " placed" : detail);
    }

    // The first point with that name in any case, or null. Callers skip their check on null.
    static const PointInfo* PointNamed(const WorldInfo& world, const std::string& name) {
        for (const PointInfo& p : world.points)
            if (Lower(p.name) == Lower(name)) return &p;
        return nullptr;
    }

    // Checks one board in its own section. Items that need no world come first, then the needs,
    // the textures and the lights, and last the geometry, which relies on the full list of
    // triangles.
    void Board(const BoardEntry& board) {
        Begin("board: " + board.title + " (" + board.world + ")");
        std::string detail;
        const WorldInfo* world = World(board.world, detail);
        Item("world " + board.world, world != nullptr, detail);
        // A board with no song named gets no item for it.
        if (!board.song.empty()) {
            std::vector<uint8_t> xml;
            bool found = false;
            if (Load(mLookup.Find(kJukebox), xml))
                for (const Tag& tag : ReadTags(std::string(xml.begin(), xml.end())))
                    for (const Tag& inner : ReadTags(tag.content))
                        if (Lower(inner.name) == "name" && Lower(inner.content) == Lower(board.song)) found = true;
            Item("song \"" + board.song + "\"", found, found ? "" : "not in the song list");
        }
        if (board.kind == BoardKind::Race) Item("race data " + board.raceKey, RaceTag(board.raceKey) != nullptr);
        // Everything below reads the world, so without one the section ends here.
        if (!world) return;

        // A board's own need replaces a common one of the same kind and name
        // (a rail every race may have becomes one this race must have).
        for (const Need& need : CommonNeeds(board)) {
            // Only kind and name are compared, so the board's own entry also decides the match,
            // the count and whether it is required.
            bool replaced = std::any_of(board.needs.begin(), board.needs.end(), [&](const Need& own) {
                return own.kind == need.kind && Lower(own.name) == Lower(need.name);
            });
            if (!replaced) NeedItem(*world, need);
        }
        for (const Need& need : board.needs) NeedItem(*world, need);

        std::vector<const MaterialInfo*> materials;
        Materials(world->root, materials);
        // Points can carry a material of their own. They go in after the parts, which keeps the
        // parts first for the arena's test of the first textured material.
        for (const PointInfo& p : world->points)
            if (p.hasMaterial) materials.push_back(&p.material);
        MaterialTextures("world", materials);
        Item("at most eight lights", world->lights.size() <= 8, std::to_string(world->lights.size()) + " lights");

        std::vector<WorldTriangle> tris = WorldTriangles(*world);
        ClaimPoints(board, *world);
        for (const PlacedWorld& placed : board.placed) Place(placed, *world, tris);
        for (const PointInfo& p : world->points)
            if (Lower(p.name) == "start-debug") {
                // A START-DEBUG point at the origin is accepted as unused; one moved anywhere else
                // fails.
                bool zero = p.position.x == 0 && p.position.y == 0 && p.position.z == 0;
                Item("no START-DEBUG in use", zero, "it would replace the one-player start");
            }
        const float reach = board.kind == BoardKind::Race ? kRaceFloorReach : kArenaFloorReach;
        std::vector<const PointInfo*> spots = SafeSpots(*world, true);
        Item("safe spots for gravity down", !spots.empty(), std::to_string(spots.size()) + " found");
        int floating = 0;
        std::string firstFloating;
        for (const PointInfo* p : spots) {
            float drop;
            // The distance itself is not reported, only whether there is floor within reach. The
            // first spot without any is named, to give a place to start looking.
            if (!FloorBelow(tris, p->position, reach, drop)) {
                if (!floating) firstFloating = p->name;
                ++floating;
            }
        }
        Item("every safe spot has floor below", floating == 0,
             floating ? std::to_string(floating) + " without, first " + firstFloating : "within " + std::to_string(int(reach)));
        // The kill zone lies below all the floor a ball can roll to from the
        // first start.
        float highestLimit = -1e30f;
        // The highest corner is used, because a sloping or stepped limit catches a ball first
        // where it is highest.
        for (const WorldTriangle& t : tris)
            if (Lower(t.part->name) == "e:limit") highestLimit = std::max({highestLimit, t.a.y, t.b.y, t.c.y});
        const char* firstStart = board.kind == BoardKind::Race ? (board.startsOnTwoPlayerPoints ? "START2-1" : "START1-1")
                                                               : "START2-1";
        // Without a limit or a start there is nothing to compare, and both are already covered by
        // the needs.
        if (const PointInfo* p = PointNamed(*world, firstStart); p && highestLimit > -1e30f) {
            float lowest = 1e30f;
            // Only floor joined to the start is looked at, including the placed pieces. Separate
            // floor elsewhere does not affect the result, even if it lies lower.
            for (size_t i : FloorFrom(tris, p->position))
                lowest = std::min({lowest, tris[i].a.y, tris[i].b.y, tris[i].c.y});
            // A limit at -200 under a lowest floor of -150 passes, while equal heights fail.
            Item("E:LIMIT lies below the floor", lowest < 1e30f && highestLimit < lowest,
                 "limit at " + std::to_string(int(highestLimit)) + ", lowest floor " + std::to_string(int(lowest)));
        }

        if (board.kind == BoardKind::Race) {
            RailOverTheCourse(*world, tris);
            // Each start is walked separately, since the two-player starts may stand on other
            // floor than the one-player start. A start that does not exist is skipped, as the
            // needs have dealt with it.
            for (const char* start : {"START1-1", "START2-1", "START2-2"}) {
                const PointInfo* p = PointNamed(*world, start);
                if (!p) continue;
                float drop;
                Item(std::string(start) + " has floor below", FloorBelow(tris, p->position, reach, drop));
                std::vector<size_t> floor = FloorFrom(tris, p->position);
                bool ok = false;
                // The goal has to be solid and level enough to be floor itself, or the walk cannot
                // enter it. The name is compared with case, like the Exact need for it.
                for (size_t i : floor) ok = ok || tris[i].part->name == "N:GOAL";
                Item(std::string("N:GOAL can be reached from ") + start, ok,
                     floor.empty() ? "no floor under the start"
                                   : std::to_string(floor.size()) + " floor triangles reached" +
                                         (ok ? "" : ", none of them N:GOAL"));
            }
        } else {
            // Each PLATFORM point must lie above 75; one at exactly 75 fails.
            for (const PointInfo& p : world->points)
                if (StartsWithNoCase(p.name, "PLATFORM"))
                    Item("spawn platform " + p.name + " stands above 75", p.position.y > kSpawnPlatformMinHeight,
                         "at " + std::to_string(int(p.position.y)));
            const MaterialInfo* firstTextured = nullptr;
            // The first in the order built above: parts of child nodes, then those of the root,
            // then the points. Moving a textured part in the world can therefore change this
            // result.
            for (const MaterialInfo* m : materials)
                if (!firstTextured && !m->texture.empty()) firstTextured = m;
            bool floorTexture = false;
            if (firstTextured)
                for (const char* f : FloorTextures())
                    if (Lower(f) == Lower(firstTextured->texture)) floorTexture = true;
            Item("the first textured material is a floor texture", floorTexture,
                 firstTextured ? firstTextured->texture : "none textured");
        }
    }

    ContentLookup mLookup;
    CheckReport mReport;
    // Worlds by lowercase name, each with its detail text. The pointer is null for a world that
    // failed, which is different from a name not yet asked for.
    std::map<std::string, std::pair<std::unique_ptr<WorldInfo>, std::string>> mWorlds;
    std::vector<Tag> mRaceTags;
};

}  // namespace

// Missing optional items are left out, so they never make a check fail.
int CheckReport::Failures() const {
    int n = 0;
    for (const CheckSection& s : sections)
        for (const CheckItem& i : s.items)
            if (i.required && !i.ok) ++n;
    return n;
}

// The section is given by any piece of its title, but the item's text must match exactly. All
// sections that fit are searched in order, and the result is null when none has the item. The
// pointer leads into this report, so it must not outlive it.
const CheckItem* CheckReport::Find(const std::string& section, const std::string& what) const {
    for (const CheckSection& s : sections)
        if (s.title.find(section) != std::string::npos)
            for (const CheckItem& i : s.items)
                if (i.what == what) return &i;
    return nullptr;
}

std::string CheckReport::Text(bool everything) const {
    std::string out;
    for (const CheckSection& s : sections) {
        int ok = 0, failed = 0;
        // An optional item that is missing adds 0 and shows up in neither number, so the two need
        // not add up to the number of items.
        for (const CheckItem& i : s.items) (i.ok ? ok : failed) += (i.ok || i.required) ? 1 : 0;
        out += s.title + ": " + std::to_string(ok) + " ok" + (failed ? ", " + std::to_string(failed) + " MISSING" : "") + "\n";
        for (const CheckItem& i : s.items) {
            // The short form lists only missing required items; everything adds the good ones and
            // the optional ones that are absent.
            if (!everything && (i.ok || !i.required)) continue;
            // The three marks are padded to the same width so that the names line up.
            const char* mark = i.ok ? "ok     " : (i.required ? "MISSING" : "absent ");
            out += "  " + std::string(mark) + " " + i.what + (i.detail.empty() ? "" : "  [" + i.detail + "]") + "\n";
        }
    }
    out += Passed() ? "content check passed\n" : "content check FAILED: " + std::to_string(Failures()) + " missing\n";
    return out;
}

// Checks against the full list of boards; the other form lets a caller pass just a few, or its
// own.
CheckReport CheckContent(const std::string& root) { return CheckContent(root, Boards()); }

CheckReport CheckContent(const std::string& root, const std::vector<BoardEntry>& boards) {
    // A new Checker for each call, so files changed since the last check are read again and not
    // taken from a cache.
    return Checker(root).Run(boards);
}

}  // namespace content
