// The map's first-level tutorial steps and its one-time hint pages.
#include <string>

#include "game/fixtures/MapFixture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using engine::Vec2;

class MapTeachTest : public MapFixture {
protected:
    // The pictures of a hint layer, in child order.
    std::vector<std::string> pictures(engine::Node* hint) {
        std::vector<std::string> out;
        for (engine::Node* n : hint->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n)) {
                const std::string& path = s->getTexture()->getPath();
                out.push_back(path.substr(path.find("tishi/")));
            }
        return out;
    }
    // Hint layers in the scene, tagged or not (told by their first picture).
    size_t hintLayers() {
        size_t n = 0;
        for (engine::Node* c : map->getChildren())
            if (dynamic_cast<engine::LayerColor*>(c) && !c->getChildren().empty())
                if (auto* s = dynamic_cast<engine::Sprite*>(c->getChildren()[0]))
                    if (s->getTexture()->getPath().find("tishi/tishi_0.png") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(MapTeachTest, EachHintShowsOnceUnderItsOwnFlag) {
    struct Case {
        int n;
        const char* key;
        const char* title;
        const char* text;
    };
    const Case cases[] = {{0, "teach_", "tishi/tishi_1.png", "tishi/tishi_3.png"},
                          {1, "each_", "tishi/tishi_2.png", "tishi/tishi_4.png"},
                          {2, "ach_", "tishi/tishi_1.png", "tishi/tishi_5.png"}};
    // The cover's first run wrote 0 under each flag.
    for (const Case& c : cases) rt().settings().setIntegerForKey(c.key, 0);
    buildMap();
    frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        map->createTishi(c.n);
        engine::Node* hint = map->getChildByTag(980);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(rt().settings().getIntegerForKey(c.key, 0), 1);
        EXPECT_EQ(pictures(hint), (std::vector<std::string>{"tishi/tishi_0.png", c.title, c.text}));
        EXPECT_EQ(hint->getLocalZOrder(), 999);
        ASSERT_NE(map->getChildByTag(987), nullptr);
        ASSERT_NE(map->getChildByTag(988), nullptr);
        EXPECT_EQ(map->getChildByTag(987)->getLocalZOrder(), 998);
        frames(15);
        EXPECT_FLOAT_EQ(hint->getScaleX(), 1.f);
        // The dimmed area takes no tap; the close button closes.
        tap(Vec2(20, 700));
        EXPECT_NE(map->getChildByTag(980), nullptr);
        tap(Vec2(240, 100));
        frames(15);
        EXPECT_EQ(map->getChildByTag(980), nullptr);
        EXPECT_EQ(map->getChildByTag(987), nullptr);
        EXPECT_EQ(map->getChildByTag(988), nullptr);
        // A second call shows nothing.
        map->createTishi(c.n);
        EXPECT_EQ(map->getChildByTag(980), nullptr);
        EXPECT_EQ(hintLayers(), 0u);
    }
    // Shown stays shown on the next map too.
    buildMap();
    frames(2);
    for (const Case& c : cases) map->createTishi(c.n);
    EXPECT_EQ(hintLayers(), 0u);
}

TEST_F(MapTeachTest, ClosingAHintTakesItOffTheScreenSoALaterOneCanClose) {
    buildMap();
    frames(2);
    map->closeTishi(nullptr);  // none shown: nothing
    map->createTishi(0);
    frames(15);
    map->closeTishi(nullptr);
    EXPECT_EQ(map->getChildByTag(980), nullptr);
    frames(15);
    EXPECT_EQ(hintLayers(), 0u);
    // The next hint is the one its close button closes.
    map->createTishi(1);
    frames(15);
    engine::Node* second = map->getChildByTag(980);
    ASSERT_NE(second, nullptr);
    map->closeTishi(nullptr);
    frames(15);
    EXPECT_EQ(hintLayers(), 0u);
    EXPECT_EQ(map->getChildByTag(987), nullptr);
}

TEST_F(MapTeachTest, TeachStepsOpenLevelOneThenStartItWithLivesRefilled) {
    zulConst::setGateOpen(0, 1);
    buildMap();
    frames(2);
    map->setTeach(nullptr, 0);
    EXPECT_TRUE(loggedLine("in teach 1"));
    EXPECT_NE(map->getChildByTag(9008), nullptr);
    EXPECT_EQ(map->getStartDialog()->getParent(), map);
    EXPECT_EQ(zulConst::getGate(), 0);
    engine::Node* hand = map->getMapLayer()->getChildByTag(997);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), Vec2(240, 210));
    EXPECT_EQ(hand->getAnchorPoint(), Vec2(0.2f, 0.7f));
    EXPECT_EQ(hand->getLocalZOrder(), 999);
    // Neither hand blocks the pages.
    EXPECT_EQ(map->getChildByTag(997), nullptr);
    frames(30);
    EXPECT_NE(map->getChildByTag(9007), nullptr);

    for (int step : {2, 4, 6, -1}) map->setTeach(nullptr, step);
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
    EXPECT_NE(map->getChildByTag(9008), nullptr);
    EXPECT_FALSE(map->getStartDialog()->isStartRunning());

    map->setTeach(nullptr, 1);  // the start spends one; the step gives it back
    EXPECT_TRUE(map->getStartDialog()->isStartRunning());
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
    EXPECT_EQ(map->getChildByTag(9007), nullptr);
    EXPECT_EQ(map->getMapLayer()->getChildByTag(997), nullptr);
}

}  // namespace
