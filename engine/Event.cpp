/*
 * Turns raw input into listener callbacks. InputQueue stores input until dispatchPending, which
 * maps raw finger ids to Touch objects and passes each item to the EventDispatcher. The dispatcher
 * builds a sorted snapshot of the listeners of one type, then tests each with listens() just
 * before calling it. For touches, the one-by-one listeners run first; their claims and the touch's
 * swallowed_ flag carry decisions from the began phase to the later ones, and the all-at-once
 * listeners get what is left. A file-level pointer to the live dispatcher lets a dying node drop
 * its listeners without knowing a dispatcher.
 */
#include "engine/Event.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// --- Touch ----------------------------------------------------------------

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    // With all three locations equal, getDelta() is zero until the first moveTo.
    location_ = previous_ = start_ = location;
    swallowed_ = false;
}

void Touch::moveTo(const Vec2& location) {
    // The old location must be saved before it is overwritten, or getDelta() would always be zero.
    // From (10,10) to (15,12), previous_ becomes (10,10) and the delta is (5,2).
    previous_ = location_;
    location_ = location;
}

// --- listeners ----------------------------------------------------------------

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    // The count made by new is handed to autorelease, so the caller has nothing to release.
    // Registration adds the dispatcher's own count through listeners_.
    l->autorelease();
    return l;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerMouse* EventListenerMouse::create() {
    auto* l = new EventListenerMouse();
    l->autorelease();
    return l;
}

// --- dispatcher ---------------------------------------------------------------

namespace {

// The most recently constructed dispatcher, or null when there is none; nodeDestroyed and live()
// go through it.
EventDispatcher* liveDispatcher = nullptr;

// Drawing-order key of a node: for each step from the root down, the slot of
// the next node among its parent's drawing sequence (negative-z children,
// the parent itself, the other children), then the node's own slot among its
// children. Keys compare lexicographically in drawing order.
class DrawOrder {
public:
    // Example: a root has children A (z -1) and B (z 0), both childless. The root's sorted list is
    // [A, B] with one negative, so A gets [0,0,0], the root [0,1] and B [0,2,0]. Compared left to
    // right this gives A, root, B, which is the drawing order.
    std::vector<int> key(Node* node) {
        std::vector<Node*> chain;
        for (Node* n = node; n; n = n->getParent()) chain.push_back(n);
        std::reverse(chain.begin(), chain.end());
        std::vector<int> k;
        k.reserve(chain.size() + 1);
        // The leading number keeps nodes of unconnected trees apart. Without it, slots from
        // different roots would be compared as if they were siblings.
        k.push_back(rootOrdinal(chain.front()));
        for (size_t i = 0; i + 1 < chain.size(); ++i) k.push_back(slotOfChild(chain[i], chain[i + 1]));
        k.push_back(selfSlot(chain.back()));
        return k;
    }

private:
    struct Info {
        std::vector<Node*> sorted;
        int negatives = 0;
    };
    // Computes a parent's sorted children once per DrawOrder and reuses them. The reference stays
    // valid while more entries are added, because unordered_map does not move its elements on a
    // rehash. The cache is never refreshed, so a DrawOrder must not outlive a change to the tree.
    const Info& info(Node* parent) {
        auto it = cache_.find(parent);
        if (it != cache_.end()) return it->second;
        Info in;
        // The slot arithmetic relies on this list having the negative-z children in front, since
        // only their count is kept.
        in.sorted = parent->sortedChildren();
        for (Node* c : in.sorted)
            if (c->getLocalZOrder() < 0) ++in.negatives;
        return cache_.emplace(parent, std::move(in)).first->second;
    }
    int slotOfChild(Node* parent, Node* child) {
        const Info& in = info(parent);
        auto it = std::find(in.sorted.begin(), in.sorted.end(), child);
        int k = static_cast<int>(it - in.sorted.begin());
        // Skips the slot that belongs to the parent itself. With two negative children, indices 0
        // and 1 keep their values, slot 2 is the parent and index 2 becomes 3.
        return k < in.negatives ? k : k + 1;
    }
    int selfSlot(Node* node) { return info(node).negatives; }
    // Numbers roots in the order they are first met, which in ordered() follows listeners_.
    int rootOrdinal(Node* root) {
        auto it = std::find(roots_.begin(), roots_.end(), root);
        if (it != roots_.end()) return static_cast<int>(it - roots_.begin());
        roots_.push_back(root);
        return static_cast<int>(roots_.size() - 1);
    }
    std::unordered_map<Node*, Info> cache_;
    std::vector<Node*> roots_;
};

// A node counts as its own descendant, and a null node yields false. The walk needs the parent
// links to be intact.
bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// Removes every copy of the pointer and does nothing when it is absent.
void eraseTouch(std::vector<Touch*>& v, Touch* t) { v.erase(std::remove(v.begin(), v.end(), t), v.end()); }

bool contains(const std::vector<Touch*>& v, const Touch* t) { return std::find(v.begin(), v.end(), t) != v.end(); }

}  // namespace

