// The earlier board: scene, level loading, pictures, HUD, intro, score and
// the two shooter characters.
#include "Classes/earlier/inGame.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Classes/earlier/inGameState.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MotionStreak.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace inGameState;

namespace {

std::string fmt(const char* pattern, int v) {
    char buf[128] = {};
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

// A decimal integer as atoi reads it (blanks, a sign, digits), held within
// the int range.
int toInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i++] - '0');
        // The magnitude is held at 2147483648, one past INT_MAX, so that a negated value can still
        // reach INT_MIN exactly while v * 10 never nears the end of long long. "-2147483648" thus
        // survives unchanged, and "99999999999" ends as 2147483647 after the checks below.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

// Splits at commas and drops blank items, so "4,,7," gives 4 and 7, and the values after a gap
// move up a place. An item without digits still counts and reads as 0. Empty text gives an empty
// list.
std::vector<int> toIntList(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(start, comma - start);
        bool blank = true;
        for (char ch : item) blank = blank && std::isspace(static_cast<unsigned char>(ch));
        if (!blank) out.push_back(toInt(item));
        start = comma + 1;
    }
    return out;
}

float random01() { return engine::rt().random().rand01(); }

// The menu of the corner close button. The swap button's picture reaches
// under the close button; a touch that begins on a magic button is left to
// that button, so the two never share a touch.
class CornerMenu : public engine::Menu {
public:
    static CornerMenu* create(engine::MenuItem* item, std::function<bool(const engine::Vec2&)> yields) {
        auto* menu = new CornerMenu();
        menu->yields_ = std::move(yields);
        return engine::autoreleasedOrNull(menu, menu->initWithArray({item}));
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
        if (yields_ && yields_(touch->getLocation())) return false;
        return engine::Menu::onTouchBegan(touch, event);
    }

private:
    std::function<bool(const engine::Vec2&)> yields_;
};

engine::Sprite* readyBallPicture(int kind) {
    engine::Sprite* s = bubble::ballPicture(kind);
    // The scale treats 80 as the full picture width, so a ball pitch of 40 would give 0.5.
    // peopleMove ends its pop-up animation on the same scale, and the two have to stay equal.
    s->setScale(gameState.ballPitch / 80.f);
    return s;
}

}  // namespace

// --- scene and life cycle -------------------------------------------------------

engine::Scene* inGame::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (inGame* board = inGame::create()) {
        scene->addChild(board);
    } else {
        engine::log("inGame: the board could not be built");
    }
    return scene;
}

inGame* inGame::create() { return engine::createAndInit<inGame>(); }

inGame::inGame() = default;

inGame::~inGame() {
    // The records outlive the board, its pictures do not: records whose
    // picture belongs to this board let go of it (a board built since keeps
    // its own).
    for (bubble& b : bubbleTable) {
        engine::Sprite* s = b.getSprite();
        if (s && (s->getParent() == this || s->getParent() == nullptr)) b.dropSprite();
    }
}

bool inGame::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::rt().director().getVisibleSize();
    const engine::Vec2 origin = engine::rt().director().getVisibleOrigin();

    // The close button in the lower right corner (a debug leftover: it sets
    // off a bomb around cell 33).
    auto* close = engine::MenuItemImage::create("CloseNormal.png", "CloseSelected.png",
                                                [this](engine::Ref* sender) { menuCloseCallback(sender); });
    const engine::Size closeSize = close->getContentSize();
    close->setPosition(origin.x + visible.width - closeSize.width / 2.f, origin.y + closeSize.height / 2.f);
    // The close menu lies at z 99 and the magic menus at 30, so where the pictures overlap this
    // test, not the drawing order, decides who gets the touch. The magic menus are filled in later
    // by initNewUi, reached through initGame below.
    engine::Menu* closeMenu = CornerMenu::create(close, [this](const engine::Vec2& p) { return onMagicButton(p); });
    closeMenu->setPosition(0.f, 0.f);
    addChild(closeMenu, 99);

    engine::Label* hello = engine::Label::createWithSystemFont("Hello World", "Arial", 24.f);
    hello->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height - hello->getContentSize().height);
    addChild(hello, 1);

    initGame();
    return true;
}

// --- level loading -----------------------------------------------------------------

