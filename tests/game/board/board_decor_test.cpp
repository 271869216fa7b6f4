// The board's decorations: the witch, the ghost that recolours the next big
// ball, the vortex pull and the hopping critters of the mapType-1 levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/fixtures/BoardFixture.h"
#include "Classes/toolkit/testMySprite.h"
#include "Classes/board/testQiuConst.h"
#include "engine/Actions.h"
#include "engine/EditorFile.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;
using namespace testQiuConst;

// These helpers find their nodes and balls by tag, position and type each time they are called, so
// a test sees the board as it is at that moment. bigBall also stores its result in kept, which
// lets a test read a centre that has already been taken off the board.
class BoardDecor : public BoardFixture {
protected:
    // Only `colour` is played, so every random level colour is that one.
    static void onlyColour(int colour) {
        // Clearing every flag first leaves exactly one colour to pick. The tests then know the
        // outcome of a recolour: a centre gets bigType 91 + colour and its ring 1 + colour, so
        // colour 3 gives 94 and 4.
        for (int& flag : boardState.levelColours) flag = 0;
        boardState.levelColours[colour] = 1;
    }
    // The big-ball centre made at cell (row, col) with colour d.
    qavSprite* bigBall(int row, int col, int d) {
        const Vec2 p = cell(row, col);
        board->createBigBall(500 + d, p.x, p.y, 0);
        for (qavSprite* b : board->gridBalls) {
            // Exact float comparison is enough here, because the ball was created from this same
            // point p. The ring balls made along with the centre stand elsewhere and are passed
            // over.
            if (b->boardX != p.x || b->boardY != p.y) continue;
            kept.pushBack(b);  // readable after it leaves the board
            return b;
        }
        // Reached when no ball stands exactly on the cell; most callers assert on the result
        // before using it.
        return nullptr;
    }
    // Collects the balls with bigType 1 to 89 that lie closer than nearRange to the centre.
    // Ordinary balls (0) and big-ball centres (91 and up) fall outside that range. It only reads
    // the centre's stored position, so it also works for a centre that is no longer in gridBalls.
    std::vector<qavSprite*> ringOf(qavSprite* centre) {
        std::vector<qavSprite*> ring;
        for (qavSprite* b : board->gridBalls)
            if (b != centre && b->bigType < 90 && b->bigType > 0 &&
                std::hypot(b->boardX - centre->boardX, b->boardY - centre->boardY) < nearRange)
                ring.push_back(b);
        return ring;
    }
    // Null when the layer has no ghost. A ghost that has finished stays on the layer at opacity 0,
    // so a non-null result doesn't mean that one can be seen.
    engine::Node* ghost() const { return board->boardLayer->getChildByTag(decor::kGhostTag); }
    // Frames of the ghost's animation: it recolours the ball on the last one.
    int ghostFrames() const {
        // Needs a ghost on the layer, since the lookup goes straight through ghost(). A ghost
        // without a running timeline counts as 0 frames.
        auto* t = dynamic_cast<engine::ActionTimeline*>(ghost()->getActionByTag(decor::kTimelineTag));
        return t ? t->getDuration() : 0;
    }
};

TEST_F(BoardDecor, TheWitchStandsBesideTheBoardAndChangesEveryTwoSeconds) {
    engine::Node* witch = board->getChildByTag(decor::kWitchTag);
    ASSERT_NE(witch, nullptr);
    EXPECT_EQ(witch->getPosition(), Vec2(410.f, 220.f));
    EXPECT_FLOAT_EQ(witch->getScaleX(), 0.6405405f);
    EXPECT_FLOAT_EQ(witch->getScaleY(), 0.7233334f);
    EXPECT_EQ(witch->getLocalZOrder(), 4);
    EXPECT_EQ(witch->getName(), "mannv_maonvzuokanzhayanshuohua");  // the first one is animation 0
    // Holding a reference keeps the first witch alive after the board drops her. Her address can't
    // be reused by the next one, so comparing the pointers is meaningful, and her parent can still
    // be read.
    engine::RefPtr<engine::Node> first(witch);
    // At 60 frames a second two seconds are 120 frames; the 5 extra let the change happen, and the
    // second change at 240 is still far off.
    frames(125);
    engine::Node* next = board->getChildByTag(decor::kWitchTag);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    size_t witches = 0;
    // Counting by tag shows that the old witch was replaced and not just covered by a new one.
    for (engine::Node* n : board->getChildren()) witches += n->getTag() == decor::kWitchTag ? 1 : 0;
    EXPECT_EQ(witches, 1u);
}

