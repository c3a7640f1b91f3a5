// The game's shared resources: the queue the loading screen works through,
// what happens once it is done, and freeing what the game holds at exit.
#include "framework/app/GadgetManager.h"
#include "framework/audio/SoundSystem.h"
#include "framework/geometry/Mesh.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/graphics/Texture.h"
#include "game/core/GameApp.h"
#include "game/core/GameAssetTable.h"
#include "game/screens/Demo.h"
#include "game/screens/LoadingScreenGadget.h"
#include "game/screens/MainMenu.h"

void GameApp::LoadResources() {
    mLoadingScreen = new LoadingScreenGadget(this);
    LoadingScreenGadget& loader = *mLoadingScreen;
    gameassets::ForEachFont(*this, [&](Font*& field, const char* file) { loader.AddFont(&field, file); });
    gameassets::ForEachTexture(*this, [&](Texture*& field, const char* file, bool own) {
        loader.AddTexture(&field, file, own);
    });
    gameassets::ForEachSprite(*this, [&](Sprite*& field, const char* file) { loader.AddSprite(&field, file); });
    gameassets::ForEachMesh(*this, [&](Mesh*& field, const char* file) { loader.AddMesh(&field, file); });
    gameassets::ForEachWorld(*this, [&](MeshWorld*& field, const char* file) { loader.AddWorldMesh(&field, file); });
    gameassets::ForEachCollision(*this, [&](MeshCollision*& field, MeshWorld*& source) {
        loader.AddCollisionMesh(&field, &source);
    });
    gameassets::ForEachSound(*this, [&](Sound*& field, const char* file, int copies) {
        loader.AddSound(&field, file, copies);
    });
    loader.MergeQueues();
    mGadgetManager->Add(mLoadingScreen);
}

void GameApp::FinishLoad() {
    mCurrentStep = "FinishLoad(1)";
    // The floors keep their crisp checker edges up close.
    for (Texture* floor : mFloorTextures)
        if (floor) floor->mPointFilter = true;
    mCurrentStep = "FinishLoad(2)";
    ShowTitle(true);
    mCurrentStep = "FinishLoad(3)";
    ShowMainMenu();
    mCurrentStep = "FinishLoad(OK)";
}

// A backdrop already showing gives way to the new one, which restarts the
// title song; two would both stay on the screen.
void GameApp::DoShowTitle(bool withIntro) {
    if (mSound) mSound->StopAll();
    if (mTitleBackdrop) mTitleBackdrop->Kill();
    mTitleBackdrop = new Demo(this, withIntro);
    mGadgetManager->Add(mTitleBackdrop);
}

void GameApp::DoShowMainMenu() {
    MainMenu* menu = new MainMenu(this);
    mMenu = menu;
    mGadgetManager->Add(menu);
}

namespace {

template <class T>
void DeleteField(T*& field) {
    delete field;
    field = nullptr;
}

}  // namespace

// Sounds go with the sound system and the music with the music system; the
// game gives back its count of each texture. A collision world is built on
// its visual world, so it goes first.
void GameApp::DeleteAssets() {
    auto deleteOne = [](auto*& field, auto&&...) { DeleteField(field); };
    gameassets::ForEachFont(*this, deleteOne);
    gameassets::ForEachMesh(*this, deleteOne);
    gameassets::ForEachCollision(*this, deleteOne);
    gameassets::ForEachWorld(*this, deleteOne);
    gameassets::ForEachSprite(*this, deleteOne);
    DeleteField(mSpriteZklogo);
    DeleteField(mSpriteLoader);
    DeleteField(mSpriteLoaderbkg);
    auto releaseOne = [this](Texture*& field, auto&&...) {
        if (mGraphics) mGraphics->ReleaseTexture(field);
        field = nullptr;
    };
    gameassets::ForEachTexture(*this, releaseOne);
    releaseOne(mShadowTexture);
}
