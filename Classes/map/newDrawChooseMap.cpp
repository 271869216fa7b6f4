/*
 * Builds the level map's node tree and starts what runs on it: touch and wheel listeners, the two
 * repeating ticks, the music and, after a finished level, the star sequence. Nearly all of it
 * happens in init(), whose steps depend on their order: the zoom fixes the map scale, the finished
 * level is validated before nodes compare themselves with it, and the pack's levels are read
 * before any node is built. Each of the 60 levels then goes to buildOpenNode or buildLockedNode.
 * Music names, click sound, refill start, exit flag and first-start flag are process-wide, so they
 * outlive a single map and restoreProcessValues() must reset them by hand.
 */
#include "Classes/map/newDrawChooseMap.h"

#include <climits>

#include "Classes/app/GameApp.h"
#include "Classes/app/Loading.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "Classes/map/newDrawChooseMapShared.h"
#include "Classes/map/newGameStart.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"

using mapparts::formatIndexed;
using mapparts::frameSprite;
using mapparts::pictureAt;

namespace {

// Shared by every map of the process.
std::string mapMusic;
std::string clickSound;
// Filled by soundInit near the end of init(); it stays 0 until a map has been built.
unsigned clickSoundId = 0;
int firstStartFlag = 0;
// Float counterparts of kMapWidth and kMapHeight in the class; the two pairs must be changed
// together.
const float mapWidth = 1024.0f;
const float mapHeight = 10577.0f;

// Node positions for one band of ten levels, in map units. gatePosTable repeats them up the map,
// so moving one entry moves six levels.
const int kGateX[10] = {404, 626, 630, 380, 301, 556, 347, 531, 426, 702};
const int kGateY[10] = {52, 168, 388, 447, 678, 813, 938, 1184, 1377, 1444};

}  // namespace

namespace mapstate {
// These two are outside the unnamed namespace, so they have external linkage and the class's other
// source files can share them; the two functions after them give read access to the click sound
// without exposing the variables.
double refillStart = 0.0;
bool exitPending = false;
const std::string& clickSoundFile() { return clickSound; }
unsigned clickSoundVoice() { return clickSoundId; }
}  // namespace mapstate

// Splits k into a slot (k % 10) and a band (k / 10). For k = 23 that is slot 3 in band 2: x = 380,
// y = 447 + 1706 * 2 = 3859. The band step is the background step of 1706.67 cut to a whole
// number, so nodes slip slightly against the pictures, by about 3.3 units in the last band. An
// index outside 0 to 59 gives (0, 0), which no real level has.
newDrawChooseMap::GatePos newDrawChooseMap::gatePosTable(int k) {
    if (k < 0 || k >= kLevelCount) return {0, 0};
    return {kGateX[k % 10], kGateY[k % 10] + 1706 * (k / 10)};
}

const std::vector<newDrawChooseMap::CloudRow>& newDrawChooseMap::cloudRevealTable() {
    // Clouds starting at x 190 or less leave to the left (-400), those at 300 or more to the right
    // (1000), both outside the 480-wide view. Picture 0 rows take 0.4 to 0.7 s and picture 1 rows
    // 1.2 to 1.5 s, so the reveal has a fast and a slow layer. The table is built once, on the
    // first call.
    static const std::vector<CloudRow> table = {
        {1, 160, 731, -400, 1.2f}, {1, 320, 320, 1000, 1.5f}, {1, 190, 600, -400, 1.3f}, {1, 150, 450, -400, 1.4f},
        {1, 330, 510, 1000, 1.5f}, {1, 160, 260, -400, 1.3f}, {1, 180, 140, -400, 1.2f}, {1, 140, 50, -400, 1.5f},
        {1, 300, 780, 1000, 1.3f}, {1, 330, 650, 1000, 1.5f}, {1, 350, 190, 1000, 1.2f}, {1, 300, 90, 1000, 1.5f},
        {0, 110, 731, -400, 0.7f}, {0, 370, 320, 1000, 0.4f}, {0, 170, 600, -400, 0.6f}, {0, 120, 450, -400, 0.5f},
        {0, 360, 510, 1000, 0.5f}, {0, 110, 260, -400, 0.4f}, {0, 150, 140, -400, 0.6f}, {0, 100, 50, -400, 0.7f},
        {0, 370, 780, 1000, 0.7f}, {0, 310, 650, 1000, 0.6f}, {0, 330, 190, 1000, 0.6f}, {0, 370, 90, 1000, 0.7f},
    };
    return table;
}

