/*
 * Turns an input script into a list of events, one text line at a time. Each line is split on
 * whitespace into a frame number, a verb and the fields that verb takes, and the first malformed
 * line ends the parse. Line and frame counters carry over between lines, for error messages and
 * for the order check.
 */
#include "InputScript.h"

#include <cmath>
#include <sstream>

#include "engine/Event.h"

namespace desktop {

namespace {

int keyCodeOf(engine::EventKeyboard::KeyCode code) { return static_cast<int>(code); }

}  // namespace

// Events are appended to out, which is not cleared first; after a failure it still holds those
// from the lines before the bad one. error is written only on failure.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF ending, which would otherwise show up in
        // error messages.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(lineNo) + ": " + why + ": '" + line + "'";
            return false;
        };
        long frame = 0;
        std::string verb;
        if (!(ls >> frame) || frame < 0) return fail("expected a frame number of 0 or more");
        // Equal frames pass, so several events can share a frame: 5, 5, 9 is accepted, 5, 9, 8
        // fails at 8.
        if (frame < lastFrame) return fail("frames must not decrease");
        if (!(ls >> verb)) return fail("expected down, move, up, key or wheel");
        InputEvent ev;
        ev.frame = frame;
        if (verb == "key") {
            std::string key;
            if (!(ls >> key)) return fail("expected a key name");
            if (key == "back") ev.keyCode = keyCodeOf(engine::EventKeyboard::KeyCode::KEY_BACK);
            else if (key == "backspace") ev.keyCode = keyCodeOf(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
            else return fail("unknown key '" + key + "' (back or backspace)");
            ev.kind = InputEvent::Key;
        } else if (verb == "wheel") {
            ev.kind = InputEvent::Wheel;
            if (!(ls >> ev.x >> ev.y) || !std::isfinite(ev.x) || !std::isfinite(ev.y))
                return fail("expected X and Y in design units");
            if (!(ls >> ev.notches) || !std::isfinite(ev.notches)) return fail("expected the notches turned");
        } else {
            if (verb == "down") ev.kind = InputEvent::Down;
            else if (verb == "move") ev.kind = InputEvent::Move;
            else if (verb == "up") ev.kind = InputEvent::Up;
            else return fail("unknown event '" + verb + "'");
            if (!(ls >> ev.id) || ev.id < 0) return fail("expected a touch id of 0 or more");
            if (!(ls >> ev.x >> ev.y) || !std::isfinite(ev.x) || !std::isfinite(ev.y))
                return fail("expected X and Y in design units");
        }
        // Anything left over is an error, even a trailing # comment.
        std::string extra;
        if (ls >> extra) return fail("unexpected text '" + extra + "'");
        lastFrame = frame;
        out.push_back(ev);
    }
    return true;
}

}  // namespace desktop
