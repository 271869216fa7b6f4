// The board: scene, set-up, reading of the level text and the cell codes.
#include "Classes/board/testQiu.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/toolkit/layerTouches.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/toolkit/testMySprite.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/ClippingNode.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MotionStreak.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

// One ball diameter, short because the hexagonal layout below is built from it: columns lie D
// apart and alternate rows are shifted by D / 2.
constexpr float D = ballDiameter;

// A decimal integer after optional blanks and an optional sign, up to the
// first other character; 0 when the text does not start with a number.
// Values beyond the int range are held at its ends.
int readInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The digits are gathered without their sign in a wider type, so that both ends of the int
    // range can be told from values beyond them.
    long long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = v * 10 + (text[i] - '0');
        // Held at INT_MAX + 1, not INT_MAX, so that "-2147483648" still reaches INT_MIN once the
        // sign is applied. Holding it within the loop also keeps the next multiplication by ten
        // from overflowing on a long run of digits. "99999999999" stops here and leaves the
        // function as INT_MAX.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
        ++i;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

// A decimal fraction read the same way ("2.5", " -1", "x" gives 0).
float readFloat(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::string num;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) num += text[i++];
    bool dot = false;
    // A second dot ends the number, so "1.2.3" reads as 1.2. Exponents are not taken either: "1e5"
    // reads as 1.
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !dot))) {
        if (text[i] == '.') dot = true;
        num += text[i++];
    }
    if (num.empty() || num == "+" || num == "-" || num == "." || num == "+." || num == "-.") return 0.f;
    const double v = std::strtod(num.c_str(), nullptr);
    // A very long run of digits makes strtod return infinity; such text counts as 0, like text
    // without a number.
    if (!std::isfinite(v)) return 0.f;
    return static_cast<float>(v);
}

// The tokens of a list value, split at "," with empty tokens skipped.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text) {
        if (ch == ',') {
            // Skipping an empty token moves the later ones forward: "1,,2" gives two tokens, with
            // "2" in second place. A cell left empty must therefore be written as 0.
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last token has no comma after it, so it is pushed here.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The first `limit` tokens of a list value, split as splitList does; `total`
// gets the number of tokens in the whole value (those past the limit are
// counted, not kept).
std::vector<std::string> splitListBounded(const std::string& text, size_t limit, size_t& total) {
    std::vector<std::string> out;
    total = 0;
    size_t start = 0;
    // The test includes start == text.size(), the state after a trailing comma; that pass finds no
    // token and then steps past the end. With "1,,2," and a limit of 1, `out` gets "1" and `total`
    // becomes 2.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            if (out.size() < limit) out.push_back(text.substr(start, end - start));
            ++total;
        }
        start = end + 1;
    }
    return out;
}

// True for empty text as well. It tells a value that was left out from a written "0", which
// readInt alone cannot do.
bool blank(const std::string& text) {
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) return false;
    return true;
}

// A random colour 0..4 drawn from all five.
int anyColour() {
    const int c = static_cast<int>(5.f * engine::rt().random().rand01());
    // Covers a draw of exactly 1, which would give 5 and index past the last colour.
    return c > 4 ? 4 : c;
}

// The alpha is 0, so the red is never seen: the layer serves as an invisible container for
// children.
engine::LayerColor* clearLayer(float w, float h) {
    return engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), w, h);
}

// The angle is per 0.1 s, so 15 turns the picture by 150 degrees a second.
engine::Action* turnForever(float degreesPerTenth) {
    return engine::RepeatForever::create(engine::RotateBy::create(0.1f, degreesPerTenth));
}

}  // namespace

// --- pictures ---------------------------------------------------------------

engine::Rect testQiu::ballRect(int t) {
    if (t < 0) t = 0;
    // The sheet has six cells to a row: type 8 is column 2 of row 1, so its rectangle starts at
    // (160, 80).
    return engine::Rect(80.f * static_cast<float>(t % 6), 80.f * static_cast<float>(t / 6), 80.f, 80.f);
}

