/*
 * Connects a layer to the event dispatcher and fills rectangles with one colour. The enabled flags
 * hold what was asked for, while the two listener pointers hold what was last registered; the
 * setters, onEnter and the destructor bring the pointers in line with the flags. The listeners'
 * lambdas capture the raw layer pointer and forward to the virtual handlers, so a listener must be
 * removed before its layer is gone. The handlers here do nothing, so a subclass overrides the ones
 * it needs.
 */
#include "engine/Layer.h"

#include "engine/Renderer.h"

namespace engine {

namespace {
constexpr float kWinWidth = 480.f;
constexpr float kWinHeight = 800.f;
}  // namespace

// --- Layer ------------------------------------------------------------------

Layer* Layer::create() { return createAndInit<Layer>(); }

// Writes the same values that init passes to the setters, so the fields already hold them before
// init runs.
Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
    contentSize_ = Size(kWinWidth, kWinHeight);
}

// The listeners go first because their lambdas still point at this layer; only then is the
// dispatcher told that the node is gone.
Layer::~Layer() {
    unregisterTouchListener();
    unregisterKeyboardListener();
    EventDispatcher::nodeDestroyed(this);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(kWinWidth, kWinHeight));
    return true;
}

// A listener that is still registered is kept, so entering again without a cleanup does not
// replace it.
void Layer::onEnter() {
    Node::onEnter();
    // A cleanup (removal from the scene graph) drops the layer's listeners;
    // a layer added again takes its touches and keys back.
    if (touchEnabled_ && (!touchListener_ || !touchListener_->isRegistered())) registerTouchListener();
    if (keyboardEnabled_ && (!keyboardListener_ || !keyboardListener_->isRegistered())) registerKeyboardListener();
}

// The flag is stored even when there is no runtime to register with; onEnter then tries again.
void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) registerTouchListener();
    else unregisterTouchListener();
}

// Each mode needs its own listener class, so a change while touches are on builds a new listener.
// While they are off, the mode is only stored for the next registration.
void Layer::setTouchMode(Touch::DispatchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    if (touchEnabled_) registerTouchListener();
}

void Layer::setSwallowsTouches(bool swallow) {
    if (swallow == swallowsTouches_) return;
    swallowsTouches_ = swallow;
    // Only the one-by-one listener has a swallow setting, and the type check is what makes the
    // static_cast valid. In the other mode the stored value waits for registerTouchListener to
    // apply it.
    if (touchListener_ && touchListener_->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(touchListener_.get())->setSwallowTouches(swallow);
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == keyboardEnabled_) return;
    keyboardEnabled_ = enabled;
    if (enabled) registerKeyboardListener();
    else unregisterKeyboardListener();
}

// Drops the previous listener first, so a layer never has two that would each deliver the same
// touch. Without a runtime it returns with touchListener_ null, which onEnter takes as a reason to
// register again.
void Layer::registerTouchListener() {
    unregisterTouchListener();
    Runtime* r = Runtime::current();
    if (!r) return;
    if (touchMode_ == Touch::DispatchMode::ONE_BY_ONE) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallowsTouches_);
        // The call is virtual, so a subclass's override runs, and its result tells the dispatcher
        // whether the touch is claimed.
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        touchListener_ = l;
    } else {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        touchListener_ = l;
    }
    r->events().addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void Layer::unregisterTouchListener() {
    if (!touchListener_) return;
    // live() can answer null when there is no dispatcher to remove from; the reference is dropped
    // in either case.
    if (touchListener_->isRegistered())
        if (EventDispatcher* d = EventDispatcher::live()) d->removeEventListener(touchListener_.get());
    touchListener_.reset();
}

void Layer::registerKeyboardListener() {
    unregisterKeyboardListener();
    Runtime* r = Runtime::current();
    if (!r) return;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](EventKeyboard::KeyCode c, Event* e) { onKeyPressed(c, e); };
    l->onKeyReleased = [this](EventKeyboard::KeyCode c, Event* e) { onKeyReleased(c, e); };
    keyboardListener_ = l;
    r->events().addEventListenerWithSceneGraphPriority(l, this);
}

void Layer::unregisterKeyboardListener() {
    if (!keyboardListener_) return;
    if (keyboardListener_->isRegistered())
        if (EventDispatcher* d = EventDispatcher::live()) d->removeEventListener(keyboardListener_.get());
    keyboardListener_.reset();
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

// --- LayerColor ---------------------------------------------------------------

LayerColor* LayerColor::create() { return createAndInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    return autoreleasedOrNull(l, l->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return autoreleasedOrNull(l, l->initWithColor(color, width, height));
}

LayerColor::LayerColor() = default;

// Alpha 0 becomes opacity 0, so a layer made without a colour stays invisible until its opacity is
// raised.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) { return initWithColor(color, kWinWidth, kWinHeight); }

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would come back here through initWithColor
    // without end. It also has to precede setContentSize, because Layer::init sets the window
    // size.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
void LayerColor::changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& s = contentSize_;
    // The corners run round the rectangle: a size of 100 x 50 gives (0, 0), (100, 0), (100, 50),
    // (0, 50) before the transform. Transforming each one separately keeps rotation and skew.
    Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(s.width, 0)),
                       transform.apply(Vec2(s.width, s.height)), transform.apply(Vec2(0, s.height))};
    const Color3B& c = getDisplayedColor();
    renderer.drawColorRect(corners, Color4B(c.r, c.g, c.b, getDisplayedOpacity()), blend_);  // culled by drawQuad
}

}  // namespace engine
