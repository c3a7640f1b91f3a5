#pragma once
// A ball on a bare board in a started headless game, with the meshes,
// pictures and font the ball draws loaded straight from the content set,
// and a reader that names what each logged draw showed: a mesh by its name
// (for the first of its parts) or a picture by its file.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Font.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/Tournament.h"

namespace effecttest {

class BallDrawFixture : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameApp& game = *mGame;
        Graphics* g = game.mGraphics;
        const auto mesh = [&](Mesh*& field, const char* name) {
            field = new Mesh(g, name);
            ASSERT_TRUE(field->Loaded()) << name;
            Calibrate(field, name);
        };
        mesh(game.mMeshSphere, "Meshes\\Sphere");
        mesh(game.mMeshSphereBreak1, "Meshes\\SphereBreak1");
        mesh(game.mMeshSphereBreak2, "Meshes\\SphereBreak2");
        mesh(game.mMeshSphereTar, "Meshes\\Sphere+Tar");
        mesh(game.mMeshDizzy, "Meshes\\Dizzy");
        const char* poses[] = {"Meshes\\Wumbler-Waiting", "Meshes\\Wumbler-trot1", "Meshes\\Wumbler-trot2",
                               "Meshes\\Wumbler-trot3"};
        for (int k = 0; k < GameApp::kWumblerPoses; ++k) mesh(game.mMeshWumbler[k], poses[k]);
        const auto sprite = [&](Sprite*& field, const char* name) {
            if (!field) field = new Sprite(g, name);
            mSpriteNames[field->GetTexture()->Handle()] = name;
        };
        sprite(game.mSpriteBallborder, "ballborder.png");
        sprite(game.mSpriteBallburner, "ballburner.png");
        sprite(game.mSpriteSweat, "sweat.png");
        sprite(game.mSpriteSafecircle, "safecircle.png");
        sprite(game.mSpriteStar, "star.png");
        ASSERT_NE(game.mShadowTexture, nullptr) << "the game loads the shadow at start-up";
        game.mFontShowcardgothic14 = new Font(g, "fonts\\showcardgothic14");

        mBoard = std::make_unique<Board>(mGame.get());
        mBoard->mCamera = new Camera;
        *mBoard->mCamera = mCamera;
        mBall = std::make_unique<Ball>(mBoard.get());
        mBall->mApp = mGame.get();
        mBall->mRadius = 26.0f;
        mBall->mPosition = Vec3(0.0f, 26.0f, 0.0f);
        mBall->mRollMatrix.SetPosition(0.0f, 26.0f, 0.0f, false);
        mBall->mRollMatrix.mPreviousPosition = mBall->mPosition;
        mRecorder->Restart();
    }

    void TearDown() override {
        mBall.reset();
        if (mBoard) {
            // Handed back before the board goes, whether or not it deletes
            // its worlds itself.
            delete mBoard->mWorld;
            mBoard->mWorld = nullptr;
            delete mBoard->mCollision;
            mBoard->mCollision = nullptr;
        }
        mBoard.reset();
        EffectFixture::TearDown();
    }

    // A fresh frame, as the loop starts one.
    void NextFrame() { ++mGame->mGraphics->mFrameNumber; }

    // What each draw since the last restart showed.
    std::vector<std::string> Shown(const std::vector<DrawnWith>& draws) const {
        std::vector<std::string> names;
        for (const DrawnWith& d : draws) {
            const std::string name = NameOf(d);
            if (!name.empty()) names.push_back(name);
        }
        return names;
    }
    std::vector<std::string> Shown() const { return Shown(mRecorder->Draws()); }

    // The draws that showed the named mesh's first part or the picture.
    std::vector<DrawnWith> DrawsOf(const std::string& name) const {
        std::vector<DrawnWith> found;
        for (const DrawnWith& d : mRecorder->Draws())
            if (NameOf(d) == name) found.push_back(d);
        return found;
    }

    // The colour a mesh's first part has when drawn untinted.
    platform::DeviceMaterial PlainMaterial(const std::string& mesh) const { return mPlain.at(mesh); }

    std::unique_ptr<Board> mBoard;
    std::unique_ptr<Ball> mBall;

private:
    // Draws from buffers are told apart by their buffer (two poses may
    // have the same shape); others by what they drew.
    static std::string Key(const DrawnWith& d) {
        const platform::RecordedCall& call = *d.draw;
        if (call.call == platform::DeviceCall::DrawIndexedPrimitive || call.call == platform::DeviceCall::DrawPrimitive)
            return "buffer " + std::to_string(d.stream) + ":" + std::to_string(call.primitiveCount) + ":" +
                   std::string(call.vertices.begin(), call.vertices.end());
        return std::to_string(int(call.call)) + ":" + std::to_string(call.primitiveCount) + ":" +
               std::string(call.vertices.begin(), call.vertices.end());
    }

    std::string NameOf(const DrawnWith& d) const {
        if (d.draw->call == platform::DeviceCall::DrawPrimitiveUP) {
            auto s = mSpriteNames.find(d.texture);
            if (s != mSpriteNames.end()) return s->second;
        }
        auto m = mFirstParts.find(Key(d));
        return m == mFirstParts.end() ? std::string() : m->second;
    }

    // Draws the mesh alone once to learn its first part's draw and colour.
    void Calibrate(Mesh* mesh, const char* name) {
        mRecorder->Restart();
        mesh->DrawAt(Matrix());
        const std::vector<DrawnWith> draws = mRecorder->Draws();
        ASSERT_FALSE(draws.empty()) << name << " draws nothing";
        const std::string key = Key(draws[0]);
        ASSERT_EQ(mFirstParts.count(key), 0u) << name << " looks like " << mFirstParts[key];
        mFirstParts[key] = name;
        mPlain[name] = draws[0].material;
    }

    std::map<std::string, std::string> mFirstParts;
    std::map<std::string, platform::DeviceMaterial> mPlain;
    std::map<platform::TextureHandle, std::string> mSpriteNames;
};

}  // namespace effecttest
