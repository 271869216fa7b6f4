#include "Classes/app/newGameFengmian.h"

#include <cstdio>

#include "Classes/app/GameApp.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/app/zulConst.h"

namespace {

// A key or file name with an index, formatted into a zeroed 128-byte buffer.
std::string formatIndexed(const char* format, int index) {
    char buf[128] = {0};
    std::snprintf(buf, sizeof(buf), format, index);
    return buf;
}

// A stored value as the log shows it: printable ASCII as it is, other bytes
// as \xNN, cut after 40 characters.
std::string shownValue(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size() && i < 40; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (raw.size() > 40) out += "...";
    return out;
}

// Reads back an integer the cover copies into the game state. A value stored
// as anything but a whole number in the int range (a text that is not one, a
// fraction, a blob, a number too large) reads as the store converts it, and
// the log says so.
int readBack(const engine::Settings& store, const std::string& key) {
    const int value = store.getIntegerForKey(key, 0);
    if (store.hasKey(key)) {
        const std::string raw = store.getStringForKey(key);
        if (raw != std::to_string(value))
            engine::log("cover: settings key \"%s\" holds \"%s\", which is not an int; read as %d", key.c_str(),
                        shownValue(raw).c_str(), value);
    }
    return value;
}

// Reads back a count the player sees (lives, diamonds, items), which is never
// below 0: a negative stored value (a damaged or hand-edited store) reads as
// 0, and the log says so. Level flags and stars read as they are.
int readCount(const engine::Settings& store, const std::string& key) {
    const int value = readBack(store, key);
    if (value >= 0) return value;
    engine::log("cover: settings key \"%s\" holds %d, which cannot be negative; read as 0", key.c_str(), value);
    return 0;
}

// A level flag or star count outside what the game writes (a damaged or
// hand-edited store) is read as it is, and the log says so.
void logOutOfRange(const std::string& key, int value, const char* range) {
    engine::log("cover: settings key \"%s\" holds %d, outside %s; read as it is", key.c_str(), value, range);
}

void addNames(std::vector<std::string>& out, const std::string& folder, std::initializer_list<const char*> names) {
    for (const char* n : names) out.push_back(folder + n);
}

// folder + prefix + N + suffix for each N listed.
void addNumbered(std::vector<std::string>& out, const std::string& folder, const char* prefix,
                 std::initializer_list<int> numbers, const char* suffix) {
    for (int n : numbers) out.push_back(folder + prefix + std::to_string(n) + suffix);
}

// folder + prefix + N + suffix for each N from first to last.
void addRange(std::vector<std::string>& out, const std::string& folder, const char* prefix, int first, int last,
              const char* suffix) {
    for (int n = first; n <= last; ++n) out.push_back(folder + prefix + std::to_string(n) + suffix);
}

std::vector<std::string> makePreloadTable() {
    std::vector<std::string> t;
    addNames(t, "bmagic/",
             {"choosestar_1.png", "qavChoosegate.png", "qavFinishBack.png", "qavMagicfire.png", "magic_0.png",
              "magic_4.png", "qingzhu.png", "qiubaozha.png", "stars.png"});
    addNames(t, "cloud/", {"cloud_0.png", "cloud_1.png"});
    addNames(t, "csb/", {"boss_jiaoxue.png",   "chuantouqiu.png", "daxiang.png",     "daxiang2.png",
                         "dazhuanpan.png",     "fantanqiu.png",   "gancuimian.png",  "gancuimian_zhanli.png",
                         "jiejiudongwu.png",   "liuxing.png",     "loading.png",     "loading2.png",
                         "maonv.png",          "maonv2.png",      "qiehuanqiu.png",  "sanxiao.png",
                         "shoua.png",          "wuxiaosan.png",   "xiaoeyu_jiu.png", "xiaomao.png",
                         "xiaomiexiaogui.png", "xiaoyingwu.png"});
    addRange(t, "effect/", "magic_", 0, 4, ".png");
    addNames(t, "fengmian/", {"start.png", "z_back_0.jpg", "z_back_1.png"});
    addRange(t, "hit/", "hit_", 0, 2, ".png");
    addNames(t, "kefu/",
             {"duanxin_duihao.png", "duanxin_wenzi1.png", "duanxin_xiaokuang1.png", "Menu_btn_about.png",
              "Menu_btn_kefu.png"});
    addRange(t, "loading/", "loading_", 0, 4, ".png");
    addRange(t, "magic/", "shandian_", 0, 6, ".png");
    addNames(t, "map/", {"line_in.png", "map.png", "mapMagic_3.png"});
    addRange(t, "map/", "map_gate_", 0, 2, ".jpg");
    addNames(t, "map/", {"map_magic_0.jpg", "n_map_0_5.png", "n_map_0_6.png"});
    addRange(t, "mapbackImg/", "item_", 0, 3, ".png");
    addNames(t, "mapbackImg/",
             {"item_num.png", "m_0_0.png", "m_0_1.png", "m_1_0.png", "m_1_1.png", "m_2_0.png", "m_2_1.png", "m_3_0.png",
              "m_3_1.png", "m_4_0.png", "m_4_1.png"});
    addRange(t, "mapbackImg/", "m_magic_", 0, 5, ".png");
    addRange(t, "mapbackImg/", "m_m_", 0, 5, ".png");
    addNames(t, "mapbackImg/", {"m_num.png"});
    addRange(t, "mapbackImg/", "m_num_0_", 0, 4, ".png");
    addRange(t, "mapbackImg/", "pause_", 0, 8, ".png");
    addNames(t, "mapbackImg/", {"star_0.png", "star_1.png"});
    addRange(t, "mapbackImg/", "ui_", 0, 11, ".png");
    addNames(t, "newchoosemap/", {"cloud.png", "map_n_0.png", "newchoosemap.png", "map_back.jpg"});
    addNames(t, "newchoosemapUi/",
             {"moveLife.png", "tilihuifu_0.png", "time_fenhao.png", "ui_back_0.png", "ui_back_1.png", "ui_item.png",
              "ui_item_0.png"});
    addRange(t, "newchoosemapUi/", "ui_item_show_", 0, 5, ".png");
    addNames(
        t, "newchoosemapUi/",
        {"ui_life.png", "ui_paihangbang.png", "ui_shangcheng.png", "ui_shezhi.png", "ui_shop_goumai.png",
         "ui_touxiang.png", "ui_tuichu.png", "ui_youjian.png", "ui_zuanshi.png", "ui_zuanshi_num.png", "youke.png"});
    addNumbered(t, "newgamefinish/", "finish_", {8, 13, 18, 19}, ".png");
    addNames(t, "newgamefinish/", {"newgamefinish.png"});
    addRange(t, "newgameready/", "ready_", 0, 7, ".png");
    addRange(t, "newgamestart/", "mode_", 0, 4, ".png");
    addNames(t, "newgamestart/", {"mode_name.png"});
    addRange(t, "newgamestart/", "start_", 0, 7, ".png");
    addNames(t, "newShopUi/", {"game_exit_0.png", "game_help.png", "huodong_2.png"});
    addNumbered(t, "newShopUi/", "item_tishi_", {0, 1}, ".png");
    addNumbered(t, "newShopUi/", "libao_", {0, 6, 12}, ".png");
    addRange(t, "newShopUi/", "new_", 0, 3, ".png");
    addNumbered(t, "newShopUi/", "shangdian_", {0, 16, 18, 32}, ".png");
    addRange(t, "newShopUi/", "shangdian_daoju_", 0, 7, ".png");
    addRange(t, "newShopUi/", "shezhi_", 0, 7, ".png");
    addRange(t, "newShopUi/", "tuichu_", 0, 2, ".png");
    addNames(t, "number/",
             {"number_10x15.png", "number_12x20.png", "number_17x31.png", "number_17x31_w.png", "number_19x28.png",
              "number_20x19.png", "number_26x25.png", "number_37x37.png", "number_9x16.png", "number_hit_26x25.png",
              "number_ready_10x14.png", "number_ready_27x26.png", "number_tilihuifu_12x13.png", "num_item_12x13.png",
              "q_num.png", "t_num.png"});
    addRange(t, "pop/", "boom_", 0, 6, ".png");
    addNames(t, "pop/", {"bubble_0.png", "bubble_2.png", "bubble_b.png", "effect_0.png", "pop.png", "popback_2.png"});
    addRange(t, "pop/", "pop_big_", 0, 7, ".png");
    addRange(t, "pop/", "pop_xuanwo_", 0, 2, ".png");
    addNames(t, "pop/", {"xiaogui0.png"});
    addNames(t, "", {"spark.png", "test_rect.png"});
    addNames(t, "teach/", {"teach.png", "teach_t_8.png"});
    return t;
}

std::vector<std::string> makeSheetTable() {
    std::vector<std::string> t = {"map/map.plist", "pop/pop.plist", "newgamefinish/newgamefinish.plist",
                                  "teach/teach.plist", "newchoosemap/newchoosemap.plist"};
    // xiaomao is loaded twice; the cache keeps the first load.
    for (const char* n :
         {"loading",   "loading2", "maonv",   "gancuimian",   "xiaoyingwu",  "gancuimian_zhanli", "daxiang",
          "daxiang2",  "liuxing",  "maonv2",  "wuxiaosan",    "chuantouqiu", "dazhuanpan",        "qiehuanqiu",
          "fantanqiu", "shoua",    "sanxiao", "jiejiudongwu", "xiaoeyu_jiu", "xiaomao",           "xiaomao"})
        t.push_back(std::string("csb/") + n + ".plist");
    return t;
}

}  // namespace

