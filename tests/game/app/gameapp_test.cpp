// The application object, its host calls and the desktop's host and screens.
#include "Classes/app/GameApp.h"

#include "../desktop/Options.h"
#include "../desktop/Program.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "Classes/app/newGameFengmian.h"
#include "game/fixtures/GameTest.h"
#include "Classes/app/zulConst.h"

namespace {

using engine::HostValue;

class GameAppTest : public GameTest {
public:
    // This destructor runs before that of GameTest, so the scenes go while the base fixture is
    // still whole, even when a failed ASSERT has left the test body early.
    ~GameAppTest() override { dropScenes(); }

protected:
    // Registers a host method that counts its calls and answers `answer`.
    void fake(const char* name, const char* sig, int* calls, bool answer = false) {
        // The lambda keeps the raw counter pointer and a copy of `answer`, so the counter has to
        // outlive every call to the host method. Methods registered as ()V return the boolean too,
        // and the tests look only at their counts.
        rt().host().registerStatic("HostActivity", name, sig, [calls, answer](const std::vector<HostValue>&) {
            ++*calls;
            return HostValue::boolean(answer);
        });
    }
    newGameFengmian* runningCover() {
        // Anything but a scene with exactly one child gives nullptr, so a non-null result also
        // proves that the cover stands alone in its scene.
        engine::Scene* s = rt().director().getRunningScene();
        if (!s || s->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<newGameFengmian*>(s->getChildren()[0]);
    }
};

TEST_F(GameAppTest, LaunchSetsUpTheViewAndRunsTheCover) {
    GameApp app;
    ASSERT_TRUE(app.run());
    EXPECT_EQ(engine::Application::getInstance(), &app);
    engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.r, 8);
    EXPECT_EQ(attrs.g, 8);
    EXPECT_EQ(attrs.b, 8);
    EXPECT_EQ(attrs.a, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    engine::Director& d = rt().director();
    ASSERT_NE(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.getOpenGLView()->getDesignResolutionSize(), engine::Size(480, 800));
    // EXACT_FIT stretches each axis on its own, so the 480 x 800 area covers the whole frame
    // without borders or cropping.
    EXPECT_EQ(d.getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 0.016666666666666666);
    bool csb = false;
    // One search path containing /csb/ is enough; its place in the list is not checked.
    for (const std::string& p : rt().files().getSearchPaths()) csb = csb || p.find("/csb/") != std::string::npos;
    EXPECT_TRUE(csb);
    EXPECT_NE(runningCover(), nullptr);
    EXPECT_FALSE(d.isTransitioning());
    // The local app is destroyed at the end of this body, before the fixture's destructor runs, so
    // the scenes are dropped here while the application object still exists.
    dropScenes();
}

TEST_F(GameAppTest, AnyScreenShapeIsFilledByTheDesignArea) {
    GameApp::prepareView();
    engine::GLView* view = rt().director().getOpenGLView();
    ASSERT_NE(view, nullptr);
    // The frames are taller than the design shape, wider than it, and equal to it. For 1080 x 1920
    // the axes scale by 2.25 and 2.4, for 1000 x 500 by about 2.08 and 0.625.
    for (engine::Size frame : {engine::Size(1080, 1920), engine::Size(1000, 500), engine::Size(480, 800)}) {
        view->setFrameSize(frame.width, frame.height);
        // Window y grows downwards and design y upwards, so the window's top left corner is (0,
        // 800) and its bottom right corner (480, 0).
        EXPECT_EQ(view->windowToDesign(0, 0), engine::Vec2(0, 800));
        EXPECT_EQ(view->windowToDesign(frame.width, frame.height), engine::Vec2(480, 0));
    }
}

TEST_F(GameAppTest, BackgroundFreezesTheCoverAndForegroundGoesOnWithoutReloading) {
    GameApp app;
    app.run();
    newGameFengmian* cover = runningCover();
    ASSERT_NE(cover, nullptr);
    frames(4);
    int ticks = cover->getCoverTicks();
    app.applicationDidEnterBackground();
    rt().settings().setIntegerForKey("life", 1);  // changed behind the game's back
    frames(30);
    EXPECT_EQ(cover->getCoverTicks(), ticks);
    app.applicationWillEnterForeground();
    frames(5);
    EXPECT_GT(cover->getCoverTicks(), ticks);
    // The same pointer means that the cover was resumed and not built anew.
    EXPECT_EQ(runningCover(), cover);
    // Reading the settings again would give the 1 written above; 5 is the value zulConst already
    // held in memory.
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
    dropScenes();
}

TEST_F(GameAppTest, HostCallsReachTheHostOrAnswerTheirDefaults) {
    // Nothing registered: the defaults, and the three log lines anyway.
    EXPECT_TRUE(GameApp::isShowNodesWithZRPSMS());
    EXPECT_FALSE(GameApp::getIsSendZRPSMS());
    // With no host the opt-in question answers true, so this call gets past it and tries the host
    // method, which leaves the "is missing" line checked below.
    GameApp::sendZRPSMS();
    GameApp::showKeFu4Java();
    GameApp::showGameAbout();
    GameApp::showExit();
    GameApp::onExit();
    for (const char* line : {"3213", "32155", "exit"}) EXPECT_TRUE(loggedLine(line)) << line;
    EXPECT_TRUE(loggedLine("HostBridge: host static method HostActivity.sendZRPSMS()V is missing"));

    int show = 0, sent = 0, send = 0, kefu = 0, about = 0, exitBox = 0, quit = 0;
    // Both answers are the opposite of the defaults checked above, so the results can only come
    // from the host.
    fake("isShowNodesWithZRPSMS", "()Z", &show, false);
    fake("getIsSendZRPSMS", "()Z", &sent, true);
    fake("sendZRPSMS", "()V", &send);
    fake("showKeFu4Java", "()V", &kefu);
    fake("showGameAbout", "()V", &about);
    fake("showExit", "()V", &exitBox);
    fake("onExits", "()V", &quit);
    EXPECT_FALSE(GameApp::isShowNodesWithZRPSMS());
    EXPECT_TRUE(GameApp::getIsSendZRPSMS());
    GameApp::showKeFu4Java();
    GameApp::showGameAbout();
    GameApp::showExit();
    GameApp::onExit();
    EXPECT_EQ(kefu + about + exitBox + quit, 4);
    // While the host wants no box, sending asks that first and goes no further.
    log().clearCaptured();
    GameApp::sendZRPSMS();
    // One question came from the direct call above and the second from inside sendZRPSMS.
    EXPECT_EQ(show, 2);
    EXPECT_EQ(send, 0);
    // With the method gone, an attempt to call it would log that it is missing. The log was
    // cleared above, so the line from the first part of the test cannot be mistaken for a new one.
    rt().host().unregister("HostActivity", "sendZRPSMS", "()V");
    GameApp::sendZRPSMS();
    EXPECT_FALSE(logged("sendZRPSMS()V is missing"));  // a fragment: not even looked up, as a static or a member

    // Registering the name again replaces the earlier answer, while `show` keeps counting from its
    // old value. sendZRPSMS has to be registered again because it was removed above.
    fake("isShowNodesWithZRPSMS", "()Z", &show, true);
    fake("sendZRPSMS", "()V", &send);
    GameApp::sendZRPSMS();
    EXPECT_EQ(send, 1);
}

TEST_F(GameAppTest, DesktopHostAnswersAsTheFlagsSay) {
    desktop::Options opts;
    opts.headless = true;
    // The map goes from a host method's name to a text: "true" sets the answer, and "absent"
    // leaves the method unregistered.
    opts.host["getIsSendZRPSMS"] = "true";
    opts.host["showGameAbout"] = "absent";
    desktop::installDesktopHost(opts);
    engine::HostBridge& host = rt().host();
    for (const char* name : {"isShowNodesWithZRPSMS", "getIsSendZRPSMS"})
        EXPECT_TRUE(host.isRegistered("HostActivity", name, "()Z")) << name;
    for (const char* name : {"sendZRPSMS", "showKeFu4Java", "showExit", "onExits"})
        EXPECT_TRUE(host.isRegistered("HostActivity", name, "()V")) << name;
    EXPECT_FALSE(host.isRegistered("HostActivity", "showGameAbout", "()V"));
    EXPECT_FALSE(host.isRegistered("Umeng", "getInstance2Jni", "()Ljava/lang/Object;"));

    // Without a host this would be true, so the false shows that the desktop host answered.
    EXPECT_FALSE(GameApp::isShowNodesWithZRPSMS());  // no opt-in box on the desktop
    EXPECT_TRUE(GameApp::getIsSendZRPSMS());
    EXPECT_TRUE(loggedLine("desktop host: getIsSendZRPSMS"));
    // showExit has no entry in the options, so the confirmation counts as refused and the director
    // runs on. onExit asks nothing and ends it.
    GameApp::showExit();  // headless, answered no
    EXPECT_TRUE(loggedLine("desktop host: showExit"));
    EXPECT_FALSE(rt().director().isEnded());
    GameApp::onExit();
    EXPECT_TRUE(rt().director().isEnded());
}

TEST_F(GameAppTest, HeadlessExitConfirmationAnsweredYesQuits) {
    desktop::Options opts;
    opts.headless = true;
    opts.host["showExit"] = "true";
    desktop::installDesktopHost(opts);
    GameApp::showExit();
    EXPECT_TRUE(rt().director().isEnded());
    EXPECT_TRUE(loggedLine("desktop host: exit confirmation (headless) answered yes"));
}

TEST_F(GameAppTest, EveryScreenCanBeStartedByName) {
    // The scenes are only built here and none is run, so this checks the names and the
    // construction, not the screens' behaviour.
    for (const char* name : {"newGameFengmian", "Loading", "qzqidong", "testQiu", "newDrawChooseMap"}) {
        engine::Scene* scene = desktop::makeSceneByName(name);
        EXPECT_NE(scene, nullptr) << name;
    }
    EXPECT_EQ(desktop::makeSceneByName("noSuchScreen"), nullptr);
    desktop::setStartLevel(12);
    EXPECT_EQ(zulConst::getGate(), 12);
    engine::Application* app = desktop::makeApplication();
    EXPECT_NE(dynamic_cast<GameApp*>(app), nullptr);
    EXPECT_TRUE(loggedLine("desktop start hook: creating the application"));
    // makeApplication hands the object over to its caller, who has to delete it.
    delete app;
}

}  // namespace
