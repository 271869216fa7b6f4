// Board set-up: the level text keys, the cell codes and their balls, and the
// board state that carries over from one board to the next.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "Classes/toolkit/qavTools.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MotionStreak.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game/fixtures/LevelBoardFixture.h"

using testQiuState::boardState;

namespace {

constexpr float D = testQiuConst::ballDiameter;

class BoardSetup : public LevelBoardFixture {};

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The ball standing at board point (x, y), or null.
qavSprite* ballAt(const testQiu& board, float x, float y) {
    for (qavSprite* b : board.gridBalls)
        if (near(b->boardX, x) && near(b->boardY, y)) return b;
    return nullptr;
}

bool textureIs(const engine::Node* node, const std::string& file) {
    auto* s = dynamic_cast<const engine::Sprite*>(node);
    return s && s->getTexture() && s->getTexture()->getPath().find(file) != std::string::npos;
}

int ceilingCount(const testQiu& board) {
    int n = 0;
    for (engine::Node* c : board.boardLayer->getChildren())
        if (!dynamic_cast<qavSprite*>(c) && textureIs(c, "pop/bubble_b.png")) ++n;
    return n;
}

int flaggedColours() {
    int n = 0;
    for (int f : boardState.levelColours) n += f;
    return n;
}

// The board's set-up decodes no picture (it needs their sizes only); its
// first frame drawn through OpenGL decodes each picture it shows once, and
// the next frames decode nothing more.
TEST(BoardPictures, TheSetUpDecodesNothingAndEachPictureIsDecodedOnce) {
    engine::RuntimeConfig config = engine::RuntimeConfig::forTests();
    config.renderer = engine::RendererKind::OpenGLOffscreen;
    engine::Runtime rt(config);
    if (!dynamic_cast<engine::GLRenderer*>(&rt.renderer())) GTEST_SKIP() << "no offscreen OpenGL";
    testQiuState::restoreLoadValues();
    zulConst::resetForTests();
    zulConst::setGate(58);
    const unsigned long before = engine::Texture2D::decodeCount();
    engine::Scene* scene = testQiu::createScene();
    EXPECT_EQ(engine::Texture2D::decodeCount(), before);
    rt.director().runWithScene(scene);
    rt.frame();
    const unsigned long firstFrame = engine::Texture2D::decodeCount() - before;
    EXPECT_GT(firstFrame, 0u);
    EXPECT_LE(firstFrame, rt.textures().size());
    rt.frames(5);
    EXPECT_EQ(engine::Texture2D::decodeCount() - before, firstFrame);
    rt.director().purgeScenes();
    rt.pool().drain();
    testQiuState::restoreLoadValues();
    zulConst::resetForTests();
}

}  // namespace

// Cell places: 11 to a row, odd rows shifted half a ball, zeros keeping their
// cells, and boardTop counting whole rows only.
TEST_F(BoardSetup, CellsFillRowsOfElevenFromTheTop) {
    LevelDesc desc;
    desc.initPos = "100";
    desc.levelMode = "1";
    // Row 0: colour 0 at columns 0 and 10, a zero in column 1 so column 2 keeps its place.
    // Row 1: colour 2 at column 10. Row 2: one entry (the 23rd).
    desc.index =
        "1,0,2,0,0,0,0,0,0,0,1,"
        "0,0,0,0,0,0,0,0,0,0,3,"
        "4";
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);

    const float top = 100.f + 418.f + 38.f * 2.f;  // 23 entries: two whole rows
    EXPECT_FLOAT_EQ(boardState.boardTop, top);
    EXPECT_EQ(cells(*board).size(), 5u);

    struct Case {
        float x, y;
        int type;
    } cases[] = {
        {D / 2.f, top - D / 2.f, 0},            // row 0, column 0
        {D / 2.f + 2.f * D, top - D / 2.f, 1},  // column 2, after a zero
        {457.8f, top - D / 2.f, 0},             // eleventh cell of an even row
        {479.6f, top - D / 2.f - 38.f, 2},      // eleventh cell of an odd row, at the right edge
        {D / 2.f, top - D / 2.f - 76.f, 3},     // the 23rd entry: row 2, column 0
    };
    for (const Case& c : cases) {
        qavSprite* b = ballAt(*board, c.x, c.y);
        ASSERT_NE(b, nullptr) << "no ball at " << c.x << ", " << c.y;
        EXPECT_EQ(b->BallType, c.type);
        EXPECT_EQ(b->scoreValue, 10);
        EXPECT_FALSE(b->isDead());
        EXPECT_EQ(b->getParent(), board->boardLayer);
        EXPECT_EQ(b->getLocalZOrder(), 3);
        EXPECT_FLOAT_EQ(b->getScaleX(), D / 80.f);
    }
    EXPECT_TRUE(loggedLine("initIndex = 4"));
    EXPECT_TRUE(loggedLine("score_level[2]=300"));
}