qavSprite* testQiu::createBallSprite(int t) {
    qavSprite* ball = qavSprite::create(ballSheet, ballRect(t));
    if (!ball) {
        // The sheet is missing: its placeholder (6 x 6 cells) keeps the cell layout.
        ball = qavSprite::create(ballSheet);
        if (ball) ball->setTextureRect(ballRect(t));
    }
    if (!ball) {
        // The last resort is an empty sprite given the size of a cell, so that the scale below and
        // the positions of pictures added to the ball work as they do with the sheet.
        ball = qavSprite::create();
        ball->setContentSize(engine::Size(cellSize, cellSize));
    }
    ball->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The scale also applies to children, so pictures added to a ball are placed in the units of
    // the unscaled cell, not in board points.
    ball->setScale(ballDiameter / cellSize);
    return ball;
}

engine::Sprite* testQiu::cachedFrame(const std::string& name) {
    // Two fallbacks follow one another: the cache's placeholder frame, then, if no sprite came of
    // that, `name` taken as the name of a picture file.
    engine::SpriteFrame* frame = engine::rt().spriteFrames().getSpriteFrameOrPlaceholder(name);
    engine::Sprite* s = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    return s ? s : engine::Sprite::create(name);
}

engine::Sprite* testQiu::pictureRect(const std::string& file, const engine::Rect& rect) {
    engine::Sprite* s = engine::Sprite::create(file, rect);
    if (s) return s;
    s = engine::Sprite::create(file);  // the placeholder
    const engine::Size size = s->getContentSize();
    // The rectangle is kept if the placeholder is large enough. Otherwise a corner piece of at
    // most the same size is shown: an 80 x 80 rectangle at (160, 80) on a 64 x 64 picture becomes
    // (0, 0, 64, 64).
    if (rect.getMaxX() <= size.width && rect.getMaxY() <= size.height) {
        s->setTextureRect(rect);
    } else {
        s->setTextureRect(
            engine::Rect(0.f, 0.f, std::fmin(rect.size.width, size.width), std::fmin(rect.size.height, size.height)));
    }
    return s;
}

// --- scene and life cycle -----------------------------------------------------

engine::Scene* testQiu::createScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    if (engine::PhysicsWorld* world = scene->getPhysicsWorld()) world->setGravity(engine::Vec2(0.f, -700.f));
    // If the board fails to build, the scene is still returned, just without a board, so callers
    // get a scene either way.
    if (testQiu* board = testQiu::create()) {
        scene->addChild(board);
    } else {
        engine::log("testQiu: the board could not be built");
    }
    return scene;
}

testQiu* testQiu::create() { return engine::createAndInit<testQiu>(); }

testQiu::testQiu() = default;

testQiu::~testQiu() {
    // The lists let go of their balls; the scene graph releases the layers.
    fallingBalls.clear();
    flyingShots.clear();
    gridBalls.clear();
    topRowStars.clear();
    matchGroup.clear();
    walkerGroup.clear();
    readyBalls.clear();
    poppingBalls.clear();
    comboSparkles.clear();
    keptObjects.clear();
    // The critters stop their bodies' hops as they go.
    critters.clear();
}

bool testQiu::init() {
    if (!engine::Layer::init()) return false;
    boardState.readyStarted = 0;

    // Touches reach the aim handlers twice: through the layer's own swallowing
    // listener and through a second one that lets them pass.
    setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    listenToTouches(this, false);

    // initParameter has to come first: it creates the layers, which are null until then, and puts
    // the cells, aim dots and ceiling on them. The addChild calls below attach those same layers.
    initParameter();
    initGame();
    initMap();
    initUi();

    addChild(backgroundLayer, 3);
    addChild(bucketBackLayer, 4);
    // The falling balls' layer sits between the bucket layers at 4 and 6, so a ball passes in
    // front of a bucket's back and behind its front.
    addChild(physicsLayer, 5);
    addChild(bucketFrontLayer, 6);
    addChild(boardLayer, 7);
    addChild(launcherLayer, 6);
    addChild(hudLayer, 20);
    addChild(pauseLayer, 21);
    addChild(teachLayer, 21);
    addChild(continuePage, 25);
    addChild(exitPage, 25);
    addChild(helpPage, 26);

    initBackUi();

    // A close item for menuCloseCallback, made but never shown.
    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "CloseNormal.png", "CloseSelected.png", [this](engine::Ref* sender) { menuCloseCallback(sender); });
    const engine::Size closeSize = close->getContentSize();
    close->setPosition(viewWidth - closeSize.width / 2.f, closeSize.height / 2.f);
    engine::Menu* closeMenu = engine::Menu::create(static_cast<engine::MenuItem*>(close));
    closeMenu->setPosition(0.f, 0.f);
    closeMenu->setVisible(false);
    addChild(closeMenu, 99, closeItemTag);

    schedule(&testQiu::updateSprite, 0.016f);
    schedule(&testQiu::update, 0.016f);
    schedule(&testQiu::updateLine, 0.016f);

    // Set last because createAllball reads it: the balls of the level text are made while it is 0
    // and get neither the shine nor the goal recount, while balls made from here on get both.
    boardState.boardBuilt = 1;
    return true;
}

