// The button of every screen: a sprite menu item with a press and a release
// scale animation (or the caller's press and release callbacks instead).
//
// The menu drives it: a touch that begins on the button calls selected() (the
// press animation), leaving the button calls unselected() (the release
// animation), ending on it calls unselected() and then the activation
// callback. Both animations carry the tag kPressActionTag and stop the one
// running before they start, so a quick press and release never leaves two
// scale actions fighting.
#pragma once

#include <functional>
#include <string>

#include "engine/Menu.h"

namespace engine {
class Sequence;
class Touch;
}  // namespace engine

class qavMenuItemBanner : public engine::MenuItemSprite {
public:
    // 0xC0C05002 as a signed 32-bit tag.
    static constexpr int kPressActionTag = -1061138430;

    using BannerCallback = std::function<void(engine::Ref*)>;
    using SEL_MenuHandler = void (engine::Ref::*)(engine::Ref*);

    // The factory every screen uses (no disabled picture).
    static qavMenuItemBanner* create(engine::Node* normal, engine::Node* selected,
                                     const engine::ccMenuCallback& callback);
    static qavMenuItemBanner* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                     const engine::ccMenuCallback& callback);
    static qavMenuItemBanner* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled);
    static qavMenuItemBanner* create(engine::Node* normal, engine::Node* selected, engine::Ref* target,
                                     SEL_MenuHandler selector);
    static qavMenuItemBanner* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                     engine::Ref* target, SEL_MenuHandler selector);
    // By picture names: each non-empty name is a frame of the sprite-frame
    // cache or else a picture file; an empty name gives no picture.
    static qavMenuItemBanner* create(const std::string& normal, const std::string& selected);
    static qavMenuItemBanner* create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled);
    static qavMenuItemBanner* create(const std::string& normal, const std::string& selected,
                                     const engine::ccMenuCallback& callback);
    static qavMenuItemBanner* create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const engine::ccMenuCallback& callback);
    static qavMenuItemBanner* create(const std::string& normal, const std::string& selected, engine::Ref* target,
                                     SEL_MenuHandler selector);
    static qavMenuItemBanner* create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, engine::Ref* target, SEL_MenuHandler selector);

    qavMenuItemBanner();
    ~qavMenuItemBanner() override;

    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const engine::ccMenuCallback& callback);

    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    void selected() override;
    void unselected() override;

    void onSelectedWithCallback();
    void onUnSelectWithCallback();
    // Press: 0 shrinks to 0.85, 1 plays the jelly sequence, others nothing.
    void defaultSelectedCallback();
    // Release: 0 scales back to 1.0, others nothing.
    void defaultUnSelectCallback();

    void setActionClick(int kind) { clickAction = kind; }
    void setActionRelease(int kind) { releaseAction = kind; }
    int getActionClick() const { return clickAction; }
    int getActionRelease() const { return releaseAction; }
    // Run on press / release instead of the default animation.
    void setSelectedCallback(const BannerCallback& callback) { selectedCallback = callback; }
    void setUnSelectCallback(const BannerCallback& callback) { unselectCallback = callback; }

    // The widened touch box (never turned on by the game).
    bool isChangeBoundingBox() const { return changeBox; }
    engine::Rect changeBoundingBox(const engine::Rect& rect) const;

    // Touch routing by hand, for items outside a menu.
    static bool checkTouchForItem(engine::MenuItem* item, engine::Touch* touch);
    static bool touchWithBegan(engine::MenuItem* item, engine::Touch* touch);
    static void touchWithMoved(engine::MenuItem* item, engine::Touch* touch);
    static void touchWithEnded(engine::MenuItem* item, engine::Touch* touch);

    // Scale to 1.2, 1.0, 1.1 x 1.1, 1.2 x 0.9, 0.9 x 1.1, 1.0 x 1.0, 0.1 s each.
    static engine::Sequence* createJellyAction();

private:
    int clickAction = 0;
    int releaseAction = 0;
    BannerCallback selectedCallback;
    BannerCallback unselectCallback;
    std::string text;
    bool changeBox = false;
    engine::Rect deltaRect;
    bool useDefaultAnimations = true;
};
