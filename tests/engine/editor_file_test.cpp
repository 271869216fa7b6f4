// Editor animation files: unreadable files fall back to an empty node and a
// one-second timeline; timelines count frames, call back at the end of a
// once-play and of every loop, and restart when played again; keyframes move
// the named nodes linearly between their keys and step their sprite frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/EditorFile.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "support/LogLines.h"
#include "support/Process.h"

namespace {

using namespace engine;
using testsupport::TempDir;
using testsupport::writeFile;

RuntimeConfig configAt(const std::string& root) {
    RuntimeConfig c = RuntimeConfig::forTests();
    c.resourceRoot = root;
    return c;
}

class EditorFileTest : public ::testing::Test {
protected:
    EditorFileTest() : rt(configAt(tmp.path())) {
        scene = Scene::create();
        rt.director().runWithScene(scene);
    }

    // The game's way: node and timeline of one file, the timeline run on the
    // node, played from frame 0; counts last-frame calls.
    ActionTimeline* play(const std::string& file, bool loop, int* calls) {
        Node* node = CSLoader::createNode(file);
        ActionTimeline* t = CSLoader::createTimeline(file);
        node->runAction(t);
        t->gotoFrameAndPlay(0, loop);
        t->setLastFrameCallFunc([calls] { ++*calls; });
        scene->addChild(node);
        return t;
    }

    TempDir tmp;
    Runtime rt;
    Scene* scene = nullptr;
};

TEST_F(EditorFileTest, UnreadableFilesGiveAnEmptyNodeAndAOneSecondTimelineLoggedOnce) {
    std::filesystem::create_directories(tmp.file("csb"));
    writeFile(tmp.file("csb/binary.csb"), std::string("\x04\x00\x00\x00\xa8\x01", 6) + "flatbuffer");
    writeFile(tmp.file("csb/broken.csb"), "{\"duration\": 30, \"children\": [");
    writeFile(tmp.file("csb/array.csb"), "[1, 2, 3]");
    for (const char* file : {"csb/missing.csb", "csb/binary.csb", "csb/broken.csb", "csb/array.csb"}) {
        SCOPED_TRACE(file);
        for (int i = 0; i < 3; ++i) {
            Node* node = CSLoader::createNode(file);
            ActionTimeline* t = CSLoader::createTimeline(file);
            ASSERT_NE(node, nullptr);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(node->getChildrenCount(), 0u);
            EXPECT_EQ(node->getContentSize(), Size(0, 0));
            EXPECT_EQ(t->getDuration(), 60);
        }
        EXPECT_EQ(support::loggedLikeCount(rt.log(), std::string("CSLoader: {} ") + file +
                                                         " {}; using an empty node and a one-second timeline"),
                  1u);
    }
}

TEST_F(EditorFileTest, OncePlayCallsBackAtFrameSixtyOnly) {
    int calls = 0;
    ActionTimeline* t = play("csb/missing.csb", false, &calls);
    rt.frames(59);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t->getCurrentFrame(), 59);
    rt.frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->getCurrentFrame(), 60);
    EXPECT_FALSE(t->isPlaying());
    rt.frames(200);
    EXPECT_EQ(calls, 1);
    t->resume();  // an ended once-play stays ended
    rt.frames(60);
    EXPECT_EQ(calls, 1);

    // Played again from frame 0: a full second again.
    t->gotoFrameAndPlay(0, false);
    EXPECT_EQ(t->getCurrentFrame(), 0);
    rt.frames(59);
    EXPECT_EQ(calls, 1);
    rt.frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(EditorFileTest, LoopCallsBackAtTheEndOfEveryPass) {
    int calls = 0;
    ActionTimeline* t = play("csb/missing.csb", true, &calls);
    rt.frames(179);
    EXPECT_EQ(calls, 2);
    rt.frame();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(t->isPlaying());
    rt.frames(10);
    EXPECT_EQ(t->getCurrentFrame(), 10);

    // A restart in the middle of a pass starts the count again.
    rt.frames(20);
    t->gotoFrameAndPlay(0, true);
    rt.frames(59);
    EXPECT_EQ(calls, 3);
    rt.frame();
    EXPECT_EQ(calls, 4);

    // Paused, it stands still.
    t->pause();
    rt.frames(100);
    EXPECT_EQ(calls, 4);
    t->resume();
    rt.frames(60);
    EXPECT_EQ(calls, 5);
}

