// SDL keycodes to the virtual-key codes of key events. SDL's keycodes are
// the key's character for printable keys and 0x40000000 | scancode for the
// rest (F1 is scancode 58).
#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"

namespace {

constexpr int32_t Scan(int32_t scancode) { return 0x40000000 | scancode; }

TEST(VirtualKeyTest, Table) {
    struct Case {
        int32_t sdl;
        int32_t vk;
    };
    const Case cases[] = {
        {'a', 'A'},          {'z', 'Z'},          {'0', '0'},         {'9', '9'},
        {8, 8},              {9, 9},              {13, 13},           {27, 27},
        {' ', 32},           {127, 0x2E},         {Scan(58), 0x70},   {Scan(69), 0x7B},
        {Scan(104), 0x7C},   {Scan(79), 39},      {Scan(80), 37},     {Scan(81), 40},
        {Scan(82), 38},      {Scan(225), 0x10},   {Scan(229), 0x10},  {Scan(224), 0x11},
        {Scan(226), 0x12},   {Scan(230), 0x12},   {Scan(88), 13},     {Scan(98), 0x60},
        {Scan(89), 0x61},    {Scan(85), 0x6A},    {Scan(74), 0x24},   {Scan(77), 0x23},
        {Scan(75), 0x21},    {Scan(78), 0x22},    {Scan(73), 0x2D},   {';', 0xBA},
        {'-', 0xBD},         {'\'', 0xDE},        {'A', 0},           {0xE9, 0},
        {Scan(300), 0},      {-5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyFromSdlKeycode(c.sdl), c.vk) << std::hex << c.sdl;
}

}  // namespace
