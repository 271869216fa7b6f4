// The level map's pages (one at a time over the dim and the touch blocker),
// the exit page's flag with the back key, the settings page's music and sound
// switches, the item bar and the customer-service and about buttons.
#include "Classes/app/qavMusic.h"
#include "game/fixtures/MapFixture.h"
#include "engine/HostBridge.h"

namespace {

using engine::Vec2;

class MapPagesTest : public MapFixture {
protected:
    engine::Node* page(int button) {
        switch (button) {
            case 0: return map->getShopPage();
            case 3: return map->getSettingsPage();
            default: return map->getExitPage();
        }
    }
    bool pageOpen() { return map->getChildByTag(8008) && map->getChildByTag(997); }
    bool markShown(int tag) {
        engine::Node* mark = map->getSettingsPage()->getChildByTag(tag);
        EXPECT_NE(mark, nullptr) << tag;
        return mark && mark->isVisible();
    }
    size_t clicks() { return effectCount(zulConst::getSound(0)); }
    // Counts the calls of a host method.
    void countHost(const std::string& method, int* calls) {
        rt().host().registerStatic("HostActivity", method, "()V", [calls](const std::vector<engine::HostValue>&) {
            ++*calls;
            return engine::HostValue();
        });
    }
};

TEST_F(MapPagesTest, OnePageAtATimeAndOnlyItsOwnButtonsAct) {
    struct Case {
        int button;  // the HUD button that opens it
        Vec2 hud;    // where that button is
        Vec2 close;  // the page's own close (or stay) button
    };
    const Case cases[] = {{0, Vec2(43, 690), Vec2(240 + 190, 400 + 260)},
                          {3, Vec2(43, 43), Vec2(240, 400 - 65)},
                          {8, Vec2(437, 43), Vec2(240 + 47, 400 - 70)}};
    buildMap();
    frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Closing with no page open does nothing, not even the click.
        size_t before = clicks();
        map->closePage(nullptr, page(c.button));
        frames(15);
        EXPECT_EQ(clicks(), before);
        EXPECT_FLOAT_EQ(page(c.button)->getScaleX(), 0.f);

        tap(c.hud);
        frames(15);
        EXPECT_TRUE(pageOpen());
        EXPECT_FLOAT_EQ(page(c.button)->getScaleX(), 1.f);
        EXPECT_EQ(map->getChildByTag(8008)->getLocalZOrder(), 20);
        EXPECT_EQ(page(c.button)->getLocalZOrder(), 21);
        // No second page: neither by the HUD (under the blocker), nor by a call.
        for (const Case& other : cases) {
            if (other.button == c.button) continue;
            tap(other.hud);
            map->clickBanner_shangcheng(nullptr, other.button);
            frames(15);
            EXPECT_FLOAT_EQ(page(other.button)->getScaleX(), 0.f) << other.button;
        }
        // The dimmed area and the level nodes take no tap.
        tap(Vec2(20, 400));
        tap(onScreen(gatePoint(0)));
        frames(15);
        EXPECT_FLOAT_EQ(page(c.button)->getScaleX(), 1.f);
        EXPECT_EQ(map->getChildByTag(9008), nullptr);  // no start dialog

        before = clicks();
        tap(c.close);
        frames(15);
        EXPECT_FALSE(map->getChildByTag(8008));
        EXPECT_FALSE(map->getChildByTag(997));
        EXPECT_FLOAT_EQ(page(c.button)->getScaleX(), 0.f);
        EXPECT_EQ(clicks(), before + 1);
    }
}