EventDispatcher::EventDispatcher() {
    // Remembers the dispatcher that was live before, so that the destructor can make it live
    // again.
    previousLive_ = liveDispatcher;
    liveDispatcher = this;
}

EventDispatcher::~EventDispatcher() {
    // Listeners held elsewhere may outlive the dispatcher; this clears their registered_ and node_
    // so that they can be registered again.
    removeAllEventListeners();
    // When a newer dispatcher is live, it keeps its place.
    if (liveDispatcher == this) liveDispatcher = previousLive_;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    // node_ is a plain pointer that keeps no count on the node, so it has to be cleared through
    // unregister before the node goes away.
    listener->node_ = node;
    // A listener may have had a fixed priority in an earlier registration, so the old number is
    // reset.
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    // Serials only grow, which gives ordered() a tie-break by registration, also for a listener
    // that was removed and added again.
    listener->serial_ = nextSerial_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    // A null node_ is what marks a listener as fixed priority in ordered() and listens().
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->serial_ = nextSerial_++;
    listeners_.emplace_back(listener);
}

// Resets the listener's state but leaves listeners_ to the caller. Clearing registered_ is what
// silences a listener still present in a running dispatch's snapshot. Dropping the claims means a
// later registration does not start with pointers to old touches.
void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->type_ == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->get() == listener) {
            RefPtr<EventListener> keep = *it;  // the erase may drop the last reference
            unregister(listener);
            listeners_.erase(it);
            return;
        }
    }
}

// Sorts the listeners into two lists and swaps the kept one in, preserving registration order. The
// recursive case climbs from each listener's node towards target, so it finds descendants only
// while they are still attached.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    std::vector<RefPtr<EventListener>> kept;
    std::vector<RefPtr<EventListener>> gone;  // released only after the list is consistent
    kept.reserve(listeners_.size());
    for (auto& l : listeners_) {
        Node* n = l->node_;
        bool match = n && (n == target || (recursive && isDescendantOf(n, target)));
        if (match) {
            unregister(l.get());
            gone.push_back(l);
        } else {
            kept.push_back(l);
        }
    }
    // No count is dropped before this point. Releasing a listener destroys its callbacks and
    // whatever they captured, which may lead back into this dispatcher, so listeners_ must already
    // be in its final state.
    listeners_.swap(kept);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> gone;
    // Empties the member first, so code run by the releases at the end of the scope sees an empty
    // list.
    gone.swap(listeners_);
    for (auto& l : gone) unregister(l.get());
}

void EventDispatcher::nodeDestroyed(Node* node) {
    // With recursive false, the node is only compared by address and never dereferenced, which
    // suits a call from a destructor.
    if (liveDispatcher) liveDispatcher->removeEventListenersForTarget(node, false);
}

EventDispatcher* EventDispatcher::live() { return liveDispatcher; }

// Asked right before each callback, so a change made by an earlier callback of the same dispatch
// counts at once. registered_ has to be tested first: unregister nulls node_, and a removed
// scene-graph listener would otherwise pass as a fixed-priority one.
bool EventDispatcher::listens(const EventListener* l) {
    if (!l->registered_ || !l->enabled_) return false;
    if (l->node_) return l->node_->isRunning();
    return true;  // fixed priority
}

