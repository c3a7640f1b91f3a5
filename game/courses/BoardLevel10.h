#pragma once
// The Master race, the finale in gold and brown: the lowering bridge, tippers,
// glue and tar, the hammer, the walking blocks and the catapults of the
// earlier courses, four bumpers, two bridges the hammer throws over when it
// rises, cylinders it knocks flat where it strikes, and a launcher that blasts
// the ball into the air.

#include <array>
#include <cstdint>
#include <vector>

#include "framework/geometry/Vec3.h"
#include "game/core/Board.h"
#include "game/courses/BridgeCycle.h"
#include "game/courses/BumperKick.h"
#include "game/courses/CourseTemplates.h"
#include "game/courses/TarAndGlue.h"

class BBridge;
class Bonk;
class Catapult;
class Graphics;
class MasterPopCylinder;
class MeshPart;
class Texture;
struct MeshMaterial;

class BoardLevel10 : public Board {
public:
    static constexpr int kRaceNumber = 14;
    static constexpr int kBumpers = 4;
    // The touch flag that marks a ball on the rising bridge for this step.
    static constexpr int kCarriedFlag = 0;
    static constexpr courses::KickShape kKick{5.0f, 5.0f, 12.0f};
    // The hammer knocks flat the cylinders this near where it strikes.
    static constexpr int kBashRange = 80;
    // A pool bubbles when a draw of eleven gives ten.
    static constexpr int32_t kBubbleOdds = 11;
    // The launcher.
    static constexpr float kLaunchSpeed = 40.0f;
    static constexpr int32_t kLaunchSparkleTicks = 25;
    static constexpr float kLaunchSpeedFactor = 0.002f;
    static constexpr int32_t kLaunchSpeedFactorTicks = 5;
    static constexpr int32_t kLaunchNoControlTicks = 50;
    static constexpr int32_t kLaunchNoDizzyTicks = 200;
    static constexpr int kLaunchParticles = 18;
    // The floor texture every other floor texture of the gold livery becomes.
    static constexpr int kGoldFloor = 6;

    explicit BoardLevel10(GameApp* game);
    ~BoardLevel10() override;

    void Load() override;
    void Update() override;
    void OnEvent(Ball* ball, const TouchRecord& touch) override;
    void OnMessage(const char* text) override;
    void DrawWorld() override;
    void CreateObject(const char* name, MeshWorld*& object, MeshCollision*& collider,
                      const NamedPoint& point) override;

    virtual void UpdateBridge();
    virtual void UpdateFlashes();

    // The gold livery of one world: floor textures become the grey outline
    // checker, plain colours bright or dull gold. A material shared by
    // several parts is shaded once.
    void ShadeMaterials(MeshWorld* world);
    // One material of it. floors: the game's floor textures.
    static void ShadeMaterial(MeshMaterial& material, Texture* const* floors, int floorCount, Graphics* graphics);

    const courses::BridgeCycle& Bridge() const { return mCycle; }
    const Vec3& Pivot() const { return mPivot; }
    MeshWorld* BridgeWorld() const { return mBridge; }
    Bonk* Hammer() const { return mHammer; }
    BBridge* TippingBridge(int n) const { return n == 1 ? mTipping[0] : n == 2 ? mTipping[1] : nullptr; }
    const TypedList<MasterPopCylinder>& Cylinders() const { return mCylinders; }
    TypedList<Catapult>& Catapults() { return mCatapults; }
    courses::TarAndGlue& Tar() { return mTar; }
    // Null in one-player races (until it is placed, the course's).
    MeshWorld* TwoPlayerBridge() const { return mTwoPlayerPlaced ? mTwoPlayerBridge : nullptr; }
    MeshCollision* TwoPlayerCollision() const { return mTwoPlayerPlaced ? mTwoPlayerCollision : nullptr; }
    float Flash(int number) const { return number >= 1 && number <= kBumpers ? mFlashes.Level(number) : 0.0f; }
    const std::vector<MeshPart*>& BumperParts(int number) const;

private:
    void Bumper(Ball& ball, const char* name);
    void Launch(Ball& ball);
    void PlaceTwoPlayerBridge();

    courses::CourseTemplates mTemplates;
    MeshWorld* mBridge = nullptr;               // the course's or, once placed, the board's
    MeshCollision* mBridgeCollision = nullptr;  // likewise
    Vec3 mPivot;
    courses::BridgeCycle mCycle;
    MeshWorld* mTwoPlayerBridge = nullptr;  // the course's until placed
    MeshCollision* mTwoPlayerCollision = nullptr;
    bool mTwoPlayerPlaced = false;
    Bonk* mHammer = nullptr;
    std::array<BBridge*, 2> mTipping{};
    TypedList<MasterPopCylinder> mCylinders;  // not owned: the board's objects
    TypedList<Catapult> mCatapults;
    courses::TarAndGlue mTar;
    std::array<std::vector<MeshPart*>, kBumpers> mBumpers;
    courses::BumperFlashes mFlashes;
};
