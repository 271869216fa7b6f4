// Menus of touchable items.
//
// A menu is a full-window layer with one swallowing one-by-one listener. It
// claims a touch only when the touch begins on a visible, enabled item of a
// visible, enabled menu none of whose ancestors is hidden; items are tested
// topmost first, through each item's full world transform (an item under a
// node scaled to 0 is never hit; an item at opacity 0 still is). One touch at
// a time:
//   began on an item      -> item->selected()
//   moved onto another    -> old->unselected(), new->selected()
//   moved off every item  -> old->unselected()
//   ended                 -> item->unselected(), then item->activate()
//   cancelled             -> item->unselected()
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {

using ccMenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const ccMenuCallback& callback);
    MenuItem();
    bool init() override;
    virtual bool initWithCallback(const ccMenuCallback& callback);

    // Calls the callback with this item (when enabled).
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return enabled_; }
    void setCallback(const ccMenuCallback& callback) { callback_ = callback; }

    // The item's rectangle in its parent's space (unscaled content size
    // placed by position and anchor).
    Rect rect() const;

protected:
    ccMenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item drawn by up to three nodes: normal, selected and disabled. Each may
// be null; one node may be both normal and selected (then it shows in both
// states). The nodes become children anchored at (0, 0) inside the item;
// the item's content size is the normal image's; its anchor is the centre.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);
    MenuItemSprite();
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

protected:
    void replaceImage(Node*& slot, Node* image, int z);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item made from picture files (an empty name gives no picture).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const ccMenuCallback& callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const ccMenuCallback& callback);
    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, const ccMenuCallback& callback);
};

class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    // Menu::create(a, b, c) or Menu::create(a, b, nullptr): items up to the
    // first null.
    template <class... Items>
    static Menu* create(Items... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    static Menu* create() { return createWithArray({}); }
    static Menu* create(const std::vector<MenuItem*>& items) { return createWithArray(items); }
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    Menu();
    ~Menu() override;
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    // The topmost visible, enabled item under a world point, or null.
    MenuItem* getItemForTouch(const Vec2& worldPoint) const;

protected:
    void selectItem(MenuItem* item);
    // Back to waiting: forgets the tracked touch and answers the item that
    // was selected (still to be unselected by the caller).
    RefPtr<MenuItem> stopTracking();

    bool enabled_ = true;
    State state_ = State::WAITING;
    Touch* trackedTouch_ = nullptr;
    RefPtr<MenuItem> selectedItem_;
};

// True when `node` and every ancestor of it are visible.
bool isVisibleInScene(const Node* node);
// True when the world point lies in the node's content rectangle through its
// full world transform (never when that transform is singular).
bool hitsContent(const Node* node, const Vec2& worldPoint);

}  // namespace engine