const std::vector<std::string>& newGameFengmian::texturePreloadTable() {
    static const std::vector<std::string> table = makePreloadTable();
    return table;
}

const std::vector<std::string>& newGameFengmian::spriteSheetTable() {
    static const std::vector<std::string> table = makeSheetTable();
    return table;
}

const std::vector<newGameFengmian::CloudRow>& newGameFengmian::cloudCoverTable() {
    static const std::vector<CloudRow> table = {
        {1, -150, 160, 731, 0.4f}, {1, 600, 320, 320, 0.2f},  {1, -150, 190, 600, 0.3f}, {1, -150, 150, 450, 0.3f},
        {1, 600, 330, 510, 0.3f},  {1, -150, 160, 260, 0.2f}, {1, -150, 180, 140, 0.4f}, {1, -150, 140, 50, 0.5f},
        {1, 600, 300, 780, 0.4f},  {1, 600, 380, 400, 0.4f},  {1, 600, 330, 650, 0.3f},  {1, 600, 350, 190, 0.4f},
        {1, 600, 300, 90, 0.2f},   {0, -150, 110, 731, 0.7f}, {0, 600, 370, 320, 0.4f},  {0, -150, 170, 600, 0.6f},
        {0, -150, 120, 450, 0.5f}, {0, 600, 360, 510, 0.5f},  {0, -150, 110, 260, 0.4f}, {0, -150, 150, 140, 0.6f},
        {0, -150, 100, 50, 0.7f},  {0, 600, 370, 780, 0.7f},  {0, 600, 310, 650, 0.6f},  {0, 600, 380, 400, 0.4f},
        {0, 600, 330, 190, 0.6f},  {0, 600, 370, 90, 0.7f},
    };
    return table;
}

