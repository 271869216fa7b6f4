/*
 * Shows a tall level map that scrolls by dragging. init lays out tiles, level buttons and the
 * fixed header, then timers do the rest: updateMove passes the last drag to setMove, run sends out
 * clouds and update refreshes the amounts. Child tags tie the parts together, since setMove and
 * setBanner find tiles, buttons and clouds by tag range. A click on a level in the pack fills
 * startDialog and switches the level buttons off; chooseMapcallBack switches them on again and
 * closes the dialog.
 */
#include "Classes/earlier/drawChooseMap.h"

#include <cstdio>
#include <string>

#include "Classes/earlier/chooseMapCloud.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/earlier/inGame.h"
#include "Classes/toolkit/layerTouches.h"
#include "Classes/earlier/myGameStart.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/earlier/qavEffect.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/earlier/qavParticles.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/earlier/uiStartGame.h"
#include "Classes/app/zulConst.h"

namespace {

// A file name with an index, formatted into a zeroed 128-byte buffer.
std::string formatIndexed(const char* format, int index) {
    char buf[128] = {0};
    std::snprintf(buf, sizeof(buf), format, index);
    return buf;
}

float random01() { return engine::rt().random().rand01(); }

engine::Sprite* picture(const std::string& file, const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(position);
    return s;
}

}  // namespace

// Entry k belongs to the button labelled k + 1. setMove takes y from here again as the height
// before scrolling, so the order must match the tags.
const drawChooseMap::ItemPos drawChooseMap::chooseItemPosTable[kLevelCount] = {
    {72, 148},   {218, 230},  {389, 281},  {248, 379},  {96, 451},   {229, 515},  {395, 530},  {283, 676},
    {149, 781},  {337, 848},  {192, 971},  {344, 1043}, {441, 1209}, {246, 1224}, {47, 1187},  {73, 1357},
    {222, 1460}, {401, 1418}, {296, 1572}, {144, 1647}, {172, 1821}, {378, 1896}, {206, 1972}, {50, 2040},
    {224, 2117}, {418, 2115}, {255, 2238}, {63, 2292},  {206, 2376}, {339, 2401},
};

engine::Scene* drawChooseMap::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (drawChooseMap* map = create()) scene->addChild(map);
    return scene;
}

drawChooseMap* drawChooseMap::create() { return engine::createAndInit<drawChooseMap>(); }

drawChooseMap::drawChooseMap() = default;

drawChooseMap::~drawChooseMap() = default;

bool drawChooseMap::init() {
    if (!engine::Layer::init()) return false;
    cloudCounter = 0;

    for (int i = 0; i < kTileCount; ++i) {
        engine::Sprite* tile =
            picture(formatIndexed("choosemap/choosemap_%d.png", i), engine::Vec2(0, 0),
                    engine::Vec2(static_cast<float>(i % 2 * kTileSize), static_cast<float>(i / 2 * kTileSize)));
        // The tag is the tile's number: setMove works out the height from it, two tiles to a row,
        // so tile 5 lies in the right column of row 2, counting rows from 0.
        addChild(tile, 5, i);
    }

    effectLayer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 480, 800);
    addChild(effectLayer, 5, 0);
    qavParticles particles;
    particles.addPlistLayer(effectLayer, "qavMagic/qavChoosegate.plist", 240, 400, 105, 5001);

    state.reset(new zulConst());
    scrollOffset = 0.f;
    dragDelta = engine::Vec2(0, 0);

    for (int k = 0; k < kLevelCount; ++k) addLevelItem(k);
    // These level numbers start at 1, while button indexes start at 0.
    packLevels = qavTools().packLevels(qavTools::kLevelPack);

    listenToTouches(this, true);
    schedule(&drawChooseMap::updateMove, 0.01f);

    // The header parts are added without a tag, so setMove leaves them in place.
    addChild(picture("choosemap/chooseui_1.png", engine::Vec2(0, 1), engine::Vec2(0, 800)), 10);

    engine::Sprite* backPicture = engine::Sprite::create("choosemap/chooseui_2.png");
    qavMenuItemBanner* back =
        qavMenuItemBanner::create(backPicture, backPicture, [this](engine::Ref* sender) { chooseMapBack(sender); });
    back->setPosition(50, 760);
    engine::Menu* backMenu = engine::Menu::create(static_cast<engine::MenuItem*>(back));
    backMenu->setPosition(0, 0);
    addChild(backMenu, 11);

    addChild(picture("choosemap/chooseui_3.png", engine::Vec2(0, 1), engine::Vec2(100, 785)), 11);
    addChild(picture("choosemap/chooseui_4.png", engine::Vec2(0, 1), engine::Vec2(290, 785)), 11);

    // Every build of this map is a gift of 100 coins and 100 diamonds.
    zulConst::addMoney(100);
    zulConst::addDiamond(100);

    // Made after the gifts, so the first amount shown includes them.
    coinLabel =
        engine::LabelAtlas::create(std::to_string(zulConst::getMoney()), "choosemap/chooseui_11x15.png", 11, 15, '0');
    coinLabel->setPosition(210, 758);
    // Anchored by its right edge, the number grows to the left: five digits of 11 fill x from 155
    // to 210.
    coinLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    addChild(coinLabel, 12);
    diamondLabel =
        engine::LabelAtlas::create(std::to_string(zulConst::getDiamond()), "choosemap/chooseui_11x15.png", 11, 15, '0');
    diamondLabel->setPosition(388, 758);
    diamondLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    addChild(diamondLabel, 12);

    tools.reset(new qavTools());
    tools->initEffectMusic("sound/bonusdrumroll.ogg");
    startDialog = engine::autoreleasedOrNull(new uiStartGame(), true);

    schedule(&drawChooseMap::run, 5.5f);
    schedule(static_cast<void (drawChooseMap::*)(float)>(&drawChooseMap::update), 0.1f);
    initEffect();

    addOpeningClouds();

    engine::MenuItemImage* edit = engine::MenuItemImage::create(
        "CloseNormal.png", "CloseSelected.png", [this](engine::Ref* sender) { chooseMapBianji(sender); });
    const engine::Size editSize = edit->getContentSize();
    edit->setPosition(editSize.width / 2, editSize.height / 2);
    engine::Menu* editMenu = engine::Menu::create(static_cast<engine::MenuItem*>(edit));
    editMenu->setPosition(0, 0);
    addChild(editMenu, 999);
    return true;
}

