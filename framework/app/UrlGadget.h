#pragma once
// An invisible gadget that opens a web address in the player's browser and
// then goes: as soon as the browser takes the focus from the game, or when
// its countdown of update steps runs out. An address that cannot be opened
// leaves it for one more update.

#include <cstdint>
#include <string>

#include "framework/app/Gadget.h"

class UrlGadget : public Gadget {
public:
    // Every creator in the game counts down 1000 steps.
    static constexpr int32_t kDefaultCountdown = 1000;

    UrlGadget(App* app, const char* url, int32_t countdown = kDefaultCountdown);

    void OnAdded(GadgetManager* manager) override;
    void Update() override;
    void OnActivate(bool active) override;

    // The game leaves for the browser.
    virtual void OnLeave();
    // The countdown ran out.
    virtual void OnExpire();

    std::string mUrl;
    int32_t mCountdown;
};
