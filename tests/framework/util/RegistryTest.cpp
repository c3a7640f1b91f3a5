/*
 * Exercises the settings store through its file: values are written with Registry, the store is
 * closed, and a new one reads them back, or the file's text is prepared or inspected directly. The
 * order is SetPath, Open, reads and writes, Close; the file is written at Close or on destruction,
 * and only if a value changed. The tests share one settings file, which the fixture deletes before
 * and after each. Failed reads give 0, false or an error code.
 */
#include "framework/util/Registry.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/util/DebugLog.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace {

const char* kSubKey = "Quillvane\\Trundlebowl";

class RegistryTest : public testing::Test {
protected:
    // Removal before the test matters as well as after: a run that was cut short may have left its
    // file behind.
    void SetUp() override { std::remove(File().c_str()); }
    void TearDown() override { std::remove(File().c_str()); }

    static std::string File() { return platform::SettingsStore::DefaultFilePath(); }

    static void WriteFile(const std::string& text) {
        // ASSERT_TRUE returns from this helper only; the calling test carries on after a failed
        // write.
        ASSERT_TRUE(platform::WriteFileAtomic(File(), text.data(), text.size()));
    }
    static std::string ReadFile() {
        std::vector<uint8_t> bytes;
        platform::ReadWholeFile(File(), bytes);
        return std::string(bytes.begin(), bytes.end());
    }
};

// SetPath puts "SOFTWARE\\" in front of the given key and replaces the former path instead of
// adding to it.
TEST_F(RegistryTest, PathIsBuiltFromTheSubKey) {
    Registry reg;
    reg.SetPath(kSubKey);
    EXPECT_EQ(reg.Path(), "SOFTWARE\\Quillvane\\Trundlebowl");
    reg.SetPath("Other");
    EXPECT_EQ(reg.Path(), "SOFTWARE\\Other");
}

// Every shape written by one store object reads back the same from a new one,
// which has only the file to go on.
TEST_F(RegistryTest, EveryShapeSurvivesANewStore) {
    // The first bytes include 0, 255 and 128, which text handling or sign extension would spoil;
    // the other 74 are zero.
    const uint8_t blob[80] = {1, 2, 3, 0, 255, 128};
    {
        Registry reg;
        reg.SetPath(kSubKey);
        reg.Open();
        ASSERT_TRUE(reg.IsOpen());
        reg.WriteInt("Screen Width", 1024);
        reg.WriteInt("Negative", -123456789);
        reg.WriteInt("Min", INT32_MIN);
        reg.WriteFloat("Sound Volume", 0.8f);
        reg.WriteFloat("Tiny", -1.5e-40f);  // a denormal keeps its bits
        reg.WriteBool("Fullscreen", true);
        reg.WriteBool("SafeMode", false);
        reg.WriteData("BestTime", blob, sizeof(blob));
        // A value of no bytes still exists, which sets it apart from a missing one.
        reg.WriteData("Empty", blob, 0);
        reg.Close();
    }
    Registry reg;
    reg.SetPath(kSubKey);
    reg.Open();
    EXPECT_EQ(reg.ReadInt("Screen Width"), 1024);
    EXPECT_EQ(reg.ReadInt("screen width"), 1024);  // names match without regard to case
    EXPECT_EQ(reg.ReadInt("Negative"), -123456789);
    EXPECT_EQ(reg.ReadInt("Min"), INT32_MIN);
    EXPECT_EQ(reg.ReadFloat("Sound Volume"), 0.8f);
    float tiny = reg.ReadFloat("Tiny");
    float expected = -1.5e-40f;
    // Comparing bytes proves that the exact bits came back, including the sign; a denormal flushed
    // to zero on the way would show here.
    EXPECT_EQ(std::memcmp(&tiny, &expected, 4), 0);
    EXPECT_TRUE(reg.ReadBool("Fullscreen"));
    EXPECT_FALSE(reg.ReadBool("SafeMode"));
    EXPECT_TRUE(reg.Exists("SafeMode"));
    uint8_t back[80] = {};
    EXPECT_EQ(reg.ReadData("BestTime", back, sizeof(back)), Registry::kOk);
    EXPECT_EQ(std::memcmp(back, blob, sizeof(blob)), 0);
    EXPECT_TRUE(reg.Exists("Empty"));
    EXPECT_EQ(reg.ReadData("Empty", back, 0), Registry::kOk);
}