std::string inGame::loadLevelText(const std::string& text) {
    // Every key has a default, so a text that lacks some (or the "123" of a
    // level the pack does not hold) still gives a defined, empty board.
    auto value = [&](const char* key, bool& found) {
        // The key is sought with its opening bracket, and getTxt is given the closing one as the
        // end mark. This needs tools, so initGame creates that object before it calls
        // loadLevelText.
        found = text.find(key) != std::string::npos;
        if (!found) engine::log("inGame: the level text has no %s, the default is used", key);
        return found ? tools->getTxt(text, key, "]") : std::string();
    };
    bool found = false;

    std::string v = value("fallTime:[", found);
    gameState.fallTime = 0.4f;
    if (found) {
        // Checked as the float it is kept in: a value past the float range
        // would turn into an endless fall, as would its rush (fastFactor
        // times as much a tick).
        const double d = std::strtod(v.c_str(), nullptr);
        // A NaN fails the first comparison, as a negative number does, and infinity fails the
        // second. In these cases the 0.4 set above stays.
        const bool fits = d >= 0.0 && d <= static_cast<double>(std::numeric_limits<float>::max());
        const float f = fits ? static_cast<float>(d) : 0.f;
        if (fits && std::isfinite(static_cast<float>(gameState.fastFactor) * f)) {
            gameState.fallTime = f;
        } else {
            engine::log("inGame: fallTime:[%s] is not a descent a tick, 0.4 is used", v.c_str());
        }
    }
    v = value("initPos:[", found);
    gameState.initPos = found ? toInt(v) : 600;
    v = value("allPop:[", found);
    gameState.allPop = found ? toInt(v) : kTableSize;
    if (gameState.allPop > kTableSize || gameState.allPop < 0) {
        engine::log("inGame: allPop %d is outside 0 to %d, %d is used", gameState.allPop, kTableSize,
                    gameState.allPop < 0 ? 0 : kTableSize);
        gameState.allPop = gameState.allPop < 0 ? 0 : kTableSize;
    }
    v = value("mapType:[", found);
    gameState.boardArt = found ? toInt(v) : 0;
    v = value("enter:[", found);
    gameState.enterRow = found ? toInt(v) : 0;
    const std::string levelText = value("level:[", found);
    const bool levelFound = found;
    v = value("model:[", found);
    gameState.levelModel = found ? toInt(v) : 0;
    // Model 1 is a board without descent that has a shot count; model 0 descends and needs neither
    // that count nor a goal type, so those two keys are looked up for model 1 alone.
    if (gameState.levelModel == 1) {
        gameState.descentOn = 0;
        v = value("model_1_num:[", found);
        gameState.levelShots = found ? toInt(v) : 30;
        v = value("model_1_type:[", found);
        gameState.goalType = found ? toInt(v) : 0;
    } else if (gameState.levelModel == 0) {
        gameState.descentOn = 1;
    }

    // Rows hold 11 cells and the division drops a partial row, so 115 cells make 10 rows. It uses
    // allPop after clamping.
    gameState.gridRows = gameState.allPop / 11;
    engine::log("gamePopNum = %d", gameState.allPop);

    static const int kDefaultThresholds[kThresholds] = {100, 200, 300};
    // gameState is shared and outlasts this board, so the thresholds are put back to their
    // defaults before the level's own are laid over them. A list of just "500" therefore gives
    // 500, 200 and 300.
    for (int k = 0; k < kThresholds; ++k) gameState.starThresholds[k] = kDefaultThresholds[k];
    if (levelFound) {
        const std::vector<int> values = toIntList(levelText);
        for (size_t k = 0; k < values.size() && k < static_cast<size_t>(kThresholds); ++k) {
            gameState.starThresholds[k] = values[k];
            engine::log("score_level[%d]=%d", static_cast<int>(k), values[k]);
        }
        if (values.size() > static_cast<size_t>(kThresholds))
            engine::log("inGame: level:[ has %d scores, the first %d are used", static_cast<int>(values.size()),
                        kThresholds);
    }

    const std::string index = value("index:[", found);
    engine::log("fallTime = %f", static_cast<double>(gameState.fallTime));
    engine::log("initPos = %i", gameState.initPos);
    return index;
}

