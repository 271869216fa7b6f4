// The map's item shop: its offers, prices and grants as one table, refused
// purchases, the flying item pictures and the purchase banner.
#include <climits>
#include <string>

#include "game/fixtures/MapFixture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using engine::Vec2;

// Buys items in the map's shop and checks that a sale moves diamonds, item count, labels and
// stored settings together, and that a refused one moves none of them. Diamonds go into the
// settings before the build, where the map picks them up. Offer k, from 0 to 7, is bought by
// tapping its button or by handing chooseLibao the code 30 + k. A sale puts flying pictures at z
// 199 and a banner at z 200, which show that it took place.
class MapShopTest : public MapFixture {
protected:
    // Item counts are kept in zulConst and not in the map, so they are set to zero here, before a
    // test builds one.
    MapShopTest() {
        for (int i = 0; i < 4; ++i) zulConst::setItemNum(i, 0);
    }
    void buildWithDiamonds(int diamonds) {
        rt().settings().setIntegerForKey("zuanshi", diamonds);
        buildMap();
        frames(2);
    }
    // The map's children at z whose picture is `file` (any picture when empty).
    std::vector<engine::Sprite*> spritesAt(int z, const std::string& file = "") {
        std::vector<engine::Sprite*> out;
        for (engine::Node* n : map->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            if (!s || n->getLocalZOrder() != z) continue;
            const std::string& path = s->getTexture()->getPath();
            // Compares the end of the path. The length is tested first, because the unsigned
            // difference would wrap round for a path shorter than the name.
            if (file.empty() ||
                (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0))
                out.push_back(s);
        }
        return out;
    }
    // The default of -1 tells a key that was never written from a stored 0.
    int stored(const std::string& key) { return rt().settings().getIntegerForKey(key, -1); }
    // Where offer k's button is on the screen.
    Vec2 offerAt(int k) { return Vec2(240 + (k % 2) * 180.f - 88.f, 400 + 80.f - (k / 2) * 120.f); }
};

TEST_F(MapShopTest, EachOfferBuysAtItsExactPriceAndNotOneDiamondLess) {
    struct Offer {
        int price, kind, count;
        const char* fly;
    };
    const Offer offers[8] = {{1, 2, 1, "ui_item_show_2.png"}, {8, 2, 5, "ui_item_show_2.png"},
                             {1, 0, 1, "ui_item_show_0.png"}, {8, 0, 5, "ui_item_show_0.png"},
                             {1, 1, 1, "ui_item_show_1.png"}, {8, 1, 5, "ui_item_show_1.png"},
                             {5, 3, 1, "ui_item_show_3.png"}, {48, 3, 5, "ui_item_show_3.png"}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const Offer& o = offers[k];
        EXPECT_EQ(newDrawChooseMap::itemPriceTable(k), o.price);
        EXPECT_EQ(newDrawChooseMap::itemGrantTable(k).kind, o.kind);
        EXPECT_EQ(newDrawChooseMap::itemGrantTable(k).count, o.count);
        const std::string itemKey = "item_" + std::to_string(o.kind) + ".png";

        // One diamond short: nothing changes.
        zulConst::setItemNum(o.kind, 7);
        buildWithDiamonds(o.price - 1);
        tap(Vec2(43, 690));
        frames(15);
        tap(offerAt(k));
        EXPECT_TRUE(loggedLine(" buy Index " + std::to_string(30 + k)));
        EXPECT_TRUE(loggedLine("diamond is null"));
        EXPECT_EQ(zulConst::getItemNum(o.kind), 7);
        EXPECT_EQ(map->getItemLabel(o.kind)->getString(), "7");
        EXPECT_EQ(stored(itemKey), 7);
        EXPECT_EQ(zulConst::getDiamond(), o.price - 1);
        EXPECT_EQ(map->getDiamondLabel()->getString(), std::to_string(o.price - 1));
        EXPECT_EQ(stored("zuanshi"), o.price - 1);
        EXPECT_TRUE(spritesAt(199).empty());
        EXPECT_TRUE(spritesAt(200).empty());

        // The exact price buys it; the shop stays open.
        log().clearCaptured();
        buildWithDiamonds(o.price);
        tap(Vec2(43, 690));
        frames(15);
        const size_t buys = effectCount(zulConst::getSound(8));
        tap(offerAt(k));
        EXPECT_FALSE(loggedLine("diamond is null"));
        EXPECT_EQ(zulConst::getItemNum(o.kind), 7 + o.count);
        EXPECT_EQ(map->getItemLabel(o.kind)->getString(), std::to_string(7 + o.count));
        EXPECT_EQ(stored(itemKey), 7 + o.count);
        EXPECT_EQ(zulConst::getDiamond(), 0);
        EXPECT_EQ(map->getDiamondLabel()->getString(), "0");
        EXPECT_EQ(stored("zuanshi"), 0);
        EXPECT_EQ(spritesAt(199, o.fly).size(), static_cast<size_t>(o.count));
        EXPECT_EQ(spritesAt(199).size(), static_cast<size_t>(o.count));
        EXPECT_EQ(spritesAt(200, "ui_shop_goumai.png").size(), 1u);
        EXPECT_EQ(effectCount(zulConst::getSound(8)), buys + 1);
        EXPECT_FLOAT_EQ(map->getShopPage()->getScaleX(), 1.f);
    }
}

