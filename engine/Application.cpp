/*
 * Ties the application object to the current runtime until it is destroyed, and stops and restarts
 * the director's animation as the app leaves and returns to the screen.
 */
#include "engine/Application.h"

#include "engine/Runtime.h"

namespace engine {

Application::Application() = default;

Application::~Application() {
    if (Runtime* r = Runtime::current())
        if (r->application() == this) r->setApplication(nullptr);
}

void Application::applicationDidEnterBackground() { rt().director().stopAnimation(); }

void Application::applicationWillEnterForeground() { rt().director().startAnimation(); }

void Application::initGLContextAttrs() {}

bool Application::run() {
    // Registered first, so getInstance() already finds this object inside both hooks.
    rt().setApplication(this);
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

Application* Application::getInstance() {
    Runtime* r = Runtime::current();
    return r ? r->application() : nullptr;
}

}  // namespace engine
