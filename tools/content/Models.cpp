#include "tools/content/Models.h"

#include <cmath>

#include "tools/content/ContentNames.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979323846f;

Part MakePart(const std::string& name, const Material& m) {
    Part p;
    p.name = name;
    p.material = m;
    return p;
}

Material Shiny(float r, float g, float b, float a = 1.0f) {
    Material m = Coloured(r, g, b, a);
    m.specular = {0.8f, 0.8f, 0.8f, 1};
    m.power = 40;
    return m;
}

Material Glow(float r, float g, float b, float a = 1.0f) {
    Material m = Coloured(r, g, b, a);
    m.emissive = {r * 0.6f, g * 0.6f, b * 0.6f, 1};
    return m;
}

// The shell: a clear sphere of radius 26, or one half of it for the pieces
// of a broken ball (the half on the side of +x or -x).
Part Shell(const std::string& name, int half) {
    Part p = MakePart(name, Shiny(1, 1, 1, 0.5f));
    Shaper s(p);
    if (half == 0) {
        s.Sphere({0, 0, 0}, {kShellRadius, kShellRadius, kShellRadius}, 12, 20);
        return p;
    }
    Part whole = MakePart(name, p.material);
    Shaper(whole).Sphere({0, 0, 0}, {kShellRadius, kShellRadius, kShellRadius}, 12, 20);
    for (const Strip& strip : whole.strips) {
        float cx = 0;
        for (const Vertex& v : strip.vertices) cx += v.p.x;
        if ((half > 0) == (cx > 0)) p.strips.push_back(strip);
    }
    return p;
}

// The rodent inside the ball, radius 27, standing on the ball's floor with
// its nose toward local -z: the ball turns a model's +z away from the way it
// faces. The pose moves its feet for the trot.
std::vector<Part> Wumbler(int pose) {
    Part fur = MakePart("fur", Coloured(0.85f, 0.72f, 0.55f));
    Part pink = MakePart("ears", Coloured(0.95f, 0.6f, 0.65f));
    Part eyes = MakePart("eyes", Shiny(0.05f, 0.05f, 0.05f));
    Shaper f(fur), pk(pink), e(eyes);
    f.Sphere({0, -4, 2}, {13, 12, 16}, 8, 12);  // body
    f.Sphere({0, 4, -13}, {9, 8, 9}, 8, 10);    // head
    pk.Sphere({-6, 12, -12}, {3, 4, 1.5f}, 5, 6);
    pk.Sphere({6, 12, -12}, {3, 4, 1.5f}, 5, 6);
    pk.Sphere({0, 3, -22}, {2, 2, 2}, 4, 6);  // nose
    e.Sphere({-4, 6, -20}, {1.6f, 1.6f, 1.6f}, 4, 6);
    e.Sphere({4, 6, -20}, {1.6f, 1.6f, 1.6f}, 4, 6);
    static const float kStride[4][2] = {{0, 0}, {6, -6}, {0, 0}, {-6, 6}};
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -7.0f : 7.0f;
        float front = kStride[pose][side], back = -kStride[pose][side];
        f.Sphere({x, -17, -8 - front}, {3.5f, 3, 5}, 4, 6);
        f.Sphere({x, -17, 10 - back}, {3.5f, 3, 5}, 4, 6);
    }
    f.Cylinder({0, -6, 19}, 1.5f, 8, 2, 6);  // tail
    return {fur, pink, eyes};
}

std::vector<Part> Single(Part p) { return {std::move(p)}; }

}  // namespace

