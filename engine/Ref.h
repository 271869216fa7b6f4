// Intrusive reference counting, the autorelease pool and retaining containers.
//
// Ownership model: every engine object starts with a count of 1 held by its
// maker. Static `create` functions call autorelease(), so the object lives until
// the pool drains at the end of the frame unless somebody retained it (a parent
// node, a RefList, an action manager ...).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

protected:
    Ref();

private:
    unsigned refCount_ = 1;
};

// The pool of objects whose release is deferred to the end of the frame.
class AutoreleasePool {
public:
    void add(Ref* object);
    // Releases every object added so far (objects added while draining are
    // released in the same drain).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }
    ~AutoreleasePool();

private:
    std::vector<Ref*> objects_;
};

// Autoreleases p when its init succeeded (ok); deletes it and answers null
// when not. The tail of a static `create`.
template <class T>
T* autoreleasedOrNull(T* p, bool ok) {
    if (!ok) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// Allocates T, runs init() (with any arguments) and autoreleases it; null when
// init fails. The usual body of a static `create`.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
    T* p = new T();
    return autoreleasedOrNull(p, p->init(static_cast<Args&&>(args)...));
}

// A smart pointer that retains what it holds.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Implicit on purpose: `RefPtr<Touch> t = new Touch()` and lists of RefPtr take the plain pointer.
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor)
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) {
        if (this != &o) reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            if (p_) p_->release();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* p) const { return p_ == p; }
    bool operator!=(const T* p) const { return p_ != p; }

private:
    T* p_ = nullptr;
};

// A vector that retains its members, like the game's ball lists. Members stay
// valid while listed even when removed from the scene graph.
template <class T>
class RefList {
public:
    RefList() = default;
    RefList(const RefList& o) : v_(o.v_) {
        for (T* p : v_) p->retain();
    }
    RefList& operator=(const RefList& o) {
        if (this != &o) {
            for (T* p : o.v_) p->retain();
            clear();
            v_ = o.v_;
        }
        return *this;
    }
    ~RefList() { clear(); }

    void pushBack(T* p) {
        if (p) {
            p->retain();
            v_.push_back(p);
        }
    }
    void insert(size_t index, T* p) {
        if (!p) return;
        p->retain();
        v_.insert(v_.begin() + static_cast<std::ptrdiff_t>(std::min(index, v_.size())), p);
    }
    // Removes the first occurrence (or every one when all is true).
    void eraseObject(T* p, bool all = false) {
        for (auto it = v_.begin(); it != v_.end();) {
            if (*it == p) {
                T* q = *it;
                it = v_.erase(it);
                q->release();
                if (!all) return;
            } else {
                ++it;
            }
        }
    }
    void erase(size_t index) {
        if (index >= v_.size()) return;
        T* q = v_[index];
        v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(index));
        q->release();
    }
    void popBack() {
        if (!v_.empty()) erase(v_.size() - 1);
    }
    void clear() {
        std::vector<T*> old;
        old.swap(v_);
        for (T* p : old) p->release();
    }
    bool contains(const T* p) const { return std::find(v_.begin(), v_.end(), p) != v_.end(); }
    long getIndex(const T* p) const {
        auto it = std::find(v_.begin(), v_.end(), p);
        return it == v_.end() ? -1 : static_cast<long>(it - v_.begin());
    }
    T* at(size_t i) const { return i < v_.size() ? v_[i] : nullptr; }
    T* front() const { return v_.empty() ? nullptr : v_.front(); }
    T* back() const { return v_.empty() ? nullptr : v_.back(); }
    size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    // A snapshot for walking while the list may change.
    std::vector<T*> snapshot() const { return v_; }
    // The members, for reading.
    const std::vector<T*>& items() const { return v_; }
    typename std::vector<T*>::const_iterator begin() const { return v_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return v_.end(); }

private:
    std::vector<T*> v_;
};

}  // namespace engine