TEST_F(BoardSetup, AnchorRowFollowsEnter) {
    for (const char* enter : {"1", "0", "2"}) {
        SCOPED_TRACE(enter);
        LevelDesc desc;
        desc.enter = enter;
        desc.index = "1,1,1,1,1,1,1,1,1,1,1";
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        const auto row = anchors(*board);
        const float y = boardState.boardTop - D / 2.f + 38.f;
        if (std::string(enter) == "1") {
            ASSERT_EQ(row.size(), 11u);
            for (size_t k = 0; k < row.size(); ++k) {
                EXPECT_TRUE(near(row[k]->boardX, cells(*board)[k]->boardX)) << "straight above row 0";
                EXPECT_TRUE(near(row[k]->boardY, y));
            }
        } else if (std::string(enter) == "0") {
            ASSERT_EQ(row.size(), 10u);
            for (size_t k = 0; k < row.size(); ++k) EXPECT_TRUE(near(row[k]->boardX, D + static_cast<float>(k) * D));
        } else {
            EXPECT_TRUE(row.empty());
        }
        // The anchors come first in the ball list.
        if (!row.empty()) {
            EXPECT_EQ(board->gridBalls.front(), row.front());
        }
        EXPECT_EQ(ceilingCount(*board), 1);
    }
}

TEST_F(BoardSetup, TurntableModeHasNoAnchorsMarksOrCeiling) {
    LevelDesc desc;
    desc.levelMode = "2";
    desc.initPos = "250";
    desc.enter = "1";
    desc.index = "1,1,1,1,1,1,1,1,1,1,1,2,2,2,2,2,27,2,2,2,2,2,3";
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(boardState.boardTop, 800.f);
    EXPECT_TRUE(anchors(*board).empty());
    EXPECT_TRUE(board->topRowStars.empty());
    EXPECT_EQ(ceilingCount(*board), 0);

    // The hub moves the pivot to its cell and carries its picture beside it.
    const engine::Vec2 hub(D + 5.f * D, 800.f - D / 2.f - 38.f);
    EXPECT_TRUE(near(board->boardPivot.x, hub.x));
    EXPECT_TRUE(near(board->boardPivot.y, hub.y));
    qavSprite* ball = ballAt(*board, hub.x, hub.y);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->BallType, testQiuConst::kHub);
    int pictures = 0;
    for (engine::Node* c : board->boardLayer->getChildren())
        if (!dynamic_cast<qavSprite*>(c) && c->getLocalZOrder() == 30 && c->getPosition() == board->boardPivot)
            ++pictures;
    EXPECT_EQ(pictures, 1);
}

