/*
 * Checks the settings store in three ways: as text, through lookups in memory, and through a real
 * file. Most tests build a store on a path they do not use, fill it with FromText or the setters,
 * and judge it by Find and ToText, so the parser and the writer are checked apart from the disk.
 * The last two tests go through Load and Save, where the changed flag has to follow whether the
 * save worked.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace {

using platform::SettingsStore;

TEST(SettingsStoreTest, FileLivesInTheConfigFolder) {
    std::string path = SettingsStore::DefaultFilePath();
    EXPECT_EQ(path, platform::PathResolver::Instance().ConfigDir() + "/settings.ini");
}

TEST(SettingsStoreTest, TextFormat) {
    SettingsStore store("unused");
    store.SetDword("SOFTWARE\\Quillvane\\Trundlebowl", "Screen Width", 800);
    store.SetDword("SOFTWARE\\Quillvane\\Trundlebowl", "KeyUp", 0xFFFFFFFFu);
    const uint8_t bytes[] = {0x0a, 0x0b, 0xff};
    store.SetBinary("SOFTWARE\\Quillvane\\Trundlebowl", "Data", bytes, 3);
    store.SetBinary("Other", "Empty", nullptr, 0);
    // Sections and values come out in the order they were set, with a blank line between sections
    // and none at the end. Dwords are printed unsigned and bytes as two lowercase hex digits each;
    // an empty binary value still gets its line.
    EXPECT_EQ(store.ToText(),
              "[SOFTWARE\\Quillvane\\Trundlebowl]\n"
              "Screen Width = dword:800\n"
              "KeyUp = dword:4294967295\n"
              "Data = binary:0a0bff\n"
              "\n"
              "[Other]\n"
              "Empty = binary:\n");
}

// One table of lines as a player might leave them after editing by hand.
TEST(SettingsStoreTest, ParsesEachLineOnItsOwn) {
    // The expected bytes are least significant first: 258 is 0x102 and gives 2, 1, 0, 0. Decimal
    // numbers may use the signed or the unsigned 32-bit range, so -1 becomes four 255s, while one
    // step past either end drops the line.
    struct Case {
        const char* line;
        bool kept;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"A = dword:1", true, {1, 0, 0, 0}},
        {"  A=dword:258  ", true, {2, 1, 0, 0}},
        {"A = dword:-1", true, {255, 255, 255, 255}},
        {"A = dword:-2147483648", true, {0, 0, 0, 128}},
        {"A = dword:-2147483649", false, {}},
        {"A = dword:4294967296", false, {}},
        {"A = dword:", false, {}},
        {"A = dword:0x10", false, {}},
        {"A = binary:", true, {}},
        {"A = binary:0A0b", true, {10, 11}},
        {"A = binary:0a0", false, {}},
        {"A = binary:zz", false, {}},
        {"A = text:1", false, {}},
        {"A dword:1", false, {}},
        {"= dword:1", false, {}},
        {"Screen = Width = dword:3", true, {3, 0, 0, 0}},
        {"A = dword:1\r", true, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SettingsStore store("unused");
        store.FromText(std::string("[K]\n") + c.line + "\n");
        // The name runs up to the last equals sign, so that line has to be looked up as "Screen =
        // Width".
        const std::string name = std::string(c.line).find("Screen") != std::string::npos ? "Screen = Width" : "A";
        const SettingsStore::Value* v = store.Find("K", name);
        EXPECT_EQ(v != nullptr, c.kept) << c.line;
        if (v && c.kept) {
            EXPECT_EQ(v->bytes, c.bytes) << c.line;
        }
    }
}

TEST(SettingsStoreTest, ValuesBeforeAnySectionOrInABrokenOneAreSkipped) {
    SettingsStore store("unused");
    // The header without its bracket opens no section, so B belongs nowhere. The empty header ends
    // K instead of leaving it open, so D must not land there.
    store.FromText("A = dword:1\n[K\nB = dword:2\n[K]\nC = dword:3\n[]\nD = dword:4\n");
    EXPECT_EQ(store.Find("", "A"), nullptr);
    EXPECT_EQ(store.Find("K", "B"), nullptr);
    EXPECT_NE(store.Find("K", "C"), nullptr);
    EXPECT_EQ(store.Find("K", "D"), nullptr);
}

TEST(SettingsStoreTest, NamesTheFileCannotHoldAreNotStored) {
    SettingsStore store("unused");
    // None of these would read back as the same name: outer spaces are trimmed, a line break
    // splits the line, and a leading bracket looks like a header.
    for (const char* bad : {"", " lead", "trail ", "line\nbreak", "[section"})
        store.SetDword("K", bad, 1);
    store.SetDword("K\n", "A", 1);
    EXPECT_FALSE(store.IsChanged());
    EXPECT_EQ(store.ToText(), "");
}

TEST(SettingsStoreTest, LaterLineWinsAndSpellingIsKept) {
    SettingsStore store("unused");
    // Names match without regard to case. The second pair of lines therefore replaces the value 1
    // by 2 under the first spelling of both names.
    store.FromText("[k]\nScreen Width = dword:1\n[K]\nSCREEN WIDTH = dword:2\n");
    ASSERT_NE(store.Find("K", "screen width"), nullptr);
    EXPECT_EQ(store.Find("K", "screen width")->bytes[0], 2);
    EXPECT_EQ(store.ToText(), "[k]\nScreen Width = dword:2\n");
}

TEST(SettingsStoreTest, SaveAndLoadRoundTrip) {
    const std::string path = platform::PathResolver::Instance().ConfigDir() + "/store-roundtrip.ini";
    // A file left by an earlier run would defeat the check that a missing file loads as empty.
    std::remove(path.c_str());
    SettingsStore store(path);
    EXPECT_TRUE(store.Load());  // missing: empty
    EXPECT_EQ(store.Find("K", "A"), nullptr);
    std::vector<uint8_t> every(256);
    for (int i = 0; i < 256; ++i) every[size_t(i)] = uint8_t(i);
    store.SetBinary("K", "Every", every.data(), every.size());
    store.SetDword("K", "D", 123456);
    EXPECT_TRUE(store.IsChanged());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsChanged());

    // A second store on the same path has just the file to go by, so a match proves what was
    // written.
    SettingsStore again(path);
    EXPECT_TRUE(again.Load());
    ASSERT_NE(again.Find("K", "Every"), nullptr);
    EXPECT_EQ(again.Find("K", "Every")->bytes, every);
    EXPECT_EQ(again.Find("K", "Every")->kind, SettingsStore::Kind::Binary);
    EXPECT_EQ(again.Find("K", "D")->kind, SettingsStore::Kind::Dword);
    std::remove(path.c_str());
}

TEST(SettingsStoreTest, UnwritablePlaceFailsAndKeepsValues) {
    // /dev/null is not a directory, so no file can be made below it. Load takes that as a missing
    // file, but Save has to fail and leave the changed flag set, so a later save still knows there
    // is work.
    SettingsStore store("/dev/null/settings.ini");
    EXPECT_TRUE(store.Load());
    store.SetDword("K", "A", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsChanged());
}

}  // namespace
