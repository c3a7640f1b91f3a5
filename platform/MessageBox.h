#pragma once
// The one way the game shows a message box. The text always goes to standard
// error; a real dialog appears only where one can be answered (see
// CanShowDialogs). The headless backend records every box for tests.

#include <string>
#include <vector>

namespace platform {

void ShowMessageBox(const char* title, const char* text);

struct RecordedMessageBox {
    std::string title;
    std::string text;
};
// Every box shown since the last clear, oldest first.
const std::vector<RecordedMessageBox>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();

}  // namespace platform