// The screen area the shown pictures under `root` cover (empty when none shows).
engine::Rect drawnArea(engine::Node* root) {
    // The bounds start inside out, so the first corner sets all four of them. If no sprite is
    // drawn, x0 stays above x1, and that is how the return recognises an empty area.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        // A hidden node ends the walk for everything below it. A sprite at opacity 0 is only left
        // out itself; its children are still visited.
        if (!n->isVisible()) return;
        auto* sprite = dynamic_cast<engine::Sprite*>(n);
        if (sprite && sprite->getDisplayedOpacity() > 0) {
            const engine::Size size = sprite->getContentSize();
            // All four corners are converted, since under rotation or mirroring any of them can
            // become the outermost one.
            for (Vec2 corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
                const Vec2 w = sprite->convertToWorldSpace(corner);
                x0 = std::min(x0, w.x);
                y0 = std::min(y0, w.y);
                x1 = std::max(x1, w.x);
                y1 = std::max(y1, w.y);
            }
        }
        for (engine::Node* c : n->getChildren()) walk(c);
    };
    walk(root);
    // Corners from (100, 200) to (140, 260), for example, give a Rect at (100, 200) of size 40 by
    // 60.
    return x0 > x1 ? engine::Rect() : engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The largest move of an edge between two areas.
float areaChange(const engine::Rect& a, const engine::Rect& b) {
    // Comparing edges instead of centres also catches a figure that stretches in place. If the
    // left edge goes from 10 to 8 and the right one from 50 to 55, the result is 5.
    return std::max({std::fabs(a.getMinX() - b.getMinX()), std::fabs(a.getMaxX() - b.getMaxX()),
                     std::fabs(a.getMinY() - b.getMinY()), std::fabs(a.getMaxY() - b.getMaxY())});
}