bool newDrawChooseMap::isExitPending() { return mapstate::exitPending; }
void newDrawChooseMap::setExitPending(bool on) { mapstate::exitPending = on; }
int newDrawChooseMap::getFirstStartFlag() { return firstStartFlag; }
void newDrawChooseMap::setFirstStartFlag(int v) { firstStartFlag = v; }

// Covers only the process-wide values; members of maps that already exist keep theirs. A new
// shared value has to be added here too, or it leaks from one test into the next.
void newDrawChooseMap::restoreProcessValues() {
    mapMusic.clear();
    clickSound.clear();
    clickSoundId = 0;
    firstStartFlag = 0;
    mapstate::refillStart = 0.0;
    mapstate::exitPending = false;
}

// When create() yields null the scene is still returned, just without a map in it, so a caller
// cannot detect the failure by testing the scene for null.
engine::Scene* newDrawChooseMap::createScene() {
    engine::log("newDrawChooseMap: entered the level map");
    engine::Scene* scene = engine::Scene::create();
    if (newDrawChooseMap* map = create()) scene->addChild(map);
    return scene;
}

newDrawChooseMap* newDrawChooseMap::create() { return engine::createAndInit<newDrawChooseMap>(); }

newDrawChooseMap::newDrawChooseMap() = default;

// Defined here and not in the header because the unique_ptr members point to types the header only
// forward-declares; destroying them needs the full types.
newDrawChooseMap::~newDrawChooseMap() = default;

