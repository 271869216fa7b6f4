/*
 * Opens an SDL window with an OpenGL context and turns its events into touches, wheel turns, key
 * releases and life-cycle calls for the engine. pumpEvents() first brings the title and the frame
 * size in line with the current view, then passes each waiting event to handleEvent(). Positions
 * go through toDesign() on their way to the runtime's input queue. The window holds its own share
 * of SDL's video and event subsystems, which the destructor gives back.
 */
#include "engine/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/GLRenderer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Null while there is no runtime or the director has no view yet, so callers need a fallback.
GLView* currentView() {
    Runtime* r = Runtime::current();
    return r ? r->director().getOpenGLView() : nullptr;
}

// Converts a window position, with y growing downwards, to design coordinates. Without a view it
// assumes a 480 by 800 design with y growing upwards: in a 240 by 400 window the point (120, 100)
// becomes x = 120*480/240 = 240 and y = 800-100*800/400 = 600.
Vec2 toDesign(float px, float py, int w, int h) {
    if (GLView* v = currentView()) {
        // The view converts with its own frame size, so a resize noticed between two events must
        // reach it before the next position is converted.
        if (v->getFrameSize() != Size(static_cast<float>(w), static_cast<float>(h)))
            v->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        return v->windowToDesign(px, py);
    }
    const float W = w > 0 ? static_cast<float>(w) : 480.f;
    const float H = h > 0 ? static_cast<float>(h) : 800.f;
    return Vec2(px * 480.f / W, 800.f - py * 800.f / H);
}

}  // namespace

