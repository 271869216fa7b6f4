// The ball sprite and its batch node.
#include <gtest/gtest.h>

#include "Classes/toolkit/qavSprite.h"
#include "Classes/toolkit/qavSpriteBatchNode.h"
#include "Classes/board/testQiu.h"
#include "engine/Files.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game/fixtures/GameTest.h"

namespace {

// Adds nothing to GameTest and only gives these tests a common name.
class BallSprite : public GameTest {};

}  // namespace

TEST_F(BallSprite, PopState) {
    engine::RefPtr<qavSprite> ball(qavSprite::create(testQiuConst::ballSheet, testQiu::ballRect(2)));
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->isDead());
    // The countdown is 0 here, so isDead can only be answering for the popped flag.
    ball->dead(0);
    EXPECT_TRUE(ball->isDead()) << "the popped flag alone makes it dead";
    EXPECT_EQ(ball->popCountdown, 0);

    engine::RefPtr<qavSprite> counting(qavSprite::create());
    // Setting the field directly leaves the popped flag alone, which isolates the other half of
    // isDead.
    counting->popCountdown = 4;
    EXPECT_TRUE(counting->isDead()) << "a countdown alone makes it dead";
    // dead replaces the running countdown of 4 with 5 instead of adding to it, and sets the flag
    // as well.
    counting->dead(5);
    EXPECT_EQ(counting->popCountdown, 5);
    EXPECT_EQ(counting->popped, 1);
}

TEST_F(BallSprite, SetPositionSpriteKeepsTheBoardPosition) {
    engine::RefPtr<qavSprite> ball(qavSprite::create(testQiuConst::ballSheet, testQiu::ballRect(0)));
    engine::Sprite* overlay = engine::Sprite::create(testQiuConst::ballSheet, testQiu::ballRect(15));
    ball->addChild(overlay);
    // The first move marks the ball and its children dirty.
    ball->setPositionSprite(10.f, 20.f);
    EXPECT_TRUE(ball->isRecursiveDirty());
    // Only the child's flag is cleared; the ball stays dirty. If the next move marked children
    // again, the overlay would turn dirty and the last check would fail.
    overlay->setDirty(false);  // as if drawn since
    // Moving a ball that is still marked dirty moves it and keeps its board point.
    ball->setPositionSprite(30.5f, -4.f);
    EXPECT_EQ(ball->getPosition(), engine::Vec2(30.5f, -4.f));
    EXPECT_FLOAT_EQ(ball->boardX, 30.5f);
    EXPECT_FLOAT_EQ(ball->boardY, -4.f);
    EXPECT_TRUE(ball->isDirty());
    EXPECT_FALSE(overlay->isDirty()) << "a ball already marked dirty does not mark its children again";

    // A plain setPosition moves the node but not the board point.
    ball->setPosition(1.f, 2.f);
    EXPECT_FLOAT_EQ(ball->boardX, 30.5f);
    // The old position is taken from the node, (1, 2), not from the board point, which is still
    // (30.5, -4).
    ball->updateOldPosition();
    EXPECT_EQ(ball->lastPosition, engine::Vec2(1.f, 2.f));
}

TEST_F(BallSprite, FactoriesAndDescription) {
    // Cutting a rectangle needs the real sheet, so a missing one gives null. Callers must check
    // for it.
    EXPECT_EQ(qavSprite::create("pop/no_such_sheet.png", engine::Rect(0, 0, 80, 80)), nullptr);
    EXPECT_NE(qavSprite::create("pop/no_such_mark.png"), nullptr) << "a whole picture falls back to a placeholder";
    EXPECT_EQ(qavSprite::createWithSpriteFrameName("no_frame.png"), nullptr);
    // The unknown frame name is logged as a failed assertion but does not stop the program.
    EXPECT_TRUE(loggedLine("Assert failed: Invalid spriteFrameName: no_frame.png"));

    qavSprite* ball = qavSprite::create(testQiuConst::ballSheet, testQiu::ballRect(9));
    ASSERT_NE(ball, nullptr);
    // Ball 9 lies at column 3, row 1, which fits a sheet of 80-pixel cells read row by row, six to
    // a row: 9 = 1 * 6 + 3.
    EXPECT_EQ(ball->getTextureRect(), engine::Rect(240, 80, 80, 80));
    ball->setTag(7);
    // The text says Sprite, not the class's own name, and carries the tag and the texture's name.
    EXPECT_EQ(ball->getDescription(),
              "<Sprite | Tag = 7, TextureID = " + std::to_string(ball->getTexture()->getName()) + ">");
    EXPECT_EQ(qavSprite::create()->getTexture(), nullptr);
}

// The board's own ball maker never fails: without a sheet it still gives a
// ball of the right size.
TEST_F(BallSprite, BoardBallWithoutASheet) {
    // With the resource root pointing nowhere, the ball sheet cannot be loaded.
    rt().files().setResourceRoot("/nonexistent-folder");
    qavSprite* ball = testQiu::createBallSprite(13);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getContentSize(), engine::Size(80.f, 80.f));
    // The scale brings the 80-pixel cell down to 43.6 on the board, 0.545, and does not depend on
    // the sheet being present.
    EXPECT_FLOAT_EQ(ball->getScaleX(), 43.6f / 80.f);
    EXPECT_EQ(ball->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(BallSprite, BatchNodeTakesOnlyBalls) {
    qavSpriteBatchNode* batch = qavSpriteBatchNode::create(testQiuConst::ballSheet, 0);
    ASSERT_NE(batch, nullptr);
    // A requested capacity of 0 becomes 29, while the 40 requested at the end is kept as it is.
    EXPECT_EQ(batch->getCapacity(), 29);
    batch->addChild(qavSprite::create(testQiuConst::ballSheet, testQiu::ballRect(1)));
    // A plain Sprite is refused and logged, and the child count stays at 1 even though an order
    // and a tag are given.
    batch->addChild(engine::Sprite::create(testQiuConst::ballSheet, testQiu::ballRect(1)), 2, 5);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_TRUE(loggedLine("Assert failed: qavSpriteBatchNode only supports qavSprites as children"));
    batch->setTag(3);
    EXPECT_EQ(batch->getDescription(), "<qavSpriteBatchNode | tag = 3>");
    EXPECT_EQ(qavSpriteBatchNode::createWithTexture(batch->getTexture(), 40)->getCapacity(), 40);
}