// --- per-level set-up -----------------------------------------------------------

void testQiu::initParameter() {
    physicsLayer = clearLayer(0.f, 0.f);
    bucketBackLayer = clearLayer(0.f, 0.f);
    bucketFrontLayer = clearLayer(0.f, 0.f);
    launcherLayer = clearLayer(0.f, 0.f);
    boardLayer = clearLayer(1.f, 1.f);
    backgroundLayer = clearLayer(0.f, 0.f);
    hudLayer = clearLayer(0.f, 0.f);
    teachLayer = clearLayer(0.f, 0.f);
    pausePanel = clearLayer(0.f, 0.f);
    pauseLayer = clearLayer(0.f, 0.f);
    continuePage = clearLayer(0.f, 0.f);
    exitPage = clearLayer(0.f, 0.f);
    helpPage = clearLayer(0.f, 0.f);

    // boardState is shared by the whole process and outlives a board, so what the previous level
    // left in it has to be put back here, before the level text is read.
    aimPhase = 0;
    aimDotCount = 0;
    tutorialStep = 0;
    tutorialId = 0;
    boardState.boardBuilt = 0;
    boardPivot = engine::Vec2(240.f, 600.f);
    boardState.shownScore = 0;
    boardState.levelScore = 0;
    boardState.scoreStep = 0;
    boardAngle = 0.f;
    spinSpeed = 0.f;
    boardState.finishState = 0;
    boardState.exitUsed = 0;
    // Only a starting value; model_1_num of the level text replaces it below.
    boardState.shotsLeft = 99;
    boardState.comboCount = 0;
    boardState.animalsFreed = 0;
    boardState.bigPopped = 0;
    boardState.scriptIndex = 0;
    // createRandomIndex adds to the flags already set, so they must be cleared before it runs, or
    // the last level's colours would stay in play.
    for (int& c : boardState.levelColours) c = 0;

    // The trail hangs on the board itself at z 10, above the grid balls' layer (7) and below the
    // HUD (20).
    fireTrail = engine::MotionStreak::create(0.2f, 20.f, 40.f, engine::Color3B(166, 166, 166), "pop/effect_0.png");
    addChild(fireTrail, 10);
    for (int& s : boardState.starReached) s = 0;

    state.reset(new zulConst());
    tools.reset(new qavTools());

    // The level text.
    engine::log("in ");
    // Gates count from 0 and the levels asked of the pack from 1: gate 4 reads level 5.
    const std::string level = tools->getJson(levelPackFile, zulConst::getGate() + 1);
    engine::log("aaf");
    if (level.find("index:[") == std::string::npos) {
        engine::log("level %i: the level text has no \"index:[\" key; the board has no cells", zulConst::getGate());
    }

    fallTime = readFloat(tools->getTxt(level, "fallTime:[", "]"));
    // For now this holds the bare initPos; the real top of the board is worked out from it once
    // the number of cells is known.
    boardState.boardTop = static_cast<float>(readInt(tools->getTxt(level, "initPos:[", "]")));
    boardState.mapType = readInt(tools->getTxt(level, "mapType:[", "]"));
    const int enter = readInt(tools->getTxt(level, "enter:[", "]"));
    const std::string thresholds = tools->getTxt(level, "level:[", "]");
    const int model = readInt(tools->getTxt(level, "model:[", "]"));

    const int popnums = readInt(tools->getTxt(level, "popnums:[", "]"));
    // 0 stands for all five colours, and text that gives no number also reads as 0. A value of 3
    // flags three colours; 7 is logged and played with five.
    boardState.colourCount = popnums == 0 ? 5 : popnums;
    if (boardState.colourCount < 1 || boardState.colourCount > 5) {
        engine::log("popnums = %i is not a colour count of 1 to 5; playing with 5 colours", popnums);
        boardState.colourCount = 5;
    }
    // Must run before the cells are made: code 99 and the codes ending in 9 that ask for a level
    // colour draw from these flags, and with none flagged they would draw from all five.
    createRandomIndex(boardState.colourCount);

    // Without the blank test, a value of spaces would pass as one token, read as 0, and overwrite
    // the first star score.
    const std::vector<std::string> scores = blank(thresholds) ? std::vector<std::string>() : splitList(thresholds);
    if (scores.empty()) {
        engine::log("level:[ gives no star scores; they stay %d, %d, %d", boardState.scoreThresholds[0],
                    boardState.scoreThresholds[1], boardState.scoreThresholds[2]);
    }
    // A short list changes only the scores it names: "500,900" sets the first two and leaves the
    // third as boardState held it.
    for (size_t k = 0; k < scores.size() && k < static_cast<size_t>(maxThresholds); ++k) {
        boardState.scoreThresholds[k] = readInt(scores[k]);
        engine::log("score_level[%d]=%d", static_cast<int>(k), boardState.scoreThresholds[k]);
    }
    if (scores.size() > static_cast<size_t>(maxThresholds)) {
        engine::log("level:[ holds %d numbers; the %d after the first %d are ignored", static_cast<int>(scores.size()),
                    static_cast<int>(scores.size()) - maxThresholds, maxThresholds);
    }

    // A value other than 0 or 1 leaves creepMode as it was. Text without a number reads as 0 and
    // so counts as model 0.
    if (model == 0) boardState.creepMode = 1;
    else if (model == 1) boardState.creepMode = 0;
    // The raw text is kept so that the log can tell a missing number from a written 0; both start
    // the level with 0 shots.
    const std::string shots = tools->getTxt(level, "model_1_num:[", "]");
    boardState.shotsLeft = readInt(shots);
    if (blank(shots)) {
        engine::log("model_1_num:[ gives no number of shots; the level starts with 0 shots");
    } else if (boardState.shotsLeft < 0) {
        engine::log("model_1_num = %i is not a number of shots; the level starts with 0 shots", boardState.shotsLeft);
        boardState.shotsLeft = 0;
    }
    boardState.levelMode = readInt(tools->getTxt(level, "model_1_type:[", "]"));
    // At most maxCells cells (100 rows) are built; a longer list is cut there.
    size_t listed = 0;
    // The limit bounds what is stored, while `listed` still counts the whole list so that the log
    // can say how many cells were dropped.
    const std::vector<std::string> cells =
        splitListBounded(tools->getTxt(level, "index:[", "]"), static_cast<size_t>(maxCells), listed);
    const int count = static_cast<int>(cells.size());
    if (listed > cells.size()) {
        engine::log("index:[ holds %zu cells; the %zu after the first %d are ignored", listed, listed - cells.size(),
                    maxCells);
    } else if (cells.empty() && level.find("index:[") != std::string::npos) {
        engine::log("level %i: \"index:[\" is empty; the board has no cells", zulConst::getGate());
    }

    if (boardState.levelMode == 2) {
        boardState.boardTop = viewHeight;
    } else {
        // Rows hang down from boardTop, so a longer list lifts the top and leaves the lower end in
        // about the same place. The division drops a partial row: 25 cells at 11 to a row count as
        // 2, and the third row, of three balls, is centred D / 2 below initPos + scrollStopLine.
        boardState.boardTop =
            boardState.boardTop + scrollStopLine + rowHeight * static_cast<float>(count / cellsPerRow);
    }

    // The anchor row, one row above row 0.
    if (boardState.levelMode != 2) {
        // Row 0 is centred at boardTop - D / 2, and one rowHeight more gives the row above it.
        // Type 6 sets these balls apart; createAllball relies on it to keep them out of the
        // top-row marks.
        const float y = boardState.boardTop - D / 2.f + rowHeight;
        if (enter == 1) {
            for (int k = 0; k < 11; ++k) createAllball(D / 2.f + static_cast<float>(k) * D, y, 6);
        } else if (enter == 0) {
            for (int k = 0; k < 10; ++k) createAllball(D + static_cast<float>(k) * D, y, 6);
        }
    }

    // The marks of the top row in level mode 3.
    if (boardState.levelMode == 3) {
        // The marks lie at the height of row 0 and half a ball to the side of the anchor balls:
        // where those start at D / 2 the marks start at D, and the other way round.
        const float y = boardState.boardTop - D / 2.f;
        int marks = 0;
        float x0 = 0.f;
        if (enter == 1) {
            marks = 10;
            x0 = D;
        } else if (enter == 0) {
            marks = 11;
            x0 = D / 2.f;
        }
        for (int k = 0; k < marks; ++k) {
            qavSprite* mark = qavSprite::create("mapbackImg/star_0.png");
            if (!mark) continue;
            mark->setPosition(x0 + static_cast<float>(k) * D, y);
            boardLayer->addChild(mark);
            topRowStars.pushBack(mark);
        }
        if (marks > 0) boardState.topRowMarks = marks;
    }

    // The cells, eleven to a row from the top.
    for (int i = 0; i < count; ++i) {
        engine::log("initIndex = %s", cells[static_cast<size_t>(i)].c_str());
        const int code = readInt(cells[static_cast<size_t>(i)]);
        // An empty cell makes no ball but still uses up its index, so the cells after it keep
        // their places. A token that does not start with a number also reads as 0.
        if (code == 0) continue;
        const int r = i / cellsPerRow;
        const int c = i % cellsPerRow;
        // Even rows start at D / 2 and odd rows at D. Index 13 is row 1, column 2: x = D + 2 D = 3
        // D, and y is one rowHeight below row 0.
        const float x = static_cast<float>(r % 2 + 1) * D / 2.f + static_cast<float>(c) * D;
        const float y = boardState.boardTop - D / 2.f - static_cast<float>(r) * rowHeight;
        createCell(code, x, y, i);
    }

    // The aim dots.
    for (int k = 0; k < aimDotTotal; ++k) {
        // The picture is a strip of 12 x 12 dots, one per dotColour: colour 2 is cut out at x =
        // 24.
        aimDots[k] = pictureRect("map/line_in.png",
                                 engine::Rect(12.f * static_cast<float>(boardState.dotColour), 0.f, 12.f, 12.f));
        aimDots[k]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        launcherLayer->addChild(aimDots[k], 0);
    }

    // The ceiling.
    if (boardState.levelMode != 2) {
        // The ceiling is a child of boardLayer and so moves with the grid balls. Level mode 2 has
        // neither a ceiling nor an anchor row.
        engine::Sprite* ceiling = engine::Sprite::create("pop/bubble_b.png");
        ceiling->setPosition(240.f, boardState.boardTop + 8.f);
        boardLayer->addChild(ceiling, 1);
    }

    const int gate = zulConst::getGate();
    // Gates 4 and 6 and those from 9 on give 0.
    boardState.tutorialLevel =
        (gate == 0 || gate == 1 || gate == 2 || gate == 3 || gate == 5 || gate == 7 || gate == 8) ? 1 : 0;

    // Music.
    music.reset(new qavMusic());
    music->stopMusic();
    boardState.magicLoopId = static_cast<int>(music->soundInit(zulConst::getSound(sound::kMagicLoop), false));
    // The track is mapType + 1; the range test comes first so that a map
    // type at the top of the int range does not overflow.
    int track = 1;
    if (boardState.mapType >= -1 && boardState.mapType < zulConst::kMusicCount - 1) {
        track = boardState.mapType + 1;
    } else {
        engine::log("mapType = %i has no board music; playing music entry 1", boardState.mapType);
    }
    music->playMusic(zulConst::getMusic(track), true);
}