// Returns a counted snapshot, so callbacks can add or remove listeners without disturbing the
// caller's loop, and a removed listener's object survives until the loop ends. Disabled listeners
// are included, because listens() decides at call time.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
    struct Entry {
        EventListener* l;
        int group;  // 0 negative fixed, 1 scene graph, 2 other fixed
        std::vector<int> key;
    };
    DrawOrder order;
    std::vector<Entry> entries;
    for (const auto& p : listeners_) {
        EventListener* l = p.get();
        if (l->type_ != type || !l->registered_) continue;
        if (l->node_) {
            entries.push_back({l, 1, order.key(l->node_)});
        } else {
            entries.push_back({l, l->fixedPriority_ < 0 ? 0 : 2, {}});
        }
    }
    // Example: fixed priorities 3, -1, 0 and -5 plus one scene-graph listener come out as -5, -1,
    // scene graph, 0, 3.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.group == 1) {
            // Vectors compare lexicographically, so the greater key was drawn later. Equal keys
            // mean the same node and fall through to the serial.
            if (a.key != b.key) return a.key > b.key;  // drawn last, asked first
        } else if (a.l->fixedPriority_ != b.l->fixedPriority_) {
            return a.l->fixedPriority_ < b.l->fixedPriority_;
        }
        return a.l->serial_ < b.l->serial_;
    });
    std::vector<RefPtr<EventListener>> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.emplace_back(e.l);
    return out;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (event->getType() == Event::Type::TOUCH) {
        auto* t = static_cast<EventTouch*>(event);
        // Works on a copy, since a callback can reach the event and replace its touches while the
        // loops run. An event of type CUSTOM matches none of the branches and is ignored.
        std::vector<Touch*> touches = t->getTouches();
        dispatchTouchEvent(*t, touches, touches);
    } else if (event->getType() == Event::Type::KEYBOARD) {
        dispatchKeyboardEvent(*static_cast<EventKeyboard*>(event));
    } else if (event->getType() == Event::Type::MOUSE) {
        dispatchMouseEvent(*static_cast<EventMouse*>(event));
    }
}

void EventDispatcher::dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& changed,
                                      const std::vector<Touch*>& all) {
    // The event lives on the stack, so a callback must not keep the pointer after it returns.
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(all);
    dispatchTouchEvent(event, changed, all);
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    dispatchKeyboardEvent(event);
}

void EventDispatcher::dispatchWheel(const Vec2& location, float scrollY) {
    EventMouse event(location, scrollY);
    dispatchMouseEvent(event);
}

// Claims are plain pointers. One left behind could match a later Touch allocated at the same
// address, and that listener would then hear a touch it never accepted.
void EventDispatcher::forgetTouch(Touch* touch) {
    for (auto& l : listeners_) {
        if (l->type_ == EventListener::Type::TOUCH_ONE_BY_ONE)
            eraseTouch(static_cast<EventListenerTouchOneByOne*>(l.get())->claimed_, touch);
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event, const std::vector<Touch*>& changed,
                                         const std::vector<Touch*>& all) {
    const EventTouch::EventCode code = event.getEventCode();
    const bool ending = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    // Keep the touches alive while callbacks run (a callback may drop them).
    std::vector<RefPtr<Touch>> keepTouches(all.begin(), all.end());
    for (Touch* t : changed) keepTouches.emplace_back(t);

    // A counter rather than a flag, so a dispatch nested in a callback does not make
    // isDispatching() false too early.
    ++dispatching_;
    std::vector<Touch*> swallowedNow;

    auto oneByOne = ordered(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (Touch* touch : changed) {
        // A stop applies to one touch here; the next changed touch starts afresh.
        event.stopped_ = false;
        for (auto& lp : oneByOne) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(lp.get());
            if (!listens(l)) continue;
            bool claimedHere = false;
            event.currentTarget_ = l->node_;
            if (code == EventTouch::EventCode::BEGAN) {
                if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                    // The callback may have removed its own listener, whose claims unregister has
                    // already cleared; adding one now would leave a stale pointer there. The
                    // contains test prevents a double entry.
                    if (l->registered_ && !contains(l->claimed_, touch)) l->claimed_.push_back(touch);
                    // Set even if the listener has just removed itself, so its swallowing still
                    // takes effect for this touch.
                    claimedHere = true;
                }
            } else if (contains(l->claimed_, touch)) {
                claimedHere = true;
                // The claim goes before the callback runs, so it is gone whatever the callback
                // does; claimedHere already remembers it for the swallow test.
                if (ending) eraseTouch(l->claimed_, touch);
                switch (code) {
                    case EventTouch::EventCode::MOVED:
                        if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                        break;
                    case EventTouch::EventCode::ENDED:
                        if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                        break;
                    case EventTouch::EventCode::CANCELLED:
                        if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                        break;
                    default: break;
                }
            }
            event.currentTarget_ = nullptr;
            if (claimedHere && l->swallow_) {
                // The flag stays on the touch for its whole life. If finger 0 was swallowed and
                // finger 1 moves, all is {0, 1} and changed is {1}; the flag is what keeps finger
                // 0 out of rest. swallowedNow also covers a listener whose swallowing was switched
                // on after the touch began.
                if (code == EventTouch::EventCode::BEGAN) touch->swallowed_ = true;
                swallowedNow.push_back(touch);
                break;
            }
            if (event.stopped_) break;
        }
    }

    std::vector<Touch*> rest;
    // Has to be read before stopped_ is reset for the second round. With no changed touches the
    // one-by-one loop did not run, so a stop set beforehand does not count.
    bool stoppedByOneByOne = event.stopped_ && !changed.empty();
    for (Touch* t : all)
        if (!t->swallowed_ && !contains(swallowedNow, t)) rest.push_back(t);
    if (!rest.empty() && !stoppedByOneByOne) {
        event.stopped_ = false;
        auto allAtOnce = ordered(EventListener::Type::TOUCH_ALL_AT_ONCE);
        for (auto& lp : allAtOnce) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(lp.get());
            if (!listens(l)) continue;
            event.currentTarget_ = l->node_;
            switch (code) {
                case EventTouch::EventCode::BEGAN:
                    if (l->onTouchesBegan) l->onTouchesBegan(rest, &event);
                    break;
                case EventTouch::EventCode::MOVED:
                    if (l->onTouchesMoved) l->onTouchesMoved(rest, &event);
                    break;
                case EventTouch::EventCode::ENDED:
                    if (l->onTouchesEnded) l->onTouchesEnded(rest, &event);
                    break;
                case EventTouch::EventCode::CANCELLED:
                    if (l->onTouchesCancelled) l->onTouchesCancelled(rest, &event);
                    break;
            }
            event.currentTarget_ = nullptr;
            if (event.stopped_) break;
        }
    }

    // A touch that ended is forgotten by every listener, also those that
    // could not hear it (disabled, not running).
    if (ending)
        for (Touch* t : changed) forgetTouch(t);
    --dispatching_;
}

