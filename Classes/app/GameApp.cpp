#include "Classes/app/GameApp.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "Classes/app/newGameFengmian.h"

namespace {

const char* const kHostClass = "HostActivity";

void setContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.r = 8;
    attrs.g = 8;
    attrs.b = 8;
    attrs.a = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

// A "()Z" host method, or `fallback` when the host lacks it.
bool callBool(const char* name, bool fallback) {
    engine::HostBridge& host = engine::rt().host();
    auto method = host.lookupStatic(kHostClass, name, "()Z");
    if (!method) return fallback;
    return host.callStaticBooleanMethod(*method);
}

// A "()V" host method; nothing when the host lacks it.
void callVoid(const char* name) {
    engine::HostBridge& host = engine::rt().host();
    auto method = host.lookupStatic(kHostClass, name, "()V");
    if (!method) return;
    host.callStaticVoidMethod(*method);
}

}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

void GameApp::initGLContextAttrs() { setContextAttrs(); }

void GameApp::prepareView() {
    setContextAttrs();
    engine::Director& director = engine::rt().director();
    if (!director.getOpenGLView()) {
        engine::GLView* view = engine::GLView::create("My Game");
        view->setFrameSize(480.f, 800.f);
        director.setOpenGLView(view);
    }
    director.getOpenGLView()->setDesignResolutionSize(480.f, 800.f, engine::ResolutionPolicy::EXACT_FIT);
    director.setDisplayStats(false);
    engine::rt().files().addSearchPath("csb");
    director.setAnimationInterval(1.0 / 60);
}

bool GameApp::applicationDidFinishLaunching() {
    prepareView();
    engine::rt().director().runWithScene(newGameFengmian::createScene());
    return true;
}

void GameApp::applicationDidEnterBackground() { engine::rt().director().stopAnimation(); }

void GameApp::applicationWillEnterForeground() { engine::rt().director().startAnimation(); }

bool GameApp::isShowNodesWithZRPSMS() { return callBool("isShowNodesWithZRPSMS", true); }

bool GameApp::getIsSendZRPSMS() { return callBool("getIsSendZRPSMS", false); }

void GameApp::sendZRPSMS() {
    if (!isShowNodesWithZRPSMS()) return;
    callVoid("sendZRPSMS");
}

void GameApp::showKeFu4Java() {
    engine::log("3213");
    callVoid("showKeFu4Java");
}

void GameApp::showGameAbout() {
    engine::log("32155");
    callVoid("showGameAbout");
}

void GameApp::showExit() { callVoid("showExit"); }

void GameApp::onExit() {
    engine::log("exit");
    callVoid("onExits");
}
