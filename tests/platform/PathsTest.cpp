/*
 * Checks path lookup and atomic file writing on a real temporary tree with a content root and a
 * user root. The resolver is one shared instance, so the fixture copies it aside, points it at the
 * tree and puts the copy back afterwards. The tests expect writes to go to the user root and reads
 * to prefer it over the content root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace {

using platform::PathResolver;

class PathsTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tb-paths-XXXXXX";
        // mkdtemp replaces the X's in place, which is why the template is a writable array and not
        // a string literal.
        mRoot = mkdtemp(tmpl);
        mContent = mRoot + "/content";
        mUser = mRoot + "/user";
        // Only the content side is created here. The user root starts out missing, and tests that
        // need it make it themselves.
        ASSERT_TRUE(platform::MakeDirectories(mContent + "/Data"));
        ASSERT_TRUE(platform::MakeDirectories(mContent + "/textures"));
        Write(mContent + "/textures/Wood.png", "content");
        Write(mContent + "/Data/hs.cfg", "old");
        saved = PathResolver::Instance();
        PathResolver::Instance().SetContentRoot(mContent);
        PathResolver::Instance().SetUserRoot(mUser);
    }
    void TearDown() override {
        PathResolver::Instance() = saved;
        PathResolver::Instance().InvalidateCache();
        std::string cmd = "rm -rf '" + mRoot + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(platform::WriteFileAtomic(path, text.data(), text.size()));
    }
    static std::string Read(const std::string& path) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(platform::ReadWholeFile(path, bytes));
        return std::string(bytes.begin(), bytes.end());
    }
    std::string mRoot, mContent, mUser;
    PathResolver saved;
};

TEST_F(PathsTest, GameNamesMatchAnyCaseAndEitherSlash) {
    const char* names[] = {"textures\\wood.png", "TEXTURES/WOOD.PNG", "textures//Wood.png"};
    for (const char* name : names)
        EXPECT_EQ(PathResolver::Instance().ResolveRead(name), mContent + "/textures/Wood.png") << name;
    // A name that matches no file gives an empty string.
    EXPECT_EQ(PathResolver::Instance().ResolveRead("textures\\stone.png"), "");
}

TEST_F(PathsTest, WritesGoToTheUserRootAndAreReadBackFirst) {
    std::string target = PathResolver::Instance().ResolveWrite("DATA\\HS.CFG");
    ASSERT_FALSE(target.empty());
    // rfind with position 0 can match only at the start, so this asks whether target begins with
    // the user root.
    EXPECT_EQ(target.rfind(mUser, 0), 0u) << target;
    // The test made no folder for this file, and WriteFileAtomic fails in a missing folder, so the
    // folder must exist once ResolveWrite returns.
    Write(target, "new");
    EXPECT_EQ(Read(PathResolver::Instance().ResolveRead("data\\hs.cfg")), "new");
    EXPECT_EQ(Read(mContent + "/Data/hs.cfg"), "old");
}

TEST_F(PathsTest, AnExistingUserFolderKeepsItsSpelling) {
    ASSERT_TRUE(platform::MakeDirectories(mUser + "/Data"));
    // The folder was made on disk without the resolver, so its cached lookups are dropped first.
    // The folder then keeps the spelling Data, while the new file keeps the name it was asked for.
    PathResolver::Instance().InvalidateCache();
    EXPECT_EQ(PathResolver::Instance().ResolveWrite("DATA\\TOURNAMENT.SAV"), mUser + "/Data/TOURNAMENT.SAV");
}

TEST_F(PathsTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    std::string path = mUser + "/file.bin";
    ASSERT_TRUE(platform::MakeDirectories(mUser));
    Write(path, "first version");
    // The second text is shorter, so bytes left over from the first would show up in the read.
    Write(path, "2nd");
    EXPECT_EQ(Read(path), "2nd");
    std::string cmd = "test $(ls -1 '" + mUser + "' | wc -l) -eq 1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(platform::WriteFileAtomic(mUser + "/missing/dir/file", "x", 1));
}

TEST_F(PathsTest, ASaveCutOffBeforeItsRenameLeavesTheOldFileAndTheNextSaveTidiesUp) {
    std::string path = mUser + "/hs.cfg";
    ASSERT_TRUE(platform::MakeDirectories(mUser));
    Write(path, "old scores");
    // While this switch is on, a write fails and leaves its temporary file behind. It is turned
    // off before the next save, which must succeed and remove that leftover.
    platform::SetAtomicWriteInterruptedForTests(true);
    EXPECT_FALSE(platform::WriteFileAtomic(path, "new", 3));
    platform::SetAtomicWriteInterruptedForTests(false);
    EXPECT_EQ(Read(path), "old scores");
    std::string countTemps = "test $(ls -1 '" + mUser + "' | grep -c 'hs.cfg.tmp-') -eq ";
    EXPECT_EQ(std::system((countTemps + "1").c_str()), 0);
    Write(path, "newer scores");
    EXPECT_EQ(Read(path), "newer scores");
    EXPECT_EQ(std::system((countTemps + "0").c_str()), 0);
}

}  // namespace