TEST_F(MapPagesTest, APageThatIsClosingTakesNoPress) {
    int quits = 0;
    countHost("onExits", &quits);
    rt().settings().setIntegerForKey("zuanshi", 20);
    zulConst::setItemNum(2, 0);
    qavMusic music;
    music.setVol(1.f);
    struct Case {
        int button;
        Vec2 hud, close, second;  // the second press comes as the close is lifted
    };
    const Case cases[] = {{0, Vec2(43, 690), Vec2(240 + 190, 400 + 260), Vec2(240 + 92, 400 + 80)},  // 5 bombs
                          {3, Vec2(43, 43), Vec2(240, 400 - 65), Vec2(240 + 90, 400 + 60)},          // music
                          {8, Vec2(437, 43), Vec2(240 + 47, 400 - 70), Vec2(240 - 47, 400 - 70)}};   // quit
    buildMap();
    frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tap(c.hud);
        frames(15);
        press(c.close, 0);
        frames(1);
        release(c.close, 0);
        press(c.second, 1);
        frames(1);
        release(c.second, 1);
        frames(15);
        EXPECT_FLOAT_EQ(page(c.button)->getScaleX(), 0.f);
        EXPECT_FALSE(pageOpen());
    }
    EXPECT_EQ(zulConst::getDiamond(), 20);
    EXPECT_EQ(zulConst::getItemNum(2), 0);
    EXPECT_FLOAT_EQ(music.getVol(), 1.f);
    EXPECT_EQ(quits, 0);

    // Opened again, the page takes its presses.
    tap(Vec2(43, 690));
    frames(15);
    tap(Vec2(240 + 92, 400 + 80));
    EXPECT_EQ(zulConst::getItemNum(2), 5);
    EXPECT_EQ(zulConst::getDiamond(), 12);
}

TEST_F(MapPagesTest, ExitPendingFromButtonEightUntilTheStayButton) {
    int asks = 0;
    countHost("showExit", &asks);
    buildMap();
    frames(2);
    // The back key over the settings page: the host is asked and the flag
    // set, but the exit page does not open.
    tap(Vec2(43, 43));
    frames(15);
    keyRelease(6);
    frames(15);
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(newDrawChooseMap::isExitPending());
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 0.f);
    map->closePage(nullptr, map->getSettingsPage());
    frames(15);
    // From now on the key only asks the host, on this map and on the next.
    keyRelease(6);
    frames(15);
    EXPECT_EQ(asks, 2);
    EXPECT_FALSE(pageOpen());
    buildMap();
    frames(2);
    keyRelease(7);
    frames(15);
    EXPECT_EQ(asks, 3);
    EXPECT_FALSE(pageOpen());
    EXPECT_TRUE(newDrawChooseMap::isExitPending());

    // The HUD exit button still opens the page; choice 1 closes it but keeps
    // the flag, the stay button clears it.
    tap(Vec2(437, 43));
    frames(15);
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 1.f);
    map->clickExit(nullptr, 1);
    frames(15);
    EXPECT_FALSE(pageOpen());
    EXPECT_TRUE(newDrawChooseMap::isExitPending());
    tap(Vec2(437, 43));
    frames(15);
    tap(Vec2(240 + 47, 400 - 70));
    frames(15);
    EXPECT_FALSE(newDrawChooseMap::isExitPending());
    keyRelease(6);
    frames(15);
    EXPECT_EQ(asks, 4);
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 1.f);
}