// Offers the key to the listeners in turn until one stops the event. There are no claims as with
// touches, so a release may reach a listener that did not hear the press.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event) {
    ++dispatching_;
    auto list = ordered(EventListener::Type::KEYBOARD);
    for (auto& lp : list) {
        auto* l = static_cast<EventListenerKeyboard*>(lp.get());
        if (!listens(l)) continue;
        event.currentTarget_ = l->node_;
        if (event.isPressed()) {
            if (l->onKeyPressed) l->onKeyPressed(event.getKeyCode(), &event);
        } else {
            if (l->onKeyReleased) l->onKeyReleased(event.getKeyCode(), &event);
        }
        event.currentTarget_ = nullptr;
        if (event.stopped_) break;
    }
    --dispatching_;
}

void EventDispatcher::dispatchMouseEvent(EventMouse& event) {
    ++dispatching_;
    auto list = ordered(EventListener::Type::MOUSE);
    for (auto& lp : list) {
        auto* l = static_cast<EventListenerMouse*>(lp.get());
        if (!listens(l)) continue;
        event.currentTarget_ = l->node_;
        if (l->onMouseScroll) l->onMouseScroll(&event);
        event.currentTarget_ = nullptr;
        if (event.stopped_) break;
    }
    --dispatching_;
}

// --- input queue ----------------------------------------------------------------

InputQueue::InputQueue() = default;
InputQueue::~InputQueue() = default;

// These methods only append, so no listener runs until dispatchPending. The id field holds the raw
// finger id for touches and the key code for keys.
void InputQueue::touchDown(int rawId, const Vec2& design) { pending_.push_back({Kind::Down, rawId, design}); }
void InputQueue::touchMove(int rawId, const Vec2& design) { pending_.push_back({Kind::Move, rawId, design}); }
void InputQueue::touchUp(int rawId, const Vec2& design) { pending_.push_back({Kind::Up, rawId, design}); }
void InputQueue::touchCancel(int rawId, const Vec2& design) { pending_.push_back({Kind::Cancel, rawId, design}); }
void InputQueue::keyPressed(int code) { pending_.push_back({Kind::KeyPress, code, Vec2()}); }
void InputQueue::keyReleased(int code) { pending_.push_back({Kind::KeyRelease, code, Vec2()}); }
void InputQueue::mouseWheel(const Vec2& design, float scrollY) {
    pending_.push_back({Kind::Wheel, 0, design, scrollY});
}

