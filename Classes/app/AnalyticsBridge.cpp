#include "Classes/app/AnalyticsBridge.h"

#include "engine/HostBridge.h"
#include "engine/Runtime.h"

namespace {

// Asks the host for its analytics object; false when the host has no getter.
bool analyticsObject(engine::HostObject& object) {
    auto getter = engine::rt().host().lookupStatic("Umeng", "getInstance2Jni", "()Ljava/lang/Object;");
    if (!getter) return false;
    object = engine::rt().host().callStaticObjectMethod(*getter);
    return true;
}

}  // namespace

void AnalyticsBridge::initUmeng(engine::Ref* sender) {
    engine::HostObject object = 0;
    if (!analyticsObject(object)) return;
    auto init = engine::rt().host().getMethodInfo("Umeng", "init", "()V");
    if (!init) return;
    engine::rt().host().callVoidMethod(object, *init);
}

void AnalyticsBridge::updateUmeng(engine::Ref* sender, const char* text) {
    engine::HostObject object = 0;
    if (!analyticsObject(object)) return;
    auto update = engine::rt().host().getMethodInfo("Umeng", "updateUmeng", "(Ljava/lang/String;)V");
    if (!update) return;
    engine::rt().host().callVoidMethod(object, *update, text ? text : "");
}