engine::Scene* newGameFengmian::createScene() {
    engine::Scene* scene = engine::Scene::create();
    newGameFengmian* layer = create();
    if (layer) scene->addChild(layer);
    engine::log("path = %s ", engine::rt().files().getWritablePath().c_str());
    const std::vector<std::string>& table = texturePreloadTable();
    for (size_t i = 0; i < table.size(); ++i) {
        // Making a sprite of the picture loads its texture into the cache.
        engine::Sprite::create(table[i]);
        engine::log("i = %i", static_cast<int>(i));
    }
    return scene;
}

newGameFengmian* newGameFengmian::create() { return engine::createAndInit<newGameFengmian>(); }

newGameFengmian::newGameFengmian() = default;

newGameFengmian::~newGameFengmian() = default;

bool newGameFengmian::init() {
    if (!engine::Layer::init()) return false;
    coverTicks = 0;

    engine::Sprite* back0 = engine::Sprite::create("fengmian/z_back_0.jpg");
    back0->setPosition(240, 400);
    back0->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(back0, 10);
    engine::Sprite* back1 = engine::Sprite::create("fengmian/z_back_1.png");
    back1->setPosition(240, 150);
    back1->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(back1, 11, kBackTag);

    readStoredProgress();

    setKeyboardEnabled(true);
    setCheckBoxWithSMS(this, 12);
    setKefuButton(this, 12);
    schedule(static_cast<void (newGameFengmian::*)(float)>(&newGameFengmian::update), 0.01f);
    return true;
}

