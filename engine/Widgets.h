// Touch widgets: a button and a check box, each drawn by pictures and found
// again by name.
//
// A widget has its own swallowing one-by-one listener with scene-graph
// priority. It claims a touch only when the touch begins on it (through its
// full world transform) while it is enabled, touch enabled, and neither it
// nor any ancestor is hidden. Its touch-event callback hears BEGAN, MOVED,
// then ENDED when released on the widget or CANCELED when released outside
// it (or when the touch is cancelled).
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Node.h"

namespace engine {
namespace ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;

    Widget();
    ~Widget() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchCallback_ = callback; }

    // Whether the widget takes touches at all.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches (and may look different).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // True while a touch that began on the widget is on it.
    bool isHighlighted() const { return highlighted_; }

    // Whether a world point lies on the widget.
    virtual bool hitTest(const Vec2& worldPoint) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    // Hooks of the concrete widgets.
    virtual void onPressStateChanged(bool pressed) {}
    // A tap: began on the widget and released on it.
    virtual void releaseUpEvent() {}
    void setHighlighted(bool on);
    void sendTouchEvent(TouchEventType type);
    void registerListener();
    void unregisterListener();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    Touch* tracked_ = nullptr;
    ccWidgetTouchCallback touchCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

// A button from up to three picture files (normal, pressed, disabled). With
// the press zoom on, pressing scales the picture by 1 + zoom scale (0.1 by
// default) around its centre when there is no pressed picture.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "");
    Button();
    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disableImage);

    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    Node* getNormalRenderer() const { return normal_; }
    Node* getPressedRenderer() const { return pressed_; }
    Node* getDisabledRenderer() const { return disabled_; }
    void setEnabled(bool enabled) override;

protected:
    void onPressStateChanged(bool pressed) override;
    void updateRenderers();

    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

// A check box from a box picture and a tick picture. A tap toggles it and
// tells the event listener SELECTED or UNSELECTED; setSelected tells nobody.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& boxImage, const std::string& tickImage);
    CheckBox();
    bool init() override;
    virtual bool init(const std::string& boxImage, const std::string& tickImage);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void addEventListener(const ccCheckBoxCallback& callback) { eventCallback_ = callback; }

    Node* getBoxRenderer() const { return box_; }
    Node* getTickRenderer() const { return tick_; }

protected:
    void releaseUpEvent() override;

    Node* box_ = nullptr;
    Node* tick_ = nullptr;
    bool selected_ = false;
    ccCheckBoxCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
