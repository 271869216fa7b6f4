// The desktop window: an SDL2 window with an OpenGL context, its event pump
// and buffer swap.
//
// Window title and size come from the director's view record when there is
// one ("My Game", 480 x 800 otherwise, or the configuration's window size);
// a window that would not fit the display's usable area opens at the largest
// 3:5 size that does, centred on that area. The window is resizable and the exact-fit view stretches the 480 x 800
// design area over it. GL context bits come from GLView::getGLContextAttrs
// (8, 8, 8, 8, depth 24, stencil 8).
//
// Events (pumpEvents): the left mouse button and motion while it is held are
// touch id 0; the mouse wheel is a wheel event at the cursor (notches turned
// away from the user count positive); SDL finger events keep their finger
// ids; window pixels become design points through GLView::windowToDesign
// with the current window size.
// Escape and the Android back key are KEY_BACK (6), Backspace KEY_BACKSPACE
// (7), both on release. Closing the window asks the director to end;
// minimising it sends the application to the background and restoring it
// brings it back.
#pragma once

#include <memory>
#include <string>

#include "engine/Runtime.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GLView;

class Window {
public:
    // Opens the window and makes its GL context current; null (with a log
    // line) when no window or context can be had.
    static std::unique_ptr<Window> open(const RuntimeConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Turns every pending SDL event into input-queue calls (see above).
    void pumpEvents();
    // Shows the frame drawn (swaps the buffers).
    void present();

    bool makeCurrent();
    void* getProcAddress(const char* name) const;
    // Size in window coordinates (mouse events) and in GL pixels.
    void getWindowSize(int& width, int& height) const;
    void getDrawableSize(int& width, int& height) const;
    SDL_Window* sdlWindow() const { return window_; }

    // True when a window can be shown: a display is named (DISPLAY,
    // WAYLAND_DISPLAY, or a driver by SDL_VIDEODRIVER) and the video system
    // starts on a driver that puts windows on a screen (not the offscreen or
    // dummy one) with a display. Leaves the video system as it found it.
    static bool displayAvailable();

    // The size a window wanting want_w x want_h opens at on a usable screen
    // area of area_w x area_h: the wanted size when it fits, else the largest
    // size of the design's 3:5 aspect that fits (an unknown area, 0 or less,
    // changes nothing).
    static void fitToArea(int wantW, int wantH, int areaW, int areaH, int& w, int& h);

    // Applies one SDL event for a window of the given size (window
    // coordinates). Used by pumpEvents; usable without a window.
    static void handleEvent(const SDL_Event& event, int windowWidth, int windowHeight);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::string title_;
};

// The window of the current runtime's renderer (null when there is none:
// headless or null rendering).
Window* activeWindow();

}  // namespace engine