TEST_F(BoardSetup, TopRowMarksOfModeThreeAndTheirCarryOver) {
    struct Case {
        const char* enter;
        size_t marks;
        float firstX;
        int topRowMarksAfter;
    } cases[] = {
        {"1", 10, D, 10},
        {"0", 11, D / 2.f, 11},
        {"1", 10, D, 10},
        {"7", 0, 0.f, 10},  // no marks: the count of the previous board stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enter);
        LevelDesc desc;
        desc.levelMode = "3";
        desc.enter = c.enter;
        desc.index = "1,2,0,0,0,0,0,0,0,0,0,3";
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->topRowStars.size(), c.marks);
        if (c.marks) {
            EXPECT_TRUE(near(board->topRowStars.front()->getPositionX(), c.firstX));
            EXPECT_TRUE(near(board->topRowStars.front()->getPositionY(), boardState.boardTop - D / 2.f));
            EXPECT_EQ(board->topRowStars.front()->getParent(), board->boardLayer);
        }
        EXPECT_EQ(boardState.topRowMarks, c.topRowMarksAfter);
        // Row 0 balls are marked, the anchors and row 1 are not.
        for (qavSprite* b : board->gridBalls) {
            const bool rowZero = b->BallType != testQiuConst::kAnchor && near(b->boardY, boardState.boardTop - D / 2.f);
            EXPECT_EQ(b->topRowMark, rowZero ? 1 : 0) << "type " << b->BallType << " y " << b->boardY;
        }
    }
}

TEST_F(BoardSetup, BallMadeDuringPlayInModeThreeIsMarkedAndShines) {
    LevelDesc desc;
    desc.levelMode = "3";
    desc.index = "1,2,1,2,1,2,1,2,1,2,1";  // a full top row: the goal is far from met
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(boardState.boardBuilt, 1);
    for (qavSprite* b : cells(*board)) EXPECT_EQ(b->getChildrenCount(), 0u) << "set-up balls carry no shine";
    boardState.topRowCount = 99;
    qavSprite* landed = board->createAllball(D / 2.f + 3.f * D, boardState.boardTop - D / 2.f, 0);
    EXPECT_EQ(landed->topRowMark, 1);
    EXPECT_NE(boardState.topRowCount, 99) << "the goal counter is refreshed";
    EXPECT_EQ(board->gridBalls.back(), landed);
    // The shine: a clipping node on the ball at z 4, gone after its 0.3 s run.
    ASSERT_EQ(landed->getChildrenCount(), 1u);
    EXPECT_EQ(landed->getChildren()[0]->getLocalZOrder(), 4);
    frames(30);
    EXPECT_EQ(landed->getChildrenCount(), 0u);

    // A ball two rows down is not marked.
    EXPECT_EQ(board->createAllball(D / 2.f, boardState.boardTop - D / 2.f - 76.f, 1)->topRowMark, 0);
}

// "popnums:[" gives the number of colours; 0 means five, and values no
// colour count can have are played with five (and logged) instead of
// hanging the set-up.
TEST_F(BoardSetup, ColourCountFromPopnums) {
    struct Case {
        const char* popnums;
        int flagged;
        bool logsOutOfRange;
    } cases[] = {
        {"0", 5, false}, {"1", 1, false}, {"3", 3, false}, {"5", 5, false},
        {"6", 5, true},  {"-2", 5, true}, {"x", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popnums);
        log().clearCaptured();
        LevelDesc desc;
        desc.popnums = c.popnums;
        ASSERT_NE(build(desc), nullptr);
        EXPECT_EQ(flaggedColours(), c.flagged);
        EXPECT_EQ(boardState.colourCount, c.flagged);
        EXPECT_EQ(loggedLike("popnums = {} is not a colour count of 1 to 5; playing with 5 colours"), c.logsOutOfRange);
    }
}

TEST_F(BoardSetup, OneColourLevelGivesEveryRandomCellThatColour) {
    LevelDesc desc;
    desc.popnums = "1";
    desc.index = "99,99,209,409,509,99,209,409,99,99,99";
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);
    int colour = -1;
    for (int c = 0; c < 5; ++c)
        if (boardState.levelColours[c]) colour = c;
    ASSERT_GE(colour, 0);
    for (qavSprite* b : cells(*board)) {
        if (b->bigType > 90) {
            EXPECT_EQ(b->bigType, colour + 91);
        } else if (b->bigType > 0) {
            EXPECT_EQ(b->bigType, colour + 1);
        } else {
            EXPECT_EQ(b->BallType, colour);
        }
    }
    EXPECT_TRUE(loggedLine("type = " + std::to_string(colour)));
}

