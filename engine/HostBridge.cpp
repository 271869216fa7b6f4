/*
 * Keeps host functions in one map keyed by class, method name and signature, and runs them through
 * records copied out of that map. A caller first looks up a HostMethod, then hands it to the call
 * method that fits its kind and result. Both lookups share one search and the calls share one
 * dispatcher, so the static/instance check is made at lookup and again at the call. Failures are
 * logged and come back as an empty optional or a Void value instead of an exception.
 */
#include "engine/HostBridge.h"

#include "engine/Log.h"

namespace engine {

// Each factory sets the type tag and the one matching field; the others keep their defaults, which
// is what the accessors for other types answer.
HostValue HostValue::boolean(bool b) {
    HostValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

HostValue HostValue::string(std::string s) {
    HostValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

HostValue HostValue::object(HostObject o) {
    HostValue v;
    v.type_ = Type::Object;
    v.object_ = o;
    return v;
}

HostBridge::HostBridge() = default;
HostBridge::~HostBridge() = default;

// The kind is stored in the entry and is not part of the key, so a static and an instance method
// with the same three names replace each other.
void HostBridge::registerStatic(const std::string& cls, const std::string& name, const std::string& sig,
                                HostFunction fn) {
    methods_[Key(cls, name, sig)] = Entry{true, std::move(fn)};
}

void HostBridge::registerInstance(const std::string& cls, const std::string& name, const std::string& sig,
                                  HostFunction fn) {
    methods_[Key(cls, name, sig)] = Entry{false, std::move(fn)};
}

bool HostBridge::unregister(const std::string& cls, const std::string& name, const std::string& sig) {
    return methods_.erase(Key(cls, name, sig)) != 0;
}

void HostBridge::clear() { methods_.clear(); }

bool HostBridge::isRegistered(const std::string& cls, const std::string& name, const std::string& sig) const {
    return methods_.count(Key(cls, name, sig)) != 0;
}

std::optional<HostMethod> HostBridge::lookup(const std::string& cls, const std::string& name, const std::string& sig,
                                             bool wantStatic) const {
    auto it = methods_.find(Key(cls, name, sig));
    // An entry of the other kind or with an empty std::function counts as missing, although
    // isRegistered answers true for it.
    if (it == methods_.end() || it->second.isStatic != wantStatic || !it->second.function) {
        log("HostBridge: host %smethod %s.%s%s is missing", wantStatic ? "static " : "", cls.c_str(), name.c_str(),
            sig.c_str());
        return std::nullopt;
    }
    return HostMethod{cls, name, sig, wantStatic, it->second.function};
}

std::optional<HostMethod> HostBridge::lookupStatic(const std::string& cls, const std::string& name,
                                                   const std::string& sig) const {
    return lookup(cls, name, sig, true);
}

std::optional<HostMethod> HostBridge::getMethodInfo(const std::string& cls, const std::string& name,
                                                    const std::string& sig) const {
    return lookup(cls, name, sig, false);
}

HostValue HostBridge::invoke(const HostMethod& method, bool wantStatic, std::vector<HostValue> args) const {
    // Repeated here because the caller may pass a record from the other lookup, or one it filled
    // in itself; calling an empty std::function would throw.
    if (method.isStatic != wantStatic || !method.function) {
        log("HostBridge: %s.%s%s cannot be called as a%s method", method.className.c_str(), method.methodName.c_str(),
            method.signature.c_str(), wantStatic ? " static" : "n instance");
        // A Void value reads as false through asBool and as 0 through asObject, so the typed
        // wrappers need no error path.
        return HostValue();
    }
    return method.function(args);
}

bool HostBridge::callStaticBooleanMethod(const HostMethod& method) const { return invoke(method, true, {}).asBool(); }

void HostBridge::callStaticVoidMethod(const HostMethod& method) const { invoke(method, true, {}); }

HostObject HostBridge::callStaticObjectMethod(const HostMethod& method) const {
    return invoke(method, true, {}).asObject();
}

void HostBridge::callVoidMethod(HostObject object, const HostMethod& method) const {
    if (!object) {
        log("HostBridge: %s.%s%s called on a null object; skipped", method.className.c_str(), method.methodName.c_str(),
            method.signature.c_str());
        return;
    }
    // The object handle must stay first, since host functions read it as args[0].
    invoke(method, false, {HostValue::object(object)});
}

void HostBridge::callVoidMethod(HostObject object, const HostMethod& method, const std::string& utf8) const {
    if (!object) {
        log("HostBridge: %s.%s%s called on a null object; skipped", method.className.c_str(), method.methodName.c_str(),
            method.signature.c_str());
        return;
    }
    invoke(method, false, {HostValue::object(object), HostValue::string(utf8)});
}

}  // namespace engine
