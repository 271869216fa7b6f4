/*
 * Provides a menu item with press and release animations, optional callbacks for both, and an
 * adjustable touch area. The many create() forms turn names into pictures and target and selector
 * pairs into one callback, then all end in initWithNormalSprite(). selected() and unselected() let
 * the base class act first and then run the callback or the default animation. The touchWith
 * functions drive a menu item by hand and expect began, moved and ended in that order.
 */
#include "Classes/toolkit/qavMenuItemBanner.h"

#include "engine/Actions.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

// A missing target or selector gives an empty callback. The target is captured as a plain pointer
// without a reference, so it must live as long as the item can be activated.
engine::ccMenuCallback bindTarget(engine::Ref* target, qavMenuItemBanner::SEL_MenuHandler selector) {
    if (!target || !selector) return engine::ccMenuCallback();
    return [target, selector](engine::Ref* sender) { (target->*selector)(sender); };
}

// A loaded sprite frame of that name wins over an image file. An empty name gives null, which
// stands for no picture in that state.
engine::Node* pictureByName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (engine::SpriteFrame* frame = engine::rt().spriteFrames().getSpriteFrameByName(name))
        return engine::Sprite::createWithSpriteFrame(frame);
    return engine::Sprite::create(name);
}

// Runs the given init on a new item. On success the item is autoreleased, so the caller must add
// it to a parent or retain it; on failure it is deleted and null is returned.
template <class Init>
qavMenuItemBanner* make(Init init) {
    auto* item = new qavMenuItemBanner();
    if (init(item)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

}  // namespace

qavMenuItemBanner::qavMenuItemBanner() = default;

qavMenuItemBanner::~qavMenuItemBanner() = default;

qavMenuItemBanner* qavMenuItemBanner::create(engine::Node* normal, engine::Node* selected,
                                             const engine::ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

qavMenuItemBanner* qavMenuItemBanner::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                             const engine::ccMenuCallback& callback) {
    return make([&](qavMenuItemBanner* b) { return b->initWithNormalSprite(normal, selected, disabled, callback); });
}

qavMenuItemBanner* qavMenuItemBanner::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled) {
    return create(normal, selected, disabled, engine::ccMenuCallback());
}

qavMenuItemBanner* qavMenuItemBanner::create(engine::Node* normal, engine::Node* selected, engine::Ref* target,
                                             SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, bindTarget(target, selector));
}

qavMenuItemBanner* qavMenuItemBanner::create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                             engine::Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, disabled, bindTarget(target, selector));
}

qavMenuItemBanner* qavMenuItemBanner::create(const std::string& normal, const std::string& selected) {
    // The empty third name becomes a null disabled picture in pictureByName().
    return create(normal, selected, std::string(), engine::ccMenuCallback());
}

qavMenuItemBanner* qavMenuItemBanner::create(const std::string& normal, const std::string& selected,
                                             const std::string& disabled) {
    return create(normal, selected, disabled, engine::ccMenuCallback());
}

qavMenuItemBanner* qavMenuItemBanner::create(const std::string& normal, const std::string& selected,
                                             const engine::ccMenuCallback& callback) {
    return create(normal, selected, std::string(), callback);
}

qavMenuItemBanner* qavMenuItemBanner::create(const std::string& normal, const std::string& selected,
                                             const std::string& disabled, const engine::ccMenuCallback& callback) {
    return make([&](qavMenuItemBanner* b) { return b->initWithNormalImage(normal, selected, disabled, callback); });
}

qavMenuItemBanner* qavMenuItemBanner::create(const std::string& normal, const std::string& selected,
                                             engine::Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, std::string(), bindTarget(target, selector));
}

qavMenuItemBanner* qavMenuItemBanner::create(const std::string& normal, const std::string& selected,
                                             const std::string& disabled, engine::Ref* target,
                                             SEL_MenuHandler selector) {
    return create(normal, selected, disabled, bindTarget(target, selector));
}

bool qavMenuItemBanner::initWithNormalImage(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, const engine::ccMenuCallback& callback) {
    return initWithNormalSprite(pictureByName(normal), pictureByName(selected), pictureByName(disabled), callback);
}

void qavMenuItemBanner::setOpacity(uint8_t opacity) {
    engine::MenuItemSprite::setOpacity(opacity);
    // Passes the opacity on to each state's picture, so the change also holds after the item
    // switches state. The cast gives null for a missing picture or a node that is no sprite, and
    // those are skipped.
    for (engine::Node* image : {normal_, selectedImage_, disabled_})
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) sprite->setOpacity(opacity);
}

void qavMenuItemBanner::setColor(const engine::Color3B& color) {
    engine::MenuItemSprite::setColor(color);
    // Same rule as for the opacity: the pictures are coloured one by one, and missing ones or
    // other nodes are skipped.
    for (engine::Node* image : {normal_, selectedImage_, disabled_})
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) sprite->setColor(color);
}

