// The texture search, sharing, failures and mip assembly, on files made in
// a private content folder.
#include "framework/graphics/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Paths.h"
#include "tests/framework/graphics/GraphicsFixture.h"
#include "tests/platform/ImageFixtures.h"

namespace {

using namespace platform;

// Each test gets a content folder and a user folder named after itself, so a file written for one
// test cannot answer a lookup in another. The path resolver is a single shared instance, so its
// roots are swapped here for the length of a test and put back afterwards.
class TextureTest : public graphicstest::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        auto& paths = PathResolver::Instance();
        mOldContent = paths.ContentRoot();
        mOldUser = paths.UserRoot();
        // TRUNDLEBOWL_HOME has to be set before the tests run: getenv gives null for an unset
        // variable, and a std::string may not be built from null.
        const std::string base = std::string(std::getenv("TRUNDLEBOWL_HOME")) + "/texture-test/" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        mRoot = base + "/content";
        MakeDirectories(mRoot);
        MakeDirectories(base + "/user");
        paths.SetContentRoot(mRoot);
        paths.SetUserRoot(base + "/user");
        // Paths looked up under the former roots must not answer for the new ones.
        paths.InvalidateCache();
    }
    void TearDown() override {
        PathResolver::Instance().SetContentRoot(mOldContent);
        PathResolver::Instance().SetUserRoot(mOldUser);
        PathResolver::Instance().InvalidateCache();
    }

    // The name is taken from the content root, so it carries its own "textures/" where the test
    // wants that folder. A failed ASSERT leaves only this helper; the test that called it runs on.
    void Png(const std::string& name, uint32_t w, uint32_t h, uint32_t argb, bool alpha = false) {
        ASSERT_TRUE(fixtures::WriteFile(mRoot + "/" + name,
                                        fixtures::PngBytes(fixtures::Solid(w, h, argb, alpha))));
        // Tests add files between loads, so a name that was looked up before the file existed has
        // to be searched for again.
        PathResolver::Instance().InvalidateCache();
    }
    void Raw(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(fixtures::WriteFile(mRoot + "/" + name, bytes));
        PathResolver::Instance().InvalidateCache();
    }
    // Goes by the handle the texture holds now, so the size, format and pixels checked are those
    // the device received. After ShowImageOf this is the other texture's image.
    const HeadlessTexture* Image(const Texture* t) { return device().Texture(t->Handle()); }
    size_t Boxes() const { return platform::RecordedMessageBoxes().size(); }

    std::string mRoot, mOldContent, mOldUser;
};

// Two spellings of one name give one texture with a count of 2, and one device image behind it.
TEST_F(TextureTest, SharedByNameWithoutRegardToCase) {
    Png("textures/wood.png", 8, 8, 0xFF804020u);
    Texture* a = g().LoadTexture("wood.png");
    Texture* b = g().LoadTexture("Wood.PNG");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->mCount, 2);
    EXPECT_EQ(a->mName, "wood.png");
    // ReleaseTexture gives the texture back while users remain and null once the last has let go.
    // The count goes from 2 to 1 to 0, and the device image is freed only at the second call.
    EXPECT_EQ(g().ReleaseTexture(a), a);
    EXPECT_EQ(device().LiveTextureCount(), 1);
    EXPECT_EQ(g().ReleaseTexture(a), nullptr);
    EXPECT_EQ(device().LiveTextureCount(), 0);
    EXPECT_TRUE(g().mTextures.empty());
    EXPECT_EQ(g().ReleaseTexture(nullptr), nullptr);
}

// Passing false skips the search for a texture already loaded, so the same file gives two textures
// with an image each.
TEST_F(TextureTest, UnsharedLoadsAlwaysMakeANewTexture) {
    Png("textures/goal.png", 4, 4, 0xFF00FF00u);
    Texture* first = g().LoadTexture("goal.png", false);
    Texture* own = g().LoadTexture("goal.png", false);
    EXPECT_NE(first, own);
    // A shared load also finds textures made by unshared loads, and takes the first of that name.
    // Its count rises to 2 while the second texture stays at 1.
    EXPECT_EQ(g().LoadTexture("GOAL.png", true), first);
    EXPECT_EQ(first->mCount, 2);
    EXPECT_EQ(own->mCount, 1);
    EXPECT_EQ(device().LiveTextureCount(), 2);
}

