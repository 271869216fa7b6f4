// The game's one application object and its calls into the host activity.
//
// The engine calls the three hooks: the launch hook once (view set-up, then
// the cover screen), and the background and foreground hooks, which only stop
// and restart the frame loop.
//
// The static host calls each look their method of "HostActivity" up on every
// call; a method the host lacks is skipped and the call answers its default
// (true for isShowNodesWithZRPSMS, false for getIsSendZRPSMS).
#pragma once

#include "engine/Application.h"

class GameApp : public engine::Application {
public:
    GameApp();
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // Everything the launch hook does before it runs the first scene: GL
    // context bits, the view record, the 480 x 800 exact-fit design size, no
    // frame statistics, the "csb" search path and the 1/60 s frame interval.
    static void prepareView();

    // --- host calls ---------------------------------------------------------
    // The host wants the cover to show the message opt-in box.
    static bool isShowNodesWithZRPSMS();
    // The opt-in message was already sent.
    static bool getIsSendZRPSMS();
    // Asks the host to send the opt-in message (only while it wants the box).
    static void sendZRPSMS();
    // The host's customer-service screen.
    static void showKeFu4Java();
    // The host's about screen.
    static void showGameAbout();
    // The host's exit confirmation.
    static void showExit();
    // Quits through the host ("onExits").
    static void onExit();
};
