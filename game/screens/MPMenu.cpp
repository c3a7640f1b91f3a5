/*
 * Lets the players choose their controllers and starts one of the two party games. The choices are
 * the game's mControllerCode entries, one per player, which this menu edits in place. A press on a
 * control entry steps that player's code in NextCode, rewrites the label and then recolours all
 * four entries. A start entry first checks the codes, and either puts a refusal over this menu or
 * goes through StartParty, which replaces it with the picker.
 */
#include "game/screens/MPMenu.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/input/Controller.h"
#include "game/core/GameApp.h"
#include "game/screens/GameMenu.h"
#include "game/screens/OkayDialog.h"
#include "game/screens/PartyRaceMenu.h"
#include "game/screens/RumbleMenu.h"

namespace {

// Indexed by player, in step with mControllerCode: entry 0 belongs to player 1.
constexpr const char* kControlIds[GameApp::kControllerSlots] = {"CONTROL1", "CONTROL2", "CONTROL3", "CONTROL4"};
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kComputerColour(0.5f, 1.0f, 0.5f, 1.0f);
const Color kOffColour(0.5f, 1.0f, 1.0f, 1.0f);
const Color kDuplicateColour(1.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

MPMenu::MPMenu(GameApp* game) : SimpleMenu(game) {
    mDebugName = kDebugName;
    mTitle = kTitleText;
    mSecondFont = mGame ? mGame->mFontShowcardgothic16 : nullptr;
    // Wide enough for the longest "PLAYER n: <device>" label.
    if (mSecondFont) {
        // All slot names are measured when the menu opens, so stepping to a longer device name
        // later still fits the width.
        const int label = mSecondFont->TextWidth("CONTROLLER 2:");
        for (int slot = 0; slot < GameApp::kControllerSlots; ++slot)
            mMinimumWidth = std::max(mMinimumWidth, mSecondFont->TextWidth(SlotName(slot)) + label + 20);
    }
    const Color go(0.75f, 1.0f, 0.75f, 1.0f);
    AddItem("PARTY RACE (2P ONLY)", "2PRACE", go);
    AddItem("RODENT RUMBLE (1-4P)", "RUMBLE", go);
    AddSpacer(10);
    AddSecondFontItem("CONTROLLER 1:", "CONTROL1", kWhite);
    AddSecondFontItem("CONTROLLER 2:", "CONTROL2", kWhite);
    AddSecondFontItem("CONTROLLER 3:", "CONTROL3", kWhite);
    AddSecondFontItem("CONTROLLER 4:", "CONTROL4", kWhite);
    AddSpacer(10);
    AddItem("PREVIOUS MENU", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
    if (!mGame) return;
    // The items must exist first, since their texts are replaced by id. These calls also need the
    // game, which is why the constructor returns early without one.
    UpdatePlayer1Item();
    UpdatePlayer2Item();
    UpdatePlayer3Item();
    UpdatePlayer4Item();
}

const char* MPMenu::SlotName(int32_t code) const {
    // The range check comes before the array access, because the codes for the computer and for
    // nobody also arrive here.
    if (!mGame || code < 0 || code >= GameApp::kControllerSlots || !mGame->mControllers[code])
        return "Not Connected";
    const char* name = mGame->mControllers[code]->mName;
    return name ? name : "Not Connected";
}

// Judged by the display name, so a controller without a name counts as not connected too.
bool MPMenu::SlotConnected(int32_t code) const { return strcasecmp(SlotName(code), "NOT CONNECTED") != 0; }

void MPMenu::UpdatePlayerItem(int player) {
    const int32_t code = mGame->mControllerCode[player];
    char label[160];
    // Player 1 must be a person, so for that player these two codes are not given words of their
    // own and read as "Not Connected".
    if (player > 0 && code == GameApp::kComputerPlayer)
        std::snprintf(label, sizeof label, "PLAYER %d: COMPUTER", player + 1);
    else if (player > 0 && code == GameApp::kPlayerOff)
        std::snprintf(label, sizeof label, "PLAYER %d: OFF", player + 1);
    else
        std::snprintf(label, sizeof label, "PLAYER %d: %s", player + 1, SlotName(code));
    SetItemText(label, kControlIds[player]);
    // One changed code can create or end a clash on another player's entry, so all are coloured
    // again.
    MarkDuplicateControllers();
}

void MPMenu::UpdatePlayer1Item() { UpdatePlayerItem(0); }
void MPMenu::UpdatePlayer2Item() { UpdatePlayerItem(1); }
void MPMenu::UpdatePlayer3Item() { UpdatePlayerItem(2); }
void MPMenu::UpdatePlayer4Item() { UpdatePlayerItem(3); }

// Only shared controller slots count as a clash; several players may be the computer or off. Slots
// 0, 0, computer, computer give two red entries and two green ones.
void MPMenu::MarkDuplicateControllers() {
    if (!mGame) return;
    const int32_t* codes = mGame->mControllerCode;
    for (int player = 0; player < GameApp::kControllerSlots; ++player) {
        Color colour = kWhite;
        if (codes[player] == GameApp::kComputerPlayer) {
            colour = kComputerColour;
        } else if (codes[player] == GameApp::kPlayerOff) {
            colour = kOffColour;
        } else {
            for (int other = 0; other < GameApp::kControllerSlots; ++other)
                if (other != player && codes[other] == codes[player]) colour = kDuplicateColour;
        }
        SetItemColour(kControlIds[player], colour);
    }
}

// Player 1 goes round the connected slots; the others also through the
// computer and nobody (0, 1, 2, 3, computer, nobody).
void MPMenu::NextCode(int player) {
    int32_t& code = mGame->mControllerCode[player];
    ++code;
    if (player == 0) {
        // From slot 3 the code becomes 4 and goes back to 0. If slot 0 is empty as well, the code
        // stays 0 and the label says so.
        if (code > GameApp::kControllerSlots - 1 || !SlotConnected(code)) code = 0;
        return;
    }
    // With slots 0 and 1 connected, player 2 goes from 1 to 2, which is empty, and so on to the
    // computer. The next press gives nobody, and the one after that exceeds kPlayerOff and returns
    // to 0. This relies on kPlayerOff following kComputerPlayer directly.
    if (code == GameApp::kControllerSlots) code = GameApp::kComputerPlayer;
    if (code > GameApp::kPlayerOff) code = 0;
    if (code < GameApp::kComputerPlayer && !SlotConnected(code)) code = GameApp::kComputerPlayer;
}

void MPMenu::OnButton(const char* id) {
    if (!mGame) return;
    // Set before the id is looked at, so it already holds when a picker is constructed.
    mGame->mTwoPlayer = true;
    if (!id || !mGame->mGadgetManager) return;
    for (int player = 0; player < GameApp::kControllerSlots; ++player) {
        if (std::strcmp(id, kControlIds[player]) != 0) continue;
        NextCode(player);
        UpdatePlayerItem(player);
        return;
    }
    const int32_t* codes = mGame->mControllerCode;
    GadgetManager* manager = mGame->mGadgetManager;
    if (std::strcmp(id, "2PRACE") == 0) {
        // Codes from kComputerPlayer upwards are the computer and nobody, so one comparison
        // refuses both. Player 1 needs no test, as NextCode gives that player slots only.
        if (codes[1] >= GameApp::kComputerPlayer)
            manager->Add(new OkayDialog(mGame, kRefusedTitle, kRaceRefused, 600));
        else
            StartParty(new PartyRaceMenu(mGame));
    } else if (std::strcmp(id, "RUMBLE") == 0) {
        // Player 1 takes part in any case, so one other player who is not off is enough.
        if (codes[1] == GameApp::kPlayerOff && codes[2] == GameApp::kPlayerOff && codes[3] == GameApp::kPlayerOff)
            manager->Add(new OkayDialog(mGame, kRefusedTitle, kRumbleRefused, 400));
        else
            StartParty(new RumbleMenu(mGame));
    } else if (std::strcmp(id, "BACK") == 0) {
        Kill();
        manager->Add(new GameMenu(mGame));
    }
}

// A new party starts with nobody having won.
void MPMenu::StartParty(SimpleMenu* picker) {
    // The picker is constructed before this call, so its constructor still sees the old win
    // counts; they are zero by the time it is added.
    Kill();
    std::fill(std::begin(mGame->mPartyWins), std::end(mGame->mPartyWins), 0);
    mGame->mGadgetManager->Add(picker);
}