bool newDrawChooseMap::init() {
    // 1. Layer, touches and keys.
    if (!engine::Layer::init()) return false;
    // Must be set before the scale is computed from it further down: the member starts at 0, which
    // would shrink the map to nothing.
    mapZoom = kMinZoom;
    setTouchMode(engine::Touch::DispatchMode::ALL_AT_ONCE);
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchBegan(t, e); };
    touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchEnded(t, e); };
    touches->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        engine::Layer::onTouchesCancelled(t, e);
    };
    engine::rt().events().addEventListenerWithSceneGraphPriority(touches, this);
    auto* wheel = engine::EventListenerMouse::create();
    wheel->onMouseScroll = [this](engine::EventMouse* e) { onMouseScroll(e); };
    engine::rt().events().addEventListenerWithSceneGraphPriority(wheel, this);
    setKeyboardEnabled(true);

    // 2. State, tools, dialog, remembered scroll, ticks.
    state.reset(new zulConst());
    tools.reset(new qavTools());
    music.reset(new qavMusic());
    startDialog = newGameStart::create();
    // The remembered scroll position. It is only the default: a valid finished level replaces it
    // below, before mapLayer is placed.
    mapPos = engine::Vec2(zulConst::getMap(0), zulConst::getMap(1));
    initImg();
    // Screen pixels per map unit: 480 / 1024 = 0.46875 at the starting zoom, so the map's full
    // width exactly fills the 480-wide view.
    const float s = mapZoom / mapWidth;
    mapMusic = zulConst::getMusic(1);
    clickSound = zulConst::getSound(0);
    engine::log("x = %f,y = %f", static_cast<double>(mapPos.x), static_cast<double>(mapPos.y));
    mapVelocity = engine::Vec2();
    lastTouch = engine::Vec2();
    lastPinchDistance = 0.f;
    pinching = 0;
    // The lock is cleared here, ahead of the node loop, because buildOpenNode sets it for a just
    // finished level. Clearing it later would let the player drag the map during the star
    // sequence.
    inputLocked = 0;
    // Starts above kGlideSteps (40), so the counter does not stand at a step of a glide when the
    // map opens.
    glideCounter = 100;
    schedule(&newDrawChooseMap::updateMove, 0.01f);

    // 3. The clouds part to both sides.
    for (const CloudRow& row : cloudRevealTable()) {
        engine::Sprite* cloud = pictureAt(formatIndexed("cloud/cloud_%i.png", row.picture), row.startX, row.y);
        cloud->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        cloud->runAction(engine::MoveTo::create(row.seconds, engine::Vec2(row.exitX, row.y)));
        // Depth 999 keeps the clouds above everything else init() adds to the map. Nothing in
        // their action removes them: they come to rest outside the view and stay children of the
        // map.
        addChild(cloud, 999);
    }

    // 4. Containers.
    mapLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 1024, 1024);
    mapLayer->setAnchorPoint(engine::Vec2(0.f, 0.f));
    hudButtons = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 480, 800);
    hudCounters = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 480, 800);

    // 5. Seven backgrounds up the map.
    for (int j = 0; j < 7; ++j) {
        engine::Sprite* back = engine::Sprite::create("newchoosemap/map_back.jpg");
        back->setAnchorPoint(engine::Vec2(0.f, 0.f));
        // Each background starts 1706.67 units above the last, the height of an 800-high picture
        // at this scale. Six would end at 10240, short of the map's 10577; the seventh reaches
        // about 11947 and covers the top.
        back->setPosition(0.f, static_cast<float>(j * 800.0 * 1024.0 / 480.0));
        back->setScale(1024.f / 480.f);
        mapLayer->addChild(back, 5);
    }
    mapLayer->setScale(s, s);

    // 6. Centred on a level just won. A finished level the map has no node
    // for (another scene set records others) is cleared instead.
    int f = zulConst::getFinish();
    engine::log("in %i  %f", f, static_cast<double>(mapLayer->getScaleX()));
    // -1 means that no level was just finished. Any other value without a node is reset in
    // zulConst itself, not just in f, because buildOpenNode reads getFinish() again for each open
    // level.
    if (f != -1 && (f < 0 || f >= kLevelCount)) {
        engine::log("newDrawChooseMap: finished level %d has no node on the map; cleared", f);
        zulConst::setFinish(-1);
        f = -1;
    }
    if (f != -1) {
        const GatePos p = gatePosTable(f);
        // Puts the node at the view's centre (240, 400) by shifting the layer the opposite way.
        // For f = 12 the node is at (630, 2094), scaled to (295.3, 981.6), which gives mapPos
        // (-55.3, -581.6). Nothing is clamped here: f = 0 gives (50.6, 375.6), beyond the map's
        // edge, and is left to the move tick.
        mapPos = engine::Vec2(-(p.x * mapLayer->getScaleX() - 240), -(p.y * mapLayer->getScaleY() - 400));
    }
    mapLayer->setPosition(mapPos);

    // 7. HUD.
    engine::Sprite* lifeIcon = pictureAt("newchoosemapUi/ui_life.png", 86, 794);
    lifeIcon->setAnchorPoint(engine::Vec2(0.f, 1.f));
    hudCounters->addChild(lifeIcon, 10);
    timerNode = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1, 1);
    // Lets the node's opacity reach its pictures and digits, so the whole timer can be shown or
    // hidden with one setOpacity call.
    timerNode->setCascadeOpacityEnabled(true);
    timerNode->setOpacity(0);
    addChild(timerNode, 21);
    engine::Sprite* diamondIcon = pictureAt("newchoosemapUi/ui_zuanshi.png", 250, 794);
    diamondIcon->setAnchorPoint(engine::Vec2(0.f, 1.f));
    hudCounters->addChild(diamondIcon, 10);

    engine::LayerColor* shop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 68, 72);
    shop->setPosition(34, 36);
    shop->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The button puts its picture at its own origin with anchor (0, 0): the
    // icon sits at the container's centre and the wiggle pivots there.
    shop->addChild(pictureAt("newchoosemapUi/ui_shangcheng.png", 34, 36));
    // One round lasts about 5.5 s: a 5 s rest, eight swings of 0.05 s alternating between 15 and
    // -15 degrees, then a half-length swing back to 0 so that the next rest starts upright. The
    // repeat count is the largest 32-bit value, in effect endless.
    std::vector<engine::FiniteTimeAction*> wiggle = {engine::DelayTime::create(5.f),
                                                     engine::ScaleTo::create(0.05f, 1.f)};
    for (int i = 0; i < 8; ++i) wiggle.push_back(engine::RotateTo::create(0.05f, i % 2 == 0 ? 15.f : -15.f));
    wiggle.push_back(engine::RotateTo::create(0.025f, 0.f));
    wiggle.push_back(engine::ScaleTo::create(0.05f, 1.f));
    shop->runAction(engine::Repeat::create(engine::Sequence::create(wiggle), 4294967295u));
    // Wraps the picture in a button with its own menu. The menu sits at (0, 0), so x and y are
    // hudButtons coordinates. The index is captured and is what clickBanner_shangcheng uses to
    // tell the buttons apart; it must match the cases there.
    auto addHudButton = [this](engine::Node* pictureNode, int index, float x, float y, int z) {
        qavMenuItemBanner* item = qavMenuItemBanner::create(
            pictureNode, pictureNode, [this, index](engine::Ref* sender) { clickBanner_shangcheng(sender, index); });
        item->setPosition(x, y);
        engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
        menu->setPosition(0, 0);
        hudButtons->addChild(menu, z);
    };
    addHudButton(shop, 0, 43, 690, 20);
    // Repeated because making the button gave its picture the anchor (0, 0); without this line the
    // shop icon would wiggle about its corner.
    shop->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setKefuButton(hudButtons, 99);
    setAbout(hudButtons, 99);
    addHudButton(engine::Sprite::create("newchoosemapUi/ui_item.png"), 9, 437, 690, 99);
    addHudButton(engine::Sprite::create("newchoosemapUi/ui_shezhi.png"), 3, 43, 43, 99);
    addHudButton(engine::Sprite::create("newchoosemapUi/ui_tuichu.png"), 8, 437, 43, 99);

    // 8. Level nodes. An open level that the pack does not hold stays locked:
    // starting it would spend a life on an empty board.
    packLevels = tools->packLevels(qavTools::kLevelPack);
    for (int k = 0; k < kLevelCount; ++k) {
        const bool open = zulConst::getGateOpen(k) == 1;
        if (open && !packHolds(k))
            engine::log("newDrawChooseMap: level %d is open but the level pack does not hold it; shown locked", k + 1);
        if (open && packHolds(k)) buildOpenNode(k, false);
        else buildLockedNode(k);
    }

    // 9. Clouds drifting across the top of the map.
    engine::Random& random = engine::rt().random();
    for (int i = 5; i >= 0; --i) {
        // One random value per row, shared by both of its clouds: a crossing takes 10 * r + 100
        // seconds, for example 130 s for r = 3. Moving at the same speed, the pair stays 1024
        // units apart, and each jumps back to its start after one map width, so the row appears to
        // drift without end.
        const int r = static_cast<int>(random.rand01() * 10);
        for (float x : {0.f, 1024.f}) {
            const engine::Vec2 start(x, mapHeight - 50 * i);
            engine::Sprite* cloud = pictureAt("newchoosemap/cloud.png", start.x, start.y);
            cloud->setAnchorPoint(engine::Vec2(0.f, 1.f));
            cloud->runAction(engine::Repeat::create(
                engine::Sequence::create(engine::MoveBy::create(10.f * r + 100.f, engine::Vec2(-1024.f, 0.f)),
                                         engine::MoveTo::create(0.0005f, start)),
                4294967295u));
            mapLayer->addChild(cloud, 9);
        }
    }

    // 10. Counters and the refill timer.
    lifeLabel = engine::LabelAtlas::create(std::to_string(zulConst::getPeopleLife()), "map/n_map_0_5.png", 15, 17, '0');
    lifeLabel->setPosition(172, 758);
    lifeLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    timerNode->addChild(pictureAt("newchoosemapUi/tilihuifu_0.png", 175, 734), 0);
    minutesLabel = engine::LabelAtlas::create("5", "number/number_tilihuifu_12x13.png", 12, 13, '0');
    minutesLabel->setPosition(160, 728);
    minutesLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    timerNode->addChild(minutesLabel, 0);
    secondsLabel = engine::LabelAtlas::create("00", "number/number_tilihuifu_12x13.png", 12, 13, '0');
    secondsLabel->setPosition(185, 728);
    secondsLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    timerNode->addChild(secondsLabel, 0);
    // Runs one tick at once, after the life, minute and second labels exist, instead of leaving
    // the placeholder digits until the first scheduled tick half a second later.
    updateTime(0.01f);
    // Hides the timer again whatever opacity the tick above left, so the map opens without it.
    timerNode->setOpacity(0);
    schedule(&newDrawChooseMap::updateTime, 0.5f);
    timerNode->addChild(pictureAt("newchoosemapUi/time_fenhao.png", 170, 734), 0);
    int diamonds = engine::rt().settings().getIntegerForKey("zuanshi", 0);
    // The correction applies to this run's value only; the stored setting is not rewritten here.
    if (diamonds < 0) {
        engine::log("map: settings key \"zuanshi\" holds %d, which cannot be negative; read as 0", diamonds);
        diamonds = 0;
    }
    // The count is handed to zulConst first because the label on the next line takes its text from
    // getDiamond(), not from the local variable.
    zulConst::returnDiamond(diamonds);
    diamondLabel = engine::LabelAtlas::create(std::to_string(zulConst::getDiamond()), "map/n_map_0_5.png", 15, 17, '0');
    diamondLabel->setPosition(332, 757);
    diamondLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    hudCounters->addChild(lifeLabel, 21);
    hudCounters->addChild(diamondLabel, 21);
    addChild(mapLayer, 10);
    addChild(hudButtons, 11);
    // Depth 22 keeps the life and diamond counters visible above the open pages, which are at 21,
    // while the map (10) and the HUD buttons (11) are covered by them.
    addChild(hudCounters, 22);

    // 11. Pages.
    initPage();
    // initPage() has to run first, since the page pointers are null until it has created them.
    addChild(shopPage, 21);
    addChild(settingsPage, 21);
    addChild(mapExitPage, 21);

    // 12. The item bar, hidden until the item button opens it.
    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1, 1);
    engine::Sprite* barBack = pictureAt("newchoosemapUi/ui_item_0.png", -279, -30);
    barBack->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    bar->addChild(barBack, 0);
    // The same point as the item button, with the bar's contents laid out to its left, so scaling
    // up from 0 makes the bar grow out of that button.
    bar->setPosition(437, 690);
    bar->setScale(0.f);
    for (int l = 0; l < 4; ++l) {
        // The four icons are 56 units apart, at x -240, -184, -128 and -72; each count sits 16 to
        // the right of its icon's position and 20 below.
        bar->addChild(pictureAt(formatIndexed("newchoosemapUi/ui_item_show_%d.png", l), 56.f * l - 240, 0), 2);
        itemLabels[l] = engine::LabelAtlas::create(std::to_string(zulConst::getItemNum(l)), "number/num_item_12x13.png",
                                                   12, 13, '0');
        itemLabels[l]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        itemLabels[l]->setPosition(56.f * l - 224, -20);
        bar->addChild(itemLabels[l], 3);
    }
    itemBar = bar;
    hudButtons->addChild(bar, 100);

    // 13. Music.
    music->stopMusic();
    // Uses the names assigned early in init(); the voice id returned here is what
    // clickSoundVoice() hands out.
    clickSoundId = music->soundInit(clickSound, false);
    music->initMusic(mapMusic);
    music->playMusic(mapMusic, true);

    // 14. Refill start.
    const int64_t stored = storedTime();
    // A stored 0 means that no start was ever written, so counting begins now. Taken literally, it
    // would put the start at the epoch and make a huge span of time look elapsed.
    mapstate::refillStart = stored != 0 ? static_cast<double>(stored) : getTime();
    engine::log("INNNNNN %i", static_cast<int>(timerNode->getOpacity()));
    return true;
}