// Sets up a round in a fixed order: shared state is reset, the level text is read, the table is
// cleaned and filled, and then the pictures, ready balls, HUD and dialogs are made from those
// values. The game itself does not run yet; gameStart, called here or from the tutorial's button,
// schedules update after its intro.
void inGame::initGame() {
    gameState.gameOver = 0;
    setKeyboardEnabled(true);
    tools = std::make_unique<qavTools>();

    if (gameState.trailOn) {
        shotTrail = engine::MotionStreak::create(0.2f, 5.f, 10.f, engine::Color3B(128, 128, 128), bubble::sheet);
        addChild(shotTrail, 10);
    }

    gameState.colourScriptIndex = 0;
    shotCooldown = 10;
    gameState.freezeTicks = 0;
    gameState.displayScore = 0;
    reloadTicks = 0;
    targetScore = 0;
    scoreIncrement = 0;
    guideColour = 0;
    for (int& s : gameState.hudStarShown) s = 0;
    state = std::make_unique<zulConst>();

    // The gate counts from 0 while the pack is asked for level + 1, so gate 4 reads entry 5.
    const int level = zulConst::getGate();
    const std::string text = tools->getJson(levelPackFile, level + 1);
    const std::string index = loadLevelText(text);

    // allPop now belongs to the new level, so the cleaning must follow loadLevelText, and it must
    // come before placeCode fills the cells.
    for (bubble& b : shotBalls) b.clean();
    for (int i = 0; i < gameState.allPop; ++i) bubbleTable[i].clean();
    clearAllBubbleDead();

    // Codes past allPop have no cell and are left out.
    std::vector<int> codes = toIntList(index);
    if (codes.size() > static_cast<size_t>(gameState.allPop)) {
        engine::log("inGame: the index list has %d codes for %d cells, the rest is ignored",
                    static_cast<int>(codes.size()), gameState.allPop);
        codes.resize(static_cast<size_t>(gameState.allPop));
    }

    mapOffset = 0.f;
    if (gameState.levelModel == 0) {
        mapOffset = static_cast<float>(gameState.initPos);
    } else if (gameState.levelModel == 1) {
        const int n = static_cast<int>(codes.size());
        // Solves mapOffset + 800 - rows * rowHeight = fastDescentLine, so the bottom of the filled
        // rows rests on that line. With 110 codes, a row height of 40 and a line at 300 this gives
        // 400 - 500 = -100. A trailing partial row is not counted.
        mapOffset =
            static_cast<float>(n / 11) * gameState.rowHeight - static_cast<float>(800 - gameState.fastDescentLine);
        engine::log("aaaaaa = %f %i ", static_cast<double>(mapOffset), n);
    }

    // Codes run row by row, 11 to a row: the code at position 25 lands in column 3 of row 2, all
    // counted from 0. With fewer codes than cells, the remaining cells stay as clean left them.
    for (size_t k = 0; k < codes.size(); ++k) placeCode(codes[k], static_cast<int>(k % 11), static_cast<int>(k / 11));

    checkPopDown();

    setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    nextColour = 0;
    gameState.fastDescent = 0;
    gameState.boardLive = 0;

    initMap();

    for (engine::Sprite*& dot : lineDots) {
        dot = engine::Sprite::create("map/line.png", engine::Rect(0.f, 0.f, 16.f, 16.f));
        if (!dot) {
            dot = engine::Sprite::create("map/line.png");
            dot->setTextureRect(engine::Rect(0.f, 0.f, 16.f, 16.f));
        }
        dot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        dot->setPosition(-999.f, -999.f);
        addChild(dot, 16);
    }

    throwerSprite = engine::Sprite::create("people/b1.png");
    throwerSprite->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    throwerSprite->setPosition(249.f, 37.f);
    addChild(throwerSprite, 17);
    loaderSprite = engine::Sprite::create("people/h1.png");
    loaderSprite->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    loaderSprite->setPosition(130.f, 23.f);
    addChild(loaderSprite, 17);

    topLine = engine::Sprite::create("map/map_g.png");
    // This is the centre height of row enterRow on the offset board. With a mapOffset of 600, a
    // row height of 40 and enterRow 2 it is 600 + 800 - 20 - 80 = 1300.
    topLine->setPosition(240.f, mapOffset + 800.f - gameState.rowHeight / 2.f -
                                    static_cast<float>(gameState.enterRow) * gameState.rowHeight);
    addChild(topLine, 7, 9);

    // Gates 0 to 4 open with a tutorial card and hold back gameStart until its button is tapped;
    // other gates start the intro at once. The same range is tested below for the scripted ball
    // colours and again in peopleMove, so the three tests have to agree.
    if (level >= 0 && level <= 4) {
        tutorialPanel = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 381.f, 389.f);
        tutorialPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        tutorialPanel->setPosition(240.f, 400.f);
        engine::Sprite* card = engine::Sprite::create(fmt("jiaoxue/jiaoxue_%i.png", level));
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        tutorialPanel->addChild(card, 0);
        engine::Sprite* ok = engine::Sprite::create("newchoosemap/ready_3.png");
        auto* okItem = qavMenuItemBanner::create(ok, ok, [this](engine::Ref* sender) { jiaoxue_click(sender); });
        okItem->setPosition(0.f, -160.f);
        engine::Menu* okMenu = engine::Menu::create(static_cast<engine::MenuItem*>(okItem));
        okMenu->setPosition(0.f, 0.f);
        okMenu->setAnchorPoint(engine::Vec2(0.f, 0.f));
        tutorialPanel->addChild(okMenu, 20);
        addChild(tutorialPanel, 99);
    } else {
        gameStart();
    }

    schedule(&inGame::onUpdate);

    if (level >= 0 && level <= 4) {
        // The set-up has just started the script afresh.
        BUBBLE_ASSERT(gameState.colourScriptIndex == 0, "the colour script was read before the board was set up");
        // Script entries count colours from 1 and newCreateBubble takes them from 0, hence the -
        // 1. The two reads here use entries 0 and 1 and leave the index at 2, where peopleMove
        // goes on for the reloads.
        const int* script = scriptedColours[level];
        const int first = script[gameState.colourScriptIndex++];
        newCreateBubble(1, first - 1);
        const int second = script[gameState.colourScriptIndex++];
        newCreateBubble(0, second - 1);
    } else {
        newCreateBubble(0);
        newCreateBubble(1);
    }

    // The HUD reads the art number, shot count and goal from gameState and asks getSpriteNum for
    // the goal's digits, so it comes after the level has been loaded and placed.
    initNewUi();

    pauseDialog = engine::createAndInit<uiGamePause>();
    finishDialog = engine::createAndInit<uiGameFinish>();

    // The swap area around the two ready balls.
    engine::LayerColor* swapArea = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 190.f, 130.f);
    swapArea->setAnchorPoint(engine::Vec2(0.f, 0.f));
    auto* swapItem =
        qavMenuItemBanner::create(swapArea, swapArea, [this](engine::Ref* sender) { clickChangeBubble(sender); });
    swapItem->setPosition(185.f, 75.f);
    engine::Menu* swapMenu = engine::Menu::create(static_cast<engine::MenuItem*>(swapItem));
    swapMenu->setPosition(0.f, 0.f);
    swapMenu->setAnchorPoint(engine::Vec2(0.f, 0.f));
    addChild(swapMenu, 20);

    schedule(&inGame::updateScore, 0.016f);
}

