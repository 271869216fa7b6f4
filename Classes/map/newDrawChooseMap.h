// The level map: the hub between the cover and the board.
//
// A tall map (1024 x 10577 map units, shown at mapZoom / 1024 inside
// mapLayer) with the 60 level nodes of gatePosTable: open levels with their
// best stars and a tap target that opens the start dialog, locked levels with
// a locked frame. One finger drags and flings it, two fingers pinch-zoom it
// about their midpoint, a per-frame tick clamps it to its edges and nudges it
// back when zoomed in. After a won level the map opens centred on it, drops
// the new stars, glides to the next level and opens it. A 0.5 s tick gives a
// life back every 300 s of wall-clock time up to five.
//
// Member definitions are spread by concern: construction and the back key
// (newDrawChooseMap.cpp), navigation (newDrawChooseMapMove.cpp), the refill
// timer and the start dialog's map side (newDrawChooseMapTime.cpp), the
// after-level sequence (newDrawChooseMapFinish.cpp), pages, HUD buttons and
// host buttons (newDrawChooseMapPages.cpp), the item shop
// (newDrawChooseMapShop.cpp), the first-level tutorial and the one-time hint
// pages (newDrawChooseMapTeach.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/Event.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Widgets.h"

namespace engine {
class LabelAtlas;
class Scene;
class Sprite;
}  // namespace engine

class newGameStart;
class qavMusic;
class qavTools;
class zulConst;

class newDrawChooseMap : public engine::Layer {
public:
    struct GatePos {
        int x, y;
    };
    // One cloud of the opening reveal: picture "cloud/cloud_%i.png", start
    // (x, y), exit x, seconds.
    struct CloudRow {
        int picture;
        float startX, y, exitX, seconds;
    };

    static constexpr int kLevelCount = 60;
    static constexpr int kMapWidth = 1024;
    static constexpr int kMapHeight = 10577;
    static constexpr int kMinZoom = 480;
    static constexpr int kMaxZoom = 1300;
    static constexpr int kGlideSteps = 40;
    static constexpr int kRefillPeriod = 300;
    static constexpr int kMaxRefillLives = 5;

    // Tags. On mapLayer: open nodes 1000 + k, their menus 3001, locked frames
    // 100 + k and locked numbers 200 + k. On the map: the start dialog's dim
    // 9008 and its hand 9007, a page's touch blocker 997 and dim menu 8008.
    static constexpr int kOpenNodeTag = 1000;
    static constexpr int kNodeMenuTag = 3001;
    static constexpr int kLockedFrameTag = 100;
    static constexpr int kLockedNumberTag = 200;
    static constexpr int kDialogDimTag = 9008;
    static constexpr int kHandTag = 9007;
    static constexpr int kPageBlockerTag = 997;
    static constexpr int kPageDimTag = 8008;
    static constexpr int kHintDimTag = 8009;
    // On settingsPage: the switch marks 7001 to 7004. On the map: a hint
    // layer 980, its touch blocker 987 and dim menu 988; on mapLayer the
    // tutorial's pointing hand 997.
    static constexpr int kMusicOnMarkTag = 7001;
    static constexpr int kMusicOffMarkTag = 7002;
    static constexpr int kSoundOnMarkTag = 7003;
    static constexpr int kSoundOffMarkTag = 7004;
    static constexpr int kHintLayerTag = 980;
    static constexpr int kHintBlockerTag = 987;
    static constexpr int kHintMenuTag = 988;
    static constexpr int kTeachHandTag = 997;

    // A picture of a page at an offset from the screen centre.
    struct PageRow {
        const char* picture;
        float x, y;
    };
    // A switch mark of the settings page and its tag.
    struct ToggleRow {
        const char* picture;
        float x, y;
        int tag;
    };
    // What a shop offer grants: count pieces of item kind.
    struct ItemGrant {
        int kind, count;
    };
    static constexpr int kOfferCount = 8;
    static constexpr int kFirstOfferCode = 30;

    static engine::Scene* createScene();
    static newDrawChooseMap* create();

    // Entry k is the node of level k + 1 (k 0 to 59), in map units.
    static GatePos gatePosTable(int k);
    static const std::vector<CloudRow>& cloudRevealTable();
    static const std::vector<PageRow>& settingsLayoutTable();
    static const std::vector<ToggleRow>& settingsToggleTable();
    static const std::vector<const char*>& mapPreloadTable();
    // Offers 0 to 7 of the shop (0 for any other offer).
    static int itemPriceTable(int offer);
    static ItemGrant itemGrantTable(int offer);