// Builds a tappable node, in two variants. From init() (justOpened false) it carries tags, empty
// star slots and the stars already earned. With justOpened true the frame fades in and the node
// gets the badge but no slots, stars or tags, so it can be reached through levelNode[k] but not by
// tag.
void newDrawChooseMap::buildOpenNode(int k, bool justOpened) {
    const GatePos p = gatePosTable(k);
    if (!justOpened) engine::log("in gate i = %i", k);
    engine::LayerColor* node = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 85, 85);
    if (!justOpened) node->setTag(kOpenNodeTag + k);
    levelNode[k] = node;

    engine::Sprite* frame = frameSprite("map_t_0.png");
    frame->setPosition(42, 42);
    node->addChild(frame, 1);
    if (justOpened) {
        frame->setOpacity(0);
        frame->runAction(engine::FadeIn::create(0.4f));
    } else {
        for (int m = 0; m < 3; ++m) {
            engine::Sprite* slot = frameSprite("map_s_1.png");
            // The middle slot is 9 higher, giving (0, 104), (39, 113) and (78, 104), a shallow
            // arc. The earned stars below use the same formula and are added later at the same
            // depth, so they cover the slots; change both together.
            slot->setPosition(39.f * m, 104.f + 9 * (m % 2));
            node->addChild(slot, 2);
        }
    }

    int filled = 0;
    if (!justOpened) {
        if (k == zulConst::getFinish()) {
            // The level just finished shows its earlier star count, not the new one: the new stars
            // are kept in starsJustWon for the sequence started below, which would otherwise have
            // nothing left to add.
            filled = zulConst::getOldStar();
            engine::log("in start %d ", filled);
            finishedLevel = k;
            starsJustWon = zulConst::getFinishStar();
            // Two seconds is longer than the slowest opening cloud (1.5 s), so the view is clear
            // before the stars begin. Input stays locked from now on.
            scheduleOnce(&newDrawChooseMap::startFinishStar, 2.0f);
            inputLocked = 1;
        } else {
            filled = zulConst::getStarNum(k);
        }
        for (int m = 0; m < filled && m < 3; ++m) {
            engine::Sprite* star = frameSprite("map_s_0.png");
            star->setPosition(39.f * m, 104.f + 9 * (m % 2));
            node->addChild(star, 2);
        }
    }
    // The badge marks levels without stars. The level just finished is left out even when its
    // earlier count is 0, since it is about to receive its new stars.
    const bool badge = justOpened || (k != zulConst::getFinish() && filled == 0);
    if (badge) {
        engine::Sprite* open = tools->createFrameSpriteFrame("open_%i.png", 3, 37, 20, 1.f / 15.f, true);
        open->setScale(0.f);
        // Pops up in 0.2 s, then stays for 9999 s, close to three hours, before it shrinks and
        // removes itself.
        open->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.f), engine::DelayTime::create(9999.f),
                                                 engine::ScaleTo::create(0.2f, 0.1f), engine::RemoveSelf::create()));
        node->addChild(open, 0);
    }

    engine::LabelAtlas* number =
        engine::LabelAtlas::create(std::to_string(k + 1), "newchoosemap/map_n_0.png", 22, 26, '0');
    number->setPosition(42, 56);
    number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->addChild(number, 3);

    // The node serves as both the normal and the pressed picture, and the level index is captured
    // by value, so each button keeps its own k after the loop has moved on.
    qavMenuItemBanner* item =
        qavMenuItemBanner::create(node, node, [this, k](engine::Ref* sender) { clickBanner_ready(sender, k); });
    item->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
    if (!justOpened) engine::log(" in x = %i", p.x);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setPosition(0, 0);
    // All open-level menus from init() share this one tag, so it cannot identify a level; use
    // levelNode[k] or kOpenNodeTag + k for that.
    if (!justOpened) menu->setTag(kNodeMenuTag);
    mapLayer->addChild(menu, 5);
}

