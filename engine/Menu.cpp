/*
 * Turns touches into selecting and activating items, and lays items out in a column or a row. Menu
 * gets touches through the listener that Layer registers, looks up the item under the point, and
 * remembers one touch and one selected item from began to ended. MenuItem holds the state and the
 * callback, MenuItemSprite shows the child image that fits the state, and MenuItemImage makes
 * those children from files. Handlers and callbacks may remove nodes, so the touch methods hold
 * references while they call them.
 */
#include "engine/Menu.h"

#include <cmath>

#include "engine/Sprite.h"

namespace engine {

bool isVisibleInScene(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool hitsContent(const Node* node, const Vec2& worldPoint) {
    AffineTransform t = node->getNodeToWorldTransform();
    float det = t.a * t.d - t.b * t.c;
    // The negated comparison also rejects a NaN determinant, which a plain "<=" test would let
    // through to the inverse.
    if (!(std::fabs(det) > 1e-12f)) return false;  // squashed to nothing (scale 0)
    // Testing in the node's own space lets a plain rectangle work under rotation and scale. For a
    // node with its origin at (100, 100) and scale 2, the world point (140, 120) becomes (20, 10).
    Vec2 local = t.inverse().apply(worldPoint);
    const Size& s = node->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

// --- MenuItem ---------------------------------------------------------------

MenuItem* MenuItem::create() { return create(ccMenuCallback()); }

MenuItem* MenuItem::create(const ccMenuCallback& callback) {
    auto* item = new MenuItem();
    return autoreleasedOrNull(item, item->initWithCallback(callback));
}

MenuItem::MenuItem() { anchor_ = Vec2(0.5f, 0.5f); }

bool MenuItem::init() { return initWithCallback(ccMenuCallback()); }

bool MenuItem::initWithCallback(const ccMenuCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item; keep it alive until it returns.
    RefPtr<MenuItem> keep(this);
    // Runs a copy, because the callback may call setCallback on this item and so replace the
    // function while it is running.
    ccMenuCallback cb = callback_;
    cb(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// At position (100, 100) with size 80 x 40 and an anchor offset of (40, 20), the result is (60,
// 80, 80, 40).
Rect MenuItem::rect() const {
    Vec2 a = getAnchorPointInPoints();
    return Rect(position_.x - a.x, position_.y - a.y, contentSize_.width, contentSize_.height);
}

// --- MenuItemSprite -------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, ccMenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const ccMenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback) {
    auto* item = new MenuItemSprite();
    return autoreleasedOrNull(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

MenuItemSprite::MenuItemSprite() = default;

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const ccMenuCallback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // The item draws nothing itself, so its colour and opacity must cascade to the images to have
    // a visible effect.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Puts `image` into `slot` as a child at (0, 0); a node shared with another
// slot stays a child once and is only removed when no slot holds it.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
    if (slot == image) return;
    Node* old = slot;
    // slot refers to one of the three fields and is written before the checks below, so they ask
    // whether another slot still holds the old node. If one node is both normal and selected,
    // replacing the normal image leaves it a child for the selected slot.
    slot = image;
    if (old && old != normal_ && old != selectedImage_ && old != disabled_ && old->getParent() == this)
        removeChild(old, true);
    if (image && image->getParent() != this) {
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        addChild(image, z);
    }
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
}

// The normal image also sets the area that takes touches, since hitsContent reads the content
// size. With no normal image that size is Size().
void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, 0);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, 0);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, 0);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Which slot shows: disabled (when there is such an image), selected
    // (when there is one), else normal.
    Node* shown = normal_;
    // Being disabled wins over being selected. A disabled item without a disabled image shows the
    // normal one, even while selected_ is true.
    if (!enabled_) {
        if (disabled_) shown = disabled_;
    } else if (selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    // Compares nodes, not slots, so a node that fills two slots gets the same answer both times
    // and is not hidden by the second.
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

// selected_ is left alone, so an item enabled again while still selected shows its selected image
// again.
void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(uint8_t opacity) { Node::setOpacity(opacity); }

void MenuItemSprite::setColor(const Color3B& color) { Node::setColor(color); }

// --- MenuItemImage ----------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile) {
    return create(normalFile, selectedFile, std::string(), ccMenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const ccMenuCallback& callback) {
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const ccMenuCallback& callback) {
    auto* item = new MenuItemImage();
    return autoreleasedOrNull(item, item->initWithNormalImage(normalFile, selectedFile, disabledFile, callback));
}

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, const ccMenuCallback& callback) {
    auto picture = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    return initWithNormalSprite(picture(normalFile), picture(selectedFile), picture(disabledFile), callback);
}

// --- Menu ---------------------------------------------------------------------------

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleasedOrNull(menu, menu->initWithArray(items));
}

Menu::Menu() = default;

Menu::~Menu() = default;

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    enabled_ = true;
    state_ = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) {
        if (!item) break;  // a null ends the list
        addChild(item);
    }
    // Both fields must be set before setTouchEnabled, which registers the listener from them. In
    // Layer's default all-at-once mode the touch overrides below would not be called.
    touchMode_ = Touch::DispatchMode::ONE_BY_ONE;
    swallowsTouches_ = true;
    setTouchEnabled(true);
    return true;
}