TEST_F(MapPagesTest, SettingsSwitchesFlipTheVolumesAndTheMarksFollow) {
    struct Case {
        float music, sound;  // volumes before the map is built
        float musicAfter, soundAfter;
        bool soundClick;  // the sound switch clicks
    };
    // Exactly 0 is off; any other volume counts as on.
    const Case cases[] = {{1.f, 1.f, 0.f, 0.f, false},
                          {0.5f, 0.3f, 0.f, 0.f, false},
                          {0.f, 0.f, 0.5f, 0.5f, true},
                          {0.f, 0.01f, 0.5f, 0.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        qavMusic music;
        music.setVol(c.music);
        music.soundVol(c.sound);
        buildMap();
        frames(2);
        EXPECT_EQ(markShown(7001), c.music != 0.f);
        EXPECT_EQ(markShown(7002), c.music == 0.f);
        EXPECT_EQ(markShown(7003), c.sound != 0.f);
        EXPECT_EQ(markShown(7004), c.sound == 0.f);

        tap(Vec2(43, 43));
        frames(15);
        size_t before = clicks();
        tap(Vec2(240 + 90, 400 + 60));  // the music switch
        EXPECT_FLOAT_EQ(music.getVol(), c.musicAfter);
        EXPECT_EQ(clicks(), before + 1);  // the music switch clicks both ways
        before = clicks();
        tap(Vec2(240 + 90, 400 + 10));  // the sound switch
        EXPECT_FLOAT_EQ(music.soundGetVol(), c.soundAfter);
        EXPECT_EQ(clicks(), before + (c.soundClick ? 1u : 0u));
        EXPECT_EQ(markShown(7001), c.musicAfter != 0.f);
        EXPECT_EQ(markShown(7002), c.musicAfter == 0.f);
        EXPECT_EQ(markShown(7003), c.soundAfter != 0.f);
        EXPECT_EQ(markShown(7004), c.soundAfter == 0.f);
    }
    // The volumes are not stored and the sound flag is untouched; the music
    // is turned down, not stopped.
    EXPECT_TRUE(zulConst::isMusic());
    EXPECT_FALSE(rt().settings().hasKey("music"));
    EXPECT_EQ(rt().audio().countCalls(engine::AudioCallKind::StopMusic), 4u);  // one per map built
}

TEST_F(MapPagesTest, ItemButtonDecidesByTheBarsScaleAtThePress) {
    buildMap();
    frames(2);
    engine::Node* bar = map->getItemBar();
    tap(Vec2(437, 690));
    frames(20);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 1.f);
    // Pressed again while it is still closing (scale now between 0 and 0.5):
    // it opens again.
    map->clickBanner_shangcheng(nullptr, 9);
    for (int i = 0; i < 9 && bar->getScaleX() >= 0.5f; ++i) frames(1);
    ASSERT_LT(bar->getScaleX(), 0.5f);
    ASSERT_GT(bar->getScaleX(), 0.f);
    map->clickBanner_shangcheng(nullptr, 9);
    frames(20);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.f);
    // Pressed while opening above 0.5: it closes.
    map->clickBanner_shangcheng(nullptr, 9);
    frames(20);
    map->clickBanner_shangcheng(nullptr, 9);
    for (int i = 0; i < 9 && bar->getScaleX() < 0.5f; ++i) frames(1);
    ASSERT_GE(bar->getScaleX(), 0.5f);
    map->clickBanner_shangcheng(nullptr, 9);
    frames(20);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.f);
}

TEST_F(MapPagesTest, HostButtonsCallTheHostOnTouchEndedOnly) {
    int kefu = 0, about = 0;
    countHost("showKeFu4Java", &kefu);
    countHost("showGameAbout", &about);
    buildMap();
    frames(2);
    EXPECT_TRUE(loggedLine("init"));
    press(Vec2(40, 140));
    frames(2);
    EXPECT_EQ(kefu, 0);  // began only
    release(Vec2(40, 140));
    frames(2);
    EXPECT_EQ(kefu, 1);
    tap(Vec2(440, 400));
    EXPECT_EQ(about, 1);
    EXPECT_EQ(kefu, 1);
    map->kefuBtnWithCallback(nullptr, engine::ui::Widget::TouchEventType::CANCELED);
    map->AboutBtnWithCallback(nullptr, engine::ui::Widget::TouchEventType::MOVED);
    EXPECT_EQ(kefu + about, 2);
    // A host without the method: nothing happens.
    rt().host().unregister("HostActivity", "showGameAbout", "()V");
    tap(Vec2(440, 400));
    EXPECT_EQ(about, 1);
}

TEST_F(MapPagesTest, PicturesArePreloadedAndHintPagesHaveTheirOwnDim) {
    buildMap();
    frames(2);
    ASSERT_EQ(newDrawChooseMap::mapPreloadTable().size(), 11u);
    for (const char* file : newDrawChooseMap::mapPreloadTable())
        EXPECT_NE(rt().textures().getTextureForKey(file), nullptr) << file;

    // A hint page may open over an open page, only once at a time.
    tap(Vec2(43, 690));
    frames(15);
    engine::LayerColor* hint = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1, 1);
    hint->setScale(0.f);
    map->addChild(hint, 21);
    map->closetishiPage(nullptr, hint);  // none open: nothing
    map->opentishiPage(nullptr, hint);
    frames(15);
    ASSERT_NE(map->getChildByTag(8009), nullptr);
    EXPECT_EQ(map->getChildByTag(8009)->getLocalZOrder(), 30);
    EXPECT_FLOAT_EQ(hint->getScaleX(), 1.f);
    EXPECT_TRUE(pageOpen());
    const size_t before = clicks();
    map->closetishiPage(nullptr, hint);
    frames(15);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(map->getChildByTag(8009), nullptr);
    EXPECT_FLOAT_EQ(hint->getScaleX(), 0.f);
    EXPECT_TRUE(pageOpen());  // the shop stays
}

}  // namespace