TEST_F(BoardSetup, ScoreThresholds) {
    // Two numbers keep the third of the previous board.
    LevelDesc first;
    first.level = "10,20,30";
    ASSERT_NE(build(first), nullptr);
    LevelDesc second;
    second.level = "40,50";
    ASSERT_NE(build(second), nullptr);
    EXPECT_EQ(boardState.scoreThresholds[0], 40);
    EXPECT_EQ(boardState.scoreThresholds[1], 50);
    EXPECT_EQ(boardState.scoreThresholds[2], 30);

    // More than twelve: the first twelve are kept, the rest are logged as ignored.
    LevelDesc many;
    many.level = "1,2,3,4,5,6,7,8,9,10,11,12,13,14";
    ASSERT_NE(build(many), nullptr);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(boardState.scoreThresholds[k], k + 1);
    EXPECT_TRUE(loggedLine("score_level[11]=12"));
    EXPECT_FALSE(logged("score_level[12]"));  // a fragment: no threshold 12 of any value
    EXPECT_TRUE(loggedLine("level:[ holds 14 numbers; the 2 after the first 12 are ignored"));
}

// A level text builds at most 100 rows of 11 cells; the rest is logged as
// ignored, however long the list (a million cells are cut, not built).
TEST_F(BoardSetup, LevelTextBuildsAtMostAHundredRows) {
    const struct {
        size_t cells;
        const char* logLine;  // nullptr: nothing ignored
    } cases[] = {{1100, nullptr},
                 {1105, "index:[ holds 1105 cells; the 5 after the first 1100 are ignored"},
                 {1000000, "index:[ holds 1000000 cells; the 998900 after the first 1100 are ignored"}};
    for (const auto& c : cases) {
        LevelDesc desc;
        desc.index.clear();
        desc.index.reserve(c.cells * 2);
        for (size_t k = 0; k < c.cells; ++k) desc.index += k == 0 ? "1" : ",1";
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr) << c.cells;
        EXPECT_EQ(cells(*board).size(), 1100u) << c.cells;
        EXPECT_FLOAT_EQ(boardState.boardTop, 100.f + 418.f + 38.f * 100.f) << "the board is as high as its 100 rows";
        if (c.logLine) EXPECT_TRUE(loggedLine(c.logLine)) << c.cells;
        else EXPECT_FALSE(logged("cells; the")) << c.cells;  // fragments: no such line of any count
        EXPECT_FALSE(logged("initIndex = 1,")) << c.cells;   // a fragment: no cell list from 1 on
    }
}

// Empty values of "index:[", "model_1_num:[" and "level:[" are logged like the
// other bad values; the board plays on with no cells, no shots and the star
// scores it had.
TEST_F(BoardSetup, EmptyCellsShotsAndScoresAreLogged) {
    LevelDesc scored;
    scored.level = "10,20,30";
    ASSERT_NE(build(scored), nullptr);
    // Fragments: none of the lines about a missing or empty key.
    EXPECT_FALSE(logged("is empty"));
    EXPECT_FALSE(logged("gives no"));

    LevelDesc empty;
    empty.index = "";
    empty.shots = "";
    empty.level = " ";
    testQiu* board = build(empty);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(cells(*board).empty());
    EXPECT_TRUE(loggedLine("level 10: \"index:[\" is empty; the board has no cells"));
    EXPECT_EQ(boardState.shotsLeft, 0);
    EXPECT_TRUE(loggedLine("model_1_num:[ gives no number of shots; the level starts with 0 shots"));
    EXPECT_EQ(boardState.scoreThresholds[0], 10);
    EXPECT_EQ(boardState.scoreThresholds[2], 30);
    EXPECT_TRUE(loggedLine("level:[ gives no star scores; they stay 10, 20, 30"));

    LevelDesc commas;
    commas.index = ",,,";
    ASSERT_NE(build(commas), nullptr);
    EXPECT_EQ(loggedLikeCount("level {}: \"index:[\" is empty; the board has no cells"), 2u);
}

