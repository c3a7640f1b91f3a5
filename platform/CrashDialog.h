#pragma once
// The boxes of the crash report: a title, a text and a row of buttons, shown
// by the started-again program after a fault. Like every message box, each
// text also goes to standard error. A real box appears only where one can be
// answered (CanShowDialogs); elsewhere the last button (the one that closes)
// counts as pressed, so an unattended run never waits.
//
// The headless backend records each box and answers from a script: the
// answers queued by a test, else those listed in TRUNDLEBOWL_CRASH_ANSWERS
// (button texts separated by ';', each matching the first button that starts
// with it), else the last button.

#include <string>
#include <vector>

namespace platform {

// Returns the index of the pressed button.
int ShowCrashDialog(const std::string& title, const std::string& text,
                    const std::vector<std::string>& buttons);
// A line of progress while no box is up (written to standard error and
// recorded headless).
void NoteCrashProgress(const std::string& text);

struct RecordedCrashDialog {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    int answer = -1;  // -1 for a progress note
};
const std::vector<RecordedCrashDialog>& RecordedCrashDialogs();
void ClearRecordedCrashDialogs();
void QueueCrashDialogAnswers(const std::vector<std::string>& answers);

}  // namespace platform
