/*
 * Each function puts up a modal SDL box attached to the active window, and turns a failure of SDL
 * into a log line rather than an error for the caller. A false from askYesNo can therefore mean
 * No, no window or a box that failed to open.
 */
#include "engine/MessageBox.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/Window.h"

namespace engine {

bool askYesNo(const std::string& title, const std::string& text) {
    Window* window = activeWindow();
    if (!window) {
        log("message box (no window): %s: %s", title.c_str(), text.c_str());
        return false;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = window->sdlWindow();
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        log("message box could not be shown: %s", SDL_GetError());
        return false;
    }
    // Compares with the id given to the Yes button, so No (0) and a box closed without a choice
    // both count as no.
    return pressed == 1;
}

void showMessage(const std::string& title, const std::string& text) {
    Window* window = activeWindow();
    if (!window) {
        log("message box (no window): %s: %s", title.c_str(), text.c_str());
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window->sdlWindow()) != 0)
        log("message box could not be shown: %s", SDL_GetError());
}

}  // namespace engine