TEST_F(BoardDecor, EveryWitchAnimationMovesHerBesideTheBoardAndStartsOverWhereItBegan) {
    // Each case below runs for 120 frames, which is just the two seconds after which the board
    // would swap the witch and leave the pointers to her parts behind.
    board->unschedule(&testQiu::updateRandomMonv);                     // one animation at a time
    for (const char* sheet : {"csb/maonv.plist", "csb/maonv2.plist"})  // as the cover loads them
        rt().spriteFrames().addSpriteFramesWithFile(sheet);
    // k is the index into decor::witchAnimation. talks and blinks say whether the mouth and the
    // eyes must change their picture at least once during the loop.
    struct Case {
        int k;
        bool talks, blinks;
    } cases[] = {{0, true, true},  {1, false, false}, {2, false, true},
                 {3, true, false}, {4, false, true},  {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        board->createRandomMonv(c.k);
        engine::Node* witch = board->getChildByTag(decor::kWitchTag);
        ASSERT_NE(witch, nullptr);
        const std::string file = decor::witchAnimation[c.k];
        // Cuts four characters off each end of the path: a path of 11 characters keeps the three
        // from index 4 to 6.
        EXPECT_EQ(witch->getName(), file.substr(4, file.size() - 8));  // named after its file
        engine::Node* figure = witch->getChildByName("figure");
        // A missing figure gives a null head, so the assertion below reports it instead of the
        // lookup crashing.
        engine::Node* head = figure ? figure->getChildByName("head") : nullptr;
        ASSERT_NE(head, nullptr);
        auto* mouth = dynamic_cast<engine::Sprite*>(head->getChildByName("mouth"));
        auto* eyesPicture = dynamic_cast<engine::Sprite*>(head->getChildByName("eyes"));
        ASSERT_TRUE(mouth && eyesPicture);
        // Tells pictures apart by where their rectangle starts in the texture; a part that
        // switches to another frame of its sheet gets another origin.
        auto pictureOf = [](engine::Sprite* part) {
            const engine::Rect& r = part->getTextureRect();
            return std::make_pair(r.origin.x, r.origin.y);
        };
        // Taken before any frame has run. This is the reference both for how far she moves and for
        // where the loop has to end.
        const engine::Rect first = drawnArea(witch);
        // Right of the launcher, standing on the buckets, inside the screen.
        EXPECT_GE(first.getMinX(), 330.f);
        EXPECT_LE(first.getMaxX(), 480.f);
        EXPECT_GE(first.getMinY(), 120.f);
        EXPECT_LE(first.getMaxY(), 420.f);
        EXPECT_GT(first.size.height, 180.f);
        float moved = 0.f;
        std::set<std::pair<float, float>> mouths, eyes;
        // 119 frames here and the single one after the loop make the 120 of a full animation, so
        // the last comparison falls on the frame where it starts over.
        for (int f = 1; f < 120; ++f) {
            frames(1);
            moved = std::max(moved, areaChange(first, drawnArea(witch)));
            mouths.insert(pictureOf(mouth));
            eyes.insert(pictureOf(eyesPicture));
        }
        EXPECT_GT(moved, 2.f);
        // Comparing for equality tests both directions: animation 0 must show several mouth
        // pictures, and animation 1 must keep to a single one.
        EXPECT_EQ(mouths.size() > 1, c.talks);
        EXPECT_EQ(eyes.size() > 1, c.blinks);
        frames(1);  // the loop's end: she stands as she began
        EXPECT_LT(areaChange(first, drawnArea(witch)), 0.01f);
    }
}

TEST_F(BoardDecor, TheGhostRisesOverThePoppedBallBobsThenFliesToTheNextOne) {
    rt().spriteFrames().addSpriteFramesWithFile("pop/pop.plist");
    qavSprite* centre = bigBall(3, 4, 1);
    ASSERT_NE(centre, nullptr);
    // The ball is made with colour 1 (bigType 92). Allowing only colour 3 makes the later change
    // to 94 unmistakable.
    onlyColour(3);
    const Vec2 target = board->getBigPopPoint();
    const Vec2 from(100.f, 500.f);
    board->createXiaogui(from.x, from.y, target.x, target.y + 30.f);
    // drawnArea works in world coordinates while the ghost's points belong to boardLayer, so both
    // ends are converted before distances are measured.
    const Vec2 fromOnScreen = board->boardLayer->convertToWorldSpace(from);
    const Vec2 toOnScreen = board->boardLayer->convertToWorldSpace(Vec2(target.x, target.y + 30.f));
    auto centreOf = [](const engine::Rect& r) { return Vec2(r.getMidX(), r.getMidY()); };

    frames(30);  // risen over the popped ball
    const engine::Rect risen = drawnArea(ghost());
    EXPECT_GT(risen.size.width, 30.f);
    EXPECT_NEAR(centreOf(risen).x, fromOnScreen.x, 10.f);
    EXPECT_GT(centreOf(risen).y, fromOnScreen.y - 10.f);
    float bob = 0.f;  // bobbing while it waits: the picture moves, the node stays
    for (int f = 0; f < 80; ++f) {
        // The wait lasts 120 frames. 30 have passed and 80 follow, so frame 110 is the last one
        // looked at and the flight has not begun.
        frames(1);
        bob = std::max(bob, areaChange(risen, drawnArea(ghost())));
    }
    EXPECT_EQ(ghost()->getPosition(), from);
    EXPECT_GT(bob, 4.f);

    // Now at frame 152, which is 32 frames into the 48 of the flight (120 to 168). The picture
    // must be clear of both ends.
    frames(42);  // in flight
    const Vec2 flying = centreOf(drawnArea(ghost()));
    EXPECT_GT(flying.distance(fromOnScreen), 20.f);
    EXPECT_GT(flying.distance(toOnScreen), 20.f);
    // Frame 172, four frames after the arrival at 168. The node already sits on its target, but
    // the ball keeps its old colour until the animation ends.
    frames(20);  // over the next ball, diving in
    EXPECT_EQ(ghost()->getPosition(), Vec2(target.x, target.y + 30.f));
    EXPECT_LT(centreOf(drawnArea(ghost())).distance(toOnScreen), 30.f);
    EXPECT_EQ(centre->bigType, 92);

    // 172 frames have run by now, so this brings the total to the animation's length plus 3, just
    // past its end.
    frames(ghostFrames() - 170 + 1);  // the dive ends: the ball is recoloured and the ghost is gone
    EXPECT_EQ(centre->bigType, 94);
    // The ghost's node is still there but drawn at opacity 0, which drawnArea leaves out, so the
    // area is empty.
    EXPECT_EQ(drawnArea(ghost()).size.width, 0.f);
}

TEST_F(BoardDecor, TheGhostGoesToTheLowestBigBallLaterInTheListOnATie) {
    // Rows count downwards, so row 4 lies below row 2. Of {4, 2} and {4, 7}, both equally low, the
    // one created later wins.
    struct Case {
        const char* what;
        std::vector<Vec2> centres;  // (row, column) of each big ball, in list order
        int deadIndex;              // a centre popping already, or -1
        Vec2 expected;              // (row, column); (-1, -1) none
    } cases[] = {
        {"no big ball", {}, -1, {-1, -1}},
        {"the lowest one", {{2, 2}, {4, 6}, {2, 8}}, -1, {4, 6}},
        {"a tie: the later one", {{4, 2}, {4, 7}, {2, 5}}, -1, {4, 7}},
        {"a dead centre is passed over", {{2, 2}, {5, 6}}, 1, {2, 2}},
        {"only a dead centre", {{3, 3}}, 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        // A value that no case expects. It shows that getBigPopPoint writes both coordinates on
        // every call, also when it finds no ball.
        boardState.bigPopPoint[0] = 5.f;
        boardState.bigPopPoint[1] = 5.f;
        std::vector<qavSprite*> centres;
        for (Vec2 rc : c.centres) centres.push_back(bigBall(static_cast<int>(rc.x), static_cast<int>(rc.y), 1));
        // Marks the centre as popping without taking it out of the list, so the search itself has
        // to pass it over.
        if (c.deadIndex >= 0) centres[static_cast<size_t>(c.deadIndex)]->dead(3);
        const Vec2 got = board->getBigPopPoint();
        // With no big ball to go to, the answer is (0, 9999), a height far above the board.
        const Vec2 want =
            c.expected.x < 0 ? Vec2(0.f, 9999.f) : cell(static_cast<int>(c.expected.x), static_cast<int>(c.expected.y));
        EXPECT_EQ(got, want);
        EXPECT_EQ(Vec2(boardState.bigPopPoint[0], boardState.bigPopPoint[1]), want);
    }
}

TEST_F(BoardDecor, TheGhostRecoloursTheBigBallAndItsRingWhenItsAnimationEnds) {
    rt().spriteFrames().addSpriteFramesWithFile("pop/pop.plist");  // the smoke puff's frames
    qavSprite* centre = bigBall(3, 4, 1);
    ASSERT_NE(centre, nullptr);
    ASSERT_EQ(centre->bigType, 92);
    onlyColour(3);
    const Vec2 target = board->getBigPopPoint();
    board->createXiaogui(100.f, 500.f, target.x, target.y + 30.f);
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(ghost()->getPosition(), Vec2(100.f, 500.f));
    EXPECT_FLOAT_EQ(ghost()->getScale(), 0.65f);
    // Counted with the ghost already sent. The ghost hangs under boardLayer and not directly under
    // the board, so the puff is the only child that can add to this number.
    const size_t onBoard = board->getChildrenCount();

    // It waits 2 s, flies to the ball in 0.8 s and dives into it when its
    // animation ends.
    const int length = ghostFrames();
    // 120 frames of waiting, 48 of flight and at least one more: the animation must outlast the
    // flight, or the ghost would recolour the ball before reaching it.
    ASSERT_GE(length, 2 * 60 + 48 + 1);
    // Stops one frame short of the end. The ghost is in place, yet neither the log line nor the
    // new colour may have appeared.
    frames(length - 1);
    EXPECT_EQ(centre->bigType, 92);
    EXPECT_FALSE(loggedLine("move Over!!!"));
    EXPECT_EQ(ghost()->getPosition(), Vec2(target.x, target.y + 30.f));
    frames(2);  // the timeline ends: the ghost's work is done
    EXPECT_TRUE(loggedLine("move Over!!!"));
    EXPECT_EQ(centre->bigType, 94);
    EXPECT_TRUE(loggedLine("big check3 94"));
    const std::vector<qavSprite*> ring = ringOf(centre);
    ASSERT_EQ(ring.size(), 6u);
    for (qavSprite* b : ring) EXPECT_EQ(b->bigType, 4);
    // The pictures of the old colour must be gone; otherwise both would be drawn on top of each
    // other.
    ASSERT_EQ(centre->getChildrenCount(), 1u);                    // the new picture only
    EXPECT_EQ(centre->getChildren()[0]->getChildrenCount(), 3u);  // its glow, ghost and rim
    EXPECT_EQ(ghost()->getOpacity(), 0);
    EXPECT_EQ(board->getChildrenCount(), onBoard + 1);  // the puff
    EXPECT_EQ(board->getChildren().back()->getLocalZOrder(), 18);

    // Sent on again, the same ghost shows again and plays once more.
    board->createXiaogui(0.f, 0.f, 50.f, 50.f);
    EXPECT_EQ(ghost()->getOpacity(), 255);
    // The second call reuses the node and shows it again, but doesn't move it to the new start: it
    // stands where its last flight ended and not at (0, 0).
    EXPECT_EQ(ghost()->getPosition(), Vec2(target.x, target.y + 30.f));
    size_t ghosts = 0;
    for (engine::Node* n : board->boardLayer->getChildren()) ghosts += n->getTag() == decor::kGhostTag ? 1 : 0;
    EXPECT_EQ(ghosts, 1u);
}

TEST_F(BoardDecor, APoppedBigBallSendsItsGhostToTheNextOne) {
    rt().spriteFrames().addSpriteFramesWithFile("pop/pop.plist");
    qavSprite* popped = bigBall(2, 2, 1);
    qavSprite* next = bigBall(6, 7, 2);
    ASSERT_TRUE(popped && next);
    onlyColour(4);
    // Popping the centre sends the ghost by itself; this test never calls createXiaogui.
    board->getSixBall(popped, kWalkBigPop);
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(ghost()->getPosition(), Vec2(popped->boardX, popped->boardY + 30.f));
    // bigPopPoint holds the next ball's own centre. The 30 by which the ghost hovers above it is
    // added only to the ghost's target.
    EXPECT_EQ(Vec2(boardState.bigPopPoint[0], boardState.bigPopPoint[1]), Vec2(next->boardX, next->boardY));
    frames(ghostFrames() + 2);  // it has flown over the ball and dived in
    EXPECT_EQ(ghost()->getPosition(), Vec2(next->boardX, next->boardY + 30.f));
    // 91 + 4, as colour 4 is the only one allowed; the ball was made with colour 2 and started at
    // 93.
    EXPECT_EQ(next->bigType, 95);
    for (qavSprite* b : ringOf(next)) EXPECT_EQ(b->bigType, 5);

    // Popping the last big ball sends no ghost on.
    clearBoard();
    // The ghost of the first half is still on the layer, though invisible. Unless it is removed,
    // ghost() would return it and the null check below would say nothing about this pop.
    board->boardLayer->removeChildByTag(decor::kGhostTag);
    qavSprite* last = bigBall(3, 3, 0);
    board->getSixBall(last, kWalkBigPop);
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(boardState.bigPopPoint[1], 9999.f);
}

TEST_F(BoardDecor, TheGhostLeavesAloneABallThatLeftTheBoardMeanwhile) {
    // Both ways in which the target can be lost while the ghost is under way. Its animation must
    // still run to the end, but without a recolour.
    struct Case {
        const char* what;
        bool popped;  // popped (still counting down) rather than gone
    } cases[] = {{"gone from the board", false}, {"popping", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        qavSprite* centre = bigBall(3, 4, 2);
        ASSERT_NE(centre, nullptr);
        // A recolour would now give 91 for the centre and 1 for the ring, so the 93 and 3 expected
        // below can only be the old colour.
        onlyColour(0);
        const Vec2 target = board->getBigPopPoint();
        board->createXiaogui(100.f, 500.f, target.x, target.y);
        if (c.popped) {
            centre->dead(30);
        } else {
            centre->removeFromParent();
            // The ball has to leave both the scene and the board's own list. kept still holds it,
            // so its type can be read afterwards.
            board->gridBalls.eraseObject(centre);
        }
        frames(ghostFrames() + 2);
        EXPECT_TRUE(loggedLine("move Over!!!"));
        EXPECT_EQ(centre->bigType, 93);
        for (qavSprite* b : ringOf(centre)) EXPECT_EQ(b->bigType, 3);
        // Lets the next case start with a new ghost instead of the used one.
        board->boardLayer->removeChildByTag(decor::kGhostTag);
    }
}

TEST_F(BoardDecor, AVortexPullShowsTheBallKindAndJumpsIntoTheVortex) {
    const size_t before = board->boardLayer->getChildrenCount();
    board->createXuanwo(100.f, 500.f, 200.f, 520.f, kFire);
    ASSERT_EQ(board->boardLayer->getChildrenCount(), before + 1);
    auto* ball = dynamic_cast<engine::Sprite*>(board->boardLayer->getChildren().back());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getLocalZOrder(), 30);
    EXPECT_EQ(ball->getTextureRect(), testQiu::ballRect(kFire));  // the fire ball's picture
    EXPECT_EQ(ball->getTextureRect(), engine::Rect(400.f, 160.f, 80.f, 80.f));
    EXPECT_FLOAT_EQ(ball->getScale(), ballScale);
    // The ball leaves the layer at the end of its jumps; this reference keeps it readable for the
    // checks on its last state.
    engine::RefPtr<engine::Sprite> keep(ball);
    // 11 frames are about 0.183 s. Coming from x 100, the ball passes the vortex at 200 and lands
    // at 240 before it turns back.
    frames(11);  // the first jump (0.16 s) has just ended 40 past the vortex, at scale 0.7
    EXPECT_NEAR(ball->getPositionX(), 240.f, 4.f);
    EXPECT_NEAR(ball->getScale(), 0.7f, 0.02f);
    frames(20);
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_EQ(ball->getPosition(), Vec2(200.f, 520.f));
    EXPECT_EQ(ball->getScale(), 0.f);
}

TEST_F(BoardDecor, AMapTypeOneBoardKeepsItsFourCrittersHoppingAsLongAsItLives) {
    // Level 11 of the pack (the fixture's) has mapType 1.
    ASSERT_EQ(boardState.mapType, 1);
    ASSERT_EQ(board->critters.size(), 4u);
    std::vector<int> kinds;
    std::vector<engine::RefPtr<qavSprite>> bodies;
    for (testMySprite* c : board->critters) {
        kinds.push_back(c->critterKind);
        EXPECT_EQ(c->getMySprite()->getParent(), board->backgroundLayer);
        EXPECT_EQ(c->getMySprite()->getLocalZOrder(), 0);
        // References to the bodies outlive the board, so their actions can still be counted after
        // the scenes are dropped.
        bodies.emplace_back(c->getMySprite());
    }
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 0}));

    // Ten seconds of hops: every critter has landed at least once and hopped on.
    std::vector<float> firstHops;
    for (testMySprite* c : board->critters) firstHops.push_back(c->hopDuration);
    // A hop takes less than 6.5 s and the rest after it half as long, under 9.75 s together. So
    // within 600 frames even the slowest critter has picked a new hop, with a new random duration.
    frames(600);
    for (size_t i = 0; i < board->critters.size(); ++i) {
        testMySprite* c = board->critters.at(i);
        EXPECT_NE(c->hopDuration, firstHops[i]) << "critter " << i << " hopped on";
        EXPECT_GT(c->getMySprite()->getNumberOfRunningActions(), 0u);
    }

    // The board's end takes its critters with it and stops their hops.
    dropScenes();
    for (auto& body : bodies) EXPECT_EQ(body->getNumberOfRunningActions(), 0u);
    frames(300);  // nothing calls back into a critter that is gone
}

