#include "tools/content/ContentNames.h"

#include <cctype>

#include "tools/content/Files.h"

namespace content {

const std::vector<const char*>& QueuedFonts() {
    static const std::vector<const char*> list = {"fonts\\showcardgothic28", "fonts\\arialnarrow12bold",
                                                  "fonts\\showcardgothic14", "fonts\\showcardgothic72",
                                                  "fonts\\showcardgothic16"};
    return list;
}

const std::vector<const char*>& FloorTextures() {
    static const std::vector<const char*> list = {
        "pinkchecker.bmp",    "bluechecker.bmp",        "bluebrick.png",          "greenchecker.bmp",
        "greenbrick.png",     "yelllowchecker.png",     "greyoutlinechecker.png", "redchecker.bmp",
        "redbrick.png",       "orangechecker.bmp",      "orangebrick.png",        "brightgreenchecker.bmp",
        "brightgreenbrick.png", "toobchecker.png",      "toobbrick.png",          "skychecker.png",
        "purplechecker.bmp",  "purplebrick.png",        "brownbrick.png",         "blackchecker.png"};
    return list;
}

const std::vector<QueuedTexture>& QueuedTextures() {
    static const std::vector<QueuedTexture> list = [] {
        std::vector<QueuedTexture> l = {
            {"sign-bewarethetar.png", true},  {"sign-bewarethetar.png", false}, {"sign-bewarethetar-mirrored.png", true},
            {"goal.png", true},               {"goal.png", false},              {"goal-lit.png", false},
            {"goal-mirrored.png", false},     {"goal-lit-mirrored.png", false}, {"locktile.png", true},
            {"locktile.png", false},          {"locktile2.png", false},         {"goal-round.png", true},
            {"goal-round.png", false},        {"goal-round-lit.png", false},    {"goal-round-mirrored.png", false},
            {"goal-round-lit-mirrored.png", false}, {"arrow1.png", true},       {"arrow1.png", false},
            {"arrow1-mirrored.png", true}};
        for (const char* floor : FloorTextures()) l.push_back({floor, true});
        return l;
    }();
    return list;
}

const std::vector<const char*>& QueuedSprites() {
    static const std::vector<const char*> list = {
        "titletext-left.png", "titletext-right.png", "textures\\wumby1.png", "textures\\wumby2.png",
        "textures\\wumby3.png", "blueblot.png", "blueblot2.png", "bluecircle.png", "weaselbox.png",
        "ballborder.png", "ballburner.png", "sweat.png", "quillvanelogo.png", "star.png", "dust.png",
        "timerblot.png", "safecircle.png", "chrome.png", "chromeshadow.png", "lock.png", "lock.png",
        "bronze-small.png", "silver-small.png", "gold-small.png", "goldenweasel.png", "bronze-icon.png",
        "silver-icon.png", "gold-icon.png", "goldenweasel-icon.png", "scrollmore.png", "tourney-beginner.png",
        "tourney-cascade.png", "tourney-intermediate.png", "tourney-dizzy.png", "tourney-Tower.png",
        "tourney-Up.png", "tourney-Neon.png", "tourney-Expert.png", "tourney-Odd.png", "tourney-Toob.png",
        "tourney-Wobbly.png", "tourney-Glass.png", "tourney-Sky.png", "tourney-Master.png",
        "tourney-Impossible.png", "tournament.png", "timetrials.png", "partyrace.png", "rodentrumble.png",
        "mirror.png", "Burst.png", "Lost.png", "Winner.png", "Winner2p.png", "title1.png", "title2.png",
        "title3.png", "title4.png", "unlock.png", "scoreball.png", "readytext.png", "settext.png", "gotext.png"};
    return list;
}

const std::vector<const char*>& QueuedMeshes() {
    static const std::vector<const char*> list = {
        "Meshes\\Sphere", "Meshes\\SphereBreak1", "Meshes\\SphereBreak2", "Meshes\\RBGlare", "Meshes\\Sphere+Tar",
        "Meshes\\Wumbler-Waiting", "Meshes\\Wumbler-trot1", "Meshes\\Wumbler-trot2", "Meshes\\Wumbler-trot3",
        "Meshes\\8Ball", "Meshes\\FunBall", "Meshes\\Bell", "Meshes\\Dizzy", "Meshes\\tarbubble",
        "Meshes\\fanblades", "Meshes\\fanbody", "Meshes\\sawblade", "Meshes\\dawgshoe", "Meshes\\dawgshoe2",
        "Meshes\\dawgshadow", "Meshes\\sawface", "Meshes\\sawface2", "Meshes\\mousetrapshadow",
        "Meshes\\GlassBonus", "Meshes\\GlassBonus-Smashed"};
    return list;
}

const std::vector<const char*>& QueuedWorlds() {
    static const std::vector<const char*> list = {"Levels\\MouseTrap",        "Levels\\Secret",
                                                  "Levels\\Secret-Unlock",    "Levels\\Level4-Trapdoor1",
                                                  "Levels\\Level4-Trapdoor2", "Levels\\PopupSign",
                                                  "Levels\\Level6-Lifter"};
    return list;
}

const std::vector<const char*>& QueuedCollisionWorlds() {
    static const std::vector<const char*> list = {"Levels\\MouseTrap", "Levels\\Level4-Trapdoor1",
                                                  "Levels\\Level4-Trapdoor2", "Levels\\PopupSign"};
    return list;
}

const std::vector<QueuedSound>& QueuedSounds() {
    static const std::vector<QueuedSound> list = {
        {"sounds\\collide", 10},      {"sounds\\roll", 10},          {"sounds\\whistle", 1},
        {"sounds\\bumper", 10},       {"sounds\\ballbreak", 5},      {"sounds\\ballbreaksmall", 5},
        {"sounds\\thwomp", 2},        {"sounds\\snap", 2},           {"sounds\\popup", 2},
        {"sounds\\dropin", 2},        {"sounds\\dropinshort", 2},    {"sounds\\popout", 2},
        {"sounds\\pipebump1", 10},    {"sounds\\pipebump2", 10},     {"sounds\\pipebump3", 10},
        {"sounds\\gearclank", 20},    {"sounds\\bridgeslam", 2},     {"sounds\\platformtick", 5},
        {"sounds\\gluestuck", 5},     {"sounds\\bubble1", 5},        {"sounds\\bubble2", 5},
        {"sounds\\wheelcreak", 2},    {"sounds\\catapult", 2},       {"sounds\\trapdoor", 2},
        {"sounds\\fwing", 2},         {"sounds\\clink", 3},          {"sounds\\whoosh", 3},
        {"sounds\\chomp", 1},         {"sounds\\fan-start", 10},     {"sounds\\fan-blow", 10},
        {"sounds\\crack", 2},         {"sounds\\crumble", 2},        {"sounds\\sawstartup", 2},
        {"sounds\\sawcut", 2},        {"sounds\\minipop", 5},        {"sounds\\bell", 3},
        {"sounds\\zip", 2},           {"sounds\\ting", 20},          {"sounds\\shrink", 3},
        {"sounds\\grow", 3},          {"sounds\\tweet", 3},          {"sounds\\creakyplatform", 20},
        {"sounds\\wubba", 5},         {"sounds\\saw", 2},            {"sounds\\sawspeedy", 2},
        {"sounds\\dawgstep1", 10},    {"sounds\\dawgstep2", 10},     {"sounds\\dawgsmash", 10},
        {"sounds\\sizzle", 2},        {"sounds\\explode", 3},        {"sounds\\vac-o-sux", 3},
        {"sounds\\speedcylinder", 2}, {"sounds\\bonuspop", 5},       {"sounds\\buzzbonus", 1},
        {"sounds\\breakbridge", 1},   {"sounds\\unlock", 1},         {"sounds\\NeonRide", 1},
        {"sounds\\NeonFlicker", 50},  {"sounds\\ZoopDown", 2},       {"sounds\\LightsOff", 2},
        {"sounds\\GlassBonus", 2}};
    return list;
}

const std::vector<std::string>& ScreenPictures() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l = {"Loader.png", "loaderbkg.png", "Loader(Grey).png", "Loadingswirl.png",
                                      "textures\\quillvanelogo.png"};
        for (const char* course : {"level1", "cascade", "level2", "level3", "level4", "up", "neon", "level5",
                                   "level6", "level8", "level7", "glass", "level9", "level10", "impossible"})
            l.push_back(std::string("Textures\\practice-") + course + ".png");
        for (int rank = 1; rank <= 16; ++rank) l.push_back("textures\\ranks\\" + std::to_string(rank) + ".jpg");
        l.push_back("textures\\ranks\\weasel.png");
        return l;
    }();
    return list;
}