TEST_F(TextureTest, LoadsTheFileInItsOwnSizeWithAlphaFromTheFile) {
    Png("textures/opaque.png", 16, 8, 0xFF112233u);
    Png("textures/see-through.png", 4, 4, 0x80112233u, true);
    std::vector<uint8_t> jpeg, bmp;
    ASSERT_TRUE(EncodeJpeg(fixtures::Solid(8, 8, 0xFF808080u), 90, jpeg));
    ASSERT_TRUE(EncodeBmp(fixtures::Solid(8, 4, 0xFF0000FFu), bmp));
    Raw("textures/ranks/1.jpg", jpeg);
    Raw("textures/check.bmp", bmp);
    struct Case {
        const char* name;
        int w, h;
        bool alpha;
        PixelFormat format;
    };
    // The last two names also test the lookup: a backslash path and an upper-case name must both
    // find files written with forward slashes and lower case. The alpha flag and the pixel format
    // have to agree, A8R8G8B8 only for the file that has alpha.
    const Case cases[] = {
        {"opaque.png", 16, 8, false, PixelFormat::X8R8G8B8},
        {"see-through.png", 4, 4, true, PixelFormat::A8R8G8B8},
        {"ranks\\1.jpg", 8, 8, false, PixelFormat::X8R8G8B8},
        {"CHECK.BMP", 8, 4, false, PixelFormat::X8R8G8B8},
    };
    for (const Case& c : cases) {
        Texture* t = g().LoadTexture(c.name);
        ASSERT_TRUE(t->HasImage()) << c.name;
        EXPECT_EQ(t->mWidth, c.w) << c.name;
        EXPECT_EQ(t->mHeight, c.h) << c.name;
        EXPECT_EQ(t->mHasAlpha, c.alpha) << c.name;
        EXPECT_FALSE(t->mHasMips) << c.name;
        EXPECT_EQ(Image(t)->format, c.format) << c.name;
        EXPECT_EQ(Image(t)->levels, 1u) << c.name;
    }
    EXPECT_EQ(Image(g().LoadTexture("opaque.png"))->levelPixels[0][0], 0xFF112233u);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(TextureTest, SearchOrderPrefixesAndThePlainName) {
    Png("textures/both.png", 2, 2, 0xFFFF0000u);
    Png("both.png", 2, 2, 0xFF0000FFu);
    Png("plain.png", 2, 2, 0xFF00FF00u);
    Png("textures/textures/ranks.png", 2, 2, 0xFFFFFF00u);
    // Both places hold a both.png, and the red one in "textures" wins over the blue one in the
    // root. plain.png exists only in the root, so it shows that the root is searched as well.
    EXPECT_EQ(Image(g().LoadTexture("both.png"))->levelPixels[0][0], 0xFFFF0000u);
    EXPECT_EQ(Image(g().LoadTexture("plain.png"))->levelPixels[0][0], 0xFF00FF00u);
    // Callers name their own folder: the first place looked is "textures\textures\".
    EXPECT_EQ(Image(g().LoadTexture("textures\\ranks.png"))->levelPixels[0][0], 0xFFFFFF00u);

    // The command line's folder comes first.
    Png("mine/both.png", 2, 2, 0xFF123456u);
    g().SetTextureDirectory("mine");
    // The load must be unshared: both.png is already cached from above, and a shared load would
    // return the red texture without searching the new folder.
    EXPECT_EQ(Image(g().LoadTexture("both.png", false))->levelPixels[0][0], 0xFF123456u);
    // The same folder as a full path, where the call before gave it relative to the content root.
    g().SetTextureDirectory((mRoot + "/mine").c_str());
    EXPECT_EQ(Image(g().LoadTexture("both.png", false))->levelPixels[0][0], 0xFF123456u);
    // Null takes the folder out of the search again, so the red file in "textures" is found once
    // more.
    g().SetTextureDirectory(nullptr);
    EXPECT_EQ(Image(g().LoadTexture("both.png", false))->levelPixels[0][0], 0xFFFF0000u);
}

TEST_F(TextureTest, MipFilesBecomeLevels) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, uint32_t>> files;  // name, side
        const char* name;
        const char* override;
        uint32_t levels;
        uint32_t level0;
    };
    // In the first case the 8 x 8 base comes from "textures" although the override folder holds a
    // mip, so the base need not be in the first folder searched. In the second, mip2 is missing,
    // so mip3 is never used and two levels remain. The third has files for 8, 4, 2 and 1, which
    // makes the full four levels.
    const Case cases[] = {
        {"override has only the mip",
         {{"over/x-mip1.png", 4}, {"textures/x.png", 8}, {"textures/x-mip1.png", 4}},
         "x.png", "over", 2, 8},
        {"a gap ends the levels",
         {{"textures/y.png", 8}, {"textures/y-mip1.png", 4}, {"textures/y-mip3.png", 1}},
         "y.png", nullptr, 2, 8},
        {"mips beside the plain name",
         {{"z.png", 8}, {"z-mip1.png", 4}, {"z-mip2.png", 2}, {"z-mip3.png", 1}},
         "z.png", nullptr, 4, 8},
        {"no dot: no mips", {{"textures/w", 4}, {"textures/w-mip1.png", 2}}, "w", nullptr, 1, 4},
    };
    for (const Case& c : cases) {
        uint32_t shade = 0x10;
        for (const auto& [name, side] : c.files) Png(name, side, side, 0xFF000000u | (shade += 0x20));
        // Set on each pass, null included, so the folder of the first case does not stay in force
        // for the later ones.
        g().SetTextureDirectory(c.override);
        Texture* t = g().LoadTexture(c.name);
        ASSERT_TRUE(t->HasImage()) << c.what;
        const HeadlessTexture* image = Image(t);
        EXPECT_EQ(image->levels, c.levels) << c.what;
        EXPECT_EQ(t->mHasMips, c.levels > 1) << c.what;
        // The count includes the base file, so a base with one mip gives 2. Without mips it is 0,
        // not 1.
        EXPECT_EQ(t->mMipSourceCount, c.levels > 1 ? int(c.levels) : 0) << c.what;
        EXPECT_EQ(t->mWidth, int(c.level0)) << c.what;
        for (uint32_t k = 0; k < image->levels; ++k) {
            EXPECT_TRUE(image->uploaded[k]) << c.what << " level " << k;
            // Each level holds its side squared: for a base of 8, level 0 has 64 pixels and level
            // 1 has 16.
            EXPECT_EQ(image->levelPixels[k].size(), size_t(LevelSize(c.level0, k)) * LevelSize(c.level0, k));
        }
        EXPECT_EQ(Boxes(), 0u) << c.what;
    }
    // The single-level image made first is let go, nothing twice.
    EXPECT_EQ(device().BadReleaseCount(), 0);
    // One image for each of the four cases, whose textures are all still held. A single-level
    // image left behind would raise the number.
    EXPECT_EQ(device().LiveTextureCount(), 4);
}