TEST_F(BoardSetup, SimpleCellCodes) {
    struct Case {
        const char* code;
        int type;
        int bigType, holderKind, holdsAnimal, minusFive, smoke, vortexHits;
        int z;
    } cases[] = {
        {"6", 5, 0, 0, 0, 0, 0, 0, 3},    {"8", 7, 0, 0, 0, 0, 0, 0, 3},    {"9", 8, 0, 0, 0, 0, 0, 0, 3},
        {"10", 9, 0, 0, 0, 0, 0, 0, 3},   {"14", 13, 0, 0, 0, 0, 0, 0, 3},  {"15", 14, 0, 0, 0, 0, 0, 0, 3},
        {"28", 27, 0, 0, 0, 0, 0, 0, 3},  {"80", 27, 0, 0, 0, 0, 0, 3, 3},  {"203", 2, 0, 0, 0, 1, 0, 0, 3},
        {"206", 5, 0, 0, 0, 1, 0, 0, 3},  {"301", 9, 0, 1, 1, 0, 0, 0, 3},  {"404", 3, 0, 0, 0, 0, 1, 0, 4},
        {"750", 9, 0, 2, 1, 0, 0, 0, 3},  {"901", 0, 0, 0, 1, 0, 0, 0, 3},  {"905", 4, 0, 0, 1, 0, 0, 0, 3},
        {"906", 31, 0, 0, 1, 0, 0, 0, 3}, {"907", 30, 0, 0, 1, 0, 0, 0, 3}, {"908", 28, 0, 0, 1, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LevelDesc desc;
        desc.index = c.code;
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        const auto made = cells(*board);
        ASSERT_EQ(made.size(), 1u);
        const qavSprite* b = made[0];
        EXPECT_EQ(b->BallType, c.type);
        EXPECT_EQ(b->bigType, c.bigType);
        EXPECT_EQ(b->holderKind, c.holderKind);
        EXPECT_EQ(b->holdsAnimal, c.holdsAnimal);
        EXPECT_EQ(b->minusFiveMark, c.minusFive);
        EXPECT_EQ(b->smokeCover, c.smoke);
        EXPECT_EQ(b->vortexHits, c.vortexHits);
        EXPECT_EQ(b->getLocalZOrder(), c.z);
    }
}

// The pictures the codes give: animal pictures become colour balls at once,
// vortices and smoke carry turning overlays with their tags.
TEST_F(BoardSetup, CellPicturesAndOverlays) {
    LevelDesc desc;
    desc.index = "902,28,80,404,907";
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);
    const auto made = cells(*board);
    ASSERT_EQ(made.size(), 5u);

    // 902: the animal picture (cell 20), a colour-1 ball.
    EXPECT_EQ(made[0]->BallType, 1);
    EXPECT_EQ(made[0]->getTextureRect().origin, engine::Vec2(160.f, 240.f));
    // 28: vortex picture, overlay of sheet cell 27 tag 10 at (39.6, 40.6), turning.
    EXPECT_EQ(made[1]->getTextureRect().origin, engine::Vec2(240.f, 320.f));
    auto* swirl = dynamic_cast<engine::Sprite*>(made[1]->getChildByTag(10));
    ASSERT_NE(swirl, nullptr);
    EXPECT_EQ(swirl->getTextureRect().origin, engine::Vec2(240.f, 320.f));
    EXPECT_TRUE(near(swirl->getPositionX(), 39.6f));
    EXPECT_TRUE(near(swirl->getPositionY(), 40.6f));
    // 80: picture of cell 9, a vortex of three hits with the xuanwo overlay.
    EXPECT_EQ(made[2]->getTextureRect().origin, engine::Vec2(240.f, 80.f));
    EXPECT_TRUE(textureIs(made[2]->getChildByTag(10), "pop/pop_xuanwo_0.png"));
    // 404: smoke (tag 9, z 2) and the haze (tag 10, z 1).
    ASSERT_NE(made[3]->getChildByTag(9), nullptr);
    EXPECT_EQ(made[3]->getChildByTag(9)->getLocalZOrder(), 2);
    ASSERT_NE(made[3]->getChildByTag(10), nullptr);
    // 907: the animal overlay at (39.6, 41), z 5, runs its frames.
    ASSERT_EQ(made[4]->getChildrenCount(), 1u);
    engine::Node* overlay = made[4]->getChildren()[0];
    EXPECT_EQ(overlay->getLocalZOrder(), 5);
    EXPECT_TRUE(near(overlay->getPositionX(), 39.6f));
    EXPECT_TRUE(near(overlay->getPositionY(), 41.f));
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 1u);

    const float before = swirl->getRotation();
    frames(12);
    EXPECT_GT(swirl->getRotation(), before);
}

