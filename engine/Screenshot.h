// Screenshots: the last frame drawn, written as a 480 x 800 RGBA PNG.
//
// Works with the offscreen renderer and in a window (call it after the frame
// is drawn and before Window::present). A renderer that cannot read back (the
// null renderer) gives a black picture, with a log line.
#pragma once

#include <string>

namespace engine {

class Renderer;

// True when the file was written.
bool saveScreenshot(Renderer& renderer, const std::string& path);

}  // namespace engine