// down_ is sorted by raw finger id, so a second sort is needed. If raw finger 7 came first (touch
// id 0) and raw finger 3 second (touch id 1), the map yields 3, 7 and the result is 7, 3. The
// pointers are borrowed from down_.
std::vector<Touch*> InputQueue::touchesDown() const {
    std::vector<Touch*> v;
    for (const auto& kv : down_) v.push_back(kv.second.get());
    std::sort(v.begin(), v.end(), [](const Touch* a, const Touch* b) { return a->getID() < b->getID(); });
    return v;
}

// Always ends, because n fingers cannot occupy all of 0 to n. With ids 0 and 2 in use it returns
// 1.
int InputQueue::lowestFreeId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& kv : down_)
            if (kv.second->getID() == id) {
                used = true;
                break;
            }
        if (!used) return id;
    }
}

void InputQueue::dispatchPending() {
    if (pending_.empty()) return;
    std::vector<Pending> batch;
    // Input queued by a callback lands in the emptied pending_ and waits for the next call, so the
    // loop below never runs over a vector that is growing.
    batch.swap(pending_);
    Runtime* r = Runtime::current();
    EventDispatcher* events = r ? &r->events() : nullptr;
    // The queue is drained at the start of a frame, never from a handler.
    BUBBLE_ASSERT(!events || !events->isDispatching(), "queued input dispatched from inside a dispatch");
    // Read once, so the whole batch is treated alike even if a handler starts a transition midway.
    bool drop = r && r->director().isTransitioning();
    for (const Pending& p : batch) handle(p, events, drop);
}

void InputQueue::handle(const Pending& p, EventDispatcher* events, bool drop) {
    switch (p.kind) {
        case Kind::Down: {
            // The finger is not recorded, so its later moves and its lift find no entry in down_
            // and are ignored, even once the transition is over.
            if (drop) return;
            if (down_.count(p.id)) {
                log("input: finger %d is already down; second press ignored", p.id);
                return;
            }
            RefPtr<Touch> t = new Touch();
            t->release();  // the maker's count: t holds the touch now
            // The id is chosen before the touch enters down_, so the new touch's default id 0 does
            // not count as taken.
            t->setTouchInfo(lowestFreeId(), p.point);
            down_[p.id] = t;
            if (events) events->dispatchTouches(EventTouch::EventCode::BEGAN, {t.get()}, {t.get()});
            break;
        }
        case Kind::Move: {
            auto it = down_.find(p.id);
            if (it == down_.end()) return;
            RefPtr<Touch> t = it->second;
            // Comes before the drop test so that the position stays current during a transition;
            // the first move delivered afterwards then has a delta from the last real position.
            t->moveTo(p.point);
            if (drop) return;
            // Only this finger changed, but the all-at-once listeners receive every finger that is
            // down.
            if (events) events->dispatchTouches(EventTouch::EventCode::MOVED, {t.get()}, touchesDown());
            break;
        }
        case Kind::Up:
        case Kind::Cancel: {
            auto it = down_.find(p.id);
            if (it == down_.end()) return;
            RefPtr<Touch> t = it->second;
            // Removed before the dispatch, so a callback that asks touchesDown() no longer sees
            // this finger and its id is free. The local t keeps the touch alive until the case
            // ends.
            down_.erase(it);
            t->moveTo(p.point);
            if (!events) return;
            if (drop) {
                // Listeners get no ended or cancelled callback here; only their claims are
                // removed.
                events->forgetTouch(t.get());
                return;
            }
            events->dispatchTouches(
                p.kind == Kind::Up ? EventTouch::EventCode::ENDED : EventTouch::EventCode::CANCELLED, {t.get()},
                {t.get()});
            break;
        }
        case Kind::KeyPress:
        case Kind::KeyRelease:
            if (drop || !events) return;
            // The code is cast without a check, so values with no named KeyCode reach the
            // listeners as they are.
            events->dispatchKey(static_cast<EventKeyboard::KeyCode>(p.id), p.kind == Kind::KeyPress);
            break;
        case Kind::Wheel:
            if (drop || !events) return;
            events->dispatchWheel(p.point, p.scrollY);
            break;
    }
}

}  // namespace engine