void newGameFengmian::readStoredProgress() {
    // Only an absent "first" or a stored 0 means a first run. Any other
    // marker (a damaged or hand-edited store) must not have the first-run
    // values overwrite the progress beside it, nor the screens write the
    // start values over progress that was never read: the progress is read
    // as on a later run, and the marker is left as it is.
    const engine::Settings& store = engine::rt().settings();
    int first = readBack(store, "first");
    if (first == 0 && store.hasKey("first") && store.getStringForKey("first") != "0") {
        engine::log("cover: settings key \"first\" is not a number; the stored progress is loaded as on a later run");
        loadProgress();
    } else if (first == 0) {
        writeFirstRun();
    } else {
        if (first != 1)
            engine::log(
                "cover: settings key \"first\" holds %d, neither 0 nor 1; the stored progress is loaded as "
                "on a later run",
                first);
        loadProgress();
    }
}

void newGameFengmian::writeFirstRun() {
    engine::Settings& store = engine::rt().settings();
    zulConst::setPeopleLife(5);
    zulConst::returnDiamond(20);
    store.setIntegerForKey("life", 5);
    store.setIntegerForKey("zuanshi", 20);

    const int counts[zulConst::kItemCount] = {2, 2, 2, 1};
    for (int i = 0; i < zulConst::kItemCount; ++i) {
        zulConst::setItemNum(i, counts[i]);
        store.setIntegerForKey(formatIndexed("item_%i.png", i), counts[i]);
    }
    // The in-memory level state already holds level 0 open and nothing else.
    for (int j = 0; j < 30; ++j) {
        store.setIntegerForKey(formatIndexed("gate_%i.png", j), j == 0 ? 1 : 0);
        store.setIntegerForKey(formatIndexed("gate_star_%i.png", j), 0);
    }
    // The three tutorial flags: "teach_", "each_" and "ach_".
    const char* teach = "teach_";
    for (int drop = 0; drop < 3; ++drop) store.setIntegerForKey(teach + drop, 0);
    store.setIntegerForKey("first", 1);
}

void newGameFengmian::loadProgress() {
    engine::Settings& store = engine::rt().settings();
    int diamonds = readCount(store, "zuanshi");
    int life = readCount(store, "life");
    zulConst::setPeopleLife(life);
    zulConst::returnDiamond(diamonds);

    for (int i = 0; i < zulConst::kItemCount; ++i) {
        int value = readCount(store, formatIndexed("item_%i.png", i));
        engine::log("item = num = %i", value);
        zulConst::setItemNum(i, value);
    }
    // Every level of the map (0-59) is read back; a key never written reads 0.
    for (int n = 0; n < kLevelsReadBack; ++n) {
        const std::string openKey = formatIndexed("gate_%i.png", n);
        const std::string starKey = formatIndexed("gate_star_%i.png", n);
        // A level the store knows nothing of, still locked and starless in
        // memory, reads back as it is: no zero keys are written for it, so a
        // later run leaves the store as the first run wrote it.
        if (!store.hasKey(openKey) && !store.hasKey(starKey) && zulConst::getGateOpen(n) == 0 &&
            zulConst::getStarNum(n) == 0)
            continue;
        const int open = readBack(store, openKey);
        if (open != 0 && open != 1) logOutOfRange(openKey, open, "0 or 1");
        zulConst::setGateOpen(n, open);
        int stars = readBack(store, starKey);
        // Stars outside 0-3 are read as they are and left in the store: the
        // best stars only rise, so a negative count is not written over.
        if (stars < 0 || stars > 3) logOutOfRange(starKey, stars, "0 to 3");
        if (stars >= 0) zulConst::setStarNum(n, stars);
        if (stars != 0) zulConst::setGateOpen(n, 1);
    }
    // A finished level opens the one after it.
    for (int n = 0; n < kLevelsReadBack - 1; ++n) {
        bool done = zulConst::getGateOpen(n) != 0 && zulConst::getStarNum(n) != 0;
        bool nextUntouched = zulConst::getGateOpen(n + 1) == 0 && zulConst::getStarNum(n + 1) == 0;
        if (done && nextUntouched) zulConst::setGateOpen(n + 1, 1);
    }
}

