/*
 * Shows a crash message with a row of buttons and returns the index of the chosen one. A headless
 * run takes its answer from a queue filled by the caller or from the environment, while a normal
 * run asks through an SDL message box. Whenever no usable choice comes back, the last button
 * counts as pressed, so callers should put the choice that suits an unattended run there. Messages
 * and progress notes also go to stderr and into a record that can be read back.
 */
#include "platform/CrashDialog.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/Backend.h"

namespace platform {

namespace {

struct DialogRecords {
    std::vector<RecordedCrashDialog> shown;
    std::deque<std::string> answers;
    bool environmentRead = false;
};
DialogRecords& Records() {
    static DialogRecords records;
    return records;
}

// The variable is read once, and empty pieces are dropped. For "Send;;Quit" the pieces end at 4, 5
// and 10; the middle one starts at 5 as well, so only Send and Quit are queued.
void ReadEnvironmentAnswers(DialogRecords& r) {
    if (r.environmentRead) return;
    r.environmentRead = true;
    const char* list = std::getenv("TRUNDLEBOWL_CRASH_ANSWERS");
    if (!list) return;
    std::string all = list;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        if (end > start) r.answers.push_back(all.substr(start, end - start));
        start = end + 1;
    }
}

// An answer picks the first button that begins with it, with case respected: "Re" chooses 0 from
// Restart and Report. An answer that matches nothing is still used up.
int ScriptedAnswer(const std::vector<std::string>& buttons) {
    int last = int(buttons.size()) - 1;
    DialogRecords& r = Records();
    ReadEnvironmentAnswers(r);
    if (r.answers.empty()) return last;
    std::string answer = r.answers.front();
    r.answers.pop_front();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].compare(0, answer.size(), answer) == 0) return int(i);
    return last;
}

// The report's texts use CR LF; the box wants bare line feeds.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

int RealAnswer(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
    int last = int(buttons.size()) - 1;
    if (!CanShowDialogs()) return last;
    std::string shownText = WithoutCarriageReturns(text);
    std::vector<SDL_MessageBoxButtonData> data;
    // The button id is its index, so SDL's result can be returned directly. A lone button gets
    // both the Return and the Escape key.
    for (int i = 0; i <= last; ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == last) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, i, buttons[size_t(i)].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_ERROR | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = title.c_str();
    box.message = shownText.c_str();
    box.numbuttons = int(data.size());
    box.buttons = data.data();
    int pressed = -1;
    // SDL leaves the id at -1 when the box is closed without a button.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0 || pressed > last) return last;
    return pressed;
}

}  // namespace

int ShowCrashDialog(const std::string& title, const std::string& text, const std::vector<std::string>& buttons) {
    if (buttons.empty()) return -1;
    std::fprintf(stderr, "[%s]\n%s\n", title.c_str(), WithoutCarriageReturns(text).c_str());
    int answer = IsHeadless() ? ScriptedAnswer(buttons) : RealAnswer(title, text, buttons);
    std::fprintf(stderr, "[%s] -> %s\n", title.c_str(), buttons[size_t(answer)].c_str());
    std::fflush(stderr);
    Records().shown.push_back({title, text, buttons, answer});
    return answer;
}

void NoteCrashProgress(const std::string& text) {
    std::fprintf(stderr, "%s\n", WithoutCarriageReturns(text).c_str());
    std::fflush(stderr);
    Records().shown.push_back({std::string(), text, {}, -1});
}

const std::vector<RecordedCrashDialog>& RecordedCrashDialogs() { return Records().shown; }

// The environment is not read again after this, so its answers do not come back.
void ClearRecordedCrashDialogs() {
    Records().shown.clear();
    Records().answers.clear();
}

// Marking the environment as read keeps its answers from being added behind the queued ones.
void QueueCrashDialogAnswers(const std::vector<std::string>& answers) {
    DialogRecords& r = Records();
    r.environmentRead = true;
    for (const std::string& a : answers) r.answers.push_back(a);
}

}  // namespace platform