std::vector<MeshModel> BuildMeshes() {
    std::vector<MeshModel> out;
    auto add = [&](const char* name, std::vector<Part> parts) { out.push_back(MeshModel{name, std::move(parts)}); };

    add("Meshes\\Sphere", Single(Shell("shell", 0)));
    add("Meshes\\SphereBreak1", Single(Shell("shell half 1", 1)));
    add("Meshes\\SphereBreak2", Single(Shell("shell half 2", -1)));
    {
        Part glare = MakePart("glare", Glow(1, 1, 1, 0.6f));
        Shaper(glare).Sphere({-10, 12, -14}, {6, 4, 2}, 5, 8);
        add("Meshes\\RBGlare", Single(glare));
    }
    {
        // One blob of tar stuck to the shell where its direction points (-z).
        Part tar = MakePart("tar", Shiny(0.08f, 0.06f, 0.05f));
        Shaper(tar).Sphere({0, 0, -kShellRadius}, {9, 9, 5}, 6, 10);
        add("Meshes\\Sphere+Tar", Single(tar));
    }
    add("Meshes\\Wumbler-Waiting", Wumbler(0));
    add("Meshes\\Wumbler-trot1", Wumbler(1));
    add("Meshes\\Wumbler-trot2", Wumbler(2));
    add("Meshes\\Wumbler-trot3", Wumbler(3));
    {
        Part black = MakePart("eight ball", Shiny(0.05f, 0.05f, 0.08f));
        Part spot = MakePart("eight spot", Coloured(1, 1, 1));
        Shaper(black).Sphere({0, 0, 0}, {kWumblerRadius, kWumblerRadius, kWumblerRadius}, 12, 20);
        Shaper(spot).Sphere({0, 0, kWumblerRadius - 3}, {9, 9, 4}, 6, 10);
        add("Meshes\\8Ball", {black, spot});
    }
    {
        Part a = MakePart("fun ball", Shiny(0.2f, 0.4f, 1));
        Part b = MakePart("fun stripe", Shiny(1, 0.85f, 0.1f));
        Shaper(a).Sphere({0, 0, 0}, {kWumblerRadius, kWumblerRadius, kWumblerRadius}, 12, 20);
        Shaper(b).Cylinder({0, 0, 0}, kWumblerRadius + 0.5f, 10, 1, 20, false);
        add("Meshes\\FunBall", {a, b});
    }
    {
        Part bell = MakePart("bell", Shiny(0.95f, 0.78f, 0.2f));
        Shaper s(bell);
        s.Cone({0, -40, 0}, 30, 45, 16);
        s.Sphere({0, 0, 0}, {16, 14, 16}, 6, 12);
        s.Sphere({0, -44, 0}, {6, 6, 6}, 4, 8);  // clapper
        add("Meshes\\Bell", Single(bell));
    }
    {
        // A ring of stars over the ball's head.
        Part stars = MakePart("stars", Glow(1, 0.95f, 0.3f));
        Shaper s(stars);
        for (int i = 0; i < 5; ++i) {
            float a = 2 * kPi * i / 5;
            s.Sphere({std::cos(a) * 30, 34, std::sin(a) * 30}, {5, 5, 5}, 4, 6);
        }
        add("Meshes\\Dizzy", Single(stars));
    }
    {
        Part bubble = MakePart("bubble", Shiny(0.1f, 0.08f, 0.06f));
        Shaper(bubble).Sphere({0, 0, 0}, {40, 28, 40}, 8, 12);
        add("Meshes\\tarbubble", Single(bubble));
    }
    {
        // Blades turn about x; the fan blows toward -x.
        Part blades = MakePart("blades", Shiny(0.8f, 0.8f, 0.85f));
        Shaper s(blades);
        s.Box({-3, 10, -10}, {3, 70, 10});
        s.Box({-3, -70, -10}, {3, -10, 10});
        s.Box({-3, -10, 10}, {3, 10, 70});
        s.Box({-3, -10, -70}, {3, 10, -10});
        s.Cylinder({0, 0, 0}, 10, 10, 0, 10);
        add("Meshes\\fanblades", Single(blades));
        Part body = MakePart("fan body", Coloured(0.3f, 0.5f, 0.8f));
        Shaper b(body);
        b.Cylinder({12, 0, 0}, 16, 24, 0, 12);
        b.Box({6, -90, -20}, {30, -16, 20});
        b.Box({-10, -100, -40}, {46, -90, 40});
        add("Meshes\\fanbody", Single(body));
    }
    {
        Part blade = MakePart("saw blade", Shiny(0.75f, 0.75f, 0.8f));
        Shaper s(blade);
        s.Cylinder({0, 0, 0}, 80, 4, 0, 24);
        for (int i = 0; i < 16; ++i) {
            float a = 2 * kPi * i / 16;
            s.Box({-1.5f, std::cos(a) * 84 - 5, std::sin(a) * 84 - 5}, {1.5f, std::cos(a) * 84 + 5, std::sin(a) * 84 + 5});
        }
        add("Meshes\\sawblade", Single(blade));
    }
    {
        Part shoe = MakePart("shoe", Coloured(0.55f, 0.3f, 0.15f));
        // The dawg walks toward local -z, its toes first.
        Shaper(shoe).Box({-8, -22, -14}, {8, -12, 10});
        add("Meshes\\dawgshoe", Single(shoe));
        Part shoe2 = MakePart("shoe", Coloured(0.35f, 0.2f, 0.1f));
        Shaper s2(shoe2);
        s2.Box({-8, -22, -14}, {8, -12, 10});
        s2.Box({-6, -12, -2}, {6, -6, 8});
        add("Meshes\\dawgshoe2", Single(shoe2));
        Part shadow = MakePart("shadow", Coloured(0, 0, 0, 0.45f));
        Shaper(shadow).Disc({0, 1, 0}, 60, 16);
        add("Meshes\\dawgshadow", Single(shadow));
    }
    {
        auto face = [&](float r, float g, float b) {
            Part p = MakePart("face", Coloured(r, g, b));
            Shaper s(p);
            s.Box({-30, -20, -4}, {30, 20, 4});
            s.Box({-22, 4, -6}, {-10, 12, -4});
            s.Box({10, 4, -6}, {22, 12, -4});
            s.Box({-16, -14, -6}, {16, -8, -4});
            return p;
        };
        add("Meshes\\sawface", Single(face(0.9f, 0.3f, 0.2f)));
        add("Meshes\\sawface2", Single(face(0.2f, 0.4f, 0.9f)));
    }
    {
        Part shadow = MakePart("shadow", Coloured(0, 0, 0, 0.45f));
        Shaper(shadow).QuadUV({-55, 1, -55}, {55, 1, -55}, {55, 1, 55}, {-55, 1, 55}, {0, 1, 0}, {0, 0, 1, 0, 1, 1, 0, 1});
        add("Meshes\\mousetrapshadow", Single(shadow));
    }
    {
        Part glass = MakePart("glass token", Shiny(0.6f, 0.85f, 1.0f, 0.6f));
        Shaper s(glass);
        s.Cone({0, 0, 0}, 24, 36, 6);
        s.Cone({0, 0, 0}, 24, -0.01f, 6);
        add("Meshes\\GlassBonus", Single(glass));
        Part shards = MakePart("glass shards", Shiny(0.6f, 0.85f, 1.0f, 0.5f));
        Shaper t(shards);
        for (int i = 0; i < 6; ++i) {
            float a = 2 * kPi * i / 6;
            t.Cone({std::cos(a) * 20, 0, std::sin(a) * 20}, 6, 10 + 3 * (i % 3), 3);
        }
        add("Meshes\\GlassBonus-Smashed", Single(shards));
    }
    return out;
}

