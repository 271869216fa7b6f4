// The scene-graph node: transform, children, running state, actions, ticks.
//
// Rules (pinned by tests/engine):
// - Rotation is in degrees, clockwise positive. Positions are in design units.
// - Drawing order is depth-first: children with negative z, the node itself,
//   the other children; equal z keep insertion order. Touch priority is the
//   reverse of drawing order.
// - Removing a node with cleanup stops every action and tick of it and its
//   descendants. A node runs while it is inside the running scene (or a scene
//   taking part in a transition); actions and ticks of a node that does not run
//   wait until it enters and pause when it leaves.
// - A node added to a running parent enters at once (onEnter, and
//   onEnterTransitionDidFinish when the parent's transition is over).
// - Transform: translate to the position, then rotate (clockwise), scale and
//   skew about the anchor point. With the anchor ignored for position (scenes,
//   layers, colour layers, menus) the node's origin sits at the position and
//   the anchor is still the pivot of scale and rotation.
// - Cascading: a node with cascading opacity (colour) passes its displayed
//   value down: displayed = own * parent's displayed / 255, truncated.
//   Turning cascading on recomputes the displayed values only; it never
//   calls setOpacity/setColor, so no node's own value changes.
// - What Node tells the other services:
//     scheduler and action manager: runAction/schedule* add with paused =
//       !isRunning(); onEnter resumes and onExit pauses the node; cleanup and
//       the destructor remove everything of the node. Both must stand a
//       target cleaned up (or released) in the middle of their pass.
//     event dispatcher: cleanup removes the node's listeners
//       (removeEventListenersForTarget); the destructor calls nodeDestroyed.
//     physics body: setPhysicsBody retains the body and calls onAttach(node)
//       (onDetach() and a release on the body it drops, also in the
//       destructor); onEnter/onExit call onNodeEnter/onNodeExit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;
class PhysicsBody;
class Scene;
class Touch;

class Node;
using SEL_SCHEDULE = void (Node::*)(float);
constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- transform -------------------------------------------------------
    virtual void setPosition(const Vec2& pos);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const {
        *x = position_.x;
        *y = position_.y;
    }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float s);
    virtual void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Layers, scenes and menus place their origin at their position; every
    // other node places its anchor point there. This switch overrides that.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- colour and opacity ---------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // A retained user object, released with the node.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_.get(); }

    // --- children ---------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Children in insertion order (sorted by z only when drawn).
    const std::vector<Node*>& getChildren() const { return children_.items(); }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Children in drawing order (negative z first, stable by insertion).
    std::vector<Node*> sortedChildren() const;
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    // --- running state ----------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and tick of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    Scene* getScene() const;

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- ticks --------------------------------------------------------------
    // A member tick: every `interval` seconds, `repeat` more times after the
    // first (kRepeatForever for ever), first run after `delay`. Scheduling a
    // callback that is still scheduled only changes its interval.
    template <class T>
    void schedule(void (T::*sel)(float), float interval = 0.f, unsigned repeat = kRepeatForever, float delay = 0.f) {
        scheduleSelector(static_cast<SEL_SCHEDULE>(sel), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*sel)(float), float delay) {
        scheduleSelector(static_cast<SEL_SCHEDULE>(sel), 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*sel)(float)) {
        unscheduleSelector(static_cast<SEL_SCHEDULE>(sel));
    }
    template <class T>
    bool isScheduled(void (T::*sel)(float)) const {
        return isSelectorScheduled(static_cast<SEL_SCHEDULE>(sel));
    }

    // A closure tick identified by key (same rules as member ticks).
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
        schedule(callback, interval, kRepeatForever, 0.f, key);
    }
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
        schedule(callback, 0.f, 0, delay, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Per-frame call of update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    // Pauses and resumes this node's ticks and actions.
    virtual void pause();
    virtual void resume();

    void scheduleSelector(SEL_SCHEDULE sel, float interval, unsigned repeat, float delay);
    void unscheduleSelector(SEL_SCHEDULE sel);
    bool isSelectorScheduled(SEL_SCHEDULE sel) const;

    // --- transforms ---------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- drawing ------------------------------------------------------------
    // Draws this node and its children in drawing order. `parent` is the
    // parent's node-to-world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parent);
    // Draws the node's own content with its node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // --- physics ----------------------------------------------------------
    virtual void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_.get(); }

    virtual std::string getDescription() const;

    // Dirty flag of the transform (set on any change of position, scale,
    // rotation, skew, anchor or content size).
    bool isTransformDirty() const { return transformDirty_; }
    void setTransformDirty(bool dirty) { transformDirty_ = dirty; }

    // Public so that createAndInit<T> and game classes can make nodes.
    Node();

protected:
    void setParent(Node* parent) { parent_ = parent; }
    void detachChild(Node* child, bool cleanup);
    // Physics hook: the world moves a node without moving its body back.
    friend class PhysicsWorld;
    friend class PhysicsBody;
    void setPositionFromPhysics(const Vec2& pos, float rotation);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float skewX_ = 0.f, skewY_ = 0.f;
    bool ignoreAnchor_ = false;
    int localZ_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    bool visible_ = true;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool transformDirty_ = true;

    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeColor_ = false;

    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Node* parent_ = nullptr;
    RefList<Node> children_;
    RefPtr<PhysicsBody> physicsBody_;  // complete in Node.cpp, where it is let go
};

constexpr int kInvalidTag = -1;

}  // namespace engine