TEST_F(EditorFileTest, CallbackMayReplayOrRemoveItsNode) {
    // Replaying from the callback (the ghost plays its timeline again).
    Node* node = CSLoader::createNode("csb/ghost.csb");
    ActionTimeline* t = CSLoader::createTimeline("csb/ghost.csb");
    node->runAction(t);
    scene->addChild(node);
    int replays = 0;
    t->setLastFrameCallFunc([&] {
        if (++replays < 3) t->gotoFrameAndPlay(0, false);
    });
    t->gotoFrameAndPlay(0, false);
    rt.frames(300);
    EXPECT_EQ(replays, 3);

    // Removing the node from its own callback stops everything cleanly.
    int calls = 0;
    Node* other = CSLoader::createNode("csb/ghost.csb");
    ActionTimeline* t2 = CSLoader::createTimeline("csb/ghost.csb");
    other->runAction(t2);
    scene->addChild(other);
    t2->setLastFrameCallFunc([&] {
        ++calls;
        other->removeFromParentAndCleanup(true);
    });
    t2->gotoFrameAndPlay(0, true);
    rt.frames(200);
    EXPECT_EQ(calls, 1);
}

TEST_F(EditorFileTest, ReadsTheJsonDescription) {
    std::filesystem::create_directories(tmp.file("csb"));
    writeFile(tmp.file("csb/witch.csb"), R"({
        "duration": 30, "size": [120, 160],
        "animations": [{"name": "blink", "start": 10, "end": 20}],
        "children": [
            {"name": "body", "position": [60, 80], "scale": [0.5, 2], "rotation": 15, "z": 2,
             "children": [{"name": "eye", "tag": 7, "position": [1, 2]}]},
            {"name": "shadow", "opacity": 100, "visible": false, "position": "bad"},
            42
        ]})");
    Node* node = CSLoader::createNode("csb/witch.csb");
    EXPECT_EQ(node->getContentSize(), Size(120, 160));
    ASSERT_EQ(node->getChildrenCount(), 2u);
    Node* body = node->getChildByName("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition(), Vec2(60, 80));
    EXPECT_FLOAT_EQ(body->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(body->getScaleY(), 2.f);
    EXPECT_FLOAT_EQ(body->getRotation(), 15.f);
    EXPECT_EQ(body->getLocalZOrder(), 2);
    ASSERT_NE(body->getChildByTag(7), nullptr);
    Node* shadow = node->getChildByName("shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(shadow->getOpacity(), 100);
    EXPECT_EQ(shadow->getPosition(), Vec2(0, 0));

    ActionTimeline* t = CSLoader::createTimeline("csb/witch.csb");
    EXPECT_EQ(t->getDuration(), 30);
    node->runAction(t);
    scene->addChild(node);
    int calls = 0;
    t->setLastFrameCallFunc([&] { ++calls; });
    t->play("blink", false);
    EXPECT_EQ(t->getCurrentFrame(), 10);
    rt.frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->getCurrentFrame(), 20);
    t->play("wave", true);
    EXPECT_TRUE(support::loggedLine(rt.log(), "ActionTimeline: no animation named \"wave\""));
    EXPECT_EQ(rt.log().capturedCount("cannot read"), 0u);  // a fragment: no read failure of any kind
}

// A hand that slides and fades in, a sprite that steps through two frames,
// an eye keyed below its named parent, and the root keyed too.
const char* const kKeyedFile = R"({
    "duration": 40,
    "keys": [{"at": 0, "scale": 1}, {"at": 40, "scale": 2}],
    "children": [
        {"name": "hand", "position": [7, 7], "rotation": 5, "opacity": 9,
         "keys": [{"at": 10, "position": [0, 0], "opacity": 0},
                  {"at": 30, "position": [100, 50]},
                  {"at": 20, "opacity": 255, "scale": [2, 3]},
                  {"at": 15, "rotation": 90}]},
        {"name": "mouth", "frame": "mouth_0.png",
         "keys": [{"at": 0, "frame": "mouth_0.png"}, {"at": 25, "frame": "mouth_1.png"}]},
        {"name": "head", "children": [
            {"name": "eye", "keys": [{"at": 0, "position": [0, 0]}, {"at": 40, "position": [-40, 8]}]}]},
        {"keys": [{"at": 0, "position": [1, 1]}, {"at": 40, "position": [99, 99]}]}
    ]})";

class EditorKeysTest : public EditorFileTest {
protected:
    EditorKeysTest() {
        std::filesystem::create_directories(tmp.file("csb"));
        writeFile(tmp.file("csb/keyed.csb"), kKeyedFile);
        Texture2D* tex = rt.textures().placeholderTexture("mouths", Size(64, 32));
        rt.spriteFrames().addSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(0, 0, 32, 32)), "mouth_0.png");
        rt.spriteFrames().addSpriteFrame(SpriteFrame::createWithTexture(tex, Rect(32, 0, 32, 32)), "mouth_1.png");
        root = CSLoader::createNode("csb/keyed.csb");
        timeline = CSLoader::createTimeline("csb/keyed.csb");
        root->runAction(timeline);
        scene->addChild(root);
        hand = root->getChildByName("hand");
        mouth = dynamic_cast<Sprite*>(root->getChildByName("mouth"));
        eye = root->getChildByName("head")->getChildByName("eye");
    }
    Node* root = nullptr;
    ActionTimeline* timeline = nullptr;
    Node* hand = nullptr;
    Sprite* mouth = nullptr;
    Node* eye = nullptr;
};