TEST_F(BoardSetup, BigBallsOfSevenCells) {
    struct Case {
        const char* code;
        int centreBig;
        int ringBig;
        const char* picture;
        size_t pictureChildren;
        const char* logLine;
    } cases[] = {
        {"502", 93, 3, "pop/pop_big_2.png", 3, "type = 502"},
        {"505", 96, 6, "pop/pop_big_5.png", 3, "type = 505"},
        {"508", 96, 6, "pop/pop_big_5.png", 0, "type = 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        log().clearCaptured();
        LevelDesc desc;
        desc.index = std::string("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,") + c.code;  // row 1, column 4
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        const auto made = cells(*board);
        ASSERT_EQ(made.size(), 7u);
        const qavSprite* centre = made[0];
        EXPECT_EQ(centre->BallType, testQiuConst::kBigCell);
        EXPECT_EQ(centre->bigType, c.centreBig);
        ASSERT_EQ(centre->getChildrenCount(), 1u);
        const engine::Node* picture = centre->getChildren()[0];
        EXPECT_TRUE(textureIs(picture, c.picture));
        EXPECT_EQ(picture->getChildrenCount(), c.pictureChildren);
        const engine::Vec2 ring[6] = {{D / 2.f, 38.f},   {-D / 2.f, 38.f}, {-D, 0.f},
                                      {-D / 2.f, -38.f}, {D / 2.f, -38.f}, {D, 0.f}};
        for (int k = 0; k < 6; ++k) {
            const qavSprite* cell = made[static_cast<size_t>(k) + 1];
            EXPECT_EQ(cell->BallType, testQiuConst::kBigCell);
            EXPECT_EQ(cell->bigType, c.ringBig);
            EXPECT_TRUE(near(cell->boardX, centre->boardX + ring[k].x));
            EXPECT_TRUE(near(cell->boardY, centre->boardY + ring[k].y));
        }
        EXPECT_TRUE(loggedLine(c.logLine));
    }
}

// Codes 28 and 80 differ in how many shots the vortex takes; 909 may give a
// colour the level does not play.
TEST_F(BoardSetup, AnimalOfAnyColour) {
    LevelDesc desc;
    desc.popnums = "1";
    desc.index = "909,909,909,909,909,909,909,909,909,909,909,909,909,909,909,909,909,909,909,909";
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);
    std::set<int> colours;
    for (qavSprite* b : cells(*board)) {
        ASSERT_GE(b->BallType, 0);
        ASSERT_LE(b->BallType, 4);
        EXPECT_EQ(b->holdsAnimal, 1);
        EXPECT_EQ(b->getTextureRect(), testQiu::ballRect(b->BallType + 19));
        colours.insert(b->BallType);
    }
    EXPECT_GT(colours.size(), 1u) << "drawn from all five colours, not the one level colour";
}

// Codes the board does not know leave their cell empty, with a log line.
TEST_F(BoardSetup, UnknownCodesLeaveTheCellEmpty) {
    for (const char* code : {"7", "11", "207", "400", "415", "506", "600", "900", "910", "1000", "-3"}) {
        SCOPED_TRACE(code);
        log().clearCaptured();
        LevelDesc desc;
        desc.index = std::string(code) + ",1";
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        const auto made = cells(*board);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(near(made[0]->boardX, D / 2.f + D)) << "the next cell keeps its column";
        EXPECT_TRUE(loggedLine(std::string("type = ") + code));
    }
}