// --- the critter on its own ------------------------------------------------------------------

class Critter : public GameTest {
public:
    Critter() { scene = runEmptyScene(); }
    ~Critter() override {
        // The scenes go first, while kept still holds the critters, so no critter is released
        // while its body is still hopping in a scene.
        dropScenes();
        kept.clear();
    }

protected:
    testMySprite* make(int kind) {
        testMySprite* c = testMySprite::create(kind);
        // The scene only gets the body; this list is what holds on to the critter itself.
        kept.pushBack(c);
        scene->addChild(c->getMySprite());
        return c;
    }
    // Puts the critter at x with the given counters and picks its next hop.
    void hopFrom(testMySprite* c, float x, int runner, int waypoint) {
        // Ends the hop under way, which would otherwise go on moving the body and later pick a
        // further hop, changing the counters again.
        c->critterBody->stopAllActions();
        c->critterBody->setPosition(x, 300.f);
        c->runnerHops = runner;
        c->waypointHops = waypoint;
        // Called last, because it chooses the target from the position and the counters set above.
        c->setMove();
    }
    static bool isWaypoint(Vec2 p) {
        const Vec2* end = testMySprite::critterWaypoints + testMySprite::kWaypointCount;
        return std::find(testMySprite::critterWaypoints, end, p) != end;
    }
    engine::Scene* scene = nullptr;
    engine::RefList<testMySprite> kept;
};