void qavMenuItemBanner::selected() {
    engine::MenuItemSprite::selected();
    onSelectedWithCallback();
    engine::log("aaaaa");
}

void qavMenuItemBanner::unselected() {
    engine::MenuItemSprite::unselected();
    onUnSelectWithCallback();
}

void qavMenuItemBanner::onSelectedWithCallback() {
    if (selectedCallback) {
        // Calls a copy, so a handler may replace or clear selectedCallback while it runs without
        // destroying the function being executed.
        BannerCallback cb = selectedCallback;
        cb(this);
    } else if (useDefaultAnimations) {
        defaultSelectedCallback();
    }
}

void qavMenuItemBanner::onUnSelectWithCallback() {
    if (unselectCallback) {
        // Copied for the same reason as in the press handler.
        BannerCallback cb = unselectCallback;
        cb(this);
    } else {
        // Not tied to useDefaultAnimations; only releaseAction can turn the default release off.
        defaultUnSelectCallback();
    }
}

engine::Sequence* qavMenuItemBanner::createJellyAction() {
    using engine::ScaleTo;
    // Six steps of 0.1 seconds wobble the item and end at scale 1.0, so it is back at normal size
    // even without a release animation.
    return engine::Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f),
                                    ScaleTo::create(0.1f, 1.1f, 1.1f), ScaleTo::create(0.1f, 1.2f, 0.9f),
                                    ScaleTo::create(0.1f, 0.9f, 1.1f), ScaleTo::create(0.1f, 1.0f, 1.0f));
}

void qavMenuItemBanner::defaultSelectedCallback() {
    engine::Action* action = nullptr;
    // 0 shrinks the item and 1 wobbles it. Any other value returns before the running action is
    // stopped, so it leaves that one alone.
    if (clickAction == 0) action = engine::ScaleTo::create(0.05f, 0.85f);
    else if (clickAction == 1) action = createJellyAction();
    else return;
    // Press and release share one tag, so each stops the other before it starts; two scale actions
    // at once would fight over the same value. A quick tap that is stopped at 0.92 grows back from
    // there.
    stopActionByTag(kPressActionTag);
    action->setTag(kPressActionTag);
    runAction(action);
}

void qavMenuItemBanner::defaultUnSelectCallback() {
    // Any value but 0 leaves the item at the scale the press gave it.
    if (releaseAction != 0) return;
    stopActionByTag(kPressActionTag);
    engine::Action* action = engine::ScaleTo::create(0.05f, 1.0f);
    action->setTag(kPressActionTag);
    runAction(action);
}

engine::Rect qavMenuItemBanner::changeBoundingBox(const engine::Rect& rect) const {
    // deltaRect holds offsets, not a replacement: a box at 10, 10 sized 100 by 40 with a delta of
    // -5, -5, 10, 10 becomes one at 5, 5 sized 110 by 50.
    return engine::Rect(rect.origin.x + deltaRect.origin.x, rect.origin.y + deltaRect.origin.y,
                        rect.size.width + deltaRect.size.width, rect.size.height + deltaRect.size.height);
}

bool qavMenuItemBanner::checkTouchForItem(engine::MenuItem* item, engine::Touch* touch) {
    if (!item || !touch) return false;
    engine::Vec2 p = touch->getLocation();
    // The bounding box is in the parent's coordinates, so the touch point is converted to them
    // first. An item without a parent is tested against the unconverted point.
    if (engine::Node* parent = item->getParent()) p = parent->convertToNodeSpace(p);
    engine::Rect box = item->getBoundingBox();
    if (auto* banner = dynamic_cast<qavMenuItemBanner*>(item))
        if (banner->isChangeBoundingBox()) box = banner->changeBoundingBox(box);
    return box.containsPoint(p);
}

bool qavMenuItemBanner::touchWithBegan(engine::MenuItem* item, engine::Touch* touch) {
    if (!item || !item->isVisible() || !item->isEnabled()) return false;
    // An item that is already pressed refuses a second touch. True tells the caller that this
    // touch has pressed the item.
    if (item->isSelected() || !checkTouchForItem(item, touch)) return false;
    item->selected();
    return true;
}

void qavMenuItemBanner::touchWithMoved(engine::MenuItem* item, engine::Touch* touch) {
    if (!item || !item->isVisible() || !item->isEnabled()) return;
    // Dragging off the item releases it, and nothing here presses it again when the finger
    // returns, so such a touch ends without activating.
    if (item->isSelected() && !checkTouchForItem(item, touch)) item->unselected();
}

void qavMenuItemBanner::touchWithEnded(engine::MenuItem* item, engine::Touch* touch) {
    if (!item || !item->isVisible() || !item->isEnabled() || !item->isSelected()) return;
    // The release runs even if the finger has left the box. activate() comes last because its
    // callback may remove the item, and nothing reads it afterwards.
    item->unselected();
    if (checkTouchForItem(item, touch)) item->activate();
}