// Frame and number go straight onto mapLayer with no menu, so a locked level does not react to
// taps, and levelNode[k] is left untouched. Their tags run from 100 to 159 and from 200 to 259;
// the ranges would collide if kLevelCount grew past 100.
void newDrawChooseMap::buildLockedNode(int k) {
    const GatePos p = gatePosTable(k);
    engine::Sprite* frame = frameSprite("map_t_2.png");
    frame->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
    frame->setTag(kLockedFrameTag + k);
    mapLayer->addChild(frame, 6);
    engine::LabelAtlas* number =
        engine::LabelAtlas::create(std::to_string(k + 1), "newchoosemap/map_n_0.png", 22, 26, '0');
    number->setPosition(static_cast<float>(p.x), static_cast<float>(p.y + 9));
    number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    number->setTag(kLockedNumberTag + k);
    mapLayer->addChild(number, 7);
}

void newDrawChooseMap::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) {
    const int key = static_cast<int>(code);
    if (key != 6 && key != 7) return;
    GameApp::showExit();
    // Takes the same path as the HUD's exit button, index 8. The pending flag stops a repeated key
    // press from asking for the exit page while it is already requested.
    if (!mapstate::exitPending) clickBanner_shangcheng(nullptr, 8);
}

// Acts once per request: the flag is cleared before the life check, so with no lives left the
// request is dropped, not postponed.
void newDrawChooseMap::initFirstStartGame() {
    if (firstStartFlag != 1) return;
    firstStartFlag = 0;
    if (zulConst::getPeopleLife() < 1) return;
    int level = -1;
    // There is no break, so the highest open level without stars wins: if levels 0 to 4 are open
    // and 3 and 4 have no stars, 4 is chosen. When every open level has stars, the gate set
    // earlier is kept and the loading scene still starts.
    for (int k = 0; k < kLevelCount; ++k)
        if (zulConst::getGateOpen(k) == 1 && zulConst::getStarNum(k) == 0) level = k;
    if (level >= 0) zulConst::setGate(level);
    engine::rt().director().replaceScene(Loading::createScene(), 1.5f);
}

void newDrawChooseMap::clockStart() {}
