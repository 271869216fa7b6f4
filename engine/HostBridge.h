// The host bridge: the game's calls into the platform host (the activity that
// shows the exit confirmation, the customer-service screen, analytics, ...).
//
// Host methods are registered under (class name, method name, signature),
// with signatures in the usual JNI notation:
//   "()Z"                    no arguments, returns a boolean
//   "()V"                    no arguments, returns nothing
//   "()Ljava/lang/Object;"   no arguments, returns an object handle
//   "(Ljava/lang/String;)V"  one string argument, returns nothing
// The registry is empty by default; the desktop program registers its host
// and tests register fakes.
//
// Calling is two steps, as on the device: look the method up (every call,
// nothing is cached), then call through the record. A lookup that finds
// nothing logs "HostBridge: host [static ]method <class>.<name><sig> is
// missing" and answers none, so the caller calls nothing and uses its own
// default.
//
//   if (auto m = rt().host().lookupStatic("HostActivity", "showExit", "()V"))
//       rt().host().callStaticVoidMethod(*m);
//
// Instance methods get the object they are called on as args[0] (a
// HostValue holding the HostObject), followed by the call's own arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

// An object living on the host side, by handle; 0 is the null object.
using HostObject = uint64_t;

// A value passed to or returned by a host method.
class HostValue {
public:
    enum class Type { Void, Bool, String, Object };

    HostValue() = default;
    static HostValue boolean(bool b);
    static HostValue string(std::string s);
    static HostValue object(HostObject o);

    Type type() const { return type_; }
    bool asBool() const { return type_ == Type::Bool && bool_; }
    // "" unless a string.
    const std::string& asString() const { return string_; }
    // 0 unless an object.
    HostObject asObject() const { return type_ == Type::Object ? object_ : 0; }

private:
    Type type_ = Type::Void;
    bool bool_ = false;
    std::string string_;
    HostObject object_ = 0;
};

using HostFunction = std::function<HostValue(const std::vector<HostValue>& args)>;

// What a lookup finds: the method's key and a copy of its function, so the
// record stays callable even if the method is unregistered meanwhile.
struct HostMethod {
    std::string className, methodName, signature;
    bool isStatic = true;
    HostFunction function;
};

class HostBridge {
public:
    HostBridge();
    ~HostBridge();

    // Registers (or replaces) a method.
    void registerStatic(const std::string& cls, const std::string& name, const std::string& sig, HostFunction fn);
    void registerInstance(const std::string& cls, const std::string& name, const std::string& sig, HostFunction fn);
    // False when there was no such method.
    bool unregister(const std::string& cls, const std::string& name, const std::string& sig);
    void clear();
    // Whether a method is registered (no log line either way).
    bool isRegistered(const std::string& cls, const std::string& name, const std::string& sig) const;

    // Lookups; none (after a log line) when missing or of the other kind.
    std::optional<HostMethod> lookupStatic(const std::string& cls, const std::string& name,
                                           const std::string& sig) const;
    std::optional<HostMethod> getMethodInfo(const std::string& cls, const std::string& name,
                                            const std::string& sig) const;

    // Static calls. A non-boolean answer of a "()Z" method reads as false; a
    // non-object answer of an object method as the null object.
    bool callStaticBooleanMethod(const HostMethod& method) const;
    void callStaticVoidMethod(const HostMethod& method) const;
    HostObject callStaticObjectMethod(const HostMethod& method) const;

    // Instance calls on `object`; a call on the null object is logged and skipped.
    void callVoidMethod(HostObject object, const HostMethod& method) const;
    void callVoidMethod(HostObject object, const HostMethod& method, const std::string& utf8) const;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        bool isStatic;
        HostFunction function;
    };
    std::optional<HostMethod> lookup(const std::string& cls, const std::string& name, const std::string& sig,
                                     bool wantStatic) const;
    HostValue invoke(const HostMethod& method, bool wantStatic, std::vector<HostValue> args) const;

    std::map<Key, Entry> methods_;
};

}  // namespace engine
