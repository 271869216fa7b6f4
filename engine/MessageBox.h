// Window-system message boxes for the desktop host. In headless runs (no
// window) they show nothing: askYesNo answers no, and both log what they would
// have shown.
#pragma once

#include <string>

namespace engine {

// Shows a box with a Yes and a No button; true when Yes was pressed.
bool askYesNo(const std::string& title, const std::string& text);
// Shows a box with one OK button.
void showMessage(const std::string& title, const std::string& text);

}  // namespace engine