const std::vector<const char*>& RaceKeys() {
    static const std::vector<const char*> list = {
        "BEGINNERRACE", "CASCADERACE", "INTERMEDIATERACE", "DIZZYRACE",  "TOWERRACE",
        "UPRACE",       "NEONRACE",    "EXPERTRACE",       "ODDRACE",    "TOOBRACE",
        "WOBBLYRACE",   "GLASSRACE",   "SKYRACE",          "MASTERRACE", "IMPOSSIBLERACE"};
    return list;
}

const std::vector<const char*>& SongNames() {
    static const std::vector<const char*> list = {
        "Wumbler Nation", "Cascade Race",  "Gerbil Groove", "Dizzy!",        "Happy Rush",
        "Up Race",        "Neon Theme",    "Fight!",        "Ninja Wumbler", "Rodenthood",
        "Wumbler Chase",  "Glass Theme",   "Bucky Break",   "Master Theme",  "Impossible Theme",
        "Game Over",      "Goal!",         "TOURNAMENT",    "Main Theme",    "Main Theme - No Intro",
        "HIGH SCORES",    "Loading"};
    return list;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

std::string TextureDiskName(const std::string& name) {
    if (StartsWithNoCase(name, "textures\\") || StartsWithNoCase(name, "fonts\\")) return DiskName(name);
    return "textures/" + DiskName(name);
}

const std::vector<GameFont>& GameFonts() {
    // The number in a name is a point size; the screens are laid out around
    // the line heights (about 1.65 of that number) and the rows the letters
    // fill:
    // - 28, the menu font, 46 a line: the quit box steps its body lines by
    //   a line less 8 and sets its buttons three lines and 43 below its top;
    //   menu entries are 0.8 of a line apart and highlighted from 0.23 to
    //   0.98 of a line, so capitals fill rows 10 to 38.
    // - 16, 26 a line: the long yes/no boxes step by a line less 5 with a
    //   3-pixel shadow, their buttons seven lines and a menu line below.
    // - 14, 23 a line: the difficulty page's descriptions are 16 apart in
    //   mixed case with a 2-pixel shadow, so ascenders to descenders stay
    //   within 14 rows; menu titles sit in a 20-high bar from row 2.
    // - 72, 119 a line: whole seconds share their baseline with the tenths
    //   of the menu font 57 lower, inside the timer panel from y 10 to 115.
    // - the narrow one ("font 22" of the loading and title screens): its
    //   prompt fits the 220-wide button above the underline 25 below it.
    // The display faces set their blanks a quarter em wide: the hub pads
    // a menu label with blanks to size its box beside the score panel.
    static const std::vector<GameFont> list = {
        {"fonts\\showcardgothic28",
         {.emPixels = 38, .widthScale = 0.92f, .pageSide = 512, .lineHeight = 46, .baseline = 38,
          .spaceWidth = 0.25f}},
        {"fonts\\arialnarrow12bold", {.emPixels = 17, .widthScale = 0.82f, .lineHeight = 22, .baseline = 18}},
        {"fonts\\showcardgothic14", {.emPixels = 13, .lineHeight = 23, .baseline = 17, .spaceWidth = 0.25f}},
        {"fonts\\showcardgothic72",
         {.emPixels = 96, .pageSide = 512, .lineHeight = 119, .baseline = 95, .spaceWidth = 0.25f}},
        {"fonts\\showcardgothic16",
         {.emPixels = 18, .widthScale = 0.94f, .lineHeight = 26, .baseline = 21, .spaceWidth = 0.25f}},
    };
    return list;
}

}  // namespace content