// Walks the sorted children from the back, so the topmost match wins. Hidden or disabled items are
// passed over rather than blocking, so an enabled item beneath one can still be hit.
MenuItem* Menu::getItemForTouch(const Vec2& worldPoint) const {
    std::vector<Node*> order = sortedChildren();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (hitsContent(item, worldPoint)) return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    MenuItem* old = selectedItem_.get();
    if (item == old) return;
    // Replacing selectedItem_ may drop the last reference to the old item, which still needs its
    // unselected() call. The new selection is stored first, so both calls see it through
    // getSelectedItem.
    RefPtr<MenuItem> keepOld = selectedItem_;
    selectedItem_ = item;
    if (old) old->unselected();
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is tracked, because state_ is then no longer
    // WAITING.
    if (state_ != State::WAITING || !enabled_ || !isVisibleInScene(this)) return false;
    MenuItem* item = getItemForTouch(touch->getLocation());
    if (!item) return false;
    state_ = State::TRACKING_TOUCH;
    trackedTouch_ = touch;
    RefPtr<Menu> keep(this);
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH || touch != trackedTouch_) return;
    RefPtr<Menu> keep(this);
    // Off every item this selects null but keeps tracking, so sliding back onto an item selects it
    // again.
    selectItem(getItemForTouch(touch->getLocation()));
}

// Clears the state before the caller runs any item code. If a callback then removes the menu,
// onExit finds it WAITING and does not unselect the item a second time.
RefPtr<MenuItem> Menu::stopTracking() {
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    state_ = State::WAITING;
    trackedTouch_ = nullptr;
    return item;
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH || touch != trackedTouch_) return;
    RefPtr<Menu> keep(this);  // the activation may remove the menu
    RefPtr<MenuItem> item = stopTracking();
    if (item) {
        item->unselected();
        // An item taken out of the menu during the touch, or by its own unselected(), is not
        // activated.
        if (item->getParent() == this) item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH || touch != trackedTouch_) return;
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = stopTracking();
    if (item) item->unselected();
}

// Leaving the scene in the middle of a touch counts as a cancel, so the item does not stay
// selected and the menu can accept a new touch when it returns.
void Menu::onExit() {
    if (state_ == State::TRACKING_TOUCH) {
        RefPtr<MenuItem> item = stopTracking();
        if (item) item->unselected();
    }
    Layer::onExit();
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }

// Starting from -padding leaves one gap fewer than there are items. Two items 40 high with padding
// 5 give a height of 85, so y starts at 42.5 and the positions are 22.5 and -22.5. Hidden children
// take up room too.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }

// Goes left to right round x = 0. Widths 100 and 50 with padding 10 total 160, so x starts at -80
// and the positions are -30 and 55. These are centres, which suits the items' centre anchor.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

}  // namespace engine
