// The base of every pop-up dialog: a transparent full-window panel that holds
// the dialog's pictures and buttons, so that the whole dialog pops in and out
// by scaling one node about the screen centre.
//
// Call initLayer before adding anything (dialogs call it again whenever they
// rebuild their contents). Adding to a layer that has no panel is refused with
// a log line.
#pragma once

#include "engine/Layer.h"
#include "engine/Menu.h"

namespace engine {
class FiniteTimeAction;
}

class qavMenuItemBanner;

class qavLayer : public engine::Layer {
public:
    qavLayer();
    ~qavLayer() override;

    // Makes the panel: a fully transparent colour layer of the window's size,
    // centred on the window, at z 1.
    void initLayer();
    // Adds a node to the panel.
    void addSprite(engine::Node* node, int z);
    // A button showing `normal` pressed and unpressed, alone in a menu at
    // `position` on the panel. `second` is not used. Returns the button (null
    // without a panel).
    qavMenuItemBanner* addBanner(const engine::Vec2& position, engine::Node* normal, engine::Node* second,
                                 const engine::ccMenuCallback& callback, int z);
    // Runs a pop-in sequence on the panel.
    void addLayerAction(engine::FiniteTimeAction* sequence);
    // Pops the panel out (to 1.2 in 0.15 s, to 0 in 0.1 s) and then removes
    // it; nothing without a panel.
    void finishLayer();
    // Removes the panel and everything on it.
    void overLayer();
    // Removes everything from this layer, then the layer from its parent.
    void clear();
    engine::Node* getChild(int tag);

    // Whether a page or a dialog takes presses: only once it stands fully
    // open, at scale 1 with no action running on it, so neither while it pops
    // in nor while it pops out. A dialog (a qavLayer) is judged by its panel;
    // false for null and for a dialog with no panel.
    static bool fullyOpen(const engine::Node* page);
    // A button callback that runs `onPress` only while `page` is fully open.
    static engine::ccMenuCallback whileOpen(const engine::Node* page, engine::ccMenuCallback onPress);

    engine::LayerColor* getPanel() const { return panel; }

protected:
    void removePanel(engine::LayerColor* old);

    engine::LayerColor* panel = nullptr;  // a child of this layer while set
};
