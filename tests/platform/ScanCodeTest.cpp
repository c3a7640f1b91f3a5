/*
 * Checks the mapping between SDL scancodes and keyboard scan codes in both directions. A table of
 * known keys fixes the values, a sweep over the SDL range checks that the two directions agree,
 * and 0 is the answer for anything without a mapping.
 */
#include <gtest/gtest.h>

#include "platform/ScanCodes.h"

namespace {

using platform::ScanCodeFromSdlScancode;
using platform::SdlScancodeFromScanCode;

// SDL scancodes are USB usage ids, fixed by the USB standard.
TEST(ScanCodeTest, KnownKeys) {
    struct Case {
        const char* key;
        int sdl;
        int scanCode;
    };
    const Case cases[] = {
        {"A", 4, 0x1E},           {"Return", 40, 0x1C},        {"Escape", 41, 0x01},
        {"Space", 44, 0x39},      {"Grave", 53, 0x29},         {"F1", 58, 0x3B},
        {"F12", 69, 0x58},        {"Print Screen", 70, 0xB7},  {"Pause", 72, 0xC5},
        {"Home", 74, 0xC7},       {"Right", 79, 0xCD},         {"Left", 80, 0xCB},
        {"Down", 81, 0xD0},       {"Up", 82, 0xC8},            {"Keypad /", 84, 0xB5},
        {"Keypad Enter", 88, 0x9C}, {"Keypad 7", 95, 0x47},    {"Keypad .", 99, 0x53},
        {"ISO backslash", 100, 0x56}, {"Keypad =", 103, 0x8D}, {"F13", 104, 0x64},
        {"Left Ctrl", 224, 0x1D}, {"Left Shift", 225, 0x2A},   {"Left Alt", 226, 0x38},
        {"Left Win", 227, 0xDB},  {"Right Ctrl", 228, 0x9D},   {"Right Shift", 229, 0x36},
        {"Right Alt", 230, 0xB8}, {"Right Win", 231, 0xDC},    {"Mute", 262, 0xA0},
        {"Mute (other name)", 127, 0xA0}, {"Play/Pause", 261, 0xA2}, {"Mail", 265, 0xEC},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanCodeFromSdlScancode(c.sdl), c.scanCode) << c.key;
        // The round trip starts from the scan code because two SDL codes can share one: 127 and
        // 262 both give 0xA0, and the way back can name only one of them.
        EXPECT_EQ(ScanCodeFromSdlScancode(SdlScancodeFromScanCode(c.scanCode)), c.scanCode) << c.key;
    }
}

TEST(ScanCodeTest, EveryMappedKeyRoundTrips) {
    int mapped = 0;
    for (int sdl = 0; sdl < platform::kSdlScancodeCount; ++sdl) {
        const int code = ScanCodeFromSdlScancode(sdl);
        // Unmapped codes are skipped; there is nothing to convert back.
        if (code == 0) continue;
        ++mapped;
        const int back = SdlScancodeFromScanCode(code);
        ASSERT_NE(back, 0) << "sdl " << sdl;
        EXPECT_EQ(ScanCodeFromSdlScancode(back), code) << "sdl " << sdl;
    }
    // Without this, a table that mapped nothing would pass the loop above.
    EXPECT_GT(mapped, 120);
}

TEST(ScanCodeTest, UnknownAndOutOfRangeGiveNothing) {
    EXPECT_EQ(ScanCodeFromSdlScancode(0), 0);
    EXPECT_EQ(ScanCodeFromSdlScancode(-1), 0);
    // The count itself is the first value past the end of the range.
    EXPECT_EQ(ScanCodeFromSdlScancode(platform::kSdlScancodeCount), 0);
    EXPECT_EQ(ScanCodeFromSdlScancode(1 << 20), 0);
    EXPECT_EQ(SdlScancodeFromScanCode(0), 0);
    EXPECT_EQ(SdlScancodeFromScanCode(0x54), 0);  // no key has this code
    EXPECT_EQ(SdlScancodeFromScanCode(-1), 0);
    EXPECT_EQ(SdlScancodeFromScanCode(256), 0);
}

}  // namespace