void inGame::initMap() {
    engine::Sprite* back = engine::Sprite::create(fmt("map/map_%d_0.png", gameState.boardArt));
    const engine::Size visible = engine::rt().director().getVisibleSize();
    const engine::Vec2 origin = engine::rt().director().getVisibleOrigin();
    back->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
    addChild(back, 4);
}

void inGame::initNewUi() {
    auto picture = [this](const std::string& file, float x, float y, int z) {
        engine::Sprite* s = engine::Sprite::create(file);
        s->setPosition(x, y);
        addChild(s, z);
        return s;
    };
    auto digits = [](int value, const std::string& file, int w, int h) {
        engine::LabelAtlas* label = engine::LabelAtlas::create(fmt("%i", value), file, w, h, '0');
        label->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        return label;
    };

    engine::Sprite* pause = engine::Sprite::create(fmt("map/n_map_%d_4.png", gameState.boardArt));
    auto* pauseItem =
        qavMenuItemBanner::create(pause, pause, [this](engine::Ref* sender) { clickBanner_pause(sender); });
    pauseItem->setPosition(459.f, 775.f);
    engine::Menu* pauseMenu = engine::Menu::create(static_cast<engine::MenuItem*>(pauseItem));
    pauseMenu->setPosition(0.f, 0.f);
    addChild(pauseMenu, 99, 3000);

    picture(fmt("map/n_map_%d_2.png", gameState.boardArt), 54.f, 779.f, 20);
    engine::LabelAtlas* levelLabel =
        digits(zulConst::getGate() + 1, fmt("map/n_map_%d_5.png", gameState.boardArt), 15, 17);
    levelLabel->setPosition(62.f, 768.f);
    addChild(levelLabel, 21);
    picture(fmt("map/n_map_%d_0.png", gameState.boardArt), 224.f, 778.f, 20);

    if (gameState.levelModel == 1 && gameState.goalType == 0) {
        picture(fmt("map/n_map_%d_3.png", gameState.boardArt), 393.f, 779.f, 20);
        goalDigits = digits(getSpriteNum(), fmt("map/n_map_%d_5.png", gameState.boardArt), 15, 17);
        goalDigits->setPosition(413.f, 768.f);
        addChild(goalDigits, 21);
    }

    scoreDigits = digits(gameState.displayScore, fmt("map/n_map_%d_6.png", gameState.boardArt), 13, 14);
    scoreDigits->setPosition(227.f, 764.f);
    addChild(scoreDigits, 21);

    scoreBar = engine::Sprite::create(fmt("map/n_map_%d_7.png", gameState.boardArt));
    scoreBar->setAnchorPoint(engine::Vec2(0.f, 1.f));
    scoreBar->setPosition(111.f, 798.f);
    scoreBar->setTextureRect(engine::Rect(0.f, 0.f, 0.f, 20.f));
    addChild(scoreBar, 22);

    engine::LayerColor* shotsPanel = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 241.f, 203.f);
    shotsPanel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    shotsPanel->setPosition(13.f, 100.f);
    // The scale brings the 241 by 203 panel down to 89 by 69. Children are placed in the unscaled
    // size, so the digits at x 140 appear about 52 units from the panel's left edge (140 * 89 /
    // 241).
    shotsPanel->setScale(89.f / 241.f, 69.f / 203.f);
    addChild(shotsPanel, 20);
    if (gameState.levelModel == 1) {
        engine::Sprite* plate = engine::Sprite::create("map/bushu_0.png");
        plate->setAnchorPoint(engine::Vec2(0.f, 0.f));
        plate->setPosition(0.f, 0.f);
        shotsPanel->addChild(plate, 1);
        shotsDigits = digits(gameState.levelShots, "map/bushu_1.png", 26, 39);
        shotsDigits->setPosition(140.f, 106.f);
        shotsPanel->addChild(shotsDigits, 2);
    }

    // The buttons stand 53 apart at x 300, 353, 406 and 459. Each sits in a menu of its own, kept
    // in magicMenus, so that one can be disabled alone and onMagicButton can test it. The callback
    // copies i, as the loop variable is gone by the time of a tap.
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* icon = engine::Sprite::create(fmt("map/magic_%i.png", i));
        auto* item = qavMenuItemBanner::create(icon, icon, [this, i](engine::Ref* sender) { clickMagic(sender, i); });
        item->setPosition(300.f + 53.f * static_cast<float>(i), 40.f);
        engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
        menu->setPosition(0.f, 0.f);
        menu->setAnchorPoint(engine::Vec2(0.f, 0.f));
        addChild(menu, 30);
        magicMenus[i] = menu;
    }
}

