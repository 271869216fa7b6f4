// The desktop's answers to the game's host calls.
//
// Every call logs "desktop host: <method>". In a window the exit
// confirmation is a Yes/No message box (Yes quits), the customer-service and
// about calls show a short message box and onExits quits. The opt-in calls
// answer as --host says (no opt-in box, nothing sent by default). Headless,
// the message boxes are only logged and the exit confirmation answers
// --host showExit=true|false (default false: stay). --host NAME=absent leaves
// the method unregistered, so the game sees it missing.
#include <string>

#include "Program.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Runtime.h"

namespace desktop {

namespace {

const char* const kHostClass = "HostActivity";

// The --host value of a method ("" when not given).
std::string hostValue(const Options& options, const std::string& name) {
    auto it = options.host.find(name);
    return it == options.host.end() ? std::string() : it->second;
}

}  // namespace

void installDesktopHost(const Options& options) {
    engine::HostBridge& host = engine::rt().host();
    const bool headless = options.headless;

    auto install = [&](const std::string& name, const std::string& sig, engine::HostFunction fn) {
        if (hostValue(options, name) == "absent") {
            engine::log("desktop host: %s left out (--host %s=absent)", name.c_str(), name.c_str());
            return;
        }
        host.registerStatic(kHostClass, name, sig, [name, fn](const std::vector<engine::HostValue>& args) {
            engine::log("desktop host: %s", name.c_str());
            return fn(args);
        });
    };
    auto answer = [&](const std::string& name) {
        bool value = hostValue(options, name) == "true";
        return [value](const std::vector<engine::HostValue>&) { return engine::HostValue::boolean(value); };
    };

    install("isShowNodesWithZRPSMS", "()Z", answer("isShowNodesWithZRPSMS"));
    install("getIsSendZRPSMS", "()Z", answer("getIsSendZRPSMS"));
    install("sendZRPSMS", "()V", [](const std::vector<engine::HostValue>&) {
        engine::log("desktop host: no text message is sent on the desktop");
        return engine::HostValue();
    });
    install("showKeFu4Java", "()V", [](const std::vector<engine::HostValue>&) {
        engine::showMessage("Customer service", "Customer service is not available on the desktop.");
        return engine::HostValue();
    });
    install("showGameAbout", "()V", [](const std::vector<engine::HostValue>&) {
        engine::showMessage("About", "A bubble-shooter game.");
        return engine::HostValue();
    });
    const bool headlessQuits = hostValue(options, "showExit") == "true";
    install("showExit", "()V", [headless, headlessQuits](const std::vector<engine::HostValue>&) {
        bool quit = false;
        if (headless) {
            quit = headlessQuits;
            engine::log("desktop host: exit confirmation (headless) answered %s", quit ? "yes" : "no");
        } else {
            quit = engine::askYesNo("Quit", "Do you want to quit the game?");
        }
        if (quit) engine::rt().director().end();
        return engine::HostValue();
    });
    install("onExits", "()V", [](const std::vector<engine::HostValue>&) {
        engine::rt().director().end();
        return engine::HostValue();
    });
}

}  // namespace desktop