// Level 1 of an 8 x 8 texture is 4 x 4, so the 3 x 5 file has to be fitted to 16 pixels. The files
// are of one colour, so the expected pixels do not depend on how the fitting is done.
TEST_F(TextureTest, EveryLevelIsFilledEvenFromAMipOfTheWrongSize) {
    Png("textures/odd.png", 8, 8, 0xFFFF0000u);
    Png("textures/odd-mip1.png", 3, 5, 0xFF00FF00u);
    Png("textures/odd-mip2.png", 2, 2, 0xFF0000FFu);
    Texture* t = g().LoadTexture("odd.png");
    const HeadlessTexture* image = Image(t);
    ASSERT_EQ(image->levels, 3u);
    ASSERT_EQ(image->levelPixels[1].size(), 16u);
    for (uint32_t p : image->levelPixels[1]) EXPECT_EQ(p, 0xFF00FF00u);
    EXPECT_EQ(image->levelPixels[2], std::vector<uint32_t>(4, 0xFF0000FFu));
}

// A 2 x 2 image has two levels, 2 and 1, but the base and two mips ask for three. The whole load
// fails, rather than the extra file being dropped, and no image stays on the device.
TEST_F(TextureTest, MoreMipFilesThanTheSizeHasLevelsFailLikeTheDevice) {
    Png("textures/tiny.png", 2, 2, 0xFFFF0000u);
    Png("textures/tiny-mip1.png", 1, 1, 0xFFFF0000u);
    Png("textures/tiny-mip2.png", 1, 1, 0xFFFF0000u);
    Texture* t = g().LoadTexture("tiny.png");
    EXPECT_FALSE(t->HasImage());
    EXPECT_EQ(t->mWidth, 0);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].title, "TEXTURE LOAD FAILED!");
    EXPECT_EQ(device().LiveTextureCount(), 0);
}