namespace {

WorldModel SingleLeaf(const std::string& name, std::vector<Part> parts, bool collision) {
    WorldModel w;
    w.name = name;
    w.world.root.parts = std::move(parts);
    w.writeCollision = collision;
    return w;
}

}  // namespace

std::vector<WorldModel> BuildObjectWorlds() {
    std::vector<WorldModel> out;
    {
        // The spring trap: a flat board the ball rolls onto; snapping turns it
        // about x, so the board is centred on its origin.
        Part plate = MakePart("N:MOUSETRAP", Textured("greyoutlinechecker.png"));
        Part spring = MakePart("spring", Shiny(0.8f, 0.2f, 0.2f));
        Shaper(plate).Box({-50, 0, -50}, {50, 8, 50});
        Shaper(spring).Cylinder({0, 12, -40}, 4, 80, 0, 8);
        out.push_back(SingleLeaf("Levels\\MouseTrap", {plate, spring}, true));
    }
    {
        Part spot = MakePart("N:SECRET", Glow(0.7f, 0.3f, 1.0f));
        Shaper(spot).Box({-40, 0, -40}, {40, 40, 40});
        out.push_back(SingleLeaf("Levels\\Secret", {spot}, false));
    }
    {
        // A ball bumps the sides first (revealing the spot) and rolls up onto
        // the top, which unlocks the arena.
        Part sides = MakePart("N:SECRET", Glow(1.0f, 0.8f, 0.2f));
        Part top = MakePart("N:UNLOCKSECRET", Glow(1.0f, 1.0f, 0.5f));
        Shaper(sides).Box({-40, 0, -40}, {40, 30, 40}, 4 | 8 | 16 | 32 | 2);
        Shaper(top).Box({-40, 0, -40}, {40, 30, 40}, 1);
        out.push_back(SingleLeaf("Levels\\Secret-Unlock", {sides, top}, false));
    }
    {
        // The two leaves of a trap door hinge at their home: one reaches from
        // z 0 to 47.5, the other from 0 to -47.5.
        Part leaf1 = MakePart("N:TRAPDOOR", Textured("brownbrick.png"));
        Shaper(leaf1).Box({-50, -10, 0}, {50, 0, 47.5f});
        out.push_back(SingleLeaf("Levels\\Level4-Trapdoor1", {leaf1}, true));
        Part leaf2 = MakePart("N:TRAPDOOR", Textured("brownbrick.png"));
        Shaper(leaf2).Box({-50, -10, -47.5f}, {50, 0, 0});
        out.push_back(SingleLeaf("Levels\\Level4-Trapdoor2", {leaf2}, true));
    }
    {
        // The pop-up sign: post, board and face; the face is the third part,
        // whose material a sign with a picture of its own takes over. It faces
        // local -z.
        Part post = MakePart("sign post", Coloured(0.5f, 0.35f, 0.2f));
        Part board = MakePart("sign board", Coloured(0.9f, 0.9f, 0.9f));
        Part face = MakePart("sign face", Textured("arrow1.png"));
        Shaper(post).Box({-5, 0, -2}, {5, 110, 8});
        Shaper(board).Box({-50, 100, -3}, {50, 190, 3}, 63 & ~16);
        Shaper(face).QuadUV({-50, 190, -3}, {50, 190, -3}, {50, 100, -3}, {-50, 100, -3}, {0, 0, -1},
                            {0, 0, 1, 0, 1, 1, 0, 1});
        out.push_back(SingleLeaf("Levels\\PopupSign", {post, board, face}, true));
    }
    {
        Part lift = MakePart("lift", Textured("orangechecker.bmp"));
        Part rim = MakePart("lift rim", Coloured(0.6f, 0.3f, 0.1f));
        Shaper(lift).Box({-100, -20, -100}, {100, 0, 100}, 1);
        Shaper(rim).Box({-100, -20, -100}, {100, 0, 100}, 62);
        out.push_back(SingleLeaf("Levels\\Level6-Lifter", {lift, rim}, false));
    }
    {
        // The spawn platform: its top at 15, so a ball resting on it sits 41
        // above the platform's origin; nothing reaches below -15. The arena
        // gives the textured top its floor texture and the rim its colour.
        Part top = MakePart("N:SINKPLATFORM", Textured("pinkchecker.bmp"));
        Part rim = MakePart("platform rim", Coloured(0.5f, 0.5f, 0.6f));
        Shaper t(top);
        t.SetTextureScale(128);
        t.Disc({0, 15, 0}, 70, 16);
        Shaper r(rim);
        r.Cylinder({0, 0, 0}, 70, 30, 1, 16, false);
        r.Disc({0, -15, 0}, 70, 16, false);
        out.push_back(SingleLeaf(kSpawnPlatformWorld, {top, rim}, false));
    }
    {
        // Stands for the crowd beside an arena: three tiers of benches.
        Part seats = MakePart("stands", Textured("greyoutlinechecker.png"));
        Part frame = MakePart("stands frame", Coloured(0.4f, 0.4f, 0.5f));
        Shaper s(seats);
        for (int tier = 0; tier < 3; ++tier)
            s.Box({-300, 0, float(tier * 60)}, {300, float(40 + tier * 40), float(tier * 60 + 60)}, 1 | 16);
        Shaper(frame).Box({-310, 0, 0}, {-300, 140, 180}, 63);
        Shaper(frame).Box({300, 0, 0}, {310, 140, 180}, 63);
        out.push_back(SingleLeaf(kStandsWorld, {seats, frame}, false));
    }
    return out;
}

}  // namespace content
