// The level map's item shop: one page with a frame, a close button and a tab
// of eight offers, one and five pieces of each of the four board items.
// Pressing an offer buys it when the diamonds suffice: the items are added to
// the stored counts, their pictures fly to the items button, a banner pops up
// and the diamond counter drops by the price.
#include <climits>
#include <string>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/map/newDrawChooseMapShared.h"
#include "Classes/app/qavLayer.h"
#include "Classes/app/qavMusic.h"
#include "Classes/app/zulConst.h"

using mapparts::formatIndexed;
using mapparts::pictureAt;

namespace {

const int kItemPrices[newDrawChooseMap::kOfferCount] = {1, 8, 1, 8, 1, 8, 5, 48};
const newDrawChooseMap::ItemGrant kItemGrants[newDrawChooseMap::kOfferCount] = {
    {2, 1}, {2, 5}, {0, 1}, {0, 5}, {1, 1}, {1, 5}, {3, 1}, {3, 5},
};

// The reward fly kinds: 0 a life, 1 a diamond, 2 to 5 the items 0 to 3.
const char* const kFlyPictures[6] = {
    "newchoosemapUi/ui_item_show_4.png", "newchoosemapUi/ui_item_show_5.png", "newchoosemapUi/ui_item_show_0.png",
    "newchoosemapUi/ui_item_show_1.png", "newchoosemapUi/ui_item_show_2.png", "newchoosemapUi/ui_item_show_3.png",
};
const engine::Vec2 kFlyTargets[6] = {
    engine::Vec2(113, 768), engine::Vec2(276, 768), engine::Vec2(435, 692),
    engine::Vec2(435, 692), engine::Vec2(435, 692), engine::Vec2(435, 692),
};

// The sound of a purchase in the sound table.
const int kBuySound = 8;

}  // namespace

int newDrawChooseMap::itemPriceTable(int offer) { return offer >= 0 && offer < kOfferCount ? kItemPrices[offer] : 0; }

newDrawChooseMap::ItemGrant newDrawChooseMap::itemGrantTable(int offer) {
    return offer >= 0 && offer < kOfferCount ? kItemGrants[offer] : ItemGrant{0, 0};
}

void newDrawChooseMap::fillShopPage() {
    addPageButton(shopPage, engine::Sprite::create("newShopUi/shangdian_32.png"), 190, 260, 5,
                  qavLayer::whileOpen(shopPage, [this](engine::Ref* s) { closePage(s, shopPage); }));
    shopPage->addChild(pictureAt("newShopUi/shangdian_0.png", 0, 0), 1);
    itemTab->addChild(pictureAt("newShopUi/shangdian_18.png", 88, 183), 1);
    for (int k = 0; k < kOfferCount; ++k) {
        const float x = (k % 2) * 180.f - 88.f;
        const float y = 80.f - (k / 2) * 120.f;
        const int code = kFirstOfferCode + k;
        addPageButton(itemTab, engine::Sprite::create(formatIndexed("newShopUi/shangdian_daoju_%i.png", k)), x, y, 4,
                      qavLayer::whileOpen(shopPage, [this, code](engine::Ref* s) { chooseLibao(s, code); }));
    }
    engine::Sprite* tab = engine::Sprite::create("newShopUi/shangdian_18.png");
    tab->setOpacity(0);
    addPageButton(shopPage, tab, 88, 183, 4,
                  qavLayer::whileOpen(shopPage, [this](engine::Ref* s) { clickShopPage(s, 1); }));
    shopPage->addChild(itemTab, 10);
}

void newDrawChooseMap::clickShopPage(engine::Ref* sender, int tab) {
    if (tab != 1 || itemTab->isVisible()) return;
    music->soundPlay(mapstate::clickSoundFile(), false);
    itemTab->setVisible(true);
}

void newDrawChooseMap::chooseLibao(engine::Ref* sender, int code) {
    music->soundPlay(mapstate::clickSoundFile(), false);
    engine::log(" buy Index %i", code);
    if (code < kFirstOfferCode || code >= kFirstOfferCode + kOfferCount) return;
    const int k = code - kFirstOfferCode;
    const int price = kItemPrices[k];
    if (zulConst::getDiamond() < price) {
        engine::log("diamond is null");
        return;
    }

    const ItemGrant grant = kItemGrants[k];
    // A count already at the top of its range takes no more: nothing is sold.
    if (zulConst::getItemNum(grant.kind) == INT_MAX) {
        engine::log("map: item %d is held %d times, the most there can be; offer %d not sold", grant.kind, INT_MAX, k);
        return;
    }

    // Grant.
    zulConst::addItemNum(grant.kind, grant.count);
    itemLabels[grant.kind]->setString(std::to_string(zulConst::getItemNum(grant.kind)));
    for (int i = 0; i < grant.count; ++i) createItemFly(240, 400, grant.kind + 2, 0.1f * i);
    engine::Sprite* banner = pictureAt("newchoosemapUi/ui_shop_goumai.png", 240, 400);
    banner->setScale(0.f);
    addChild(banner, 200);
    banner->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f),
        engine::DelayTime::create(1.2f),
        engine::Spawn::create(engine::MoveBy::create(0.1f, engine::Vec2(0, 60)), engine::FadeOut::create(0.1f)),
        engine::RemoveSelf::create()));
    music->soundPlay(zulConst::getSound(kBuySound), false);

    // Spend.
    zulConst::addDiamond(-price);
    diamondLabel->setString(std::to_string(zulConst::getDiamond()));
}

void newDrawChooseMap::createItemFly(float x, float y, int kind, float delay) {
    if (kind < 0 || kind > 5) return;
    engine::Sprite* fly = pictureAt(kFlyPictures[kind], x, y);
    fly->setOpacity(0);
    engine::Random& random = engine::rt().random();
    if (kind <= 1) fly->setRotation(random.rand01() * 60.f);
    const float dx = random.rand01() * 150.f - 75.f;
    const float dy = random.rand01() * 150.f - 75.f;
    fly->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::EaseExponentialOut::create(engine::MoveBy::create(0.4f, engine::Vec2(dx, dy))),
                              engine::EaseExponentialOut::create(engine::FadeIn::create(0.2f))),
        engine::EaseExponentialIn::create(engine::MoveTo::create(0.6f, kFlyTargets[kind])),
        engine::RemoveSelf::create()));
    addChild(fly, 199);
}
