/*
 * Turns the built-in recipes for fonts, pictures, meshes, worlds, sounds and music into encoded
 * files in one folder. BuildContent makes a Build object and calls Run, which opens the text font
 * and creates the folders before any writing, because fonts and pictures are drawn with that font.
 * The steps then send their bytes through one shared ContentFolder, and problems gather in one
 * error list instead of stopping the run. Finish joins the folder's write failures to that list
 * and decides whether the build succeeded. The race data is a fixed table that is turned into XML
 * text here as well.
 */
#include "tools/content/ContentBuilder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>

#include "tools/content/Audio.h"
#include "tools/content/ContentNames.h"
#include "tools/content/Course.h"
#include "tools/content/Files.h"
#include "tools/content/ImageFiles.h"
#include "tools/content/Models.h"
#include "tools/content/Pictures.h"
#include "tools/content/SoundRecipes.h"
#include "tools/content/WorldRules.h"

extern char** environ;

namespace content {

namespace {

// Only the text after the last dot counts, so "a.b.png" yields the "png" part, put through
// DiskName. A name without a dot yields an empty string, which EncodePicture treats like any other
// unlisted extension.
std::string Extension(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : DiskName(name.substr(dot + 1));
}

// The name's extension picks the format: bmp, jpg and jpeg get their own encoders and everything
// else becomes PNG. A new extension therefore gets PNG bytes under its own name unless a branch is
// added here. Only the JPEG and PNG encoders can report failure.
bool EncodePicture(const Picture& picture, std::vector<uint8_t>& bytes) {
    std::string ext = Extension(picture.name);
    if (ext == "bmp") {
        bytes = EncodeBmpFile(picture.canvas);
        return true;
    }
    if (ext == "jpg" || ext == "jpeg") return EncodeJpegFile(picture.canvas, 90, bytes);
    return EncodePngFile(picture.canvas, bytes);
}

// Runs a program with an argument list (no shell) and waits for it.
bool RunProgram(const std::vector<std::string>& args) {
    // The pointers borrow the strings' own buffers, so args must stay alive and unchanged until
    // the child has been started. args needs at least one entry, since the first one is the
    // program.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid;
    // posix_spawn takes the path as given and does not search PATH, so the program must be named
    // by a full or relative path. The child inherits this process's environment.
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A child ended by a signal has no exit code, so WIFEXITED is tested first. Only a normal exit
    // with code 0 counts as success.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Holds the state of one build: the output folder, the opened font and the result. Run is meant to
// be called once per object, because errors are only ever added to mResult.
class Build {
public:
    Build(const std::string& folder, const BuildOptions& options) : mFolder(folder), mOptions(options) {}

    BuildResult Run() {
        // A font named in the options wins, and no fallback is tried if that one fails to open.
        std::string font = mOptions.fontFile.empty() ? FindDefaultFont() : mOptions.fontFile;
        if (font.empty() || !mText.Open(font)) {
            // Open is skipped when no font was found, so the message comes from the renderer only
            // when it really tried a file.
            Error("no usable font: " + (font.empty() ? std::string("DejaVu Sans Bold not found") : mText.Error()));
            return Finish();
        }
        // The folders must exist before the first write below. Both early returns still go through
        // Finish, so the caller gets a filled result with ok set to false.
        if (!MakeFolders(mFolder)) {
            Error("cannot create " + mFolder);
            return Finish();
        }
        Fonts();
        Pictures();
        Meshes();
        Worlds();
        Sounds();
        Music();
        mOut.WriteText(kRaceData, RaceDataXml());
        return Finish();
    }

private:
    void Error(const std::string& e) { mResult.errors.push_back(e); }

    // Write failures have to become errors before ok is worked out, or a build with unwritten
    // files would count as good. The file list is filled in on failure too, so a caller must look
    // at ok and not at whether files is empty.
    BuildResult Finish() {
        for (const std::string& f : mOut.Failures()) Error("cannot write " + f);
        mResult.files = mOut.Written();
        mResult.ok = mResult.errors.empty();
        return mResult;
    }

    // Each font gets a folder with one description and its pages as data0.png, data1.png and so
    // on. A font that cannot be rendered is reported and skipped, and the others are still built.
    void Fonts() {
        for (const GameFont& f : GameFonts()) {
            BuiltFont built;
            if (!BuildFont(mText, f.style, built)) {
                Error(std::string("font ") + f.name + " could not be rendered");
                continue;
            }
            std::string folder = DiskName(f.name);
            // The page count stored here must agree with the number of data files written below,
            // because the content checker opens exactly that many pages.
            mOut.Write(folder + "/font.description", EncodeFontDescription(built.glyphs, int(built.pages.size())));
            for (size_t i = 0; i < built.pages.size(); ++i) {
                std::vector<uint8_t> png;
                if (!EncodePngFile(built.pages[i], png)) Error("font page of " + std::string(f.name));
                mOut.Write(folder + "/data" + std::to_string(i) + ".png", png);
            }
        }
    }

    void Pictures() {
        std::set<std::string> done;
        for (const Picture& picture : PaintPictures(mText)) {
            std::string disk = TextureDiskName(picture.name);
            // Two picture names can lead to the same file on disk. The first one painted wins, and
            // later ones are dropped before any encoding work.
            if (!done.insert(disk).second) continue;
            std::vector<uint8_t> bytes;
            if (!EncodePicture(picture, bytes)) {
                Error("cannot encode " + picture.name);
                continue;
            }
            mOut.Write(disk, bytes);
        }
    }

    void Meshes() {
        for (const MeshModel& m : BuildMeshes()) {
            // Problems make the build fail but do not hold back the file, so the faulty mesh can
            // still be opened and looked at.
            for (const std::string& problem : CheckParts(m.parts)) Error(m.name + ": " + problem);
            mOut.Write(m.name + ".mesh", EncodeMesh(m.parts));
        }
        mOut.Write("meshes\\wumbyjudge.mesh", EncodeMesh(BuildJudgeMesh()));
    }

    // The extension is added here, so callers pass the world's name without one. As with meshes, a
    // world with problems is reported and still written.
    void WriteWorld(const std::string& name, const WorldDef& world, bool collision) {
        for (const std::string& problem : CheckWorld(world)) Error(name + ": " + problem);
        mOut.Write(name + ".meshworld", EncodeMeshWorld(world));
        // Only the object worlds choose this through writeCollision. The courses, arenas and their
        // moving pieces in Worlds all pass false and get no collision file.
        if (collision) mOut.Write(name + ".meshcollision", EncodeMeshCollision(world));
    }

    void Worlds() {
        // The names below are written out by hand, and their backslashes and mixed case are handed
        // to the ContentFolder unchanged. A new course needs its line here, along with one for
        // each separate piece it loads.
        for (const WorldModel& w : BuildObjectWorlds()) WriteWorld(w.name, w.world, w.writeCollision);
        WriteWorld("levels\\level1", BuildWarmUpCourse(), false);
        WriteWorld("levels\\levelcascade", BuildBeginnerCourse(), false);
        WriteWorld("levels\\level2", BuildIntermediateCourse(), false);
        WriteWorld("Levels\\Level2-Bridge", BuildIntermediateBridge(), false);
        WriteWorld("levels\\level3", BuildDizzyCourse(), false);
        WriteWorld("Levels\\Level3-Tipper", BuildDizzyTipper(), false);
        WriteWorld("Levels\\Level3-WaterWheel", BuildDizzyWaterWheel(), false);
        WriteWorld("Levels\\Level3-Swirl", BuildDizzySwirl(), false);
        WriteWorld("Levels\\Level3-Gluebie", BuildDizzyGluebie(), false);
        WriteWorld("levels\\level4", BuildTowerCourse(), false);
        WriteWorld("Levels\\Level4-Catapult", BuildTowerCatapult(), false);
        WriteWorld("Levels\\Level4-Drawbridge", BuildTowerDrawbridge(), false);
        WriteWorld("Levels\\Level4-Mace", BuildTowerMace(), false);
        WriteWorld("Levels\\Level4-Windmill", BuildTowerWindmill(), false);
        WriteWorld("Levels\\Level4-Turret", BuildTowerTurret(), false);
        for (const MeshModel& m : BuildTowerMeshes()) mOut.Write(m.name + ".mesh", EncodeMesh(m.parts));
        WriteWorld("levels\\levelup", BuildUpCourse(), false);
        WriteWorld("levels\\levelup-lifter", BuildUpLifter(), false);
        WriteWorld("levels\\levelup-speedcylinder", BuildUpSpeedCylinder(), false);
        WriteWorld("levels\\levelup-button", BuildUpButton(), false);
        WriteWorld("levels\\leveldark", BuildNeonCourse(), false);
        WriteWorld("Levels\\LevelDark-NeonPlatform", BuildNeonTile(), false);
        // The number goes both into the name and into the builder, so the pass with n = 3 writes
        // BuildNeonFloor(3) as DFloor3.
        for (int n = 1; n <= 4; ++n)
            WriteWorld("Levels\\LevelDark-DFloor" + std::to_string(n), BuildNeonFloor(n), false);
        WriteWorld("Levels\\LevelDark-Trode", BuildNeonTrode(), false);
        WriteWorld("levels\\level5", BuildExpertCourse(), false);
        WriteWorld("Levels\\Level5-Bridge", BuildExpertBridge(), false);
        WriteWorld("levels\\level5-bonk", BuildExpertHammer(), false);
        WriteWorld("levels\\level6", BuildOddCourse(), false);
        WriteWorld("levels\\level8", BuildToobCourse(), false);
        WriteWorld("Levels\\Level8-Spinny", BuildToobSpinny(), false);
        WriteWorld("Levels\\Level8-Saw", BuildToobSaw(), false);
        WriteWorld("Levels\\Level8-Fallout", BuildToobFallout(), false);
        WriteWorld("Levels\\Level8-Blockdawg1", BuildToobBlockDawg(false), false);
        WriteWorld("Levels\\Level8-Blockdawg2", BuildToobBlockDawg(true), false);
        WriteWorld("levels\\level7", BuildWobblyCourse(), false);
        // The count comes from a shared constant, so adding a platform kind there adds a file here
        // without touching this loop.
        for (int n = 1; n <= kWobblyPlatformKinds; ++n)
            WriteWorld("Levels\\Level7-Wobbly" + std::to_string(n), BuildWobblyPlatform(n), false);
        WriteWorld("Levels\\Level7-Wavy1", BuildWaveFloor(), false);
        WriteWorld("levels\\levelglass", BuildGlassCourse(), false);
        WriteWorld("levels\\level9", BuildSkyCourse(), false);
        WriteWorld("levels\\level9-popcylinder1", BuildSkyPopCylinder(1), false);
        WriteWorld("levels\\level9-popcylinder2", BuildSkyPopCylinder(2), false);
        WriteWorld("levels\\level9-trapdoor", BuildSkyTrapdoor(), false);
        for (const MeshModel& m : BuildSkyMeshes()) mOut.Write(m.name + ".mesh", EncodeMesh(m.parts));
        if (std::vector<uint8_t> png; EncodePngFile(PaintClouds(), png))
            mOut.Write(TextureDiskName("textures\\clouds.png"), png);
        WriteWorld("levels\\level10", BuildMasterCourse(), false);
        WriteWorld("Levels\\Level10-2PBridge", BuildMasterTwoPlayerBridge(), false);
        WriteWorld("Levels\\Level10-Bridge1", BuildMasterTippingBridge(1), false);
        WriteWorld("Levels\\Level10-Bridge2", BuildMasterTippingBridge(2), false);
        WriteWorld("levels\\levelimpossible", BuildImpossibleCourse(), false);
        WriteWorld("Levels\\LevelImpossible-Looper", BuildImpossibleLooper(), false);
        WriteWorld("Levels\\LevelImpossible-Gear", BuildImpossibleGear(), false);
        WriteWorld("Levels\\LevelImpossible-BigGear", BuildImpossibleBigGear(), false);
        WriteWorld("Levels\\LevelImpossible-Rotator", BuildImpossibleRotator(), false);
        WriteWorld("Levels\\LevelImpossible-Pendulum", BuildImpossiblePendulum(), false);
        WriteWorld("levels\\arena-WarmUp", BuildWarmUpArena(), false);
        WriteWorld("levels\\arena-beginner", BuildBeginnerArena(), false);
        WriteWorld("levels\\arena-intermediate", BuildIntermediateArena(), false);
        WriteWorld("levels\\arena-dizzy", BuildDizzyArena(), false);
        WriteWorld("levels\\arena-tower", BuildTowerArena(), false);
        WriteWorld("levels\\arena-up", BuildUpArena(), false);
        WriteWorld("levels\\arena-neon", BuildNeonArena(), false);
        WriteWorld("Levels\\LevelDark-Flickring", BuildNeonArenaFloor(), false);
        WriteWorld("levels\\arena-expert", BuildExpertArena(), false);
        WriteWorld("levels\\arena-Odd", BuildOddArena(), false);
        WriteWorld("levels\\arena-Toob", BuildToobArena(), false);
        WriteWorld("levels\\arena-Wobbly", BuildWobblyArena(), false);
        WriteWorld("Levels\\Level7-Wobbly8", BuildWobblyArenaPlatform(), false);
        WriteWorld("levels\\arena-glass", BuildGlassArena(), false);
        WriteWorld("levels\\arena-Sky", BuildSkyArena(), false);
        WriteWorld("levels\\arena-Master", BuildMasterArena(), false);
        WriteWorld("levels\\arena-impossible", BuildImpossibleArena(), false);
    }

    void Sounds() {
        // A set, so that each recipe's name can be looked up directly in the list of sounds wanted
        // as Ogg.
        std::set<std::string> ogg(mOptions.oggSounds.begin(), mOptions.oggSounds.end());
        for (const SoundRecipe& r : SoundRecipes()) {
            std::vector<uint8_t> wav = EncodeWav(Synthesize(r), kSoundRate);
            std::string name = r.name;
            // The tests run from left to right, so the encoder is started only when one is set and
            // the sound is listed. If WriteOgg fails, control falls through and the sound is
            // written as WAV instead of being lost.
            if (!mOptions.oggEncoder.empty() && ogg.count(name) && WriteOgg(name, wav)) {
                // The output folder may hold the other form from an earlier build with different
                // options. Removing it leaves one form of each sound, so a lookup cannot pick up a
                // stale copy.
                mOut.Remove(name + ".wav");
                continue;
            }
            mOut.Remove(name + ".ogg");
            mOut.Write(name + ".wav", wav);
        }
    }

    // The encoder works on files and not on memory, so the WAV goes out to a scratch file and the
    // result is read back from another. Returns false on any failure without adding an error,
    // because the caller then falls back to WAV.
    bool WriteOgg(const std::string& name, const std::vector<uint8_t>& wav) {
        std::string source = mFolder + "/.ogg-source.wav";
        std::string target = mFolder + "/.ogg-target.ogg";
        // A separate ContentFolder keeps the scratch file out of mOut, whose written and failed
        // lists become the build's result.
        ContentFolder scratch(mFolder);
        if (!scratch.Write(".ogg-source.wav", wav)) return false;
        // A fixed stream serial keeps the file the same from build to build.
        bool ok = RunProgram({mOptions.oggEncoder, "-Q", "--serial", "20240", "-q", "3", "-o", target, source});
        std::vector<uint8_t> bytes;
        // An exit code of 0 is not taken as enough: the file must also be readable, longer than
        // four bytes and begin like an Ogg stream. The size test comes before the indexing, so a
        // short file is never read past its end.
        ok = ok && ReadFileBytes(target, bytes) && bytes.size() > 4 && bytes[0] == 'O' && bytes[1] == 'g';
        // Both scratch files go whether or not the encoder succeeded, and the bytes are already in
        // memory by now.
        std::remove(source.c_str());
        std::remove(target.c_str());
        if (ok) mOut.Write(name + ".ogg", bytes);
        return ok;
    }

    // The module and the song list come from the same BuildMusic result, so the orders in the list
    // fit the module. Write them together: a list from another build could point at the wrong
    // places.
    void Music() {
        std::vector<std::string> names(SongNames().begin(), SongNames().end());
        MusicModule music = BuildMusic(names);
        if (music.songs.size() != names.size()) Error("the music lost a song");
        mOut.Write(kMusicModule, music.bytes);
        mOut.WriteText(kJukebox, JukeboxXml(music.songs));
    }

    std::string mFolder;
    BuildOptions mOptions;
    // Built from mFolder, so mFolder must stay declared above it: members are initialised in the
    // order of their declaration.
    ContentFolder mOut{mFolder};
    TextRenderer mText;
    BuildResult mResult;
};

}  // namespace

// Tries the usual install places in order and returns the first file that exists. An empty string
// means none was found, which Run turns into an error.
std::string FindDefaultFont() {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/local/share/fonts/DejaVuSans-Bold.ttf"})
        if (FileExists(path)) return path;
    return {};
}

// The numbers are kept as text and pasted unchanged into the XML, so no formatting can alter them.
// In each row weasel, gold, silver and bronze rise in that order, as in 16, 20, 25 and 32 for
// BEGINNERRACE. The list is made on the first call and lives until the program ends, so the
// reference stays valid.
const std::vector<RaceTimes>& RaceData() {
    // Seconds. Every value times 100 is a whole number, so the game's
    // truncation gives the same ticks everywhere.
    static const std::vector<RaceTimes> list = {
        {"BEGINNERRACE", "60", "30", "16", "20", "25", "32", "-1"},
        {"CASCADERACE", "65", "34", "18.5", "22.5", "28", "36", "-1"},
        {"INTERMEDIATERACE", "70", "38", "21", "25", "31", "40", "-1"},
        {"DIZZYRACE", "75", "42", "23.5", "27.5", "34", "44", "-1"},
        {"TOWERRACE", "80", "46", "26", "30", "37", "48", "-1"},
        {"UPRACE", "85", "50", "28.5", "32.5", "40", "52", "-1"},
        {"NEONRACE", "90", "54", "31", "35", "43", "56", "-1"},
        {"EXPERTRACE", "95", "58", "33.5", "37.5", "46", "60", "-1"},
        {"ODDRACE", "100", "62", "36", "40", "49", "64", "-1"},
        {"TOOBRACE", "105", "66", "38.5", "42.5", "52", "68", "-1"},
        {"WOBBLYRACE", "110", "70", "41", "45", "55", "72", "-1"},
        {"GLASSRACE", "115", "74", "43.5", "47.5", "58", "76", "-1"},
        {"SKYRACE", "120", "78", "46", "50", "61", "80", "-1"},
        {"MASTERRACE", "125", "82", "48.5", "52.5", "64", "84", "-1"},
        {"IMPOSSIBLERACE", "130", "86", "51", "55", "67", "88", "-1"},
    };
    return list;
}

// Writes one line per race with no XML declaration or comment, a form the content checker insists
// on.
std::string RaceDataXml() {
    std::string out;
    for (const RaceTimes& r : RaceData()) {
        std::string key = r.key;
        // The key names both the opening and the closing element. Nothing is escaped, so keys and
        // values must not contain XML's special characters.
        out += "<" + key + "><TIME>" + r.time + "</TIME><PAR>" + r.par + "</PAR><WEASEL>" + r.weasel +
               "</WEASEL><GOLD>" + r.gold + "</GOLD><SILVER>" + r.silver + "</SILVER><BRONZE>" + r.bronze +
               "</BRONZE><CAM>" + r.cam + "</CAM></" + key + ">\n";
    }
    return out;
}

// A fresh Build for each call means that errors and file lists never carry over from one build to
// the next.
BuildResult BuildContent(const std::string& folder, const BuildOptions& options) {
    return Build(folder, options).Run();
}

}  // namespace content