// Two sales at 8 leave 20 - 16 = 4, so the third is refused whole: nothing is taken and nothing
// granted. No frame runs between the calls, so the 5 + 5 pictures of both sales are still there to
// be counted.
TEST_F(MapShopTest, TwentyDiamondsBuyTwoEightPriceOffersAndNotAThird) {
    buildWithDiamonds(20);
    map->chooseLibao(nullptr, 31);
    map->chooseLibao(nullptr, 33);
    EXPECT_EQ(zulConst::getDiamond(), 4);
    EXPECT_EQ(zulConst::getItemNum(2), 5);
    EXPECT_EQ(zulConst::getItemNum(0), 5);
    map->chooseLibao(nullptr, 35);
    EXPECT_EQ(zulConst::getDiamond(), 4);
    EXPECT_EQ(zulConst::getItemNum(1), 0);
    EXPECT_EQ(map->getDiamondLabel()->getString(), "4");
    // Both purchases run their own banner and flies at once.
    EXPECT_EQ(spritesAt(200).size(), 2u);
    EXPECT_EQ(spritesAt(199).size(), 10u);
}

// One more than INT_MAX would overflow a signed int, so the sale has to be refused before a
// diamond is taken, for the single piece and the pack of five alike.
TEST_F(MapShopTest, AnItemHeldAtTheTopOfItsRangeIsNotSold) {
    zulConst::setItemNum(2, INT_MAX);
    buildWithDiamonds(20);
    tap(Vec2(43, 690));
    frames(15);
    tap(offerAt(0));
    tap(offerAt(1));
    EXPECT_EQ(loggedLikeCount("map: item 2 is held 2147483647 times, the most there can be; offer {} not sold"), 2u);
    EXPECT_EQ(zulConst::getItemNum(2), INT_MAX);
    EXPECT_EQ(zulConst::getDiamond(), 20);
    EXPECT_EQ(stored("zuanshi"), 20);
    EXPECT_EQ(map->getDiamondLabel()->getString(), "20");
    EXPECT_TRUE(spritesAt(199).empty());
    EXPECT_TRUE(spritesAt(200).empty());
    // Another item still sells.
    tap(offerAt(2));
    EXPECT_EQ(zulConst::getItemNum(0), 1);
    EXPECT_EQ(zulConst::getDiamond(), 19);
}

TEST_F(MapShopTest, CodesOutsideTheOffersOnlyClick) {
    zulConst::setItemNum(0, 3);
    buildWithDiamonds(100);
    const size_t clicks = effectCount(zulConst::getSound(0));
    // 29 and 38 lie just outside the codes 30 to 37. Such a code still clicks and is logged, but
    // it must not reach the price and grant tables.
    for (int code : {29, 38, 0, -1, 1000}) map->chooseLibao(nullptr, code);
    EXPECT_EQ(effectCount(zulConst::getSound(0)), clicks + 5);
    EXPECT_TRUE(loggedLine(" buy Index 38"));
    EXPECT_EQ(zulConst::getDiamond(), 100);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(zulConst::getItemNum(i), i == 0 ? 3 : 0);
    EXPECT_TRUE(spritesAt(199).empty());
    // The item tab is always shown: its tab button changes nothing.
    map->clickShopPage(nullptr, 1);
    EXPECT_TRUE(map->getItemTab()->isVisible());
    EXPECT_EQ(effectCount(zulConst::getSound(0)), clicks + 5);
}

