/*
 * Fixes the matrix conventions that the rest of the geometry relies on. Points are row vectors
 * with the translation in the fourth row, and the building calls append their step after what the
 * matrix already does, whereas Multiply puts its argument in front. The tests work small
 * transforms by hand, then check inverses, camera, projection and shadow matrices and the trip to
 * the screen and back. Degenerate input, such as a zero direction, a singular matrix or an empty
 * viewport, has its own expected result.
 */
#include "framework/geometry/Matrix.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "framework/geometry/Projection.h"

namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares element by element and names the index, so a failure shows whether the rotation part or
// the translation row (12 to 14) is off.
void ExpectNear(const Matrix& actual, const Matrix& expected, float tolerance = kTolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

TEST(MatrixTest, NewMatrixIsIdentityStoredRowByRow) {
    Matrix m;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(m, Matrix(identity));
    m.Translate(1, 2, 3);
    // Element counts rows and columns from one: (4, 1) is m[(4 - 1) * 4 + (1 - 1)], which is
    // m[12].
    EXPECT_EQ(m.Element(4, 1), 1.0f);
    EXPECT_EQ(m.Element(4, 2), 2.0f);
    EXPECT_EQ(m.Element(4, 3), 3.0f);
    EXPECT_EQ(m.m[12], 1.0f);
    m.Identity();
    EXPECT_EQ(m, Matrix(identity));
}

TEST(MatrixTest, RotationFactorIsTheFixedOne) {
    // Compared by bits because a neighbouring float would pass any tolerance and still change the
    // rounding of rotations given in degrees.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Matrix::kDegreesToRadians), 0x3C8EFA35u);
}

struct TurnCase {
    const char* name;
    // A plain function pointer, so the builders in the table must be lambdas without captures.
    void (*build)(Matrix&);
    Vec3 in;
    Vec3 out;
};

// The paired rows show the order. Translate then RotateY moves the origin to (1, 0, 0) and swings
// it to (0, 0, -1). RotateY followed by Multiply with the same translation gives that result too,
// because Multiply applies its argument first.
TEST(MatrixTest, BuildingOperationsWorkedByHand) {
    const TurnCase cases[] = {
        {"RotateY 90 turns +z to +x", [](Matrix& m) { m.RotateY(90); }, {0, 0, 1}, {1, 0, 0}},
        {"RotateX 90 turns +y to +z", [](Matrix& m) { m.RotateX(90); }, {0, 1, 0}, {0, 0, 1}},
        {"RotateZ 90 turns +x to +y", [](Matrix& m) { m.RotateZ(90); }, {1, 0, 0}, {0, 1, 0}},
        {"translate then rotate", [](Matrix& m) { m.Translate(1, 0, 0); m.RotateY(90); },
         {0, 0, 0}, {0, 0, -1}},
        {"rotate then translate", [](Matrix& m) { m.RotateY(90); m.Translate(1, 0, 0); },
         {0, 0, 1}, {2, 0, 0}},
        {"scale then translate", [](Matrix& m) { m.Scale(2); m.Translate(0, 1, 0); },
         {1, 1, 1}, {2, 3, 2}},
        {"three scale factors", [](Matrix& m) { m.Scale(1, 2, 3); }, {1, 1, 1}, {1, 2, 3}},
        {"multiply puts the translation first",
         [](Matrix& m) { m.RotateY(90); m.Multiply(Matrix::Translation(1, 0, 0)); },
         {0, 0, 0}, {0, 0, -1}},
        {"multiply by raw floats",
         [](Matrix& m) {
             m.Translate(0, 5, 0);
             const float scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
             // The scale acts first: (1, 0, 0) becomes (2, 0, 0), then the shift lifts it to (2,
             // 5, 0). Applied last, it would have doubled the shift to 10.
             m.Multiply(scale);
         },
         {1, 0, 0}, {2, 5, 0}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m;
        c.build(m);
        ExpectNear(m.TransformPoint(c.in), c.out);
    }
}

TEST(MatrixTest, MultiplyBySelfSquares) {
    Matrix m;
    m.Translate(1, 2, 3);
    // The argument is the matrix being changed. Writing elements in place while still reading them
    // would spoil the product.
    m.Multiply(m);
    ExpectNear(m.TransformPoint(Vec3(0, 0, 0)), Vec3(2, 4, 6));
}

TEST(MatrixTest, FaceTurnsLocalZOppositeToTheDirection) {
    // The last two directions are parallel to the y axis, where a side axis taken from the cross
    // product with up would vanish. The finite check below is there for them.
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, 1}, {-3, 0, 4}, {1, 2, 3}, {0, -5, 0}, {0, 2, 0}};
    for (const Vec3& d : directions) {
        Matrix m;
        m.Face(d.x, d.y, d.z);
        // For (-3, 0, 4), of length 5, local +z must land on (0.6, 0, -0.8).
        ExpectNear(m.TransformNormal(Vec3(0, 0, 1)), (-d).Normalized());
        // Still a rotation: the axes stay unit length and square.
        EXPECT_NEAR(m.Determinant(), 1.0f, kTolerance);
        for (float e : m.m) EXPECT_TRUE(std::isfinite(e));
    }
    Matrix zero;
    zero.Face(0, 0, 0);
    // A zero direction cannot be normalized, so the matrix stays as it was.
    EXPECT_EQ(zero, Matrix());
}

