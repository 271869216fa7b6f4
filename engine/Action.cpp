#include "engine/Action.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// --- Action -------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

bool Action::isCancelled() const {
    const Action* a = this;
    while (a->owner_) a = a->owner_;
    return a->cancelled_;
}

void Action::adopt(Action* child) {
    if (child) child->owner_ = this;
}

// --- FiniteTimeAction ---------------------------------------------------------

void FiniteTimeAction::updateToTime(double time) {
    const double d = exactDuration();
    float t;
    if (d <= 0.0 || time + kActionTimeEpsilon >= d) {
        t = 1.f;
    } else if (time <= 0.0) {
        t = 0.f;
    } else {
        t = static_cast<float>(time / d);
    }
    update(t);
}

// --- ActionInstant ------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1.f);
    done_ = true;
}

// --- ActionInterval -----------------------------------------------------------

bool ActionInterval::initWithDuration(float d) {
    duration_ = d > 0.f ? d : 0.f;
    elapsed_ = 0.0;
    firstTick_ = true;
    done_ = false;
    return true;
}

bool ActionInterval::isDone() const { return done_; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.0;
    } else {
        elapsed_ += dt;
    }
    updateToTime(elapsed_);
    done_ = elapsed_ + kActionTimeEpsilon >= exactDuration();
}

// --- ActionManager --------------------------------------------------------------

namespace {

struct Slot {
    Action* action = nullptr;  // null once removed
};

struct Entry {
    Node* target = nullptr;
    bool paused = false;
    std::vector<Slot> slots;
    size_t alive = 0;
    bool empty = false;  // counted in emptyEntries
};

}  // namespace

struct ActionManager::Impl {
    std::vector<Entry*> entries;                    // in first-added order
    std::unordered_map<const Node*, Entry*> index;  // target -> entry
    std::vector<Action*> graveyard;                 // removed, released at compaction
    int passDepth = 0;
    size_t emptyEntries = 0;  // entries left with no action since the last compaction

    Entry* find(const Node* target) const {
        auto it = index.find(target);
        return it == index.end() ? nullptr : it->second;
    }

    void kill(Entry* e, size_t i) {
        Action* a = e->slots[i].action;
        if (!a) return;
        e->slots[i].action = nullptr;
        --e->alive;
        a->cancelled_ = true;
        graveyard.push_back(a);
    }

    // After removals from one target outside a pass: its removed slots go at
    // once and its removed actions are released; the list of targets is
    // tidied in the next full compaction (at the end of a pass, or once
    // empty entries make up half of it), so that stopping the actions of
    // many nodes in a row costs each only its own actions.
    void tidy(Entry* e) {
        if (passDepth > 0) return;
        auto& s = e->slots;
        s.erase(std::remove_if(s.begin(), s.end(), [](const Slot& x) { return x.action == nullptr; }), s.end());
        if (e->alive == 0 && !e->empty) {
            e->empty = true;
            ++emptyEntries;
        }
        if (emptyEntries * 2 > entries.size() + 32) {
            compact();
        } else {
            releaseRemoved();
        }
    }

    // Releasing may re-enter the manager (an action's closure may own the
    // last reference to a node), which is safe because the lists are
    // consistent before the first release.
    void releaseRemoved() {
        while (!graveyard.empty()) {
            std::vector<Action*> dead;
            dead.swap(graveyard);
            for (Action* a : dead) a->release();
        }
    }

    // Drops removed slots and empty entries, then releases removed actions.
    // Runs only outside a pass.
    void compact() {
        if (passDepth > 0) return;
        emptyEntries = 0;
        size_t w = 0;
        for (Entry* e : entries) {
            if (e->alive == 0) {
                index.erase(e->target);
                delete e;
                continue;
            }
            auto& s = e->slots;
            s.erase(std::remove_if(s.begin(), s.end(), [](const Slot& x) { return x.action == nullptr; }), s.end());
            e->empty = false;
            entries[w++] = e;
        }
        entries.resize(w);
        releaseRemoved();
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    std::vector<Action*> all;
    for (Entry* e : impl_->entries) {
        for (Slot& s : e->slots)
            if (s.action) all.push_back(s.action);
        delete e;
    }
    impl_->entries.clear();
    impl_->index.clear();
    all.insert(all.end(), impl_->graveyard.begin(), impl_->graveyard.end());
    impl_->graveyard.clear();
    for (Action* a : all) a->release();
    // Releases above may have re-entered (closures owning nodes); drop what
    // they left behind.
    for (Entry* e : impl_->entries) {
        for (Slot& s : e->slots)
            if (s.action) s.action->release();
        delete e;
    }
    for (Action* a : impl_->graveyard) a->release();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target");
        return;
    }
    Impl& m = *impl_;
    if (Entry* other = m.find(action->getOriginalTarget())) {
        for (const Slot& s : other->slots) {
            if (s.action == action) {
                log("ActionManager: the action is already running");
                return;
            }
        }
    }
    Entry* e = m.find(target);
    if (!e) {
        e = new Entry;
        e->target = target;
        e->paused = paused;
        m.entries.push_back(e);
        m.index[target] = e;
    } else if (e->alive == 0) {
        e->paused = paused;
        if (e->empty) {
            e->empty = false;
            --m.emptyEntries;
        }
    }
    action->retain();
    action->cancelled_ = false;
    e->slots.push_back(Slot{action});
    ++e->alive;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Impl& m = *impl_;
    Entry* found = nullptr;
    auto tryEntry = [&](Entry* e) {
        if (!e) return false;
        for (size_t i = 0; i < e->slots.size(); ++i) {
            if (e->slots[i].action == action) {
                m.kill(e, i);
                found = e;
                return true;
            }
        }
        return false;
    };
    if (!tryEntry(m.find(action->getOriginalTarget()))) {
        for (Entry* e : m.entries)
            if (tryEntry(e)) break;
    }
    if (found) m.tidy(found);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl& m = *impl_;
    Entry* e = m.find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i) m.kill(e, i);
    m.tidy(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl& m = *impl_;
    Entry* e = m.find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) {
            m.kill(e, i);
            break;
        }
    }
    m.tidy(e);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Impl& m = *impl_;
    Entry* e = m.find(target);
    if (!e) return;
    for (size_t i = 0; i < e->slots.size(); ++i)
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) m.kill(e, i);
    m.tidy(e);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = impl_->find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots)
        if (s.action && s.action->getTag() == tag) return s.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = impl_->find(target);
    return e ? e->alive : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = impl_->find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = impl_->find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    ++m.passDepth;
    // Snapshot of the pass: entries and slots added later wait for the next one.
    const size_t entryCount = m.entries.size();
    std::vector<size_t> slotCounts(entryCount);
    RefList<Node> held;  // every target of the pass lives until it ends
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* e = m.entries[i];
        slotCounts[i] = e->slots.size();
        if (e->alive > 0) held.pushBack(e->target);
    }
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* e = m.entries[i];
        for (size_t j = 0; j < slotCounts[i]; ++j) {
            if (e->paused) break;
            Action* a = e->slots[j].action;
            if (!a) continue;
            const RefPtr<Action> keep(a);
            a->step(dt);
            if (e->slots[j].action == a && a->isDone()) {
                a->stop();
                // stop() may remove it too (a closure stopping its node's actions)
                if (e->slots[j].action == a) m.kill(e, j);
            }
        }
    }
    --m.passDepth;
    m.compact();
    held.clear();
}

}  // namespace engine