// One cell of the level text: what `code` makes at board point (x, y).
void testQiu::createCell(int code, float x, float y, int index) {
    // Only logs. Branches that cannot use a code return through it, before they have made a ball,
    // so the cell stays empty.
    auto unknown = [&]() {
        engine::log("type = %i", code);
        engine::log("cell %i: cell code %i is not one the board knows; the cell stays empty", index, code);
    };
    // Colour of a 200s / 400s code: u 1..6 give u - 1, u 9 a level colour, -1 otherwise.
    auto colourOf = [this](int u) { return (u >= 1 && u <= 6) ? u - 1 : (u == 9 ? getRandomIndex() : -1); };

    if (code >= 1 && code <= 6) {
        createAllball(x, y, code - 1);
    } else if (code == 8) {
        createAllball(x, y, kLightning);
    } else if (code == 9) {
        createAllball(x, y, kColourTaker);
    } else if (code == 10) {
        createAllball(x, y, kBigCell);
    } else if (code == 14) {
        createAllball(x, y, kBomb);
    } else if (code == 15) {
        createAllball(x, y, kPlain);
    } else if (code == 27) {
        // The turning point of the board moves from its default (240, 600) to this cell. If the
        // level text has several hubs, the last one read sets it.
        boardPivot = engine::Vec2(x, y);
        createAllball(x, y, kHub);
        engine::Sprite* hub = cachedFrame("pop_m_3.png");
        // The hub picture hangs on boardLayer at z 30, above the balls, rather than on its ball.
        // It does not inherit the ball's scale and so needs its own.
        hub->setScale(ballScale);
        hub->setPosition(boardPivot);
        boardLayer->addChild(hub, 30);
    } else if (code == 28) {
        qavSprite* ball = createAllball(x, y, kVortex);
        ball->vortexHits = 0;
        engine::Sprite* swirl = pictureRect(ballSheet, ballRect(kVortex));
        swirl->setPosition(D - 4.f, D - 3.f);
        swirl->runAction(turnForever(15.f));
        ball->addChild(swirl, 1, 10);
    } else if (code == 80) {
        qavSprite* ball = createAllball(x, y, kBigCell);
        // The type is changed after the ball is made, so the ball shows the sheet cell of kBigCell
        // but counts as a vortex. Unlike code 28 it starts with 3 vortexHits.
        ball->BallType = kVortex;
        ball->vortexHits = 3;
        engine::Sprite* swirl = engine::Sprite::create("pop/pop_xuanwo_0.png");
        swirl->setPosition(D - 4.f, D - 3.f);
        swirl->runAction(turnForever(15.f));
        ball->addChild(swirl, 1, 10);
    } else if (code == 99) {
        createAllball(x, y, getRandomIndex());
    } else if (code >= 200 && code <= 299) {
        const int colour = colourOf(code % 100);
        // Tested before the ball is made. 203 gives colour 2, 209 one of the level's flagged
        // colours, and 207 is turned away here.
        if (colour < 0) return unknown();
        qavSprite* ball = createAllball(x, y, colour);
        engine::Sprite* minus = pictureRect(ballSheet, ballRect(minusFiveCell));
        minus->setPosition(D - 4.f, D - 2.f);
        ball->addChild(minus, 1);
        ball->minusFiveMark = 1;
    } else if (code >= 300 && code <= 399) {
        // The last two digits are not looked at: codes 300 to 399 all make the same cell. The 700s
        // do likewise, with holderKind 2 and another picture.
        qavSprite* ball = createAllball(x, y, kBigCell);
        ball->holderKind = 1;
        ball->holdsAnimal = 1;
        engine::Sprite* holder = cachedFrame("pop_m_0.png");
        holder->setPosition(38.f, 4.f);
        ball->addChild(holder, 1);
    } else if (code >= 400 && code <= 499) {
        const int colour = colourOf(code % 100);
        if (colour < 0) return unknown();
        qavSprite* ball = createAllball(x, y, colour);
        engine::Sprite* smoke = pictureRect(ballSheet, ballRect(smokeCell));
        smoke->setPosition(D - 4.f, D - 3.f);
        // The smoke (tag 9, z 2) covers the slowly turning haze (tag 10, z 1), which takes 36
        // seconds for a full turn.
        ball->addChild(smoke, 2, 9);
        ball->smokeCover = 1;
        engine::Sprite* haze = cachedFrame("wu.png");
        haze->setPosition(D - 4.f, D - 3.f);
        haze->runAction(turnForever(1.f));
        ball->addChild(haze, 1, 10);
        // Grid balls are added at z 3; one step higher lets the haze lie over the neighbouring
        // balls.
        ball->setLocalZOrder(4);
    } else if (code >= 500 && code <= 599) {
        createBigBall(code, x, y, index);
    } else if (code >= 700 && code <= 799) {
        qavSprite* ball = createAllball(x, y, kBigCell);
        ball->holderKind = 2;
        ball->holdsAnimal = 1;
        engine::Sprite* holder = cachedFrame("pop_m_1.png");
        holder->setPosition(38.f, 40.f);
        ball->addChild(holder, 1);
    } else if (code >= 900 && code <= 999) {
        const int u = code % 100;
        qavSprite* ball = nullptr;
        if (u >= 1 && u <= 5) {
            ball = createAllball(x, y, kAnimalPicture + u - 1);
            // The picture is the animal's but the type is the plain colour's: 903 shows
            // kAnimalPicture + 2 and has BallType 2.
            ball->BallType = u - 1;
        } else if (u == 6) {
            ball = createAllball(x, y, kAnimal31);
        } else if (u == 7) {
            ball = createAllball(x, y, kAnimal30);
            engine::Sprite* critter = engine::Sprite::create();
            critter->setPosition(ballDiameter - 4.f, rowHeight + 3.f);
            // Seventeen entries at 5/17 s each make a loop of five seconds. A missing frame is
            // replaced by the placeholder, so the timing holds.
            static const int kFrames[17] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 0, 0, 0, 1, 0, 1, 0};
            std::vector<engine::SpriteFrame*> frames;
            for (int f : kFrames) {
                char name[32];
                std::snprintf(name, sizeof name, "sm_0_%d.png", f);
                frames.push_back(engine::rt().spriteFrames().getSpriteFrameOrPlaceholder(name));
            }
            engine::Animation* anim = engine::Animation::createWithSpriteFrames(frames, 5.f / 17.f);
            critter->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
            ball->addChild(critter, 5);
        } else if (u == 8) {
            ball = createAllball(x, y, kSmallAnimal);
        } else if (u == 9) {
            // Drawn from all five colours, whereas a 9 at the end of a 200s or 400s code draws
            // from the level's flagged ones.
            const int r = anyColour();
            ball = createAllball(x, y, kAnimalPicture + r);
            ball->BallType = r;
        } else {
            return unknown();
        }
        // Reached only with a ball made, since the unknown digits have returned above. It has to
        // follow createAllball, which clears this mark.
        ball->holdsAnimal = 1;
    } else {
        unknown();
    }
}

