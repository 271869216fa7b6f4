// The earlier level map: 30 level items on a 512 x 2560 map of 20 tiles that
// the player drags up and down (the drag keeps gliding and slows by a tenth
// every tick), clouds drifting across every 5.5 s, a coin and a diamond
// counter, a start dialog on a level tap, an edit button that opens the level
// stored as 99 on the earlier board and a back button to the earlier cover.
//
// Every build adds 100 coins and 100 diamonds. Every level item is open.
#pragma once

#include <memory>
#include <set>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {
class LabelAtlas;
class LayerColor;
class Scene;
}  // namespace engine

class qavEffect;
class qavTools;
class uiStartGame;
class zulConst;

class drawChooseMap : public engine::Layer {
public:
    static constexpr int kTileCount = 20;
    static constexpr int kTileSize = 256;
    static constexpr int kLevelCount = 30;
    static constexpr int kItemTagBase = 20;     // level item k has tag 20 + k
    static constexpr int kCloudTagBase = 1000;  // drifting clouds 1000 to 1099
    static constexpr int kCloudTags = 100;
    static constexpr float kScrollMin = -1688.f;
    static constexpr float kScrollMax = 0.f;
    static constexpr int kEditLevel = 99;  // the level the edit and back buttons store

    struct ItemPos {
        int x, y;
    };
    // The centre of level item k on the map before scrolling.
    static const ItemPos chooseItemPosTable[kLevelCount];

    static engine::Scene* createScene();
    static drawChooseMap* create();

    drawChooseMap();
    ~drawChooseMap() override;

    bool init() override;
    // Every 0.1 s: the counters show the coins and diamonds.
    void update(float dt) override;
    // Every 5.5 s: a new drifting cloud.
    void run(float dt);
    void addCloud();
    void initEffect();
    void cloudOver(engine::Node* node, int n);
    void clickCloud(engine::Ref* sender);
    // Enables or disables the 30 level items.
    void setBanner(bool flag);
    void clickBanner_choosegate(engine::Ref* sender, int k);
    void chooseMapcallBack(engine::Ref* sender);
    void chooseMapBianji(engine::Ref* sender);
    void chooseMapBack(engine::Ref* sender);
    // Every 0.01 s: applies the drag and slows it by a tenth.
    void updateMove(float dt);
    void setMove(float dx, float dy);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void menuCloseCallback(engine::Ref* sender);

    float getScrollOffset() const { return scrollOffset; }
    engine::Vec2 getDragDelta() const { return dragDelta; }
    uiStartGame* getStartDialog() const { return startDialog.get(); }
    engine::LabelAtlas* getCoinLabel() const { return coinLabel; }
    engine::LabelAtlas* getDiamondLabel() const { return diamondLabel; }
    engine::LayerColor* getEffectLayer() const { return effectLayer; }

private:
    void addLevelItem(int k);
    void addOpeningClouds();

    engine::Vec2 lastTouch;
    engine::Vec2 dragDelta;
    float scrollOffset = 0.f;
    engine::LabelAtlas* coinLabel = nullptr;
    engine::LabelAtlas* diamondLabel = nullptr;
    std::unique_ptr<qavTools> tools;
    // The levels the level pack holds (gateNum = level + 1); the others stay
    // locked.
    std::set<int> packLevels;
    int cloudCounter = 0;
    engine::RefPtr<uiStartGame> startDialog;  // a child only while shown
    std::unique_ptr<zulConst> state;
    std::unique_ptr<qavEffect> effect;
    engine::LayerColor* effectLayer = nullptr;
};