TEST_F(MapShopTest, FlyingPicturesLeaveInTurnReachTheItemButtonAndGo) {
    zulConst::setItemNum(3, 7);
    buildWithDiamonds(48);
    map->chooseLibao(nullptr, 37);
    EXPECT_EQ(map->getItemLabel(3)->getString(), "12");  // no leading zero
    std::vector<engine::Sprite*> flies = spritesAt(199, "ui_item_show_3.png");
    ASSERT_EQ(flies.size(), 5u);
    for (engine::Sprite* f : flies) {
        EXPECT_EQ(f->getPosition(), Vec2(240, 400));
        EXPECT_EQ(f->getOpacity(), 0);
    }
    // 0.1 s in: the first has moved and faded in a little, the last not yet.
    frames(8);
    EXPECT_NE(flies[0]->getPosition(), Vec2(240, 400));
    EXPECT_GT(flies[0]->getOpacity(), 0);
    EXPECT_EQ(flies[4]->getPosition(), Vec2(240, 400));
    EXPECT_EQ(flies[4]->getOpacity(), 0);
    // The last one lands 1.4 s in at the items button and goes; the banner
    // has gone after 1.7 s.
    engine::RefPtr<engine::Sprite> last = flies[4];
    // Pictures leave 0.1 s apart and fly for 1 s. At about 60 frames a second, 8 + 66 = 74 frames
    // are 1.23 s, so those landing at 1.0, 1.1 and 1.2 s are gone.
    frames(66);
    EXPECT_EQ(spritesAt(199).size(), 2u);  // those leaving at 0.3 and 0.4 s
    frames(16);
    EXPECT_NEAR(last->getPositionX(), 435.f, 0.01f);
    EXPECT_NEAR(last->getPositionY(), 692.f, 0.01f);
    EXPECT_TRUE(spritesAt(199).empty());
    EXPECT_EQ(spritesAt(200).size(), 1u);
    frames(20);
    EXPECT_TRUE(spritesAt(200).empty());
}

TEST_F(MapShopTest, LifeAndDiamondFliesTurnAndHeadForTheirCounters) {
    buildWithDiamonds(0);
    // The third argument picks picture and target: 0 is a life with picture 4, 1 a diamond with
    // picture 5, and 2 an item with picture 0.
    map->createItemFly(100, 100, 0, 0.f);
    map->createItemFly(100, 100, 1, 0.f);
    map->createItemFly(100, 100, 2, 0.f);
    std::vector<engine::Sprite*> life = spritesAt(199, "ui_item_show_4.png");
    std::vector<engine::Sprite*> gem = spritesAt(199, "ui_item_show_5.png");
    std::vector<engine::Sprite*> item = spritesAt(199, "ui_item_show_0.png");
    ASSERT_EQ(life.size(), 1u);
    ASSERT_EQ(gem.size(), 1u);
    ASSERT_EQ(item.size(), 1u);
    // The life's angle may be anything from 0 up to but not including 60, so it is tested as a
    // range; the item picture starts upright.
    EXPECT_GE(life[0]->getRotation(), 0.f);
    EXPECT_LT(life[0]->getRotation(), 60.f);
    EXPECT_EQ(item[0]->getRotation(), 0.f);
    engine::RefPtr<engine::Sprite> l = life[0], g = gem[0];
    frames(70);
    EXPECT_TRUE(spritesAt(199).empty());
    EXPECT_NEAR(l->getPositionX(), 113.f, 0.01f);
    EXPECT_NEAR(l->getPositionY(), 768.f, 0.01f);
    EXPECT_NEAR(g->getPositionX(), 276.f, 0.01f);
    EXPECT_NEAR(g->getPositionY(), 768.f, 0.01f);
}

}  // namespace