bool inGame::onMagicButton(const engine::Vec2& point) {
    // A menu that is missing or disabled does not count, so over a disabled magic button the touch
    // stays with the close button.
    for (engine::Menu* menu : magicMenus)
        if (menu && menu->isEnabled() && menu->getItemForTouch(point)) return true;
    return false;
}

void inGame::initUi() {}

// --- start sequence ------------------------------------------------------------------

void inGame::jiaoxue_click(engine::Ref*) {
    if (!tutorialPanel) return;
    // The panel swells, shrinks to nothing within 0.3 s and only then starts the intro. It stays a
    // child of the board at scale 0.
    tutorialPanel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f),
                                                      engine::ScaleTo::create(0.1f, 0.f),
                                                      engine::CallFunc::create([this] { gameStart(); })));
}

void inGame::gameStart() {
    // Two pictures follow each other: the first waits 1.5 s and has shrunk away at 3.0 s, the
    // moment the second, after its 3 s delay, begins to grow. The second ends at 4.5 s, and its
    // last step schedules update every 0.01 s, so a change to one chain's times must be matched in
    // the other.
    engine::Sprite* ready = engine::Sprite::create("gamestart/start_0.png");
    ready->setPosition(240.f, 400.f);
    ready->setScale(0.f);
    ready->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::ScaleTo::create(0.1f, 1.2f),
                                              engine::ScaleTo::create(0.1f, 1.f), engine::DelayTime::create(1.1f),
                                              engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 0.f)));
    addChild(ready, 20);

    engine::Sprite* go = engine::Sprite::create("gamestart/start_1.png");
    go->setPosition(240.f, 400.f);
    go->setScale(0.f);
    go->runAction(engine::Sequence::create(engine::DelayTime::create(3.f), engine::ScaleTo::create(0.1f, 1.2f),
                                           engine::ScaleTo::create(0.1f, 1.f), engine::DelayTime::create(1.1f),
                                           engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 0.f),
                                           engine::CallFunc::create([this] { schedule(&inGame::update, 0.01f); })));
    addChild(go, 20);
}