std::unique_ptr<Window> Window::open(const RuntimeConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("Window: SDL video cannot start: %s", SDL_GetError());
        return nullptr;
    }
    std::string title = "My Game";
    // Sizes that are not positive fall back to 480 by 800. A view that already has a name or a
    // frame size overrides the title or the size below.
    int w = config.windowWidth > 0 ? config.windowWidth : 480;
    int h = config.windowHeight > 0 ? config.windowHeight : 800;
    if (GLView* v = currentView()) {
        if (!v->getViewName().empty()) title = v->getViewName();
        if (v->getFrameSize().width >= 1 && v->getFrameSize().height >= 1) {
            w = static_cast<int>(v->getFrameSize().width);
            h = static_cast<int>(v->getFrameSize().height);
        }
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.r);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.g);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.b);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.a);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);

    // The whole window on the screen: within the usable area of the first
    // display (without panels and docks), centred on it.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // If SDL cannot tell the usable area, the wanted size and SDL's own centring stay in force.
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0) {
        // The wanted sizes are passed by value, so w and h can serve as input and output at once.
        fitToArea(w, h, area.w, area.h, w, h);
        // The area need not start at 0, as a panel may take the top or left edge. A width of 480
        // in an area 1920 wide starting at 0 gives x = 720.
        x = area.x + (area.w - w) / 2;
        y = area.y + (area.h - h) / 2;
    }

    std::unique_ptr<Window> win(new Window());
    win->title_ = title;
    win->window_ = SDL_CreateWindow(title.c_str(), x, y, w, h,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win->window_) {
        log("Window: cannot open a window: %s", SDL_GetError());
        // The destructor gives the subsystems back only when there is a window, so this path does
        // it by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    win->context_ = SDL_GL_CreateContext(win->window_);
    if (!win->context_) {
        log("Window: no OpenGL context: %s", SDL_GetError());
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(win->window_, static_cast<SDL_GLContext>(win->context_));
    // Asks for buffer swaps in step with the display. The result is not checked, so a driver that
    // refuses does not stop the window from opening.
    SDL_GL_SetSwapInterval(1);
    return win;
}

// Keeps a size that fits and otherwise takes the largest whole multiple of 3 by 5 inside the area.
// For 480 by 800 in 1366 by 728, k is the smaller of 455 and 145, which gives 435 by 725. The
// shrunk window has this shape whatever shape was wanted.
void Window::fitToArea(int wantW, int wantH, int areaW, int areaH, int& w, int& h) {
    w = wantW;
    h = wantH;
    if (areaW <= 0 || areaH <= 0 || (wantW <= areaW && wantH <= areaH)) return;
    // At least 1, so that even a tiny area gives a window of 3 by 5 and not an empty one.
    const int k = std::max(1, std::min(areaW / 3, areaH / 5));
    w = 3 * k;
    h = 5 * k;
}

bool Window::displayAvailable() {
    // With no driver asked for and neither an X nor a Wayland display named
    // there is no screen to find (and probing the drivers only prints their
    // complaints).
    auto named = [](const char* variable) {
        const char* v = std::getenv(variable);
        return v && *v;
    };
    if (!named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
    // Remembers whether video was already running, so that the probe leaves SDL as it found it.
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // These two drivers start without a screen, so a successful start alone does not prove that a
    // window could be seen.
    const bool windowless = !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const bool ok = !windowless && SDL_GetNumVideoDisplays() > 0;
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        // SDL counts the starts of a subsystem, so this matches the one successful start in
        // open().
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool Window::makeCurrent() {
    return window_ && context_ && SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void* Window::getProcAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

void Window::getWindowSize(int& width, int& height) const {
    // Without a window both sizes are 0, which pumpEvents() takes as no size to pass on.
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

// The size in pixels, which on a high-density display can exceed the window size that mouse
// positions are given in.
void Window::getDrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::pumpEvents() {
    int w = 0, h = 0;
    getWindowSize(w, h);
    if (GLView* v = currentView()) {
        // An empty view name keeps the present title, and comparing with title_ avoids setting the
        // same title on every call.
        if (!v->getViewName().empty() && v->getViewName() != title_) {
            title_ = v->getViewName();
            SDL_SetWindowTitle(window_, title_.c_str());
        }
        if (w > 0 && h > 0) v->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A window event may have changed the size, so it is read again before the events behind
        // it in the queue are converted.
        if (e.type == SDL_WINDOWEVENT) getWindowSize(w, h);
        handleEvent(e, w, h);
    }
}

// Takes the window size from the caller to convert positions. Without a runtime the event is
// dropped. The left mouse button acts as touch 0.
void Window::handleEvent(const SDL_Event& e, int w, int h) {
    Runtime* r = Runtime::current();
    if (!r) return;
    InputQueue& in = r->input();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse; skipping those events keeps one finger from
            // counting as two touches.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                in.touchDown(0, toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y), w, h));
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, as a touch has no hovering.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                in.touchMove(0, toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), w, h));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                in.touchUp(0, toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y), w, h));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                const float notches =
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                // A purely sideways turn has no vertical part and is not passed on.
                if (notches != 0.f)
                    in.mouseWheel(
                        toDesign(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY), w, h),
                        notches);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = static_cast<int>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 480 wide
            // is 240 before the conversion.
            const Vec2 p = toDesign(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), w, h);
            if (e.type == SDL_FINGERDOWN) {
                in.touchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                in.touchMove(id, p);
            } else {
                in.touchUp(id, p);
            }
            break;
        }
        case SDL_KEYUP:
            // Escape stands in for the back key of a phone, and both are reported on release only.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                in.keyReleased(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK));
            } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                in.keyReleased(static_cast<int>(EventKeyboard::KeyCode::KEY_BACKSPACE));
            }
            break;
        case SDL_QUIT: r->director().end(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                r->director().end();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // A minimised window is the desktop's "app left the screen".
                if (Application* app = r->application()) app->applicationDidEnterBackground();
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                if (Application* app = r->application()) {
                    // SDL also reports a restore when a maximised window returns to its normal
                    // size. A director that is still animating was not stopped, so the application
                    // is not told that it comes back.
                    if (!r->director().isAnimating()) app->applicationWillEnterForeground();
                }
            }
            break;
        default: break;
    }
}

// Finds the window through the current renderer; null without a runtime or when the renderer is
// not the OpenGL one.
Window* activeWindow() {
    Runtime* r = Runtime::current();
    if (!r) return nullptr;
    auto* gl = dynamic_cast<GLRenderer*>(&r->renderer());
    return gl ? gl->window() : nullptr;
}

}  // namespace engine
