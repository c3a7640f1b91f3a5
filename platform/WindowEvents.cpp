/*
 * Turns raw keyboard, text, mouse and focus input into the ordered events the game reads. Each
 * input method appends zero, one or two events to the back of one deque and Pop takes them from
 * the front, so the order of calls is the order of delivery. Key and Text divide the characters
 * between them: Key makes those of four control keys, Text the printable ones up to 255, which
 * keeps a key press from typing twice.
 */
#include "platform/WindowEvents.h"

#include "platform/VirtualKeys.h"

namespace platform {

namespace {

bool MakesCharacter(int32_t virtualKey) {
    return virtualKey == kVkBack || virtualKey == kVkTab || virtualKey == kVkReturn || virtualKey == kVkEscape;
}

// One code point from UTF-8; malformed bytes count as one character each, so
// a broken sequence can never stall the loop.
uint32_t NextCodePoint(const unsigned char*& p) {
    // The bytes C3 A9 show the path: the lead leaves 3 with one byte to follow, and (3 << 6) |
    // 0x29 gives 233.
    const unsigned char lead = *p++;
    int extra = 0;
    uint32_t cp = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
        extra = lead < 0xF0 ? 2 : 0;
        cp = extra ? lead & 0x0Fu : 0xFFFDu;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        return 0xFFFDu;
    }
    for (int k = 0; k < extra; ++k) {
        // The terminating zero is no continuation byte, so a sequence cut off by the end of the
        // string stops here without stepping past it; the offending byte is left for the next
        // call.
        if ((*p & 0xC0u) != 0x80u) return 0xFFFDu;
        cp = (cp << 6) | (*p++ & 0x3Fu);
    }
    return cp;
}

}  // namespace

void WindowEventQueue::Key(int32_t virtualKey, bool down, bool repeat, bool altHeld) {
    if (virtualKey <= 0) return;
    WindowEvent event;
    if (altHeld)
        event.type = down ? WindowEventType::SysKeyDown : WindowEventType::SysKeyUp;
    else
        event.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    event.key = virtualKey;
    // An up event is not a repeat, whatever the caller passes.
    event.repeat = down && repeat;
    mEvents.push_back(event);
    if (down && !altHeld && MakesCharacter(virtualKey)) {
        WindowEvent character;
        character.type = WindowEventType::Char;
        character.key = virtualKey;
        character.repeat = repeat;
        mEvents.push_back(character);
    }
}

void WindowEventQueue::Text(const char* utf8, bool altHeld) {
    if (!utf8 || altHeld) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        const uint32_t cp = NextCodePoint(p);
        // Control characters come from the keys above, never from text.
        if (cp < 32 || cp == 127 || cp > 255) continue;
        WindowEvent event;
        event.type = WindowEventType::Char;
        event.key = int32_t(cp);
        mEvents.push_back(event);
    }
}

void WindowEventQueue::Button(int32_t button, bool down, int32_t clicks, int32_t x, int32_t y) {
    if (button < kMouseLeft || button > kMouseMiddle) return;
    // Even counts are the second press of a pair, so in a fast series presses 1 and 3 arrive and 2
    // and 4 do not.
    if (down && clicks >= 2 && clicks % 2 == 0) return;
    WindowEvent event;
    event.type = down ? WindowEventType::MouseDown : WindowEventType::MouseUp;
    event.button = button;
    event.x = x;
    event.y = y;
    mEvents.push_back(event);
}

// Every move of the pointer first shows the current cursor, as the
// set-cursor message does on the platform the game comes from; the move
// itself may then pick another one.
void WindowEventQueue::Motion(int32_t x, int32_t y) {
    WindowEvent setCursor;
    setCursor.type = WindowEventType::SetCursor;
    mEvents.push_back(setCursor);
    WindowEvent event;
    event.type = WindowEventType::MouseMove;
    event.x = x;
    event.y = y;
    mEvents.push_back(event);
}

void WindowEventQueue::Wheel(int32_t notches) {
    if (notches == 0) return;
    WindowEvent event;
    event.type = WindowEventType::MouseWheel;
    event.wheelDelta = notches * kWheelNotch;
    mEvents.push_back(event);
}

void WindowEventQueue::Focus(bool gained) {
    WindowEvent event;
    event.type = WindowEventType::ActivateApp;
    event.active = gained;
    mEvents.push_back(event);
    // Losing the focus gives two events, the activation change first; gaining it gives only that
    // one.
    if (!gained) {
        WindowEvent lost;
        lost.type = WindowEventType::KillFocus;
        mEvents.push_back(lost);
    }
}

void WindowEventQueue::Close() {
    WindowEvent event;
    event.type = WindowEventType::Close;
    mEvents.push_back(event);
}

void WindowEventQueue::PointerEntered() {
    WindowEvent event;
    event.type = WindowEventType::SetCursor;
    mEvents.push_back(event);
}

bool WindowEventQueue::Pop(WindowEvent& event) {
    if (mEvents.empty()) return false;
    event = mEvents.front();
    mEvents.pop_front();
    return true;
}

}  // namespace platform