// Builds the button for index k as one layer used for both states. The map place is given to the
// menu around it, which also carries the tag, so that setMove can shift button, number and stars
// together.
void drawChooseMap::addLevelItem(int k) {
    engine::LayerColor* item = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 70, 80);
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->addChild(picture("choosemap/chooseitem_1.png", engine::Vec2(0, 0), engine::Vec2(0, 0)), 1);
    if (k == 3) item->addChild(picture("choosemap/s_1.png", engine::Vec2(0.5f, 0.5f), engine::Vec2(31, 18)), 0);
    engine::LabelAtlas* number =
        engine::LabelAtlas::create(std::to_string(k + 1), "number/number_17x31.png", 17, 31, '0');
    number->setAnchorPoint(engine::Vec2(0.5f, 0));
    number->setPosition(30, 40);
    item->addChild(number, 1);
    const int stars = zulConst::getStarNum(k);
    for (int j = 0; j < 3; ++j) {
        // Stars stand at x 0, 29 and 58 with the middle one 12 higher, at 102. A filled star
        // covers the empty one while j is below stars, so 2 fills the first two.
        const engine::Vec2 spot(static_cast<float>(29 * j), static_cast<float>(90 + 12 * (j % 2)));
        item->addChild(picture("choosemap/choosestar_0.png", engine::Vec2(0.5f, 0.5f), spot), 2);
        if (j < stars) item->addChild(picture("choosemap/choosestar_1.png", engine::Vec2(0.5f, 0.5f), spot), 2);
    }
    qavMenuItemBanner* banner =
        qavMenuItemBanner::create(item, item, [this, k](engine::Ref* sender) { clickBanner_choosegate(sender, k); });
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(banner));
    menu->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menu->setPosition(static_cast<float>(chooseItemPosTable[k].x), static_cast<float>(chooseItemPosTable[k].y));
    addChild(menu, 6, kItemTagBase + k);
}

void drawChooseMap::addOpeningClouds() {
    // The same clouds part over today's level map.
    for (const newDrawChooseMap::CloudRow& row : newDrawChooseMap::cloudRevealTable()) {
        engine::Sprite* cloud = picture(formatIndexed("cloud/cloud_%i.png", row.picture), engine::Vec2(0.5f, 0.5f),
                                        engine::Vec2(row.startX, row.y));
        cloud->runAction(engine::MoveTo::create(row.seconds, engine::Vec2(row.exitX, row.y)));
        addChild(cloud, 999);
    }
}

// Reading the amounts ten times a second shows changes made elsewhere without a callback.
void drawChooseMap::update(float dt) {
    diamondLabel->setString(std::to_string(zulConst::getDiamond()));
    coinLabel->setString(std::to_string(zulConst::getMoney()));
}

void drawChooseMap::run(float dt) { addCloud(); }

void drawChooseMap::addCloud() {
    // A fraction of 0.7 gives 3 and so cloud_4.png; the remainder below turns a fraction of
    // exactly 1 back into index 0.
    const int a = static_cast<int>(random01() * 5);
    engine::log("new cloud %d ", a % 5 + 1);
    engine::Sprite* cloudPicture = engine::Sprite::create(formatIndexed("choosemap/cloud_%d.png", a % 5 + 1));
    qavMenuItemBanner* button =
        qavMenuItemBanner::create(cloudPicture, cloudPicture, [this](engine::Ref* sender) { clickCloud(sender); });
    chooseMapCloud* cloud = chooseMapCloud::create(button);
    const int h = static_cast<int>(random01() * 2560) % 2560;
    // setMove rebuilds the height from this value plus scrollOffset, so a cloud born on a scrolled
    // map falls into line at the next updateMove.
    cloud->setBaseHeight(static_cast<float>(h));
    cloud->setPosition(600, static_cast<float>(h));
    engine::log("new cloud %d ", h);
    cloud->runAction(
        engine::Sequence::create(engine::MoveTo::create(30.f, engine::Vec2(-200, static_cast<float>(h))),
                                 engine::CallFuncN::create([this](engine::Node* node) { cloudOver(node, 1000); })));
    // Tags are used in a ring. A cloud lives 30 seconds and a new one comes every 5.5, so up to 6
    // are out at once; kCloudTags must not be smaller, or two clouds share a tag and setMove moves
    // just one.
    const int tag = kCloudTagBase + cloudCounter;
    cloudCounter = (cloudCounter + 1) % kCloudTags;
    addChild(cloud, 10, tag);
}

