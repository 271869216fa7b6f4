// The host bridge: lookups that fail and succeed, and calls reaching fakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/LogLines.h"

namespace {

using engine::HostMethod;
using engine::HostObject;
using engine::HostValue;
using engine::Runtime;
using engine::RuntimeConfig;

// A fake host that records the calls it gets.
struct FakeHost {
    // Grows with each call in order, while lastArgs is overwritten and describes the latest call
    // alone.
    std::vector<std::string> calls;
    std::vector<HostValue> lastArgs;

    // Builds a function to register with the bridge. The name and result are copied into it, but
    // the fake is held by pointer, so the FakeHost must outlive any call made through the bridge
    // or through a looked-up record. The name is a label for the calls list and need not match the
    // registered method.
    engine::HostFunction answer(const std::string& name, HostValue result) {
        return [this, name, result](const std::vector<HostValue>& args) {
            calls.push_back(name);
            lastArgs = args;
            return result;
        };
    }
};

TEST(HostBridgeTest, LookupsMatchClassNameAndSignatureExactly) {
    Runtime rt(RuntimeConfig::forTests());
    auto& host = rt.host();
    EXPECT_FALSE(host.lookupStatic("HostActivity", "showExit", "()V"));  // empty by default
    EXPECT_TRUE(support::loggedLine(rt.log(), "HostBridge: host static method HostActivity.showExit()V is missing"));

    FakeHost fake;
    host.registerStatic("HostActivity", "showExit", "()V", fake.answer("showExit", HostValue()));
    host.registerInstance("Umeng", "init", "()V", fake.answer("init", HostValue()));
    struct Case {
        const char *cls, *name, *sig;
        bool isStatic, found;
    };
    // Two methods are registered, one static and one instance. The failing rows change the
    // signature, the letter case, the class or the kind of lookup, to show that a near match does
    // not count.
    const Case cases[] = {
        {"HostActivity", "showExit", "()V", true, true},
        {"HostActivity", "showExit", "()Z", true, false},
        {"HostActivity", "showexit", "()V", true, false},
        {"Umeng", "showExit", "()V", true, false},
        {"HostActivity", "showExit", "()V", false, false},  // static is not an instance method
        {"Umeng", "init", "()V", false, true},
        {"Umeng", "init", "()V", true, false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a "missing" line left by an earlier lookup cannot satisfy
        // or spoil the log check below. A found method must log no such line.
        rt.log().clearCaptured();
        auto m = c.isStatic ? host.lookupStatic(c.cls, c.name, c.sig) : host.getMethodInfo(c.cls, c.name, c.sig);
        EXPECT_EQ(m.has_value(), c.found) << c.cls << "." << c.name << c.sig << " static=" << c.isStatic;
        EXPECT_EQ(support::loggedLike(rt.log(), "HostBridge: host {} is missing"), !c.found);
    }
    EXPECT_TRUE(fake.calls.empty());  // lookups call nothing

    // Lookups happen on every call: once unregistered, it is gone.
    EXPECT_TRUE(host.unregister("HostActivity", "showExit", "()V"));
    // The second removal finds nothing and says so with false.
    EXPECT_FALSE(host.unregister("HostActivity", "showExit", "()V"));
    EXPECT_FALSE(host.lookupStatic("HostActivity", "showExit", "()V"));
}

TEST(HostBridgeTest, StaticCallsReturnTheHostsAnswers) {
    Runtime rt(RuntimeConfig::forTests());
    auto& host = rt.host();
    FakeHost fake;
    host.registerStatic("HostActivity", "isShowNodesWithZRPSMS", "()Z",
                        fake.answer("isShow", HostValue::boolean(true)));
    host.registerStatic("HostActivity", "getIsSendZRPSMS", "()Z", fake.answer("getIsSend", HostValue::boolean(false)));
    // Declared as ()Z but answering with a string. The boolean call below gives false for it, so
    // even a "yes" is not converted to true.
    host.registerStatic("HostActivity", "odd", "()Z", fake.answer("odd", HostValue::string("yes")));
    host.registerStatic("HostActivity", "sendZRPSMS", "()V", fake.answer("send", HostValue()));
    host.registerStatic("Umeng", "getInstance2Jni", "()Ljava/lang/Object;",
                        fake.answer("getInstance", HostValue::object(42)));

    // The lookups are dereferenced without a check, which relies on the registrations above: a
    // name, class or signature that differs between the two places would dereference an empty
    // optional.
    EXPECT_TRUE(host.callStaticBooleanMethod(*host.lookupStatic("HostActivity", "isShowNodesWithZRPSMS", "()Z")));
    EXPECT_FALSE(host.callStaticBooleanMethod(*host.lookupStatic("HostActivity", "getIsSendZRPSMS", "()Z")));
    EXPECT_FALSE(host.callStaticBooleanMethod(*host.lookupStatic("HostActivity", "odd", "()Z")));
    host.callStaticVoidMethod(*host.lookupStatic("HostActivity", "sendZRPSMS", "()V"));
    EXPECT_EQ(host.callStaticObjectMethod(*host.lookupStatic("Umeng", "getInstance2Jni", "()Ljava/lang/Object;")),
              HostObject{42});
    // These are the labels given to answer(), in call order. "odd" is among them, so the
    // mismatched answer was really fetched and then turned into false.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"isShow", "getIsSend", "odd", "send", "getInstance"}));
    EXPECT_TRUE(fake.lastArgs.empty());

    // A record keeps working after the method goes away (it was looked up before).
    HostMethod send = *host.lookupStatic("HostActivity", "sendZRPSMS", "()V");
    host.clear();
    host.callStaticVoidMethod(send);
    EXPECT_EQ(fake.calls.back(), "send");
}

TEST(HostBridgeTest, InstanceCallsGetTheirObjectAndString) {
    Runtime rt(RuntimeConfig::forTests());
    auto& host = rt.host();
    FakeHost fake;
    host.registerInstance("Umeng", "init", "()V", fake.answer("init", HostValue()));
    host.registerInstance("Umeng", "updateUmeng", "(Ljava/lang/String;)V", fake.answer("update", HostValue()));

    auto init = host.getMethodInfo("Umeng", "init", "()V");
    ASSERT_TRUE(init);
    // 42 is just a number for the fake. The object travels as the first argument, so a method with
    // the signature ()V still receives one argument.
    host.callVoidMethod(42, *init);
    ASSERT_EQ(fake.lastArgs.size(), 1u);
    EXPECT_EQ(fake.lastArgs[0].asObject(), HostObject{42});

    auto update = host.getMethodInfo("Umeng", "updateUmeng", "(Ljava/lang/String;)V");
    ASSERT_TRUE(update);
    // The string follows the object, which makes two arguments. The escaped bytes stand at the end
    // of the literal because a hex escape takes in all hex digits that follow it.
    host.callVoidMethod(42, *update, "level 3 \xe5\xae\x8c");  // UTF-8 passes through untouched
    ASSERT_EQ(fake.lastArgs.size(), 2u);
    EXPECT_EQ(fake.lastArgs[1].type(), HostValue::Type::String);
    EXPECT_EQ(fake.lastArgs[1].asString(), "level 3 \xe5\xae\x8c");

    // The null object and a static record used as an instance one call nothing.
    host.callVoidMethod(0, *update, "x");
    host.registerStatic("Umeng", "stat", "()V", fake.answer("stat", HostValue()));
    // The record comes from lookupStatic and is then passed to the instance call. The calls list
    // below still holds just init and update, once each, which shows that neither this call nor
    // the one on the null object reached the fake.
    host.callVoidMethod(42, *host.lookupStatic("Umeng", "stat", "()V"));
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"init", "update"}));
    EXPECT_TRUE(support::loggedLine(
        rt.log(), "HostBridge: Umeng.updateUmeng(Ljava/lang/String;)V called on a null object; skipped"));
}

}  // namespace