TEST(MatrixTest, ProjectShadowFlattensOntoTheGround) {
    Matrix m;
    m.ProjectShadow();
    Matrix expected;
    // The second column is zero, which flattens y, and w becomes -(y + 1). For (4, 1, 6) that is
    // (-4, 0, -6) over -2, giving (2, 0, 3). The result is only right after the division by w, so
    // the checks use TransformCoord.
    expected.Set(-1, 0, 0, 0, 0, 0, 0, -1, 0, 0, -1, 0, 0, 0, 0, -1);
    EXPECT_EQ(m, expected);
    ExpectNear(m.TransformCoord(Vec3(4, 1, 6)), Vec3(2, 0, 3));
    ExpectNear(m.TransformCoord(Vec3(-3, 2, 9)), Vec3(-1, 0, 3));
}

// The uneven scale makes the inverse differ from a transposed rotation, and both product orders
// are checked.
TEST(MatrixTest, InverseUndoesTheTransform) {
    Matrix m;
    m.Scale(2, 3, 4);
    m.RotateX(30);
    m.RotateY(-70);
    m.Translate(5, -6, 7);
    Matrix inverse;
    ASSERT_TRUE(m.Inverse(inverse));
    ExpectNear(Matrix::Product(inverse, m), Matrix());
    ExpectNear(Matrix::Product(m, inverse), Matrix());

    Matrix singular;
    singular.Scale(1, 0, 1);
    Matrix untouched = Matrix::Translation(9, 9, 9);
    // On failure the output keeps its old value, so callers have to test the result before they
    // use it.
    EXPECT_FALSE(singular.Inverse(untouched));
    EXPECT_EQ(untouched, Matrix::Translation(9, 9, 9));
}