TEST_F(Critter, StartsInOneOfTheTwoModesAndHops) {
    for (int kind : {0, 1, 2}) {
        // The starting mode is random, so several critters of each kind are made and each is
        // checked by the mode it landed in.
        for (int k = 0; k < 10; ++k) {
            testMySprite* c = make(kind);
            EXPECT_EQ(c->critterKind, kind);
            EXPECT_EQ(c->getMySprite(), c->critterBody.get());
            ASSERT_NE(c->critterBody->getChildByTag(testMySprite::kPictureTag), nullptr);
            EXPECT_NE(c->picture->getActionByTag(testMySprite::kAnimationTag), nullptr);
            EXPECT_GE(c->hopDuration, 3.5f);
            EXPECT_LT(c->hopDuration, 6.5f);
            const Vec2 p = c->critterBody->getPosition();
            // The height tells the modes apart: a waypoint walker starts at y 0, a runner between
            // 240 and 540.
            if (p.y == 0.f) {
                // Started in waypoint mode, where it stays.
                EXPECT_TRUE(p.x >= 0.f && p.x < 480.f);
                EXPECT_TRUE(isWaypoint(c->hopTarget));
                // With both counters at 0 no hop can bring a counter down to its end, so the
                // critter never changes to running.
                EXPECT_EQ(c->runnerHops, 0);
                EXPECT_EQ(c->waypointHops, 0);
            } else {
                // Runners start 120 outside the 480 wide screen, on either side, and their first
                // target is again one of these two x values.
                EXPECT_TRUE(p.x == -120.f || p.x == 600.f);
                EXPECT_TRUE(p.y >= 240.f && p.y < 540.f);
                EXPECT_TRUE(c->hopTarget.x == -120.f || c->hopTarget.x == 600.f);
            }
        }
    }
}

