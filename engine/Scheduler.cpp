/*
 * Keeps one entry per node (and one for the null node) with its interval timers, plus a separate
 * list of per-frame update slots, and fires both from update(). Scheduling finds or makes the
 * entry and appends to it; unscheduling marks timers and slots dead, and compact() frees them.
 * While a pass runs compact() does nothing, so positions in the lists hold even when callbacks
 * schedule or unschedule. update() retains the nodes, walks the slots, walks the timers, then
 * compacts and releases the nodes, in that order.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Assert.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct Timer {
    SEL_SCHEDULE sel = nullptr;  // member tick, or
    std::string key;             // closure tick
    std::function<void(float)> func;
    double interval = 0.0;
    double delay = 0.0;
    // Cleared by the first run: the delay replaces the interval for that one wait.
    bool useDelay = false;
    bool forever = false;
    unsigned repeat = 0;  // runs after the first
    uint64_t runs = 0;
    double sum = 0.0;
    bool started = false;  // the first call only starts the count
    bool alive = true;
    uint64_t bornInPass = 0;  // pass number it was scheduled in (0: outside a pass)
};

struct Target {
    Node* node = nullptr;
    bool paused = false;
    std::vector<Timer*> timers;
    // Dead timers linger in the list during a pass, so its size cannot tell whether the entry is
    // still in use; this count can.
    size_t aliveTimers = 0;
    bool hasUpdate = false;
};

struct UpdateSlot {
    Target* target = nullptr;
    bool alive = true;
    uint64_t bornInPass = 0;
};

}  // namespace

struct Scheduler::Impl {
    std::vector<Target*> targets;  // first-scheduled order
    std::unordered_map<const Node*, Target*> index;
    std::vector<UpdateSlot> updates;  // scheduling order
    std::vector<Timer*> deadTimers;   // deleted at compaction
    int passDepth = 0;
    uint64_t pass = 0;  // number of the pass running now

    Target* find(const Node* node) const {
        auto it = index.find(node);
        return it == index.end() ? nullptr : it->second;
    }

    // The paused argument counts only for a new or emptied entry; a node with live ticks keeps its
    // current state. Null is a valid key, and its entry starts unpaused whatever the argument.
    Target* findOrMake(Node* node, bool paused) {
        Target* t = find(node);
        if (!t) {
            t = new Target;
            t->node = node;
            t->paused = paused && node;
            targets.push_back(t);
            index[node] = t;
        } else if (t->aliveTimers == 0 && !t->hasUpdate) {
            // An entry left over from ticks that are all gone: start afresh.
            t->paused = paused && node;
        }
        return t;
    }

    // Passes are numbered from 1, so 0 matches none of them. A tick scheduled in pass 7 is stamped
    // 7, skipped for the rest of that pass and first seen in pass 8.
    uint64_t birth() const { return passDepth > 0 ? pass : 0; }

    Timer* findSelector(const Node* node, SEL_SCHEDULE sel) const {
        Target* t = find(node);
        if (!t) return nullptr;
        for (Timer* tm : t->timers)
            if (tm->alive && !tm->func && tm->sel == sel) return tm;
        return nullptr;
    }

    Timer* findKey(const Node* node, const std::string& key) const {
        Target* t = find(node);
        if (!t) return nullptr;
        for (Timer* tm : t->timers)
            if (tm->alive && tm->func && tm->key == key) return tm;
        return nullptr;
    }

    // The timer stays in its entry's list, so a caller may be iterating that list. The alive test
    // keeps a timer from being counted down or queued for deletion twice.
    void kill(Target* t, Timer* tm) {
        if (!tm->alive) return;
        tm->alive = false;
        --t->aliveTimers;
        deadTimers.push_back(tm);
    }

    void killUpdate(Target* t) {
        if (!t->hasUpdate) return;
        t->hasUpdate = false;
        for (UpdateSlot& u : updates)
            if (u.alive && u.target == t) u.alive = false;
    }

    // Drops dead entries (outside a pass only). Deleting a closure may
    // release a node whose destructor calls back into the scheduler; the lists
    // are consistent before anything is deleted.
    void compact() {
        if (passDepth > 0) return;
        updates.erase(std::remove_if(updates.begin(), updates.end(), [](const UpdateSlot& u) { return !u.alive; }),
                      updates.end());
        // Surviving entries slide forward in their old order: of A, B, C with B empty, A and C
        // remain and w ends at 2.
        size_t w = 0;
        for (Target* t : targets) {
            auto& v = t->timers;
            v.erase(std::remove_if(v.begin(), v.end(), [](const Timer* tm) { return !tm->alive; }), v.end());
            if (t->aliveTimers == 0 && !t->hasUpdate) {
                index.erase(t->node);
                delete t;
                continue;
            }
            targets[w++] = t;
        }
        targets.resize(w);
        // Swapping the queue out first keeps a nested compact(), reached through a closure's
        // destructor, from deleting the same timers again.
        while (!deadTimers.empty()) {
            std::vector<Timer*> dead;
            dead.swap(deadTimers);
            for (Timer* tm : dead) delete tm;
        }
    }

    void add(Node* node, Timer* tm, bool paused) {
        Target* t = findOrMake(node, paused);
        tm->bornInPass = birth();
        t->timers.push_back(tm);
        ++t->aliveTimers;
    }

    // Negative or NaN times become 0. Without a positive delay the first run waits one interval,
    // and an interval of 0 fires on each tick after the starting one.
    static void setTiming(Timer* tm, float interval, unsigned repeat, float delay) {
        tm->interval = interval > 0.f ? interval : 0.0;
        tm->delay = delay > 0.f ? delay : 0.0;
        tm->useDelay = delay > 0.f;
        tm->forever = repeat >= kRepeatForever;
        tm->repeat = repeat;
    }

    // With delay 1.0, interval 0.5, repeat 2 and dt 0.25, call 1 starts the count, call 5 fires
    // after the delay, and calls 7 and 9 fire after the interval; at the third run runs (3)
    // exceeds repeat (2) and the timer dies. A timer killed here can still be called below,
    // because its deletion waits for the end of the pass.
    void tick(Target* t, Timer* tm, float dt) {
        if (!tm->started) {
            tm->started = true;
            tm->sum = 0.0;
            return;
        }
        tm->sum += dt;
        const double due = tm->useDelay ? tm->delay : tm->interval;
        if (tm->sum + kTickEpsilon < due) return;
        tm->sum = 0.0;
        tm->useDelay = false;
        ++tm->runs;
        // Gone before its last run is called, so that the callback may
        // schedule it afresh.
        if (!tm->forever && tm->runs > tm->repeat) kill(t, tm);
        if (tm->func) {
            tm->func(dt);
        } else if (t->node) {
            (t->node->*(tm->sel))(dt);
        }
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}

Scheduler::~Scheduler() {
    // Timers are gathered and the lists emptied before any closure is deleted, since a closure's
    // destruction may call back into this scheduler.
    std::vector<Timer*> all;
    for (Target* t : impl_->targets) {
        all.insert(all.end(), t->timers.begin(), t->timers.end());
        delete t;
    }
    impl_->targets.clear();
    impl_->index.clear();
    impl_->updates.clear();
    // A killed timer that was not yet compacted sits both in its entry and in this queue; the
    // search prevents a double delete.
    for (Timer* tm : impl_->deadTimers)
        if (std::find(all.begin(), all.end(), tm) == all.end()) all.push_back(tm);
    impl_->deadTimers.clear();
    for (Timer* tm : all) delete tm;
    // Closures deleted above may have scheduled or unscheduled again.
    impl_->passDepth = 0;
    impl_->compact();
    for (Target* t : impl_->targets) {
        for (Timer* tm : t->timers) delete tm;
        delete t;
    }
    delete impl_;
}

void Scheduler::scheduleSelector(Node* target, SEL_SCHEDULE sel, float interval, unsigned repeat, float delay,
                                 bool paused) {
    if (!target || !sel) {
        log("Scheduler: scheduleSelector needs a target and a callback");
        return;
    }
    Impl& m = *impl_;
    if (Timer* tm = m.findSelector(target, sel)) {
        // The new repeat, delay and paused arguments are ignored here. A timer past its delay with
        // a sum of 0.3 whose interval drops from 1.0 to 0.2 fires on its next tick.
        tm->interval = interval > 0.f ? interval : 0.0;
        return;
    }
    auto* tm = new Timer;
    tm->sel = sel;
    Impl::setTiming(tm, interval, repeat, delay);
    m.add(target, tm, paused);
}

void Scheduler::scheduleKey(Node* target, const std::function<void(float)>& callback, const std::string& key,
                            float interval, unsigned repeat, float delay, bool paused) {
    if (!callback) {
        log("Scheduler: scheduleKey \"%s\" needs a callback", key.c_str());
        return;
    }
    Impl& m = *impl_;
    if (Timer* tm = m.findKey(target, key)) {
        tm->interval = interval > 0.f ? interval : 0.0;
        return;
    }
    auto* tm = new Timer;
    tm->key = key;
    tm->func = callback;
    Impl::setTiming(tm, interval, repeat, delay);
    m.add(target, tm, paused);
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target) return;
    Impl& m = *impl_;
    Target* t = m.findOrMake(target, paused);
    if (t->hasUpdate) return;
    t->hasUpdate = true;
    m.updates.push_back(UpdateSlot{t, true, m.birth()});
}

void Scheduler::unscheduleSelector(Node* target, SEL_SCHEDULE sel) {
    Impl& m = *impl_;
    if (Timer* tm = m.findSelector(target, sel)) {
        m.kill(m.find(target), tm);
        m.compact();
    }
}

void Scheduler::unscheduleKey(Node* target, const std::string& key) {
    Impl& m = *impl_;
    if (Timer* tm = m.findKey(target, key)) {
        m.kill(m.find(target), tm);
        m.compact();
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    Impl& m = *impl_;
    if (Target* t = m.find(target)) {
        m.killUpdate(t);
        m.compact();
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    Impl& m = *impl_;
    Target* t = m.find(target);
    if (!t) return;
    m.killUpdate(t);
    for (Timer* tm : t->timers) m.kill(t, tm);
    m.compact();
}

bool Scheduler::isSelectorScheduled(const Node* target, SEL_SCHEDULE sel) const {
    return impl_->findSelector(target, sel) != nullptr;
}

bool Scheduler::isKeyScheduled(const Node* target, const std::string& key) const {
    return impl_->findKey(target, key) != nullptr;
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    Target* t = impl_->find(target);
    return t && t->hasUpdate;
}

// The paused state lives in the entry, so pausing a node with nothing scheduled leaves no trace;
// the paused argument of a later schedule call decides instead.
void Scheduler::pauseTarget(Node* target) {
    if (!target) return;
    if (Target* t = impl_->find(target)) t->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    if (Target* t = impl_->find(target)) t->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    Target* t = impl_->find(target);
    return t && t->paused;
}

void Scheduler::update(float dt) {
    Impl& m = *impl_;
    ++m.passDepth;
    ++m.pass;
    const uint64_t pass = m.pass;
    // Both counts are fixed before any callback runs, so slots and entries appended during the
    // pass lie beyond the loops.
    const size_t updateCount = m.updates.size();
    const size_t targetCount = m.targets.size();
    // Every target of the pass stays alive until it ends.
    RefList<Node> held;
    for (size_t i = 0; i < targetCount; ++i) {
        Target* t = m.targets[i];
        if (t->node && (t->aliveTimers > 0 || t->hasUpdate)) held.pushBack(t->node);
    }
    for (size_t i = 0; i < updateCount; ++i) {
        // Nothing is dropped from the lists while a pass walks them.
        BUBBLE_ASSERT(i < m.updates.size(), "the update list shrank during a pass");
        // Copied, because an update that schedules another may reallocate the vector and would
        // leave a reference dangling.
        const UpdateSlot u = m.updates[i];
        if (!u.alive || u.bornInPass == pass || u.target->paused) continue;
        u.target->node->update(dt);
    }
    for (size_t i = 0; i < targetCount; ++i) {
        BUBBLE_ASSERT(i < m.targets.size(), "the target list shrank during a pass");
        Target* t = m.targets[i];
        // The size is read afresh because callbacks may append timers here, which bornInPass then
        // skips. The paused state is read before each timer, so a callback that pauses its own
        // node silences that node's remaining timers at once.
        for (size_t j = 0; j < t->timers.size(); ++j) {
            if (t->paused) break;
            Timer* tm = t->timers[j];
            if (!tm->alive || tm->bornInPass == pass) continue;
            m.tick(t, tm, dt);
        }
    }
    // The depth has to drop before compact(), which otherwise returns without freeing anything.
    // The nodes are released last, so once the outermost pass is over a node destructor that
    // unschedules itself finds tidy lists.
    --m.passDepth;
    BUBBLE_ASSERT(m.passDepth >= 0, "a scheduler pass ended that never began");
    m.compact();
    held.clear();
}

}  // namespace engine
