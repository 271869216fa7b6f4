// Input: touches, key presses, their listeners, the event dispatcher and the
// input queue that feeds it once per frame.
//
// Rules (pinned by tests/engine/touch_test.cpp):
// - Listeners are asked in this order: fixed-priority listeners with a
//   negative priority (lowest first), then scene-graph listeners by drawing
//   order of their nodes (the node drawn last is asked first; several
//   listeners on one node in registration order), then fixed-priority
//   listeners with priority zero or above (lowest first).
// - A one-by-one listener claims a touch by returning true from began; it
//   alone (with other claimers) hears that touch's moved, ended and
//   cancelled phases. A swallowing claimer hides the touch from every later
//   listener. All-at-once listeners are served after the one-by-one ones and
//   never see a swallowed touch.
// - A scene-graph listener whose node is not running hears nothing; a
//   disabled listener hears nothing. Visibility is not tested here.
// - A listener added during a dispatch first hears the next event; one
//   removed during a dispatch is not called again.
// - The dispatcher does not own the nodes: Node's cleanup and destructor
//   tell it (EventDispatcher::removeEventListenersForTarget and
//   EventDispatcher::nodeDestroyed).
// - The mouse wheel goes to mouse listeners in the same order; a listener
//   that stops the event keeps it from the later ones.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Types.h"

namespace engine {

class Node;
class EventDispatcher;

// One finger on the screen. Locations are in design units.
class Touch : public Ref {
public:
    enum class DispatchMode { ALL_AT_ONCE, ONE_BY_ONE };

    Touch() = default;
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // A fresh touch at `location` (start, previous and current all there).
    void setTouchInfo(int id, const Vec2& location);
    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
    bool swallowed_ = false;  // claimed by a swallowing listener when it began
};

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Stops the event from reaching any further listener.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority ones).
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::TOUCH) {}
    EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }

private:
    EventCode code_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,  // the back key; Escape on the desktop
        KEY_ESCAPE = 6,
        KEY_BACKSPACE = 7,
    };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

using KeyCode = EventKeyboard::KeyCode;

// The mouse wheel turned with the cursor at a design point: scrollY notches,
// positive when turned away from the user.
class EventMouse : public Event {
public:
    EventMouse(const Vec2& location, float scrollY) : Event(Type::MOUSE), location_(location), scrollY_(scrollY) {}
    Vec2 getLocation() const { return location_; }
    float getScrollY() const { return scrollY_; }

private:
    Vec2 location_;
    float scrollY_;
};

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE };
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener (null for a fixed-priority one).
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t serial_ = 0;  // registration order
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();
    EventListenerMouse() : EventListener(Type::MOUSE) {}

    std::function<void(EventMouse*)> onMouseScroll;
};

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Priority by drawing order of `node` (the node drawn last is asked first).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority by number: lower first; negative before every scene-graph
    // listener, zero and above after them.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // Removes every listener of `target` (and of its descendants when recursive).
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    // Called by Node's destructor: forgets the node on the live dispatcher,
    // if there is one. Safe at any time, also with no runtime.
    static void nodeDestroyed(Node* node);
    // The dispatcher of the newest runtime still alive (null when none).
    static EventDispatcher* live();

    // Dispatches a touch or keyboard event. A touch event's touches are the
    // changed ones; all-at-once listeners get the same list.
    void dispatchEvent(Event* event);
    // The input queue's entry: one-by-one listeners hear the `changed`
    // touches; all-at-once listeners hear `all` (less swallowed touches).
    void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& changed,
                         const std::vector<Touch*>& all);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);
    void dispatchWheel(const Vec2& location, float scrollY);
    // Forgets a touch whose end will never be dispatched (ignored input).
    void forgetTouch(Touch* touch);

    size_t listenerCount() const { return listeners_.size(); }
    bool isDispatching() const { return dispatching_ > 0; }

private:
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type) const;
    void dispatchTouchEvent(EventTouch& event, const std::vector<Touch*>& changed, const std::vector<Touch*>& all);
    void dispatchKeyboardEvent(EventKeyboard& event);
    void dispatchMouseEvent(EventMouse& event);
    void unregister(EventListener* listener);
    static bool listens(const EventListener* listener);

    std::vector<RefPtr<EventListener>> listeners_;
    uint64_t nextSerial_ = 1;
    int dispatching_ = 0;
    EventDispatcher* previousLive_ = nullptr;
};

// Input waiting for the next frame: the desktop window, the program's
// --input script and tests queue here; Runtime::frame hands it to the
// dispatcher. Raw finger ids map to touch ids: the first finger down gets 0,
// and a lifted finger's id is reused by the next one (lowest free first).
class InputQueue {
public:
    InputQueue();
    ~InputQueue();

    void touchDown(int rawId, const Vec2& design);
    void touchMove(int rawId, const Vec2& design);
    void touchUp(int rawId, const Vec2& design);
    void touchCancel(int rawId, const Vec2& design);
    void keyPressed(int code);
    void keyReleased(int code);
    // The mouse wheel turned by scrollY notches with the cursor at `design`.
    void mouseWheel(const Vec2& design, float scrollY);

    // Dispatches every event queued since the last call, in order. While the
    // director runs a fade the events are dropped instead.
    void dispatchPending();

    size_t pendingCount() const { return pending_.size(); }
    // Touches down now (in touch id order).
    std::vector<Touch*> touchesDown() const;

private:
    enum class Kind { Down, Move, Up, Cancel, KeyPress, KeyRelease, Wheel };
    struct Pending {
        Kind kind;
        int id;
        Vec2 point;
        float scrollY = 0.f;
    };
    // events may be null (no dispatcher: the queue only tracks the fingers).
    void handle(const Pending& p, EventDispatcher* events, bool drop);
    int lowestFreeId() const;

    std::vector<Pending> pending_;
    std::map<int, RefPtr<Touch>> down_;  // by raw finger id
};

}  // namespace engine
