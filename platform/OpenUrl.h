#pragma once
// Opens a web address in the player's browser. Only http and https
// addresses are opened, and the address reaches the system's opener as one
// argument, never through a shell, so no address can run a command.
//
// The headless backend opens nothing: it records each address for tests.

#include <string>
#include <vector>

namespace platform {

// True when the opener was started (the browser itself may still fail).
bool OpenUrl(const std::string& url);

// True for an address the game may open: "http://" or "https://" (any
// letter case) followed by something.
bool IsOpenableUrl(const std::string& url);

namespace urlscript {
// Every address OpenUrl was asked for on the headless backend, oldest first.
const std::vector<std::string>& Requested();
// What OpenUrl answers on the headless backend for an openable address
// (true unless set).
void SetOpenResult(bool opened);
void Reset();
}  // namespace urlscript

}  // namespace platform