// Keys: model picks the creep mode (other values keep the last one), shots
// and level mode, and a level the pack lacks builds an empty board.
TEST_F(BoardSetup, ModelShotsAndMissingLevel) {
    LevelDesc creeping;
    creeping.model = "0";
    creeping.shots = "17";
    creeping.levelMode = "4";
    ASSERT_NE(build(creeping), nullptr);
    EXPECT_EQ(boardState.creepMode, 1);
    EXPECT_EQ(boardState.shotsLeft, 17);
    EXPECT_EQ(boardState.levelMode, 4);

    LevelDesc other;
    other.model = "2";
    other.shots = "-4";
    ASSERT_NE(build(other), nullptr);
    EXPECT_EQ(boardState.creepMode, 1) << "model 2 keeps the previous board's creep mode";
    EXPECT_EQ(boardState.shotsLeft, 0) << "negative shots start the level with none";
    EXPECT_TRUE(loggedLine("model_1_num = -4 is not a number of shots; the level starts with 0 shots"));

    LevelDesc scrolling;
    scrolling.model = "1";
    ASSERT_NE(build(scrolling), nullptr);
    EXPECT_EQ(boardState.creepMode, 0);

    // The pack holds level 11 only: level 3 reads as the text "123".
    writePack(creeping.text(), 11);
    zulConst::setGate(3);
    engine::RefPtr<testQiu> empty(testQiu::create());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(cells(*empty).empty());
    EXPECT_EQ(anchors(*empty).size(), 10u);  // "enter:[" missing reads as 0
    EXPECT_EQ(boardState.shotsLeft, 0);
    EXPECT_EQ(boardState.levelMode, 0);
    EXPECT_FLOAT_EQ(boardState.boardTop, 418.f);
    EXPECT_TRUE(loggedLine("level 3: the level text has no \"index:[\" key; the board has no cells"));
}

// What set-up resets and what it leaves to carry over to the next board.
TEST_F(BoardSetup, StateCarriedOverBetweenBoards) {
    LevelDesc desc;
    testQiu* first = build(desc);
    ASSERT_NE(first, nullptr);
    // Play leaves its marks.
    boardState.shotsLeft = 3;
    boardState.comboCount = 7;
    boardState.finishState = 2;
    boardState.levelScore = 900;
    boardState.shownScore = 800;
    boardState.starReached[1] = 1;
    boardState.exitUsed = 1;
    boardState.animalsFreed = 4;
    boardState.bigPopped = 2;
    boardState.scriptIndex = 3;
    boardState.dotColour = 4;
    boardState.readyDone = 1;
    boardState.touchState = 1;
    boardState.aimCooldown = 25;
    boardState.bigHit = 1;
    boardState.teachClickAllowed = 1;
    boardState.bigPopPoint[0] = 12.f;
    boardState.animalTotal = 5;
    boardState.bigTotal = 6;
    boardState.topRowCount = 2;

    ASSERT_NE(build(desc), nullptr);
    // Reset.
    EXPECT_EQ(boardState.shotsLeft, 20);
    EXPECT_EQ(boardState.comboCount, 0);
    EXPECT_EQ(boardState.finishState, 0);
    EXPECT_EQ(boardState.levelScore, 0);
    EXPECT_EQ(boardState.shownScore, 0);
    EXPECT_EQ(boardState.starReached[1], 0);
    EXPECT_EQ(boardState.exitUsed, 0);
    EXPECT_EQ(boardState.animalsFreed, 0);
    EXPECT_EQ(boardState.bigPopped, 0);
    EXPECT_EQ(boardState.scriptIndex, 0);
    EXPECT_EQ(boardState.boardBuilt, 1);
    EXPECT_EQ(boardState.readyStarted, 1);
    // Carried over (the last tick of the first board may have lowered the cooldown).
    EXPECT_GT(boardState.aimCooldown, 20);
    EXPECT_EQ(boardState.readyDone, 1);
    EXPECT_EQ(boardState.touchState, 1);
    EXPECT_EQ(boardState.bigHit, 1);
    EXPECT_EQ(boardState.teachClickAllowed, 1);
    EXPECT_FLOAT_EQ(boardState.bigPopPoint[0], 12.f);
    EXPECT_EQ(boardState.animalTotal, 5);
    EXPECT_EQ(boardState.bigTotal, 6);
    EXPECT_EQ(boardState.topRowCount, 2);
}

