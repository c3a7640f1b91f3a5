#pragma once
// A race board in a started headless game, over a small course world made
// in code (just the named points a case needs), with the run's mode, race
// number, difficulty and players set as the case says. Shared assets are
// loaded one by one, only where a case needs them.

#include <memory>
#include <string>
#include <vector>

#include "../GameHarness.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/TouchRecord.h"
#include "framework/graphics/Camera.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Sprite.h"
#include "framework/input/InputManager.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"

namespace boardtest {

enum class Mode { kTournament, kTimeTrial, kPartyRace, kArena };

inline NamedPoint Point(const char* name, float x, float y, float z, float heading = 0.0f) {
    NamedPoint p;
    p.mName = name;
    p.mPosition = Vec3(x, y, z);
    p.mRotation = Vec3(0.0f, heading, 0.0f);
    return p;
}

class BoardFixture : public gametest::GameFixture {
protected:
    void TearDown() override {
        mBoard.reset();
        for (auto& part : mParts) part.reset();
        GameFixture::TearDown();
    }

    // The run of a mode at a race number; players 1 (and 2) take part.
    void MakeRun(Mode mode, int32_t raceNumber, int players = 1, int32_t difficulty = GameApp::kNormal) {
        mBoard.reset();
        delete mGame->mRun;
        const bool two = mode == Mode::kPartyRace || players > 1;
        mGame->mTwoPlayer = two;
        mGame->mRumble = mode == Mode::kArena;
        mGame->mDifficulty = difficulty;
        mGame->mRun = new Tournament(mGame.get(), two);
        mGame->mRun->mRaceNumber = raceNumber;
        mGame->mRun->mTimeTrial = mode != Mode::kTournament;
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) mGame->Record(k)->mInactive = k >= players;
    }

    // A board (of the type given) over a world holding the points, loaded
    // and started as a course's Load does it.
    template <class B = Board>
    B* MakeBoard(const std::vector<NamedPoint>& points = {}, bool start = true) {
        auto board = std::make_unique<B>(mGame.get());
        board->mWorld = new MeshWorld(mGame->mGraphics);
        board->mWorld->mWorldData->mPoints = points;
        board->mCollision = new MeshCollision(*board->mWorld);
        B* made = board.get();
        mBoard = std::move(board);
        if (start) {
            made->Load();
            made->Start();
        }
        return made;
    }

    Ball* BallOf(int player) const { return mGame->Record(player)->mBall; }

    // A touch of a part of this name on a world of nobody.
    TouchRecord Touch(const char* name, MeshWorld* world = nullptr) {
        mParts.push_back(std::make_unique<MeshPart>());
        mParts.back()->SetName(name);
        TouchRecord touch;
        touch.mPart = mParts.back().get();
        touch.mWorld = world;
        return touch;
    }

    void LoadHudAssets() {
        Graphics* g = mGame->mGraphics;
        mGame->mFontShowcardgothic72 = new Font(g, "fonts\\showcardgothic72");
        mGame->mFontShowcardgothic28 = new Font(g, "fonts\\showcardgothic28");
        mGame->mFontShowcardgothic14 = new Font(g, "fonts\\showcardgothic14");
        mGame->mSpriteTimerblot = new Sprite(g, "timerblot.png");
        mGame->mSpriteReadytext = new Sprite(g, "readytext.png");
        mGame->mSpriteSettext = new Sprite(g, "settext.png");
        mGame->mSpriteGotext = new Sprite(g, "gotext.png");
    }

    void LoadObjectWorlds() {
        Graphics* g = mGame->mGraphics;
        mGame->mWorldMouseTrap = new MeshWorld(g, "Levels\\MouseTrap");
        mGame->mCollisionMouseTrap = new MeshCollision(*mGame->mWorldMouseTrap);
        mGame->mWorldSecret = new MeshWorld(g, "Levels\\Secret");
        mGame->mWorldSecretUnlock = new MeshWorld(g, "Levels\\Secret-Unlock");
        mGame->mWorldPopupSign = new MeshWorld(g, "Levels\\PopupSign");
        mGame->mCollisionPopupSign = new MeshCollision(*mGame->mWorldPopupSign);
    }

    // Reads the scripted keys and mouse as a step would.
    void PollInput() { mGame->mInput->Poll(); }

    std::unique_ptr<Board> mBoard;
    std::vector<std::unique_ptr<MeshPart>> mParts;
};

}  // namespace boardtest
