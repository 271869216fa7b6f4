// Layers: full-window nodes that take touches and keys through overridable
// handlers, and colour layers that fill a rectangle with one colour.
//
// A layer places its origin at its position (its anchor, the centre, is only
// the pivot of scale and rotation) and is as large as the window (480 x 800).
// Turning touches or keys on registers the layer's own listener with
// scene-graph priority; the listener calls the virtual handlers below.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    bool init() override;
    void onEnter() override;

    // Touches: off by default. One-by-one mode calls onTouchBegan/...; the
    // all-at-once mode calls onTouchesBegan/....
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(Touch::DispatchMode mode);
    Touch::DispatchMode getTouchMode() const { return touchMode_; }
    // Whether a touch this layer claims is hidden from listeners below (one-by-one mode).
    virtual void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    // Keys: off by default; calls onKeyPressed / onKeyReleased.
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }

    // Returns whether the layer claims the touch (default: no).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode code, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode code, Event* event);

    // The listener the layer registered for touches (null while touches are off).
    EventListener* getTouchListener() const { return touchListener_.get(); }

protected:
    void registerTouchListener();
    void unregisterTouchListener();
    void registerKeyboardListener();
    void unregisterKeyboardListener();

    bool touchEnabled_ = false;
    Touch::DispatchMode touchMode_ = Touch::DispatchMode::ALL_AT_ONCE;
    bool swallowsTouches_ = true;
    bool keyboardEnabled_ = false;
    RefPtr<EventListener> touchListener_;
    RefPtr<EventListenerKeyboard> keyboardListener_;
};

// A layer filled with one colour; its alpha is its opacity (so FadeTo
// animates it). Drawn with the displayed colour and opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    LayerColor();
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