// --- score -------------------------------------------------------------------------------

void inGame::addScore(int n) {
    // The step is worked out here once and kept until the next call. With the display level with
    // the target, a gain of 100 gives a step of 3: after 33 ticks 99 is shown, and updateScore
    // cuts the 34th from 102 back to 100.
    targetScore += n;
    // A thirtieth of the gap a tick, but at least one point, so small gaps
    // and the last points of a large one are shown too.
    const int gap = targetScore - gameState.displayScore;
    scoreIncrement = gap / 30;
    if (gap > 0 && scoreIncrement < 1) scoreIncrement = 1;
    if (gap < 0 && scoreIncrement > -1) scoreIncrement = -1;
}

void inGame::updateScore(float) {
    if (gameState.displayScore == targetScore) return;
    gameState.displayScore += scoreIncrement;
    if ((scoreIncrement >= 0 && gameState.displayScore > targetScore) ||
        (scoreIncrement < 0 && gameState.displayScore < targetScore))
        gameState.displayScore = targetScore;
    if (scoreDigits) scoreDigits->setString(fmt("%i", gameState.displayScore));
    if (scoreBar) {
        const int shown = gameState.displayScore < 0       ? 0
                          : gameState.displayScore > 15000 ? 15000
                                                           : gameState.displayScore;
        // The bar is full, 225 wide, at 15000 points whatever the level's thresholds are; 7500
        // gives 112 after integer division. Clamping first keeps the width from going negative or
        // past 225.
        scoreBar->setTextureRect(engine::Rect(0.f, 0.f, static_cast<float>(shown * 225 / 15000), 20.f));
    }
    for (int i = 0; i < kThresholds; ++i) {
        // A star appears once, when the displayed score reaches its threshold, and the flag keeps
        // it from being added again until initGame clears it. One large step can bring several.
        // They stand 74 apart, starting at x 177.
        if (gameState.hudStarShown[i] != 0 || gameState.displayScore < gameState.starThresholds[i]) continue;
        gameState.hudStarShown[i] = 1;
        const float x = 177.f + 74.f * static_cast<float>(i);
        engine::Sprite* star = engine::Sprite::create(fmt("map/n_map_%d_1.png", gameState.boardArt));
        star->setPosition(x, 787.f);
        addChild(star, 23);
        createFinsihStar(x, 787.f);
    }
}

void inGame::createFinsihStar(float x, float y) {
    engine::Sprite* burst = engine::Sprite::create("newchoosemap/map_finish_0.png");
    burst->setPosition(x, y);
    burst->setScale(0.7f);
    burst->setOpacity(0);
    burst->runAction(engine::Sequence::create(engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.1f, 0.8f),
                                              engine::ScaleTo::create(0.15f, 0.2f), engine::RemoveSelf::create()));
    addChild(burst, 30);

    // Gives 4, 5 or 6 sparks: a random 0.5 becomes 1 and so 5. The % 3 would keep even a random
    // value of exactly 1 from adding a seventh.
    const int n = static_cast<int>(random01() * 3.f) % 3 + 4;
    for (int k = 0; k < n; ++k) {
        engine::Sprite* spark = engine::Sprite::create("newchoosemap/map_finish_2.png");
        spark->setPosition(x, y);
        spark->setOpacity(0);
        spark->setScale(1.1f);
        // Subtracting 100 below turns this 0 to 200 into a shift of -100 to 100, so the sparks fly
        // to all sides. Their flight time also varies: a random 0.5 gives t = 6 and 0.8 s.
        const float dx = random01() * 200.f;
        const float dy = random01() * 200.f;
        const int t = static_cast<int>(random01() * 10.f + 1.f);
        const float seconds = static_cast<float>(t) / 10.f + 0.2f;
        spark->runAction(engine::Sequence::create(
            engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.01f, 0.7f),
            engine::Spawn::create(engine::MoveBy::create(seconds, engine::Vec2(dx - 100.f, dy - 100.f)),
                                  engine::ScaleTo::create(seconds, 0.2f)),
            engine::RemoveSelf::create()));
        addChild(spark, 30);
    }
}