TEST_F(Critter, HopCountersHandTheCritterBetweenItsModes) {
    testMySprite* c = make(1);
    // One hop per case. A hop uses up one count of the active mode, and reaching 0 deals a new
    // count to the other: runner 1 becomes 0 with 6 to 11 waypoint hops, waypoint 1 becomes 0 with
    // 2 to 4 runs. Starting from 0 and 0 deals nothing.
    struct Case {
        const char* what;
        float x;
        int runner, waypoint;
        float targetX;      // 0: a waypoint
        int runnerAfter;    // -1: 2 to 4
        int waypointAfter;  // -1: 6 to 11
    } cases[] = {
        {"off right stays right", 600.f, 3, 0, 600.f, 2, 0},
        {"just past 500 goes right", 500.f, 2, 0, 600.f, 1, 0},
        {"off left stays left", -120.f, 2, 0, -120.f, 1, 0},
        {"the last run deals waypoint hops", 600.f, 1, 0, 600.f, 0, -1},
        {"back with a waypoint hop", 600.f, 0, 7, 0.f, 0, 6},
        {"the last waypoint hop deals runs", 200.f, 0, 1, 0.f, -1, 0},
        {"a waypoint walker stays one", 200.f, 0, 0, 0.f, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        hopFrom(c, k.x, k.runner, k.waypoint);
        // 0 can serve as the mark for a waypoint because a runner's target x is only ever -120 or
        // 600.
        if (k.targetX == 0.f) {
            EXPECT_TRUE(isWaypoint(c->hopTarget));
        } else {
            EXPECT_EQ(c->hopTarget.x, k.targetX);
            EXPECT_TRUE(c->hopTarget.y >= 240.f && c->hopTarget.y < 540.f);
        }
        if (k.runnerAfter >= 0) {
            EXPECT_EQ(c->runnerHops, k.runnerAfter);
        } else {
            EXPECT_TRUE(c->runnerHops >= 2 && c->runnerHops <= 4) << c->runnerHops;
        }
        if (k.waypointAfter >= 0) {
            EXPECT_EQ(c->waypointHops, k.waypointAfter);
        } else {
            EXPECT_TRUE(c->waypointHops >= 6 && c->waypointHops <= 11) << c->waypointHops;
        }
        // The picture faces where it goes (drawn facing left, mirrored by default).
        EXPECT_EQ(c->picture->isFlippedX(), !(k.x < c->hopTarget.x));
    }
}

TEST_F(Critter, ALandedHopRestsHalfItsTimeAndHopsOn) {
    testMySprite* c = make(2);
    hopFrom(c, 600.f, 2, 0);
    const Vec2 target = c->hopTarget;
    // Read now, since the next hop overwrites it.
    const float seconds = c->hopDuration;
    frames(static_cast<int>(std::ceil(seconds * 60.f)) + 2);
    EXPECT_EQ(c->critterBody->getPosition(), target);
    EXPECT_EQ(c->hopTarget, target);  // resting
    // 30 frames per second of hop is half its time. A 4 s hop gets 242 frames to land and 122 more
    // to rest, 364 in all for the 360 it needs.
    frames(static_cast<int>(std::ceil(seconds * 30.f)) + 2);
    // Only y is compared: a runner at 600 is sent to x 600 again, so x would be the same for both
    // hops.
    EXPECT_NE(c->hopTarget.y, target.y);  // the next hop has begun
    // hopFrom used one of the two runs and the hop after the rest used the other.
    EXPECT_EQ(c->runnerHops, 0);
}

}  // namespace