TEST_F(BoardSetup, TutorialLevelsAndMusic) {
    struct Case {
        int gate;
        const char* mapType;
        bool tutorial;
        int music;
    } cases[] = {
        {0, "0", true, 1}, {3, "2", true, 3},  {4, "3", false, 4},
        {8, "1", true, 2}, {9, "9", false, 1},  // no track for map type 9: entry 1, logged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        log().clearCaptured();
        LevelDesc desc;
        desc.mapType = c.mapType;
        writePack(desc.text(), c.gate);
        engine::RefPtr<testQiu> board(testQiu::create());
        ASSERT_TRUE(board);
        // The tutorial flag is set by set-up; the READY intro has not ended yet.
        EXPECT_EQ(boardState.tutorialLevel, c.tutorial ? 1 : 0);
        EXPECT_EQ(rt().audio().currentMusic(), zulConst::getMusic(c.music));
        EXPECT_TRUE(rt().audio().currentMusicLoops());
        EXPECT_EQ(loggedLike("mapType = {} has no board music; playing music entry 1"), std::string(c.mapType) == "9");
    }
}

TEST_F(BoardSetup, LayersAndListsOfANewBoard) {
    LevelDesc desc;
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);
    struct Case {
        engine::LayerColor* layer;
        int z;
    } cases[] = {
        {board->backgroundLayer, 3},  {board->bucketBackLayer, 4}, {board->physicsLayer, 5},
        {board->bucketFrontLayer, 6}, {board->boardLayer, 7},      {board->launcherLayer, 6},
        {board->hudLayer, 20},        {board->pauseLayer, 21},     {board->teachLayer, 21},
        {board->continuePage, 25},    {board->exitPage, 25},       {board->helpPage, 26},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.layer, nullptr);
        EXPECT_EQ(c.layer->getParent(), board);
        EXPECT_EQ(c.layer->getLocalZOrder(), c.z);
        EXPECT_EQ(c.layer->getOpacity(), 0);
    }
    EXPECT_EQ(board->boardLayer->getContentSize(), engine::Size(1.f, 1.f));
    EXPECT_EQ(board->physicsLayer->getContentSize(), engine::Size(0.f, 0.f));
    // The pause panel outlives the frame it was made in: the pause layer holds it.
    frames(2);
    ASSERT_NE(board->pausePanel, nullptr);
    EXPECT_EQ(board->pausePanel->getParent(), board->pauseLayer);
    EXPECT_EQ(board->pausePanel->getOpacity(), 0);
    ASSERT_NE(board->fireTrail, nullptr);
    EXPECT_EQ(board->fireTrail->getParent(), board);
    for (engine::Sprite* dot : board->aimDots) {
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->getParent(), board->launcherLayer);
    }
    EXPECT_TRUE(board->flyingShots.empty());
    EXPECT_TRUE(loggedLine("in set gate 10"));
    EXPECT_TRUE(loggedLike("aaff = {}"));
}

TEST_F(BoardSetup, RandomColoursNeverHang) {
    LevelDesc desc;
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);
    for (int& f : boardState.levelColours) f = 0;
    board->createRandomIndex(9);
    EXPECT_EQ(flaggedColours(), 5);
    for (int& f : boardState.levelColours) f = 0;
    board->createRandomIndex(-1);
    EXPECT_EQ(flaggedColours(), 0);
    const int c = board->getRandomIndex();  // nothing flagged: any colour, logged
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 4);
    EXPECT_TRUE(loggedLine("getRandomIndex: no level colour is flagged; drawing from all five"));
    boardState.levelColours[3] = 1;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(board->getRandomIndex(), 3);
}