void newGameFengmian::update(float dt) {
    ++coverTicks;
    if (coverTicks == 3) {
        music.reset(new qavMusic());
        for (int i = 0; i <= 3; ++i) music->initMusic(zulConst::getMusic(i));
        music->soundInit(zulConst::getSound(0), false);
        music->playMusic(zulConst::getMusic(0), true);
        for (int i = 0; i <= 41; ++i) music->soundInit(zulConst::getSound(i), false);
    } else if (coverTicks == 5) {
        initImg();
    } else if (coverTicks == 10) {
        if (engine::Node* back = getChildByTag(kBackTag)) back->setVisible(false);
        engine::Sprite* picture = engine::Sprite::create("fengmian/start.png");
        qavMenuItemBanner* start =
            qavMenuItemBanner::create(picture, picture, [this](engine::Ref* sender) { startGameclick(sender); });
        start->setScale(0.f);
        start->runAction(qavMenuItemBanner::createJellyAction());
        start->setActionClick(1);
        engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(start));
        menu->setPosition(240, 110);
        addChild(menu, 20);
    }
}

void newGameFengmian::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) {
    engine::log("inthis");
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK) GameApp::showExit();
}

void newGameFengmian::setKefuButton(engine::Node* parent, int z) {
    if (!parent) return;
    engine::ui::Button* button = engine::ui::Button::create("kefu/Menu_btn_kefu.png");
    button->setName("kefuBtn");
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setScale(0.7f);
    button->setPosition(60, 740);
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { kefuBtnWithCallback(sender, type); });
    parent->addChild(button, z);
}

void newGameFengmian::kefuBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) GameApp::showKeFu4Java();
}

void newGameFengmian::setCheckBoxWithSMS(engine::Node* parent, int z) {
    if (!parent || !GameApp::isShowNodesWithZRPSMS()) return;
    bool unsent = !GameApp::getIsSendZRPSMS();
    engine::Sprite* caption = engine::Sprite::create("kefu/duanxin_wenzi1.png");
    caption->setName("smsImgText");
    caption->setPosition(255, 35);
    caption->setVisible(unsent);

    engine::ui::CheckBox* box = engine::ui::CheckBox::create("kefu/duanxin_xiaokuang1.png", "kefu/duanxin_duihao.png");
    box->setName("smsCheckBox");
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box->setPosition(-5, 20);
    box->setVisible(!GameApp::getIsSendZRPSMS());
    box->setSelected(!GameApp::getIsSendZRPSMS());

    caption->addChild(box, 1);
    parent->addChild(caption, z);
}

void newGameFengmian::sendSMSOnStartGame(engine::Node* node) {
    if (!node || !GameApp::isShowNodesWithZRPSMS()) return;
    engine::Node* caption = node->getChildByName("smsImgText");
    if (!caption) return;
    auto* box = caption->getChildByName<engine::ui::CheckBox>("smsCheckBox");
    if (box && box->isSelected()) GameApp::sendZRPSMS();
}

void newGameFengmian::initImg() {
    for (const std::string& sheet : spriteSheetTable()) engine::rt().spriteFrames().addSpriteFramesWithFile(sheet);
}

void newGameFengmian::startGameclick(engine::Ref* sender) {
    if (music) music->soundPlay(zulConst::getSound(0), false);
    const std::vector<CloudRow>& clouds = cloudCoverTable();
    for (size_t i = 0; i < clouds.size(); ++i) {
        const CloudRow& row = clouds[i];
        engine::Sprite* cloud = engine::Sprite::create(formatIndexed("cloud/cloud_%i.png", row.picture));
        cloud->setPosition(row.startX, row.y);
        cloud->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(cloud, 999);
        engine::MoveTo* slide = engine::MoveTo::create(row.seconds, engine::Vec2(row.targetX, row.y));
        if (i == 0) {
            cloud->runAction(
                engine::Sequence::create(slide, engine::DelayTime::create(1.25f), engine::CallFunc::create([] {
                                             engine::rt().director().replaceScene(newDrawChooseMap::createScene());
                                         })));
        } else {
            cloud->runAction(slide);
        }
    }
    sendSMSOnStartGame(this);
}

void newGameFengmian::loadedCallBack() {}

void newGameFengmian::callbackOver(engine::Ref* sender, long value) {}

void newGameFengmian::menuCloseCallback(engine::Ref* sender) {}

void newGameFengmian::nextLayer(float dt) { engine::log("ininin"); }
