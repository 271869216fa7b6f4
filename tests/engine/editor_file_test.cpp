// Editor animation files: unreadable files fall back to an empty node and a
// one-second timeline; timelines count frames, call back at the end of a
// once-play and of every loop, and restart when played again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/EditorFile.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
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
        EXPECT_EQ(rt.log().capturedCount(file), 1u);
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
    EXPECT_TRUE(rt.log().capturedContains("wave"));
    EXPECT_EQ(rt.log().capturedCount("cannot read"), 0u);
}

}  // namespace