    // --- refill start, shared by every map and the start dialog ----------------
    // The wall clock's whole seconds since the epoch.
    static int64_t wallClockSecond();
    // Sets the start the refill counts from and stores it under "time".
    static void storeRefillStart(double seconds);
    static double getRefillStart();
    // "time" as stored (whole seconds, 64-bit; 0 when never written).
    static int64_t storedTime();
    // The exit page was asked for and not left by its stay button.
    static bool isExitPending();
    static void setExitPending(bool on);
    static int getFirstStartFlag();
    static void setFirstStartFlag(int v);
    // Puts the values every map of the process shares (the refill start, the
    // exit page, the first-start flag, the map's music and click sound) back
    // to their process-start values (for tests, which build many maps).
    static void restoreProcessValues();

    newDrawChooseMap();
    ~newDrawChooseMap() override;

    bool init() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;
    void initFirstStartGame();
    void clockStart();

    // --- navigation ------------------------------------------------------------
    using engine::Layer::onTouchBegan;
    using engine::Layer::onTouchCancelled;
    using engine::Layer::onTouchEnded;
    using engine::Layer::onTouchMoved;
    void onTouchBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // One pinch step about (px, py): direction 0 zooms in, 1 out.
    void layerZoom(float px, float py, int direction, int amount);
    // The mouse wheel: each notch is a pinch at the cursor whose fingers
    // spread (away from the user) or close by kWheelNotchSpread.
    void onMouseScroll(engine::EventMouse* event);
    static constexpr int kWheelNotchSpread = 25;
    void updateMove(float dt);
    void setMove(float, float);
    int getTargetMap(float dx, float dy, int count, float ratio);
    void setTargetMapMove(float dt);

    // --- refill timer and start dialog -----------------------------------------
    double getTime();
    void updateTime(float dt);
    void clickBanner_ready(engine::Ref* sender, int k);
    void clickStartGame(engine::Ref* sender);
    void chooseMapcallBack(engine::Ref* sender);

    // --- after-level sequence --------------------------------------------------
    void startFinishStar(float dt);
    void startFinishStarNext(float dt);
    void startFinishStarOpen(float dt);
    void createSetgateStar(int level, int stars);
    void createNewStar(int, int);

    // --- pages, HUD buttons, host buttons --------------------------------------
    void initPage();
    void openPage(engine::Ref* sender, engine::Node* page);
    void closePage(engine::Ref* sender, engine::Node* page);
    void clickBlack(engine::Ref* sender);
    void clickBanner_shangcheng(engine::Ref* sender, int button);
    void opentishiPage(engine::Ref* sender, engine::Node* page);
    void closetishiPage(engine::Ref* sender, engine::Node* page);
    void clickSetMusic(engine::Ref* sender, int which);
    void clickExit(engine::Ref* sender, int choice);
    void setKefuButton(engine::Node* parent, int z);
    void kefuBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setAbout(engine::Node* parent, int z);
    void AboutBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void initImg();
    void menuCloseCallback(engine::Ref* sender);

    // --- item shop -------------------------------------------------------------
    void chooseLibao(engine::Ref* sender, int code);
    void clickShopPage(engine::Ref* sender, int tab);
    // One reward picture flying from (x, y) to its counter; kinds 0 life,
    // 1 diamond, 2 to 5 the items 0 to 3.
    void createItemFly(float x, float y, int kind, float delay);

    // --- first-level tutorial and hint pages -----------------------------------
    void setTeach(engine::Ref* sender, int step);
    void createTeachClick(float x, float y, float size, const std::function<void()>& onTap);
    void createTishi(int n);
    void closeTishi(engine::Ref* sender);

