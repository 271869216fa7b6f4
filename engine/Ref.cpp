#include "engine/Ref.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (refCount_ == 0) {
        log("Assert failed: release of an object whose count is already zero");
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    if (Runtime* r = Runtime::current()) {
        r->pool().add(this);
    } else {
        // No runtime, no pool: the maker's count is never given back. Say so
        // instead of leaking silently.
        log("Assert failed: autorelease without a runtime");
    }
    return this;
}

void AutoreleasePool::add(Ref* object) {
    if (object) objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease more; those
    // are released in this same drain.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* o : batch) o->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool::~AutoreleasePool() { drain(); }

}  // namespace engine