TEST_F(EditorKeysTest, ValuesMoveLinearlyBetweenKeysAndHoldOutsideThem) {
    ASSERT_TRUE(hand && mouth && eye);
    EXPECT_EQ(timeline->getKeyedNodeCount(), 4u);  // root, hand, mouth, eye; the unnamed node is left out
    struct Case {
        int frame;
        Vec2 handAt;
        float handOpacity, handRotation, handScaleY, rootScale;
        float mouthX;  // the texture rectangle's x: which frame shows
        Vec2 eyeAt;
    } cases[] = {
        {0, {0, 0}, 0, 90, 3, 1, 0, {0, 0}},         // before the first keys: their values
        {10, {0, 0}, 0, 90, 3, 1.25f, 0, {-10, 2}},  // on a key
        {15, {25, 12.5f}, 127.5f, 90, 3, 1.375f, 0, {-15, 3}},
        {24, {70, 35}, 255, 90, 3, 1.6f, 0, {-24, 4.8f}},
        {25, {75, 37.5f}, 255, 90, 3, 1.625f, 32, {-25, 5}},  // the frame steps on its key
        {40, {100, 50}, 255, 90, 3, 2, 32, {-40, 8}},         // after the last keys: their values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        timeline->gotoFrameAndPause(c.frame);
        EXPECT_NEAR(hand->getPositionX(), c.handAt.x, 1e-3);
        EXPECT_NEAR(hand->getPositionY(), c.handAt.y, 1e-3);
        EXPECT_NEAR(hand->getOpacity(), c.handOpacity, 0.51);
        EXPECT_FLOAT_EQ(hand->getRotation(), c.handRotation);
        EXPECT_FLOAT_EQ(hand->getScaleY(), c.handScaleY);
        EXPECT_FLOAT_EQ(root->getScale(), c.rootScale);
        EXPECT_FLOAT_EQ(mouth->getTextureRect().origin.x, c.mouthX);
        EXPECT_NEAR(eye->getPositionX(), c.eyeAt.x, 1e-3);
        EXPECT_NEAR(eye->getPositionY(), c.eyeAt.y, 1e-3);
    }
    // Played, the values follow the frames; the loader's nodes pass opacity down.
    timeline->gotoFrameAndPlay(0, false);
    rt.frames(20);
    EXPECT_NEAR(hand->getPositionX(), 50.f, 1e-3);
    root->setOpacity(0);
    EXPECT_EQ(hand->getDisplayedOpacity(), 0);
    EXPECT_EQ(eye->getDisplayedOpacity(), 0);
}

TEST_F(EditorKeysTest, LoopsStartOverAndAOncePlayStandsOnItsLastKeysWhenItCallsBack) {
    // A looping pass goes back to the first keys' values and calls back each time.
    int calls = 0;
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        EXPECT_NEAR(hand->getPositionX(), 100.f, 1e-3);  // the last frame is set before the call
        EXPECT_FLOAT_EQ(mouth->getTextureRect().origin.x, 32.f);
    });
    timeline->gotoFrameAndPlay(0, true);
    rt.frames(40);
    EXPECT_EQ(calls, 1);
    rt.frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    EXPECT_NEAR(hand->getPositionX(), 0.f, 1e-3);
    EXPECT_FLOAT_EQ(mouth->getTextureRect().origin.x, 0.f);
    rt.frames(35);
    EXPECT_EQ(calls, 2);

    // A once-play of a named range calls back on its end frame and stays there.
    timeline->addAnimationInfo("slide", 10, 30);
    timeline->play("slide", false);
    EXPECT_NEAR(hand->getPositionX(), 0.f, 1e-3);
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        EXPECT_NEAR(hand->getPositionX(), 100.f, 1e-3);
    });
    rt.frames(20);
    EXPECT_EQ(calls, 3);
    rt.frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(hand->getPositionX(), 100.f, 1e-3);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(EditorKeysTest, KeysWhoseNodeIsMissingAreLeftAlone) {
    // The timeline run on a node of another shape (or whose keyed node was
    // taken away) finds nothing to move and still counts its frames.
    Node* other = Node::create();
    scene->addChild(other);
    ActionTimeline* t = CSLoader::createTimeline("csb/keyed.csb");
    other->runAction(t);
    int calls = 0;
    t->setLastFrameCallFunc([&] { ++calls; });
    t->gotoFrameAndPlay(0, false);
    rt.frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(other->getScale(), 2.f);  // only the root's keys apply

    hand->removeFromParentAndCleanup(true);
    timeline->gotoFrameAndPlay(0, true);
    rt.frames(50);
    EXPECT_NEAR(eye->getPositionX(), -10.f, 1e-3);
}

}  // namespace