// A big ball of seven cells: its centre at (x, y) and the six ring cells.
engine::Sprite* testQiu::bigBallPicture(int d, bool withGhost) {
    char file[40];
    std::snprintf(file, sizeof file, "pop/pop_big_%d.png", d);
    engine::Sprite* picture = engine::Sprite::create(file);
    // Placed in the units of the centre cell; the glow, ghost and rim below use the units of this
    // larger picture and are stacked in that order by z 1 to 3.
    picture->setPosition(38.f, 40.f);
    if (withGhost) {
        engine::Sprite* glow = engine::Sprite::create("pop/pop_big_6.png");
        glow->setPosition(111.f, 100.f);
        glow->runAction(turnForever(3.f));
        picture->addChild(glow, 1);
        engine::Sprite* ghost = engine::Sprite::create("pop/xiaogui0.png");
        ghost->setPosition(111.f, 100.f);
        picture->addChild(ghost, 2);
        engine::Sprite* rim = engine::Sprite::create("pop/pop_big_7.png");
        rim->setPosition(111.f, 100.f);
        picture->addChild(rim, 3);
    }
    return picture;
}

void testQiu::createBigBall(int code, float x, float y, int index) {
    // Only the last digit counts: 503 and 543 make the same ball. 6 and 7 are refused before any
    // of the seven cells exists.
    int d = code % 10;
    if (d == 6 || d == 7) {
        engine::log("type = %i", code);
        engine::log("cell %i: cell code %i is not one the board knows; the cell stays empty", index, code);
        return;
    }
    // `resulting` decides on the ghost, d on the colour. 505 keeps resulting at 505 and gets a
    // ghost; 508 sets it to 5 and shows the same colour without one. 509 draws a level colour from
    // 0 to 4 and therefore has a ghost.
    int resulting = code;
    if (d == 9) {
        resulting = getRandomIndex();
        d = resulting;
    }
    if (d == 8) {
        resulting = 5;
        d = 5;
    }
    engine::log("type = %i", resulting);

    qavSprite* centre = createAllball(x, y, kBigCell);
    // The centre gets d + 91 and the ring cells d + 1, so for d = 2 they carry 93 and 3: the
    // colour can be read from either, and the centre told from its ring.
    centre->bigType = d + 91;
    centre->addChild(bigBallPicture(d, resulting != 5), 1);

    // The six neighbours in the staggered layout: two half a ball to the side in the row above,
    // two likewise below, and one on each side. Each becomes a grid ball of its own, but only the
    // centre carries the big picture.
    const engine::Vec2 ring[6] = {{D / 2.f, rowHeight},   {-D / 2.f, rowHeight}, {-D, 0.f},
                                  {-D / 2.f, -rowHeight}, {D / 2.f, -rowHeight}, {D, 0.f}};
    for (const engine::Vec2& off : ring) {
        qavSprite* cell = createAllball(x + off.x, y + off.y, kBigCell);
        cell->bigType = d + 1;
    }
}

