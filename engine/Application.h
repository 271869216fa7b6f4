// The application base: the hooks the engine calls on the game's one
// application object. The program (or a test) makes the object, hands it to
// the runtime (Runtime::setApplication) and calls run(), which calls the
// launch hook once.
#pragma once

#include "engine/Director.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sets up the view and runs the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app left the screen: by default the frame loop stops.
    virtual void applicationDidEnterBackground();
    // The app is back on screen: by default the frame loop starts again.
    virtual void applicationWillEnterForeground();
    // Sets the GL context attributes before the window is made.
    virtual void initGLContextAttrs();

    // Registers with the current runtime, asks for the GL context attributes
    // and calls the launch hook; returns what it returned.
    bool run();

    // The application of the current runtime (null when none was set).
    static Application* getInstance();
};

}  // namespace engine