TEST_F(RegistryTest, ReadRulesAndFailureValues) {
    // The file is written by hand to get shapes the Write methods aren't used for here, such as a
    // bool byte of 2. The 160 hex digits of "Big" make 80 bytes, and 305419896 is 0x12345678.
    WriteFile(
        "[SOFTWARE\\Quillvane\\Trundlebowl]\n"
        "Two = binary:02\n"
        "One = binary:01\n"
        "Byte = binary:7f\n"
        "Big = binary:" + std::string(160, 'a') + "\n"
        "Dword = dword:305419896\n");
    Registry reg;
    reg.SetPath(kSubKey);
    reg.Open();
    EXPECT_FALSE(reg.ReadBool("Two"));  // only a byte of exactly 1 is true
    EXPECT_TRUE(reg.ReadBool("One"));
    // The upper three bytes must be zero before the read, or the result would carry leftovers.
    EXPECT_EQ(reg.ReadInt("Byte"), 0x7f);  // a short value fills the low byte only
    EXPECT_TRUE(reg.Exists("Big"));        // 80 bytes
    EXPECT_EQ(reg.ReadInt("Big"), 0);      // too large for an int: not read
    EXPECT_EQ(reg.ReadInt("Dword"), 0x12345678);
    EXPECT_FALSE(reg.ReadBool("Dword"));   // 4 bytes do not fit a bool's one
    EXPECT_EQ(reg.ReadInt("Missing"), 0);
    EXPECT_EQ(reg.ReadFloat("Missing"), 0.0f);
    EXPECT_FALSE(reg.ReadBool("Missing"));
    EXPECT_FALSE(reg.Exists("Missing"));

    uint8_t buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(reg.ReadData("Missing", buffer, 4), Registry::kErrorNotFound);
    EXPECT_EQ(reg.ReadData("Big", buffer, 4), Registry::kErrorMoreData);
    EXPECT_EQ(buffer[0], 9);  // a failed read leaves the buffer alone
    EXPECT_EQ(reg.ReadData("Byte", buffer, 4), Registry::kOk);
    EXPECT_EQ(buffer[0], 0x7f);
    // A successful read copies just the stored bytes, one here, and leaves the remainder of the
    // buffer as it was.
    EXPECT_EQ(buffer[1], 9);
    EXPECT_EQ(reg.ReadData(nullptr, buffer, 4), Registry::kErrorBadParameter);
    EXPECT_EQ(reg.ReadData("Byte", nullptr, 4), Registry::kErrorBadParameter);
}

// A value stored under another key path belongs to another program.
TEST_F(RegistryTest, KeysAreSeparate) {
    {
        Registry reg;
        reg.SetPath("A");
        reg.Open();
        reg.WriteInt("Value", 1);
        reg.Close();
        reg.SetPath("B");
        reg.Open();
        reg.WriteInt("Value", 2);
        reg.Close();
    }
    Registry reg;
    reg.SetPath("A");
    reg.Open();
    EXPECT_EQ(reg.ReadInt("Value"), 1);
    reg.SetPath("B");
    reg.Open();
    EXPECT_EQ(reg.ReadInt("Value"), 2);
}

TEST_F(RegistryTest, ClosedStoreReadsFailureValuesAndIgnoresWrites) {
    Registry reg;
    reg.SetPath(kSubKey);
    // Open was not called, so this write is dropped. It must not wait in memory either: the read
    // after it gives 0, and no file appears.
    reg.WriteInt("Screen Width", 5);
    EXPECT_EQ(reg.ReadInt("Screen Width"), 0);
    uint8_t byte = 0;
    EXPECT_EQ(reg.ReadData("Screen Width", &byte, 1), Registry::kErrorNotOpen);
    EXPECT_FALSE(reg.Exists("Screen Width"));
    EXPECT_FALSE(platform::FileExists(File()));
}

// Damaged lines lose only their own values; the rest still read, and a
// file of noise reads as no settings at all.
TEST_F(RegistryTest, CorruptFileGivesDefaultsValueByValue) {
    std::string noise;
    // 7919 is odd, so its multiples modulo 256 run through every byte value, 16 times each in 4096
    // bytes. The noise thus holds line ends, brackets and equals signs as well as zero bytes.
    for (int i = 0; i < 4096; ++i) noise.push_back(char((i * 7919) & 255));
    // The newline after the noise gives the section header a line of its own. "12x" has a stray
    // character, "0000803" an odd number of hex digits, "float" is not a type the store reads, and
    // 99999999999 exceeds 32 bits. KeyDown ends in \r\n and still reads.
    WriteFile(noise + "\n[SOFTWARE\\Quillvane\\Trundlebowl]\n"
              "Screen Width = dword:800\n"
              "Screen Height = dword:12x\n"
              "Sound Volume = binary:0000803\n"
              "Music Volume = float:1\n"
              "= dword:1\n"
              "garbage without an equals sign\n"
              "KeyUp = dword:99999999999\n"
              "KeyDown = dword:208\r\n" +
              noise);
    Registry reg;
    reg.SetPath(kSubKey);
    reg.Open();
    ASSERT_TRUE(reg.IsOpen());
    EXPECT_EQ(reg.ReadInt("Screen Width"), 800);
    EXPECT_EQ(reg.ReadInt("KeyDown"), 208);
    for (const char* lost : {"Screen Height", "Sound Volume", "Music Volume", "KeyUp"})
        EXPECT_FALSE(reg.Exists(lost)) << lost;
}