// --- colours -----------------------------------------------------------------------

void testQiu::createRandomIndex(int n) {
    if (n > 5) n = 5;
    int free = 0;
    for (int flag : boardState.levelColours) free += flag == 0 ? 1 : 0;
    // Without this cap the loop below would never end once fewer than n colours were left
    // unflagged.
    if (n > free) n = free;
    while (n > 0) {
        const int c = anyColour();
        // A draw that hits a flagged colour does not lower n, so n different colours result.
        // Flagging all five takes about eleven draws on average.
        if (boardState.levelColours[c] == 0) {
            boardState.levelColours[c] = 1;
            --n;
        }
    }
}

int testQiu::getRandomIndex() {
    bool any = false;
    for (int flag : boardState.levelColours) any = any || flag != 0;
    // With no flag set the loop below could never return, hence the way out through all five
    // colours.
    if (!any) {
        engine::log("getRandomIndex: no level colour is flagged; drawing from all five");
        return anyColour();
    }
    for (;;) {
        const int c = anyColour();
        // Drawing again on a miss keeps the flagged colours equally likely; with two flagged it
        // takes 2.5 draws on average.
        if (boardState.levelColours[c] != 0) return c;
    }
}

// --- grid balls ----------------------------------------------------------------------

qavSprite* testQiu::createAllball(float x, float y, int t) {
    qavSprite* ball = createBallSprite(t);
    // The marks are set to their plain values here, so callers that want a special cell must set
    // theirs on the returned ball afterwards, as createCell and createBigBall do.
    ball->BallType = t;
    ball->setPositionSprite(x, y);
    ball->visitMark = 0;
    ball->holderKind = 0;
    ball->anchorMark = 0;
    ball->shakeMark = 0;
    ball->popped = 0;
    ball->topRowMark = 0;
    ball->smokeCover = 0;
    ball->minusFiveMark = 0;
    ball->holdsAnimal = 0;
    ball->bigType = 0;
    ball->vortexHits = 0;
    ball->scoreValue = 10;
    // boardLayer turns with the board; the opposite angle keeps a ball made in mid-turn upright on
    // the screen.
    ball->setRotation(-boardAngle);
    ball->popCountdown = 0;

    // Needs the final boardTop. Row 0 lies D / 2 below it and is marked; the anchor row lies close
    // above it and is kept out by its type.
    if (boardState.levelMode == 3 && t != 6 && std::fabs(y - boardState.boardTop) < ballDiameter) ball->topRowMark = 1;

    if (boardState.boardBuilt == 1) {
        // A shine runs over a ball made during play.
        engine::Sprite* stencil = engine::Sprite::create("pop/bubble_2.png");
        // The clip shows the spark only where the bubble picture is opaque enough, so the shine
        // stays within the ball's outline.
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.05f);
        clip->setContentSize(ball->getContentSize());
        clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        clip->setPosition(80.f, 80.f);
        engine::Sprite* spark = engine::Sprite::create("spark.png");
        clip->addChild(spark, 2);
        ball->addChild(clip, 4);
        // After 0.3 s the clip removes itself and takes the spark with it. The spark running this
        // action is the clip's child, so the captured pointer is still valid when the call comes.
        spark->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, engine::Vec2(80.f, 0.f)),
                                                  engine::CallFunc::create([clip]() { clip->removeFromParent(); })));
    }

    boardLayer->addChild(ball, 3);
    // The layer shows the ball and this list retains it as one of the board's balls; taking a ball
    // off the board means removing it from both.
    gridBalls.pushBack(ball);

    if (boardState.levelMode == 3 && boardState.boardBuilt == 1) {
        boardState.topRowCount = getStarNum();
        // The label may not exist yet, in which case only the count in boardState is refreshed.
        if (goalLabel) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%i", boardState.topRowCount);
            goalLabel->setString(buf);
        }
    }
    return ball;
}
