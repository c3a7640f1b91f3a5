/*
 * Ties the pointer fields of a GameApp to their files at compile time and walks them, kind by
 * kind, through a callback. Each walk passes the field itself by reference, so LoadResources can
 * take its address and hand it to the loading screen to be filled later, while DeleteAssets uses
 * the same walks to free the field and set it to null. Nothing is stored here; the state is all in
 * the GameApp passed in. The rows come to 5 fonts, 39 textures, 63 sprites, 25 meshes, 7 worlds, 4
 * collision worlds and 61 sounds, together the 204 of GameApp::kResourceCount, so a row added or
 * dropped changes that constant too.
 */
#pragma once
// Every shared resource of the game with the file it comes from, in the
// order the loading screen queues it. The loader takes the kinds in its own
// order (fonts, worlds, sprites, meshes, textures, collision worlds,
// sounds); within a kind the order here is the load order.
//
// Each list calls f(field, file, ...) for its fields, so one list serves
// queueing, deleting and the checks of tests alike.

#include "game/core/GameApp.h"

namespace gameassets {

// Own: a texture of its own, never the one of that name already loaded.
constexpr bool kShared = false;
// With this flag a second row for the same file yields a separate texture, so the image of one can
// be replaced while the other keeps its own.
constexpr bool kOwn = true;

// Entry i fills mFloorTextures[i], so the position is the floor's number and reordering the names
// changes which floor an index shows. The array size comes from GameApp: a name too many does not
// compile, but a name too few leaves a null pointer at the end that would be queued as a file
// name.
inline constexpr const char* kFloorTextureFiles[GameApp::kFloorTextureCount] = {
    "pinkchecker.bmp",        "bluechecker.bmp",      "bluebrick.png",      "greenchecker.bmp",
    "greenbrick.png",         "yelllowchecker.png",   "greyoutlinechecker.png", "redchecker.bmp",
    "redbrick.png",           "orangechecker.bmp",    "orangebrick.png",    "brightgreenchecker.bmp",
    "brightgreenbrick.png",   "toobchecker.png",      "toobbrick.png",      "skychecker.png",
    "purplechecker.bmp",      "purplebrick.png",      "brownbrick.png",     "blackchecker.png",
};

// Race order, matching the race index 0..14 that StartTimeTrial takes: index 0 is the beginner
// picture, 12 the sky one and 14 the last. A course moved in the race order has to move here as
// well.
inline constexpr const char* kTourneyFiles[GameApp::kCourseCount] = {
    "tourney-beginner.png", "tourney-cascade.png", "tourney-intermediate.png",
    "tourney-dizzy.png",    "tourney-Tower.png",   "tourney-Up.png",
    "tourney-Neon.png",     "tourney-Expert.png",  "tourney-Odd.png",
    "tourney-Toob.png",     "tourney-Wobbly.png",  "tourney-Glass.png",
    "tourney-Sky.png",      "tourney-Master.png",  "tourney-Impossible.png",
};

// Index 0 is the waiting pose and 1 to 3 are the running frames, the order mMeshWumbler promises
// its users.
inline constexpr const char* kWumblerFiles[GameApp::kWumblerPoses] = {
    "Meshes\\Wumbler-Waiting", "Meshes\\Wumbler-trot1", "Meshes\\Wumbler-trot2",
    "Meshes\\Wumbler-trot3",
};

// f(Font*&, file)
template <class Game, class F>
void ForEachFont(Game& game, F&& f) {
    // Fonts, meshes, worlds and sounds are named without an extension, textures and sprites with
    // one. A field whose load never happened is still null, which DeleteAssets can delete without
    // harm.
    f(game.mFontShowcardgothic28, "fonts\\showcardgothic28");
    // Font22() returns this field, so it gives null until the loader has filled it.
    f(game.mFontArialnarrow12bold, "fonts\\arialnarrow12bold");
    f(game.mFontShowcardgothic14, "fonts\\showcardgothic14");
    f(game.mFontShowcardgothic72, "fonts\\showcardgothic72");
    f(game.mFontShowcardgothic16, "fonts\\showcardgothic16");
}

// f(Texture*&, file, own)
template <class Game, class F>
void ForEachTexture(Game& game, F&& f) {
    // The shared row is the texture the course meshes find by name, and its image is swapped for
    // mirrored play. The own row of the same file below keeps the normal image to swap back to;
    // made shared as well, it could be the very texture being changed.
    f(game.mTextureSignBewarethetar, "sign-bewarethetar.png", kShared);
    f(game.mTextureSignBewarethetarNormal, "sign-bewarethetar.png", kOwn);
    f(game.mTextureSignBewarethetarMirrored, "sign-bewarethetar-mirrored.png", kShared);
    // Five fields from four files: goal.png gives both the working texture and its untouched
    // normal copy, and the lit and mirrored images have a texture each.
    f(game.mTextureGoal, "goal.png", kShared);
    f(game.mTextureGoalNormal, "goal.png", kOwn);
    f(game.mTextureGoalLit, "goal-lit.png", kOwn);
    f(game.mTextureGoalMirrored, "goal-mirrored.png", kOwn);
    f(game.mTextureGoalLitMirrored, "goal-lit-mirrored.png", kOwn);
    f(game.mTextureLocktile, "locktile.png", kShared);
    f(game.mTextureLocktileNormal, "locktile.png", kOwn);
    f(game.mTextureLocktile2, "locktile2.png", kOwn);
    f(game.mTextureGoalRound, "goal-round.png", kShared);
    f(game.mTextureGoalRoundNormal, "goal-round.png", kOwn);
    f(game.mTextureGoalRoundLit, "goal-round-lit.png", kOwn);
    f(game.mTextureGoalRoundMirrored, "goal-round-mirrored.png", kOwn);
    f(game.mTextureGoalRoundLitMirrored, "goal-round-lit-mirrored.png", kOwn);
    f(game.mTextureArrow1, "arrow1.png", kShared);
    f(game.mTextureArrow1Normal, "arrow1.png", kOwn);
    f(game.mTextureArrow1Mirrored, "arrow1-mirrored.png", kShared);
    // Shared, so a floor may be the same texture object that others got by this name. The point
    // filter FinishLoad sets on it then holds for them too.
    for (int i = 0; i < GameApp::kFloorTextureCount; ++i)
        f(game.mFloorTextures[i], kFloorTextureFiles[i], kShared);
}

// f(Sprite*&, file)
template <class Game, class F>
void ForEachSprite(Game& game, F&& f) {
    // The logo and the two loader sprites are not in this list, so DeleteAssets deletes those
    // three by hand. A sprite added to GameApp but not listed here is neither queued nor freed by
    // these walks.
    f(game.mSpriteTitletextLeft, "titletext-left.png");
    f(game.mSpriteTitletextRight, "titletext-right.png");
    // These three names carry a folder; the other sprites are given by bare file name.
    f(game.mSpriteWumby1, "textures\\wumby1.png");
    f(game.mSpriteWumby2, "textures\\wumby2.png");
    f(game.mSpriteWumby3, "textures\\wumby3.png");
    f(game.mSpriteBlueblot, "blueblot.png");
    f(game.mSpriteBlueblot2, "blueblot2.png");
    f(game.mSpriteBluecircle, "bluecircle.png");
    f(game.mSpriteWeaselbox, "weaselbox.png");
    f(game.mSpriteBallborder, "ballborder.png");
    f(game.mSpriteBallburner, "ballburner.png");
    f(game.mSpriteSweat, "sweat.png");
    f(game.mSpriteQuillvanelogo, "quillvanelogo.png");
    f(game.mSpriteStar, "star.png");
    f(game.mSpriteDust, "dust.png");
    f(game.mSpriteTimerblot, "timerblot.png");
    f(game.mSpriteSafecircle, "safecircle.png");
    f(game.mSpriteChrome, "chrome.png");
    f(game.mSpriteChromeshadow, "chromeshadow.png");
    f(game.mSpriteLock, "lock.png");
    // Has to be a second Sprite object, not the one above again: DeleteAssets deletes both fields,
    // and one object held by both would be deleted twice.
    f(game.mSpriteLock2, "lock.png");
    f(game.mSpriteBronzeSmall, "bronze-small.png");
    f(game.mSpriteSilverSmall, "silver-small.png");
    f(game.mSpriteGoldSmall, "gold-small.png");
    f(game.mSpriteGoldenweasel, "goldenweasel.png");
    f(game.mSpriteBronzeIcon, "bronze-icon.png");
    f(game.mSpriteSilverIcon, "silver-icon.png");
    f(game.mSpriteGoldIcon, "gold-icon.png");
    f(game.mSpriteGoldenweaselIcon, "goldenweasel-icon.png");
    f(game.mSpriteScrollmore, "scrollmore.png");
    for (int i = 0; i < GameApp::kCourseCount; ++i) f(game.mSpriteTourney[i], kTourneyFiles[i]);
    f(game.mSpriteTournament, "tournament.png");
    f(game.mSpriteTimetrials, "timetrials.png");
    f(game.mSpritePartyrace, "partyrace.png");
    f(game.mSpriteRodentrumble, "rodentrumble.png");
    f(game.mSpriteMirror, "mirror.png");
    f(game.mSpriteBurst, "Burst.png");
    f(game.mSpriteLost, "Lost.png");
    f(game.mSpriteWinner, "Winner.png");
    f(game.mSpriteWinner2p, "Winner2p.png");
    f(game.mSpriteTitle1, "title1.png");
    f(game.mSpriteTitle2, "title2.png");
    f(game.mSpriteTitle3, "title3.png");
    f(game.mSpriteTitle4, "title4.png");
    f(game.mSpriteUnlock, "unlock.png");
    f(game.mSpriteScoreball, "scoreball.png");
    f(game.mSpriteReadytext, "readytext.png");
    f(game.mSpriteSettext, "settext.png");
    f(game.mSpriteGotext, "gotext.png");
}

// f(Mesh*&, file)
template <class Game, class F>
void ForEachMesh(Game& game, F&& f) {
    f(game.mMeshSphere, "Meshes\\Sphere");
    f(game.mMeshSphereBreak1, "Meshes\\SphereBreak1");
    f(game.mMeshSphereBreak2, "Meshes\\SphereBreak2");
    f(game.mMeshRBGlare, "Meshes\\RBGlare");
    f(game.mMeshSphereTar, "Meshes\\Sphere+Tar");
    // Queues the four poses in index order, from mMeshWumbler[0] to mMeshWumbler[3].
    for (int i = 0; i < GameApp::kWumblerPoses; ++i) f(game.mMeshWumbler[i], kWumblerFiles[i]);
    f(game.mMesh8Ball, "Meshes\\8Ball");
    f(game.mMeshFunBall, "Meshes\\FunBall");
    f(game.mMeshBell, "Meshes\\Bell");
    f(game.mMeshDizzy, "Meshes\\Dizzy");
    f(game.mMeshTarbubble, "Meshes\\tarbubble");
    f(game.mMeshFanblades, "Meshes\\fanblades");
    f(game.mMeshFanbody, "Meshes\\fanbody");
    f(game.mMeshSawblade, "Meshes\\sawblade");
    f(game.mMeshDawgshoe, "Meshes\\dawgshoe");
    f(game.mMeshDawgshoe2, "Meshes\\dawgshoe2");
    f(game.mMeshDawgshadow, "Meshes\\dawgshadow");
    f(game.mMeshSawface, "Meshes\\sawface");
    f(game.mMeshSawface2, "Meshes\\sawface2");
    f(game.mMeshMousetrapshadow, "Meshes\\mousetrapshadow");
    f(game.mMeshGlassBonus, "Meshes\\GlassBonus");
    f(game.mMeshGlassBonusSmashed, "Meshes\\GlassBonus-Smashed");
}

// f(MeshWorld*&, file)
template <class Game, class F>
void ForEachWorld(Game& game, F&& f) {
    // Four of these seven are also the source of a collision world in ForEachCollision; the two
    // secret worlds and the lifter are not. On exit the worlds are deleted after the collision
    // worlds built on them.
    f(game.mWorldMouseTrap, "Levels\\MouseTrap");
    f(game.mWorldSecret, "Levels\\Secret");
    f(game.mWorldSecretUnlock, "Levels\\Secret-Unlock");
    f(game.mWorldLevel4Trapdoor1, "Levels\\Level4-Trapdoor1");
    f(game.mWorldLevel4Trapdoor2, "Levels\\Level4-Trapdoor2");
    f(game.mWorldPopupSign, "Levels\\PopupSign");
    f(game.mWorldLevel6Lifter, "Levels\\Level6-Lifter");
}

// f(MeshCollision*&, MeshWorld*& source); the source world loads first.
template <class Game, class F>
void ForEachCollision(Game& game, F&& f) {
    // The source is passed as a reference to the field, not as its value, because the field is
    // still null when LoadResources queues this row. The loader keeps the field's address and can
    // read the world from it once that has loaded. A new row therefore needs its source listed in
    // ForEachWorld.
    f(game.mCollisionMouseTrap, game.mWorldMouseTrap);
    f(game.mCollisionLevel4Trapdoor1, game.mWorldLevel4Trapdoor1);
    f(game.mCollisionLevel4Trapdoor2, game.mWorldLevel4Trapdoor2);
    f(game.mCollisionPopupSign, game.mWorldPopupSign);
}

// f(Sound*&, file, copies): how many copies of it can play at once.
template <class Game, class F>
void ForEachSound(Game& game, F&& f) {
    // DeleteAssets does not walk this list, since the sounds belong to the sound system. With 10
    // copies, ten collisions can be heard together.
    f(game.mSoundCollide, "sounds\\collide", 10);
    f(game.mSoundRoll, "sounds\\roll", 10);
    // A single copy, so this sound cannot overlap itself.
    f(game.mSoundWhistle, "sounds\\whistle", 1);
    f(game.mSoundBumper, "sounds\\bumper", 10);
    f(game.mSoundBallbreak, "sounds\\ballbreak", 5);
    f(game.mSoundBallbreaksmall, "sounds\\ballbreaksmall", 5);
    f(game.mSoundThwomp, "sounds\\thwomp", 2);
    f(game.mSoundSnap, "sounds\\snap", 2);
    f(game.mSoundPopup, "sounds\\popup", 2);
    f(game.mSoundDropin, "sounds\\dropin", 2);
    f(game.mSoundDropinshort, "sounds\\dropinshort", 2);
    f(game.mSoundPopout, "sounds\\popout", 2);
    // Each of the three bump sounds has its own 10 copies, so up to 30 bumps can sound together.
    f(game.mSoundPipebump1, "sounds\\pipebump1", 10);
    f(game.mSoundPipebump2, "sounds\\pipebump2", 10);
    f(game.mSoundPipebump3, "sounds\\pipebump3", 10);
    f(game.mSoundGearclank, "sounds\\gearclank", 20);
    f(game.mSoundBridgeslam, "sounds\\bridgeslam", 2);
    f(game.mSoundPlatformtick, "sounds\\platformtick", 5);
    f(game.mSoundGluestuck, "sounds\\gluestuck", 5);
    f(game.mSoundBubble1, "sounds\\bubble1", 5);
    f(game.mSoundBubble2, "sounds\\bubble2", 5);
    f(game.mSoundWheelcreak, "sounds\\wheelcreak", 2);
    f(game.mSoundCatapult, "sounds\\catapult", 2);
    f(game.mSoundTrapdoor, "sounds\\trapdoor", 2);
    f(game.mSoundFwing, "sounds\\fwing", 2);
    f(game.mSoundClink, "sounds\\clink", 3);
    f(game.mSoundWhoosh, "sounds\\whoosh", 3);
    f(game.mSoundChomp, "sounds\\chomp", 1);
    f(game.mSoundFanStart, "sounds\\fan-start", 10);
    f(game.mSoundFanBlow, "sounds\\fan-blow", 10);
    f(game.mSoundCrack, "sounds\\crack", 2);
    f(game.mSoundCrumble, "sounds\\crumble", 2);
    f(game.mSoundSawstartup, "sounds\\sawstartup", 2);
    f(game.mSoundSawcut, "sounds\\sawcut", 2);
    f(game.mSoundMinipop, "sounds\\minipop", 5);
    f(game.mSoundBell, "sounds\\bell", 3);
    f(game.mSoundZip, "sounds\\zip", 2);
    f(game.mSoundTing, "sounds\\ting", 20);
    f(game.mSoundShrink, "sounds\\shrink", 3);
    f(game.mSoundGrow, "sounds\\grow", 3);
    f(game.mSoundTweet, "sounds\\tweet", 3);
    f(game.mSoundCreakyplatform, "sounds\\creakyplatform", 20);
    f(game.mSoundWubba, "sounds\\wubba", 5);
    f(game.mSoundSaw, "sounds\\saw", 2);
    f(game.mSoundSawspeedy, "sounds\\sawspeedy", 2);
    f(game.mSoundDawgstep1, "sounds\\dawgstep1", 10);
    f(game.mSoundDawgstep2, "sounds\\dawgstep2", 10);
    f(game.mSoundDawgsmash, "sounds\\dawgsmash", 10);
    f(game.mSoundSizzle, "sounds\\sizzle", 2);
    f(game.mSoundExplode, "sounds\\explode", 3);
    f(game.mSoundVacOSux, "sounds\\vac-o-sux", 3);
    f(game.mSoundSpeedcylinder, "sounds\\speedcylinder", 2);
    f(game.mSoundBonuspop, "sounds\\bonuspop", 5);
    f(game.mSoundBuzzbonus, "sounds\\buzzbonus", 1);
    f(game.mSoundBreakbridge, "sounds\\breakbridge", 1);
    f(game.mSoundUnlock, "sounds\\unlock", 1);
    f(game.mSoundNeonRide, "sounds\\NeonRide", 1);
    // The largest count in the list: up to 50 flickers can overlap, against one for the ride sound
    // above.
    f(game.mSoundNeonFlicker, "sounds\\NeonFlicker", 50);
    f(game.mSoundZoopDown, "sounds\\ZoopDown", 2);
    f(game.mSoundLightsOff, "sounds\\LightsOff", 2);
    f(game.mSoundGlassBonus, "sounds\\GlassBonus", 2);
}

}  // namespace gameassets