TEST_F(RegistryTest, NoiseOnlyFileOpensEmpty) {
    std::string noise(2000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char(i * 31);
    WriteFile(noise);
    Registry reg;
    reg.SetPath(kSubKey);
    reg.Open();
    ASSERT_TRUE(reg.IsOpen());
    EXPECT_FALSE(reg.Exists("Screen Width"));
    // A file of noise must not block saving: the new value has to survive a close and a reopen.
    reg.WriteInt("Screen Width", 640);
    reg.Close();
    reg.Open();
    EXPECT_EQ(reg.ReadInt("Screen Width"), 640);
}

// Opening and closing without a write must not create a file. Later, writing 800 over a stored 800
// counts as no change, so the comment line added by hand survives; a save would have rebuilt the
// file from the values.
TEST_F(RegistryTest, FileIsWrittenOnlyWhenSomethingChanged) {
    {
        Registry reg;
        reg.SetPath(kSubKey);
        reg.Open();
        reg.Close();
    }
    EXPECT_FALSE(platform::FileExists(File()));
    {
        Registry reg;
        reg.SetPath(kSubKey);
        reg.Open();
        reg.WriteInt("Screen Width", 800);
        // Destroying an open store closes it, so late writes are kept.
    }
    EXPECT_EQ(ReadFile(), "[SOFTWARE\\Quillvane\\Trundlebowl]\nScreen Width = dword:800\n");
    // Writing back the same value leaves the file alone, even a hand edit.
    WriteFile("[SOFTWARE\\Quillvane\\Trundlebowl]\nScreen Width = dword:800\n; mine\n");
    {
        Registry reg;
        reg.SetPath(kSubKey);
        reg.Open();
        reg.WriteInt("Screen Width", 800);
        reg.Close();
    }
    EXPECT_NE(ReadFile().find("; mine"), std::string::npos);
}

std::string gLastLine;
// A plain function, as the listener is given by function name; it copies the line, so the text can
// be checked after the store is gone.
void KeepLine(const char* line) { gLastLine = line; }

// A settings folder that cannot exist: every read fails and writes vanish.
TEST_F(RegistryTest, UnusableFolderGivesFailureValues) {
    // The path resolver and the debug log are shared by the whole process. Both are put back
    // before the last check, and the block uses EXPECT, which doesn't return early, so later tests
    // get the real folder again.
    auto& paths = platform::PathResolver::Instance();
    const std::string home = paths.UserRoot();
    // /dev/null is not a directory, so no folder can be made beneath it, whatever rights the test
    // runs with.
    paths.SetUserRoot("/dev/null/trundlebowl");
    gDebugLog.SetListener(KeepLine);
    gLastLine.clear();
    {
        Registry reg;
        reg.SetPath(kSubKey);
        reg.Open();
        EXPECT_FALSE(reg.IsOpen());
        reg.WriteInt("Screen Width", 800);
        EXPECT_EQ(reg.ReadInt("Screen Width"), 0);
        EXPECT_FALSE(reg.Exists("Screen Width"));
        reg.Close();
    }
    gDebugLog.SetListener(nullptr);
    paths.SetUserRoot(home);
    EXPECT_NE(gLastLine.find("Registry"), std::string::npos);
}

// The settings file survives a kill at any moment of a save: each time the
// saving process is killed, the file holds one whole save or the other.
TEST_F(RegistryTest, KilledSaveLeavesAWholeFile) {
    // Each blob is one repeated byte, so a mix of two saves or a cut one equals neither.
    std::vector<uint8_t> a(3000, 0xAA), b(3000, 0xBB);
    {
        Registry reg;
        reg.SetPath(kSubKey);
        reg.Open();
        reg.WriteData("Blob", a.data(), a.size());
        // This first save ensures that a whole blob exists even if a child is killed before it
        // finishes one.
        reg.Close();
    }
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child loops until it is killed and never returns into the test framework, where
            // it would run the fixture's clean-up and delete the file. Even rounds save `a`, odd
            // ones `b`, so every save changes the file.
            for (int i = 0;; ++i) {
                Registry reg;
                reg.SetPath(kSubKey);
                reg.Open();
                reg.WriteData("Blob", (i & 1 ? b : a).data(), a.size());
                reg.WriteInt("Round", i);
                reg.Close();
            }
        }
        // The delay grows from 1000 to 19700 microseconds over the 12 rounds, so the kill lands at
        // different points of a save.
        usleep(useconds_t(1000 + round * 1700));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it can no longer touch the file when the parent
        // opens it.
        waitpid(child, &status, 0);
        Registry reg;
        reg.SetPath(kSubKey);
        reg.Open();
        std::vector<uint8_t> back(a.size());
        ASSERT_EQ(reg.ReadData("Blob", back.data(), back.size()), Registry::kOk) << "round " << round;
        EXPECT_TRUE(back == a || back == b) << "round " << round;
    }
}

}  // namespace
