/*
 * Builds a dialog on one panel node and guards its use through the panel pointer. initLayer sets
 * that pointer, the adding methods refuse while it is null, and removePanel and clear reset it. A
 * dialog normally goes through initLayer, additions, a pop-in by addLayerAction, then finishLayer
 * or overLayer.
 */
#include "Classes/app/qavLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "Classes/toolkit/qavMenuItemBanner.h"

qavLayer::qavLayer() = default;

qavLayer::~qavLayer() = default;

void qavLayer::initLayer() {
    engine::Size win = engine::rt().director().getWinSize();
    panel = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), win.width, win.height);
    // Placed by its centre so that scaling pops it about the screen centre.
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 1);
}

void qavLayer::addSprite(engine::Node* node, int z) {
    if (!node) return;
    if (!panel) {
        engine::log("qavLayer: addSprite before initLayer ignored");
        return;
    }
    panel->addChild(node, z);
}

qavMenuItemBanner* qavLayer::addBanner(const engine::Vec2& position, engine::Node* normal, engine::Node* second,
                                       const engine::ccMenuCallback& callback, int z) {
    if (!panel) {
        engine::log("qavLayer: addBanner before initLayer ignored");
        return nullptr;
    }
    qavMenuItemBanner* item = qavMenuItemBanner::create(normal, normal, callback);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menu->setPosition(position);
    panel->addChild(menu, z);
    return item;
}

void qavLayer::addLayerAction(engine::FiniteTimeAction* sequence) {
    if (!sequence) return;
    if (!panel) {
        engine::log("qavLayer: addLayerAction before initLayer ignored");
        return;
    }
    panel->runAction(sequence);
}

void qavLayer::finishLayer() {
    if (!panel) return;
    // The callback keeps this pointer instead of reading the member later: initLayer may put a new
    // panel there during the 0.25 s of the pop-out.
    engine::LayerColor* popping = panel;
    popping->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.2f),
                                                engine::ScaleTo::create(0.1f, 0.f),
                                                engine::CallFunc::create([this, popping] { removePanel(popping); })));
}

void qavLayer::overLayer() { removePanel(panel); }

void qavLayer::removePanel(engine::LayerColor* old) {
    if (!old) return;
    // A panel made again (initLayer) while the old one popped out stays.
    if (old == panel) panel = nullptr;
    old->removeAllChildren();
    old->removeFromParent();
}

void qavLayer::clear() {
    // The pointer goes first, because removeAllChildren drops the panel. removeFromParent comes
    // last, since it can release the layer itself.
    panel = nullptr;
    removeAllChildren();
    removeFromParent();
}

engine::Node* qavLayer::getChild(int tag) { return getChildByTag(tag); }

bool qavLayer::fullyOpen(const engine::Node* page) {
    // The pop actions run on the panel and not on the dialog layer, so the panel is what has to be
    // tested.
    if (const auto* dialog = dynamic_cast<const qavLayer*>(page)) page = dialog->panel;
    // Scale alone is not enough: finishLayer starts from scale 1, and only the action count
    // refuses a press at that moment.
    return page && page->getScaleX() == 1.f && page->getScaleY() == 1.f && page->getNumberOfRunningActions() == 0;
}

engine::ccMenuCallback qavLayer::whileOpen(const engine::Node* page, engine::ccMenuCallback onPress) {
    // The test is made at each press, not when the button is built. The page is held as a bare
    // pointer, so it must live as long as the callback.
    return [page, onPress](engine::Ref* sender) {
        if (fullyOpen(page)) onPress(sender);
    };
}
