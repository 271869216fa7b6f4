/*
 * Turns touches from a widget's own listener into highlight changes, taps and callbacks, and shows
 * the matching pictures. onTouchBegan() claims a touch by storing it in tracked_, and the later
 * handlers ignore other touches until it ends, is cancelled or is dropped. Button redraws itself
 * through onPressStateChanged(), while CheckBox toggles through releaseUpEvent().
 */
#include "engine/Widgets.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace engine {
namespace ui {

namespace {

// An empty name means no picture, so the pointers kept by the widgets may be null and each use
// tests them.
Node* picture(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

// Adds a picture centred in the widget.
void placeCentred(Node* widget, Node* pic, int z) {
    if (!pic) return;
    // The anchor in the middle keeps the picture centred when it is scaled. The position comes
    // from the widget's size at this moment, so the content size must be set before this call.
    pic->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& s = widget->getContentSize();
    pic->setPosition(Vec2(s.width / 2.f, s.height / 2.f));
    widget->addChild(pic, z);
}

}  // namespace

// --- Widget -------------------------------------------------------------------

Widget::Widget() { anchor_ = Vec2(0.5f, 0.5f); }

Widget::~Widget() {
    // The listener's callbacks hold a bare pointer to this widget, so they must be gone before it
    // is.
    unregisterListener();
    EventDispatcher::nodeDestroyed(this);
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // touchEnabled_ starts as false, so this call counts as a change and registers the listener.
    setTouchEnabled(true);
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // A cleanup drops the listener; a widget added again takes touches back.
    if (touchEnabled_ && (!listener_ || !listener_->isRegistered())) registerListener();
}

void Widget::onExit() {
    // A widget that leaves the scene in mid-touch forgets the touch, and its later events no
    // longer match tracked_. The touch callback is not told CANCELED in this case.
    if (tracked_) {
        tracked_ = nullptr;
        setHighlighted(false);
    }
    Node::onExit();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
        // The touch in progress is dropped without a CANCELED event, as in onExit().
        tracked_ = nullptr;
        setHighlighted(false);
    }
}

// Widget reads the flag only when a touch begins, so one already tracked still runs to its end.
void Widget::setEnabled(bool enabled) { enabled_ = enabled; }

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::registerListener() {
    // The old listener goes first, so that one touch is not reported twice.
    unregisterListener();
    Runtime* r = Runtime::current();
    // Without a runtime touchEnabled_ stays set, and onEnter() tries again later.
    if (!r) return;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow_);
    // The lambdas call the virtual handlers, so an override in a derived widget is reached.
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    listener_ = l;
    r->events().addEventListenerWithSceneGraphPriority(l, this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    // live() is asked for the dispatcher rather than the runtime, and a null answer leaves only
    // the reference to drop.
    if (listener_->isRegistered())
        if (EventDispatcher* d = EventDispatcher::live()) d->removeEventListener(listener_.get());
    listener_.reset();
}

bool Widget::hitTest(const Vec2& worldPoint) const { return hitsContent(this, worldPoint); }

void Widget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    onPressStateChanged(on);
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    ccWidgetTouchCallback cb = touchCallback_;  // the callback may replace itself
    cb(this, type);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // One touch at a time: a second finger is turned away while the first is tracked.
    if (tracked_ || !enabled_ || !touchEnabled_ || !isVisibleInScene(this)) return false;
    if (!hitTest(touch->getLocation())) return false;
    // The callbacks may let go of the last other reference to the widget; this one keeps it alive
    // until the method returns.
    RefPtr<Widget> keep(this);
    tracked_ = touch;
    setHighlighted(true);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch != tracked_) return;
    RefPtr<Widget> keep(this);
    // The highlight follows the finger: it goes out when the finger slides off and comes back when
    // it returns, while the touch stays tracked.
    setHighlighted(hitTest(touch->getLocation()));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch != tracked_) return;
    RefPtr<Widget> keep(this);
    // Cleared before the callbacks run, so one that takes the widget out of the scene finds no
    // touch left for onExit() to drop.
    tracked_ = nullptr;
    bool inside = hitTest(touch->getLocation());
    setHighlighted(false);
    if (inside) {
        // The tap is handled before ENDED is sent, so a touch callback on a check box already sees
        // the new state.
        releaseUpEvent();
        sendTouchEvent(TouchEventType::ENDED);
    } else {
        sendTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch != tracked_) return;
    RefPtr<Widget> keep(this);
    tracked_ = nullptr;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

// --- Button ---------------------------------------------------------------------

Button* Button::create() { return create(std::string()); }

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage) {
    auto* b = new Button();
    return autoreleasedOrNull(b, b->init(normalImage, selectedImage, disableImage));
}

Button::Button() = default;

bool Button::init() { return init(std::string(), std::string(), std::string()); }

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage) {
    if (!Widget::init()) return false;
    normal_ = picture(normalImage);
    pressed_ = picture(selectedImage);
    disabled_ = picture(disableImage);
    // The normal picture alone sets the size; without it the size is zero, even when the other
    // pictures exist.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    placeCentred(this, normal_, 0);
    placeCentred(this, pressed_, 0);
    placeCentred(this, disabled_, 0);
    updateRenderers();
    return true;
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    updateRenderers();
}

void Button::onPressStateChanged(bool) { updateRenderers(); }

// Works out the whole look from the current flags, so it can be called after any change. Disabled
// wins over pressed, and a missing disabled or pressed picture falls back to the normal one.
void Button::updateRenderers() {
    Node* shown = normal_;
    if (!enabled_) {
        if (disabled_) shown = disabled_;
    } else if (highlighted_ && pressed_) {
        shown = pressed_;
    }
    for (Node* n : {normal_, pressed_, disabled_}) {
        if (!n) continue;
        n->setVisible(n == shown);
        // Back to full size first, or a picture zoomed by an earlier press would stay large after
        // the release.
        n->setScale(1.f);
    }
    // The zoom goes to the picture being shown, the pressed one included: the default 0.1 gives a
    // scale of 1.1.
    if (shown && enabled_ && highlighted_ && pressedActionEnabled_) shown->setScale(1.f + zoomScale_);
}

// --- CheckBox -------------------------------------------------------------------

CheckBox* CheckBox::create() { return create(std::string(), std::string()); }

CheckBox* CheckBox::create(const std::string& boxImage, const std::string& tickImage) {
    auto* c = new CheckBox();
    return autoreleasedOrNull(c, c->init(boxImage, tickImage));
}

CheckBox::CheckBox() = default;

bool CheckBox::init() { return init(std::string(), std::string()); }

bool CheckBox::init(const std::string& boxImage, const std::string& tickImage) {
    if (!Widget::init()) return false;
    box_ = picture(boxImage);
    tick_ = picture(tickImage);
    // The box sets the size, then the tick if there is no box, and zero if there is neither.
    setContentSize(box_ ? box_->getContentSize() : (tick_ ? tick_->getContentSize() : Size()));
    placeCentred(this, box_, 0);
    // The tick is placed above the box by its higher z order.
    placeCentred(this, tick_, 1);
    setSelected(false);
    return true;
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    if (tick_) tick_->setVisible(selected);
}

void CheckBox::releaseUpEvent() {
    setSelected(!selected_);
    if (eventCallback_) {
        // The copy keeps the function alive if the callback replaces eventCallback_ while it runs.
        // The state has changed by then, so isSelected() agrees with the event.
        ccCheckBoxCallback cb = eventCallback_;
        cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

}  // namespace ui
}  // namespace engine