void drawChooseMap::initEffect() { effect.reset(new qavEffect()); }

void drawChooseMap::cloudOver(engine::Node* node, int n) {
    engine::log("sprite Over!");
    if (node) node->removeFromParent();
}

void drawChooseMap::clickCloud(engine::Ref* sender) { engine::log("click cloud"); }

void drawChooseMap::setBanner(bool flag) {
    for (int k = 0; k < kLevelCount; ++k)
        if (auto* menu = getChildByTag<engine::Menu>(kItemTagBase + k)) menu->setEnabled(flag);
}

// k counts from 0: the pack and the dialog take k + 1, zulConst takes k. A level outside the pack
// returns before anything changes, so the buttons stay enabled.
void drawChooseMap::clickBanner_choosegate(engine::Ref* sender, int k) {
    engine::log("choosegate %d", k);
    if (!packLevels.count(k + 1)) {
        engine::log("drawChooseMap: level %d is not in the level pack; it stays locked", k + 1);
        return;
    }
    startDialog->clear();
    startDialog->initUi();
    startDialog->setGate(k + 1);
    setBanner(false);
    zulConst::setGate(k);
    startDialog->addBanner(
        engine::Vec2(410, 580), engine::Sprite::create("gameShop/libao_2.png"), nullptr,
        [this](engine::Ref* s) { chooseMapcallBack(s); }, 91);
    addChild(startDialog.get(), 90);
}

void drawChooseMap::chooseMapcallBack(engine::Ref* sender) {
    setBanner(true);
    if (startDialog->shown) startDialog->finishLayer();
}

void drawChooseMap::chooseMapBianji(engine::Ref* sender) {
    zulConst::setGate(kEditLevel);
    engine::rt().director().replaceScene(inGame::createScene(), 1.5f);
}

void drawChooseMap::chooseMapBack(engine::Ref* sender) {
    zulConst::setGate(kEditLevel);
    engine::rt().director().replaceScene(myGameStart::createScene(), 1.5f);
}

// Lets the map glide: the last drag is applied again at each tick and shrinks to nine tenths, so
// 20 is followed by 18 and 16.2, and after 22 ticks about 2 is left. The x part isn't reduced, and
// setMove makes no use of it.
void drawChooseMap::updateMove(float dt) {
    setMove(dragDelta.x, dragDelta.y);
    dragDelta.y = dragDelta.y / 10 * 9;
}

void drawChooseMap::setMove(float dx, float dy) {
    // dy is the old touch height minus the new one, so a finger moving up from 300 to 310 gives
    // -10 and raises the offset by 10: the map follows the finger.
    scrollOffset -= dy;
    if (scrollOffset < kScrollMin) scrollOffset = kScrollMin;
    if (scrollOffset > kScrollMax) scrollOffset = kScrollMax;
    // Tag 0 finds tile 0 first: the effect layer, added after it with the
    // same tag, stays where it is.
    for (int i = 0; i < kTileCount + kLevelCount; ++i) {
        engine::Node* child = getChildByTag(i);
        if (!child) continue;
        // Heights are worked out from fixed bases instead of added up, so rounding can't build up.
        // Tags from kTileCount on are read as level buttons, so kItemTagBase must continue the
        // tile tags; button index 3 with an offset of -100 goes to 379 - 100 = 279.
        const float base = i < kTileCount ? static_cast<float>(i / 2 * kTileSize)
                                          : static_cast<float>(chooseItemPosTable[i - kTileCount].y);
        child->setPositionY(base + scrollOffset);
    }
    for (int i = kCloudTagBase; i < kCloudTagBase + kCloudTags; ++i)
        if (auto* cloud = getChildByTag<chooseMapCloud>(i)) cloud->setPositionY(cloud->getBaseHeight() + scrollOffset);
}

bool drawChooseMap::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 p = touch->getLocation();
    engine::log("px = %f", p.x);
    // Without this the first move would be measured from the previous touch and the map would
    // jump.
    lastTouch = p;
    return true;
}

void drawChooseMap::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 p = touch->getLocation();
    dragDelta = lastTouch - p;
    lastTouch = p;
}

// dragDelta is left as it is, so the map glides on after the finger is lifted.
void drawChooseMap::onTouchEnded(engine::Touch* touch, engine::Event* event) {}

void drawChooseMap::menuCloseCallback(engine::Ref* sender) {}
