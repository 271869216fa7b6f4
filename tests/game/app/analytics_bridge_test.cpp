// The analytics calls: the object comes from the host's static getter, the
// calls go to that object, and a missing method stops the call there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/AnalyticsBridge.h"
#include "engine/HostBridge.h"
#include "game/fixtures/GameTest.h"

namespace {

using engine::HostValue;

class AnalyticsBridgeTest : public GameTest {
protected:
    void registerGetter() {
        rt().host().registerStatic("Umeng", "getInstance2Jni", "()Ljava/lang/Object;",
                                   [this](const std::vector<HostValue>&) {
                                       calls.emplace_back("getInstance2Jni");
                                       return HostValue::object(42);
                                   });
    }
    void registerInit() {
        rt().host().registerInstance("Umeng", "init", "()V", [this](const std::vector<HostValue>& args) {
            calls.push_back("init on " + std::to_string(args.at(0).asObject()));
            return HostValue();
        });
    }
    void registerUpdate() {
        rt().host().registerInstance(
            "Umeng", "updateUmeng", "(Ljava/lang/String;)V", [this](const std::vector<HostValue>& args) {
                calls.push_back("update on " + std::to_string(args.at(0).asObject()) + ": " + args.at(1).asString());
                return HostValue();
            });
    }
    std::vector<std::string> calls;
};

TEST_F(AnalyticsBridgeTest, CallsGoToTheHostsObject) {
    registerGetter();
    registerInit();
    registerUpdate();
    AnalyticsBridge::initUmeng(nullptr);
    AnalyticsBridge::updateUmeng(nullptr, "level 3 \xE5\xAE\x8C");
    EXPECT_EQ(calls, (std::vector<std::string>{"getInstance2Jni", "init on 42", "getInstance2Jni",
                                               "update on 42: level 3 \xE5\xAE\x8C"}));
}

TEST_F(AnalyticsBridgeTest, AMissingMethodStopsTheCall) {
    // No getter: not even the instance method is looked up.
    registerInit();
    AnalyticsBridge::initUmeng(nullptr);
    AnalyticsBridge::updateUmeng(nullptr, "x");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(loggedLine("HostBridge: host static method Umeng.getInstance2Jni()Ljava/lang/Object; is missing"));
    EXPECT_FALSE(logged("Umeng.init"));  // a fragment: no line names the call at all

    // A getter but no update method: only the getter runs.
    registerGetter();
    log().clearCaptured();
    AnalyticsBridge::updateUmeng(nullptr, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"getInstance2Jni"}));
    EXPECT_TRUE(loggedLine("HostBridge: host method Umeng.updateUmeng(Ljava/lang/String;)V is missing"));
}

}  // namespace