TEST_F(TextureTest, FilesThatCannotLoadGiveOneBoxAndAnEmptyCachedTexture) {
    const std::vector<uint8_t> png = fixtures::PngBytes(fixtures::Solid(8, 8, 0xFFFFFFFFu));
    // The closing IEND chunk of a PNG is 12 bytes long, so cutting 20 also damages the chunk
    // before it.
    Raw("textures/short.png", {png.begin(), png.begin() + long(png.size()) - 20});
    Raw("textures/words.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    for (const char* name : {"missing.png", "short.png", "words.png"}) {
        // Cleared for each name, so the count of one below belongs to this load alone.
        platform::ClearRecordedMessageBoxes();
        Texture* t = g().LoadTexture(name);
        ASSERT_EQ(Boxes(), 1u) << name;
        EXPECT_EQ(platform::RecordedMessageBoxes()[0].title, "TEXTURE LOAD FAILED!");
        EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, name);
        EXPECT_FALSE(t->HasImage()) << name;
        EXPECT_EQ(t->Handle(), 0u);
        EXPECT_EQ(t->mWidth, 0);
        EXPECT_EQ(t->mHeight, 0);
        EXPECT_EQ(t->mCount, 1);
        EXPECT_EQ(t->mName, name);
        // Later lookups find it rather than trying again.
        EXPECT_EQ(g().LoadTexture(name), t);
        EXPECT_EQ(Boxes(), 1u);
    }
}

TEST_F(TextureTest, ImagesShownByOtherTexturesAreFreedOnce) {
    Png("textures/sign.png", 4, 4, 0xFFFF0000u);
    Png("textures/sign-mirrored.png", 4, 4, 0xFF00FF00u);
    Texture* course = g().LoadTexture("sign.png");
    Texture* normal = g().LoadTexture("sign.png", false);
    Texture* mirrored = g().LoadTexture("sign-mirrored.png");
    // Kept now, because Handle() gives the mirrored image's handle after the next call.
    const TextureHandle courseOwn = course->Handle();
    course->ShowImageOf(mirrored);
    EXPECT_EQ(course->Handle(), mirrored->Handle());
    EXPECT_TRUE(device().Texture(courseOwn)->released);  // shown by nobody now
    // The course texture changes from one borrowed image to another; the mirrored one must survive
    // this, as its own texture still shows it.
    course->ShowImageOf(normal);
    EXPECT_EQ(course->Handle(), normal->Handle());
    // This was the only count on the normal texture, yet its image has to stay while the course
    // texture shows it. The two live images are that one and the mirrored one.
    g().ReleaseTexture(normal);
    EXPECT_EQ(device().LiveTextureCount(), 2);  // the course texture still shows it
    g().ReleaseTexture(course);
    g().ReleaseTexture(mirrored);
    EXPECT_EQ(device().LiveTextureCount(), 0);
    EXPECT_EQ(device().BadReleaseCount(), 0);
}

TEST_F(TextureTest, TexturesMayOutliveTheirGraphics) {
    Png("textures/late.png", 4, 4, 0xFFFF0000u);
    Texture* t = g().LoadTexture("late.png");
    EXPECT_TRUE(t->HasImage());
    // Destroying the graphics must leave the texture alone, since the test still reaches it
    // through t and deletes it itself.
    mMade.graphics.reset();
    mMade.device = nullptr;
    delete t;  // releases nothing: the device is gone
}

TEST_F(TextureTest, MaterialsUsingAFailedTextureDrawUntextured) {
    Texture* t = g().LoadTexture("nothing-here.png");
    Material m;
    m.mDiffuse = Color(1, 1, 1, 1);
    m.mTexture = t;
    g().SetMaterial(m);
    // The failed texture has handle 0, so no texture is bound to stage 0. The diffuse alpha is 1,
    // so blending stays off too.
    EXPECT_EQ(device().GetTexture(0), 0u);
    EXPECT_EQ(State(RenderState::AlphaBlendEnable), 0u);
}

}  // namespace