    // --- read-outs -------------------------------------------------------------
    engine::LayerColor* getMapLayer() const { return mapLayer; }
    engine::LayerColor* getHudButtons() const { return hudButtons; }
    engine::LayerColor* getHudCounters() const { return hudCounters; }
    engine::LayerColor* getTimerNode() const { return timerNode; }
    newGameStart* getStartDialog() const { return startDialog.get(); }
    engine::Vec2 getMapPos() const { return mapPos; }
    void setMapPos(const engine::Vec2& p) { mapPos = p; }
    engine::Vec2 getMapVelocity() const { return mapVelocity; }
    void setMapVelocity(const engine::Vec2& v) { mapVelocity = v; }
    int getMapZoom() const { return mapZoom; }
    bool isTouchDown() const { return touchDown != 0; }
    bool isPinching() const { return pinching != 0; }
    float getLastPinchDistance() const { return lastPinchDistance; }
    bool isInputLocked() const { return inputLocked != 0; }
    int getGlideCounter() const { return glideCounter; }
    float getGlideStepX(int i) const { return glideStepX[i]; }
    float getGlideStepY(int i) const { return glideStepY[i]; }
    int getStarsJustWon() const { return starsJustWon; }
    int getFinishedLevel() const { return finishedLevel; }
    engine::Node* getLevelNode(int k) const { return k >= 0 && k < kLevelCount ? levelNode[k] : nullptr; }
    engine::LabelAtlas* getLifeLabel() const { return lifeLabel; }
    engine::LabelAtlas* getDiamondLabel() const { return diamondLabel; }
    engine::LabelAtlas* getMinutesLabel() const { return minutesLabel; }
    engine::LabelAtlas* getSecondsLabel() const { return secondsLabel; }
    engine::LabelAtlas* getItemLabel(int i) const { return i >= 0 && i < 4 ? itemLabels[i] : nullptr; }
    engine::Node* getItemBar() const { return itemBar; }
    engine::LayerColor* getShopPage() const { return shopPage; }
    engine::LayerColor* getSettingsPage() const { return settingsPage; }
    engine::LayerColor* getExitPage() const { return mapExitPage; }
    engine::LayerColor* getItemTab() const { return itemTab; }
    qavMusic* getMusic() const { return music.get(); }

private:
    void buildOpenNode(int k, bool justOpened);
    void buildLockedNode(int k);
    void addStarSparks(engine::Node* node, int slot);
    void addLightBurst(engine::Node* node);
    void endAfterLevelSequence();
    engine::LayerColor* makePage();
    void fillExitPage();
    void fillSettingsPage();
    void showSoundMarks();
    void fillShopPage();
    engine::Node* addPageButton(engine::Node* parent, engine::Node* image, float x, float y, int z,
                                const std::function<void(engine::Ref*)>& onPress);
    engine::Node* makeDimMenu(int tag);
    // The start dialog is open, opening or popping out.
    bool startDialogInUse() const;
    // Two fingers on the map would reach it now: input is not locked and no
    // page, dialog or hint covers the screen.
    bool pinchReachesMap() const;

    engine::LayerColor* mapLayer = nullptr;
    engine::LayerColor* hudButtons = nullptr;
    engine::LayerColor* hudCounters = nullptr;
    engine::RefPtr<newGameStart> startDialog;
    engine::Vec2 lastTouch;
    engine::Vec2 mapVelocity;
    engine::Vec2 mapPos;
    std::unique_ptr<zulConst> state;
    int mapZoom = 0;
    unsigned char touchDown = 0;
    unsigned char pinching = 0;
    engine::LabelAtlas* lifeLabel = nullptr;
    engine::LabelAtlas* diamondLabel = nullptr;
    engine::LabelAtlas* itemLabels[4] = {};
    float lastPinchDistance = 0.f;
    std::unique_ptr<qavTools> tools;
    // The levels the level pack holds (gateNum = level + 1), read when the
    // map is built: an open level it does not hold is shown locked.
    std::set<int> packLevels;
    bool packHolds(int k) const { return packLevels.count(k + 1) != 0; }
    float glideStepY[kLevelCount] = {};
    float glideStepX[kLevelCount] = {};
    engine::Node* levelNode[kLevelCount] = {};
    int glideCounter = 0;
    int starsJustWon = 0;
    int finishedLevel = 0;
    unsigned char inputLocked = 0;
    std::unique_ptr<qavMusic> music;
    engine::Node* itemBar = nullptr;
    engine::LayerColor* shopPage = nullptr;
    engine::LayerColor* itemTab = nullptr;
    engine::LayerColor* settingsPage = nullptr;
    engine::LayerColor* mapExitPage = nullptr;
    int64_t timeSeconds = 0;
    int64_t timeMicroseconds = 0;
    engine::LabelAtlas* minutesLabel = nullptr;
    engine::LabelAtlas* secondsLabel = nullptr;
    engine::LayerColor* timerNode = nullptr;
    // A finger went down while input was locked: the next one-finger move
    // starts the drag where that finger is then.
    unsigned char dragBaselineStale = 0;
};