// --- shooter characters and reload -----------------------------------------------------------

void inGame::peopleUpdate(int who) {
    engine::Sprite* target = who == 0 ? throwerSprite : who == 1 ? loaderSprite : nullptr;
    if (!target) return;
    // Stopping the old animation first keeps two from changing the same picture. The five frames
    // take 0.3 s, and then the restore setting brings back the picture from before.
    target->stopAllActions();
    engine::Animation* animation = engine::Animation::create();
    for (int k = 1; k <= 5; ++k)
        animation->addSpriteFrameWithFile(fmt(who == 0 ? "people/b%d.png" : "people/h%d.png", k));
    animation->setDelayPerUnit(0.06f);
    animation->setRestoreOriginalFrame(true);
    target->runAction(engine::Animate::create(animation));
}

void inGame::peopleMove(float) {
    // The reload runs on a tick count: at 3 the balls jump, at 40 one of them is refilled, and at
    // 62 the count restarts at 0. The order matters because step 40 tells the balls apart by where
    // the jump left them.
    ++reloadTicks;
    if (reloadTicks == 3) {
        peopleUpdate(1);
        for (engine::Sprite* ball : {readySpriteA, readySpriteB}) {
            if (!ball) continue;
            // A ball left of x 150 jumps to the launcher and one further right to the waiting
            // spot, so the two trade places.
            const engine::Vec2 to = ball->getPositionX() < 150.f ? launcherSpot : waitingSpot;
            ball->runAction(engine::JumpTo::create(0.4f, to, 50.f, 1));
        }
    } else if (reloadTicks == 40) {
        nextColour = static_cast<int>(random01() * 5.f);
        const int level = zulConst::getGate();
        if (level >= 0 && level <= 4) {
            engine::log("inGatePopType_index = %i", gameState.colourScriptIndex);
            // The script is used while the index is below 15 and the entry is not 0. A 0 leaves
            // the index where it is, so from there on the random colour chosen above stands for
            // the rest of the round. An entry of 4 gives colour 3.
            if (gameState.colourScriptIndex < 15 && scriptedColours[level][gameState.colourScriptIndex] != 0) {
                nextColour = scriptedColours[level][gameState.colourScriptIndex] - 1;
                ++gameState.colourScriptIndex;
            }
        }
        engine::log("ss = %i", getBubble_num(0));
        // Runs after the choice and before show reads nextColour, so a colour it changed would
        // still reach the ball.
        readyColourRule();
        // kind refers to the ball's own type field, so picture and type change together. The ball
        // pops up from nothing to 1.2 times its size before settling at ballPitch / 80.
        auto show = [this](engine::Sprite* ball, int& kind) {
            ball->setVisible(true);
            kind = nextColour;
            ball->setTextureRect(bubble::ballRect(nextColour));
            ball->setScale(0.f);
            ball->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, gameState.ballPitch / 80.f * 1.2f),
                                                     engine::ScaleTo::create(0.1f, gameState.ballPitch / 80.f)));
        };
        // The ball beyond x 150 has gone to the launcher, so the other one, now waiting, gets the
        // new colour: with A there, B is refilled, and the other way round. A missing ball is
        // passed over.
        if (readySpriteA && readySpriteA->getPositionX() > 150.f) {
            if (readySpriteB) show(readySpriteB, readyTypeB);
        } else if (readySpriteB && readySpriteB->getPositionX() > 150.f) {
            if (readySpriteA) show(readySpriteA, readyTypeA);
        }
    } else if (reloadTicks == 62) {
        reloadTicks = 0;
    }
}

void inGame::createCongratulations() {
    engine::Sprite* ball = readyBallPicture(0);
    ball->setPosition(150.f, 500.f);
    addChild(ball, 40);
}

void inGame::onUpdate(float) {}

void inGame::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {}
