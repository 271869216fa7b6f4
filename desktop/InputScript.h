// Scripted input for --input: one event a line,
//   FRAME down|move|up ID X Y     (a touch at design point X, Y)
//   FRAME key back                (the back key; also: key backspace)
//   FRAME wheel X Y DY            (the mouse wheel turned DY notches with the
//                                  cursor at X, Y; positive away from the user)
// Blank lines and lines starting with '#' are skipped. Frames count from 0
// and must not decrease.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct InputEvent {
    enum Kind { Down, Move, Up, Key, Wheel } kind = Down;
    long frame = 0;
    int id = 0;
    float x = 0.f, y = 0.f;
    int keyCode = 0;
    float notches = 0.f;
};

// Parses the script text. On a malformed line returns false and sets error to
// a message naming the line.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error);

}  // namespace desktop