TEST(MatrixTest, LookAtMovesTheEyeToTheOriginLookingAlongZ) {
    const Vec3 eye(10, 5, -20);
    const Vec3 target(0, 5, 0);
    const Matrix view = Matrix::LookAtLH(eye, target, Vec3(0, 1, 0));
    ExpectNear(view.TransformPoint(eye), Vec3(0, 0, 0));
    // The offset is (-10, 0, 20), about 22.36 long. The view keeps lengths, so the target appears
    // at that depth on the z axis.
    const float distance = (target - eye).Length();
    ExpectNear(view.TransformPoint(target), Vec3(0, 0, distance), 1e-4f);
    // Left-handed: +x of the view lies to the right of the line of sight.
    const Matrix straight = Matrix::LookAtLH(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    EXPECT_EQ(straight, Matrix());
    // Looking straight down the up axis stays finite.
    const Matrix down = Matrix::LookAtLH(Vec3(0, 10, 0), Vec3(0, 0, 0), Vec3(0, 1, 0));
    for (float e : down.m) EXPECT_TRUE(std::isfinite(e));
}

TEST(MatrixTest, PerspectiveMapsNearToZeroAndFarToOne) {
    const float nearZ = 10.0f;
    const float farZ = 5000.0f;
    const Matrix p = Matrix::PerspectiveFovLH(0.7853982f, 4.0f / 3.0f, nearZ, farZ);
    // The field of view is the full vertical angle, so the scale is the cotangent of its half,
    // about 2.414. The horizontal scale divides that by the aspect ratio 4 / 3.
    EXPECT_NEAR(p.Element(2, 2), 1.0f / std::tan(0.3926991f), 1e-5f);
    EXPECT_NEAR(p.Element(1, 1), p.Element(2, 2) * 0.75f, 1e-5f);
    // Together with the zero at (4, 4) this copies the view depth into w, which makes the later
    // division shrink distant points.
    EXPECT_EQ(p.Element(3, 4), 1.0f);
    EXPECT_EQ(p.Element(4, 4), 0.0f);
    EXPECT_NEAR(p.TransformCoord(Vec3(0, 0, nearZ)).z, 0.0f, 1e-6f);
    EXPECT_NEAR(p.TransformCoord(Vec3(0, 0, farZ)).z, 1.0f, 1e-6f);
}

TEST(MatrixTest, RotationAxisMatchesTheAxisRotations) {
    // The axes of length 2 and 3 show that the axis is normalized first. A zero axis gives no
    // rotation at all.
    ExpectNear(Matrix::RotationAxis(Vec3(2, 0, 0), 0.5f), Matrix::RotationX(0.5f));
    ExpectNear(Matrix::RotationAxis(Vec3(0, 3, 0), 0.5f), Matrix::RotationY(0.5f));
    ExpectNear(Matrix::RotationAxis(Vec3(0, 0, 1), -1.2f), Matrix::RotationZ(-1.2f));
    EXPECT_EQ(Matrix::RotationAxis(Vec3(0, 0, 0), 1.0f), Matrix());
}

TEST(MatrixTest, ShadowOfADirectionalLight) {
    // Light shining straight down: points drop onto y = 0 where they stand.
    const Matrix s = Matrix::Shadow(Vec4{0, 1, 0, 0}, Plane(0, 1, 0, 0));
    ExpectNear(s.TransformCoord(Vec3(3, 7, -2)), Vec3(3, 0, -2));
}

// The matrices are passed as projection, view, world, but a point goes through them in the
// opposite order.
TEST(ProjectionTest, ProjectAndUnprojectRoundTrip) {
    const ProjectionViewport viewport{100, 50, 400, 300, 0, 1};
    const Matrix projection = Matrix::PerspectiveFovLH(0.7853982f, 400.0f / 300.0f, 10, 5000);
    const Matrix view = Matrix::LookAtLH(Vec3(0, 100, -200), Vec3(0, 0, 0), Vec3(0, 1, 0));
    Matrix world;
    world.Translate(5, 0, 5);

    // The world origin the camera looks at lands in the viewport's centre.
    const Vec3 centre = ProjectToScreen(Vec3(-5, 0, -5), viewport, projection, view, world);
    EXPECT_NEAR(centre.x, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    const Vec3 above = ProjectToScreen(Vec3(-5, 10, -5), viewport, projection, view, world);
    EXPECT_LT(above.y, centre.y);  // y grows downwards on screen

    const Vec3 point(30, 12, -40);
    const Vec3 screen = ProjectToScreen(point, viewport, projection, view, world);
    Vec3 back;
    ASSERT_TRUE(UnprojectFromScreen(screen, viewport, projection, view, world, back));
    // The tolerance is wider because depths from 10 to 5000 are squeezed into 0 to 1, so a small
    // rounding error in screen depth grows on the way back.
    ExpectNear(back, point, 1e-2f);

    // A viewport without width or height cannot be undone, since its size would be a divisor.
    const ProjectionViewport empty{0, 0, 0, 0, 0, 1};
    EXPECT_FALSE(UnprojectFromScreen(screen, empty, projection, view, world, back));
}

}  // namespace
