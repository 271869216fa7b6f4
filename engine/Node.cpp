/*
 * Implements the scene tree: parent and child links, local transforms, cascaded colour and
 * opacity, and the running state. Adding a child to a running node enters its subtree, and
 * detaching it makes the subtree exit; those two steps also resume and pause the scheduler
 * callbacks and actions of each node. The enter and exit walks go over retained snapshots, because
 * callbacks may change the tree under them. Drawing starts at visit, which combines each node's
 * transform with its parent's and orders siblings by z and then by arrival. Scheduler, actions and
 * event listeners are keyed by node, so cleanup and the destructor both unregister from them.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Action.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// Order of arrival of children: one counter for every node, so that equal z
// orders draw in the order the children were added (or re-ordered).
unsigned g_arrival = 0;

unsigned nextArrival() { return ++g_arrival; }

float radians(float degrees) { return degrees * kPi / 180.f; }

// The children as they are now, retained for a walk during which callbacks
// may add or remove nodes.
class RetainedSnapshot {
public:
    // Copies the vector, so changes to the node's own child list do not disturb the loop, and
    // holds a count on each node, so one removed by a callback stays valid until the walk ends.
    explicit RetainedSnapshot(const std::vector<Node*>& v) : v_(v) {
        for (Node* n : v_) n->retain();
    }
    ~RetainedSnapshot() {
        for (Node* n : v_) n->release();
    }
    // A copy would release every node a second time without having retained it.
    RetainedSnapshot(const RetainedSnapshot&) = delete;
    RetainedSnapshot& operator=(const RetainedSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return v_; }

private:
    std::vector<Node*> v_;
};

}  // namespace

Node::Node() = default;

Node* Node::create() { return createAndInit<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // A child retained elsewhere outlives this node, so its back pointer must be cleared before
    // the list lets go of it.
    for (Node* child : children_) child->parent_ = nullptr;
    children_.clear();
    userObject_.reset();
    if (physicsBody_) {
        // The local reference keeps the body alive until onDetach has returned.
        const RefPtr<PhysicsBody> b = std::move(physicsBody_);
        b->onDetach();
    }
    // A node that goes while something still knows it: forget it everywhere.
    if (Runtime* r = Runtime::current()) {
        if (Scheduler* s = r->schedulerIfAny()) s->unscheduleAllForTarget(this);
        if (ActionManager* a = r->actionsIfAny()) a->removeAllActionsFromTarget(this);
    }
    EventDispatcher::nodeDestroyed(this);
}

// --- transform ---------------------------------------------------------------

void Node::setPosition(const Vec2& pos) {
    position_ = pos;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) on a 100 by 40 node gives (50, 20).
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setScaleX(float sx) { setScale(sx, scaleY_); }

void Node::setScaleY(float sy) { setScale(scaleX_, sy); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    transformDirty_ = true;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again must not take a new arrival number, or the child would lose its
    // place among siblings of equal z.
    if (z == localZ_) return;
    localZ_ = z;
    // A re-ordered child goes behind the others of its new z.
    if (parent_) orderOfArrival_ = nextArrival();
}

void Node::setVisible(bool visible) { visible_ = visible; }

// Writes the fields directly, so a subclass's setPosition override does not run for moves that
// come from the physics side.
void Node::setPositionFromPhysics(const Vec2& pos, float rotation) {
    position_ = pos;
    rotation_ = rotation;
    transformDirty_ = true;
}

// --- colour and opacity ---------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    uint8_t parentOpacity = 255;
    // A parent counts only while it cascades; otherwise the neutral 255 leaves the node's own
    // opacity as it is.
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Scales by the parent's share in whole numbers, rounding down: 200 under a parent shown at
    // 128 gives 25600 / 255 = 100. opacity_ itself stays untouched, so the value can be worked out
    // again whenever the parent changes.
    displayedOpacity_ = static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255u);
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    if (on) {
        // Recomputed here, not through the virtual setter: a subclass whose
        // setter also passes the value on to its own parts (a button to its
        // pictures) must not overwrite theirs.
        uint8_t parentOpacity = 255;
        if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
        updateDisplayedOpacity(parentOpacity);
    } else {
        // Passing the neutral value returns the children to their own opacity. This node's
        // displayed value does not depend on its own flag and stays the same.
        for (Node* child : children_) child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    Color3B parentColor = Color3B::WHITE;
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // The same scaling as for opacity, channel by channel; white is the neutral parent colour
    // because 255 leaves a channel unchanged.
    auto mix = [](uint8_t own, uint8_t p) { return static_cast<uint8_t>(static_cast<unsigned>(own) * p / 255u); };
    displayedColor_ = Color3B(mix(color_.r, parent.r), mix(color_.g, parent.g), mix(color_.b, parent.b));
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    if (on) {
        Color3B parentColor = Color3B::WHITE;
        if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
        updateDisplayedColor(parentColor);
    } else {
        for (Node* child : children_) child->updateDisplayedColor(Color3B::WHITE);
    }
}

void Node::setUserObject(Ref* object) { userObject_ = object; }

// --- children ------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (!child) {
        logAssert(false, "addChild: child is null");
        return;
    }
    addChild(child, child->localZ_, child->tag_);
}

void Node::addChild(Node* child, int localZ) {
    if (!child) {
        logAssert(false, "addChild: child is null");
        return;
    }
    addChild(child, localZ, child->tag_);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child) {
        logAssert(false, "addChild: child is null");
        return;
    }
    // Set before the child is added, because adding to a running node calls onEnter, which can
    // then already see the name.
    child->name_ = name;
    addChild(child, localZ, child->tag_);
}

// The other overloads end up here, so the checks and the order of linking are kept in one place. A
// refused child is left out of the list and its parent is not changed.
void Node::addChild(Node* child, int localZ, int tag) {
    if (!child) {
        logAssert(false, "addChild: child is null");
        return;
    }
    if (child->parent_) {
        logAssert(false, "addChild: the child already has a parent");
        return;
    }
    // Climbs from this node to the root, which also catches adding a node to itself. A cycle would
    // make the loops that follow parent_, such as the one in getScene, run forever.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            logAssert(false, "addChild: a node cannot be its own descendant");
            return;
        }
    }
    children_.pushBack(child);
    child->localZ_ = localZ;
    child->tag_ = tag;
    // Arrival number, parent and displayed values are all set before onEnter runs, so the callback
    // finds the child fully linked.
    child->orderOfArrival_ = nextArrival();
    child->parent_ = this;
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (running_) {
        child->onEnter();
        // onEnter may have moved the child elsewhere, hence the second look at its parent. While a
        // transition is still under way this call is left to the later walk of
        // onEnterTransitionDidFinish.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) return nullptr;
    // The first match in list order wins, so other children sharing the tag stay hidden behind it.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // A node that is not a child here is ignored. removeAllChildrenWithCleanup depends on this,
    // since a callback for one child may already have removed another that is still in the
    // snapshot.
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) {
        removeChild(c, cleanup);
    } else {
        log("removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RetainedSnapshot snap(children_.items());
    for (Node* c : snap.nodes()) removeChild(c, cleanup);
}

// The exit callbacks and cleanup run while the child is still linked, so they can reach the parent
// and the scene. Without cleanup the child's actions and scheduled callbacks are kept, paused by
// onExit, and resume when it enters a tree again.
void Node::detachChild(Node* child, bool cleanup) {
    const RefPtr<Node> keep(child);  // until it has left
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have moved the child: look it up again.
    if (children_.contains(child)) {
        child->parent_ = nullptr;
        // Takes the parent's share back out, so a detached child shows its own opacity and colour.
        if (cascadeOpacity_) child->updateDisplayedOpacity(255);
        if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
        children_.eraseObject(child);  // the parent's count
    }
}

// Returns a sorted copy and leaves the child list in its own order. Children with (z, arrival) of
// (0, 3), (-1, 7) and (0, 5) come out as (-1, 7), (0, 3), (0, 5).
std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> v = children_.items();
    auto before = [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    };
    // The check spares the sort in the usual case of children added in drawing order. std::sort is
    // not stable, but the arrival number already settles equal z.
    if (!std::is_sorted(v.begin(), v.end(), before)) std::sort(v.begin(), v.end(), before);
    return v;
}

// --- running state -------------------------------------------------------------

void Node::onEnter() {
    if (running_) return;
    // Set before the children are walked: a child added by a callback is then entered by addChild
    // itself, and the running_ test below keeps any child from being entered twice.
    running_ = true;
    transitionFinished_ = false;
    resume();
    if (physicsBody_) physicsBody_->onNodeEnter();
    RetainedSnapshot snap(children_.items());
    for (Node* c : snap.nodes())
        if (c->parent_ == this && running_ && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    RetainedSnapshot snap(children_.items());
    for (Node* c : snap.nodes())
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

// Only passes the notice down. The node keeps running, with its callbacks and actions active,
// until onExit.
void Node::onExitTransitionDidStart() {
    RetainedSnapshot snap(children_.items());
    for (Node* c : snap.nodes())
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    if (!running_) return;
    // Cleared first, so that a child added by an exit callback is not entered under a node that is
    // leaving.
    running_ = false;
    transitionFinished_ = false;
    pause();
    if (physicsBody_) physicsBody_->onNodeExit();
    RetainedSnapshot snap(children_.items());
    for (Node* c : snap.nodes())
        if (c->parent_ == this && c->running_) c->onExit();
}

// Unlike pause, this drops actions, scheduled callbacks and event listeners for good, in the whole
// subtree. It does not change the running state.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (EventDispatcher* d = rt().eventsIfAny()) d->removeEventListenersForTarget(this);
    RetainedSnapshot snap(children_.items());
    for (Node* c : snap.nodes()) c->cleanup();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The root need not be a Scene: in a detached subtree the cast fails and the result is null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Affects this node alone. A whole subtree pauses or resumes because onExit and onEnter visit each
// child.
void Node::pause() {
    rt().scheduler().pauseTarget(this);
    rt().actions().pauseTarget(this);
}

void Node::resume() {
    rt().scheduler().resumeTarget(this);
    rt().actions().resumeTarget(this);
}

// --- actions -------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logAssert(false, "runAction: action is null");
        return nullptr;
    }
    // An action given to a node that is not running is added paused and starts with the resume in
    // onEnter. The scheduling methods below pass the same flag for the same reason.
    rt().actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { rt().actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) rt().actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { rt().actions().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { rt().actions().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return rt().actions().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return rt().actions().getNumberOfRunningActionsInTarget(this); }

// --- ticks ---------------------------------------------------------------------

void Node::scheduleSelector(SEL_SCHEDULE sel, float interval, unsigned repeat, float delay) {
    rt().scheduler().scheduleSelector(this, sel, interval, repeat, delay, !running_);
}

void Node::unscheduleSelector(SEL_SCHEDULE sel) { rt().scheduler().unscheduleSelector(this, sel); }

bool Node::isSelectorScheduled(SEL_SCHEDULE sel) const { return rt().scheduler().isSelectorScheduled(this, sel); }

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    rt().scheduler().scheduleKey(this, callback, key, interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) { rt().scheduler().unscheduleKey(this, key); }

bool Node::isScheduled(const std::string& key) const { return rt().scheduler().isKeyScheduled(this, key); }

void Node::scheduleUpdate() { rt().scheduler().scheduleUpdate(this, !running_); }

void Node::unscheduleUpdate() { rt().scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() { rt().scheduler().unscheduleAllForTarget(this); }

// Called only after scheduleUpdate; subclasses that want ticks override it, as the base does
// nothing.
void Node::update(float dt) { (void)dt; }

// --- transforms ----------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // A point q of the node goes: minus the anchor (the pivot), skew, scale,
    // rotation (clockwise), then to the position (plus the anchor when the
    // anchor is ignored for position, so that the origin sits there).
    AffineTransform skew;
    if (skewX_ != 0.f || skewY_ != 0.f) {
        // Skew along x adds tan(angle) times y to x: at 45 degrees the point (0, 10) moves to (10,
        // 10).
        skew.c = std::tan(radians(skewX_));
        skew.b = std::tan(radians(skewY_));
    }
    AffineTransform scale;
    scale.a = scaleX_;
    scale.d = scaleY_;
    AffineTransform rot;
    if (rotation_ != 0.f) {
        float r = radians(rotation_);
        float cs = std::cos(r), sn = std::sin(r);
        // The signs make positive angles clockwise with y pointing up: at 90 degrees (1, 0) goes
        // to (0, -1).
        rot.a = cs;
        rot.b = -sn;
        rot.c = sn;
        rot.d = cs;
    }
    AffineTransform t = skew.then(scale).then(rot);
    Vec2 ap = getAnchorPointInPoints();
    Vec2 base = ignoreAnchor_ ? position_ + ap : position_;
    // Picks the translation that lands the anchor on base. With position (100, 50), anchor (50,
    // 20) and scale 2 it is (0, 10), and the anchor maps to 2 * 50 + 0 = 100 and 2 * 20 + 10 = 50.
    t.tx = base.x - (t.a * ap.x + t.c * ap.y);
    t.ty = base.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Applies the ancestors from the nearest outwards, since each transform leads only into the
    // space of the next parent. Nothing is cached here, so the cost grows with the depth of the
    // node.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the node's origin: with the anchor at (50, 20), the node
    // point (60, 25) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) return Vec2();
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers the content size only; children reaching beyond
    // it do not count.
    return rectApplyTransform(Rect(0.f, 0.f, contentSize_.width, contentSize_.height), getNodeToParentTransform());
}

// --- drawing -------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parent) {
    // Hides the whole subtree, because the children are reached only through this call.
    if (!visible_) return;
    AffineTransform t = getNodeToParentTransform().then(parent);
    if (children_.empty()) {
        draw(renderer, t);
        return;
    }
    std::vector<Node*> kids = sortedChildren();
    size_t i = 0;
    // Children with negative z are drawn before the node and so appear behind it; the second loop
    // goes on from the same index with the rest. The list holds plain pointers without retaining
    // them, so drawing code must not remove nodes during the walk.
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, t);
    draw(renderer, t);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, t);
}

void Node::draw(Renderer& renderer, const AffineTransform& transform) {
    (void)renderer;
    (void)transform;
}

// --- physics -------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
    // Setting the current body again is a no-op, which avoids a needless exit and re-entry.
    if (physicsBody_ == body) return;
    if (physicsBody_) {
        // The old body leaves in the reverse of the order used below: first out of the running
        // state, then off the node. The local reference keeps it alive through both calls, and a
        // null body ends the work there.
        const RefPtr<PhysicsBody> old = std::move(physicsBody_);
        if (running_) old->onNodeExit();
        old->onDetach();
    }
    physicsBody_ = body;
    if (body) {
        body->onAttach(this);
        if (running_) body->onNodeEnter();
    }
}

std::string Node::getDescription() const { return "<Node | Tag = " + std::to_string(tag_) + ">"; }

}  // namespace engine
