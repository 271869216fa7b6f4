// The board's frame: the wall box and the bucket pillars for the falling
// balls, the background of the level, the hidden combo-magic pictures, the
// launcher pictures, the first two ready balls, the exchange button and the
// shots label.
#include <cstdio>

#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

// Draws a colour from 0 to 4 by cutting 5 times a random fraction to a whole number, so 0.39 gives
// 1.95 and then 1. The cap covers a fraction of exactly 1, which would give 5.
int anyColour() {
    const int c = static_cast<int>(5.f * engine::rt().random().rand01());
    return c > 4 ? 4 : c;
}

}  // namespace

// Hangs the walls and pillars on physicsLayer, which must exist by then, and ends by calling
// createReady.
void testQiu::initGame() {
    // The wall box: its edges run along x = 0 and x = 480, far below and above the screen.
    engine::Sprite* walls = engine::Sprite::create();
    // With the height of 4096 centred on y = 400, the side edges reach from -1648 to 2448.
    engine::PhysicsBody* box = engine::PhysicsBody::createEdgeBox(engine::Size(viewWidth, 4096.f),
                                                                  engine::PhysicsMaterial(0.1f, 0.5f, 0.5f), 3.f);
    box->setMaterial(engine::PhysicsMaterial(1.f, 1.f, 0.f));
    walls->setPhysicsBody(box);
    walls->setPosition(240.f, 400.f);
    physicsLayer->addChild(walls, 99);

    // The pillars between the five buckets.
    for (const auto& row : pillarTable) {
        // A row holds left edge, width and height. The points below count from the pillar's lower
        // left corner, which stands at (x, 0).
        const float x = static_cast<float>(row[0]);
        const int w = row[1];
        const int h = row[2];
        // Centres a flat top 2 wide: w = 20 gives q = 9, so the top runs from 9 to 11. An odd
        // width leaves the spare unit on the right side.
        const int q = (w - 2) / 2;
        // The outline goes clockwise and must stay convex for a polygon shape; that holds while w
        // is at least 2 and h is above 6.
        const engine::Vec2 points[6] = {
            {0.f, 0.f},
            {0.f, static_cast<float>(h - 6)},
            {static_cast<float>(q), static_cast<float>(h)},
            {static_cast<float>(q + 2), static_cast<float>(h)},
            {static_cast<float>(w), static_cast<float>(h - 6)},
            {static_cast<float>(w), 0.f},
        };
        engine::Sprite* pillar = engine::Sprite::create();
        pillar->setAnchorPoint(engine::Vec2(0.f, 0.f));
        pillar->setPosition(x, 0.f);
        engine::PhysicsBody* body =
            engine::PhysicsBody::createPolygon(points, 6, engine::PhysicsMaterial(0.f, 0.6f, 0.f));
        body->setDynamic(false);
        pillar->setPhysicsBody(body);
        physicsLayer->addChild(pillar, 99);
    }

    boardState.readyStarted = 1;
    createReady();
}

void testQiu::initMap() {
    // Background.
    engine::Sprite* back = nullptr;
    switch (boardState.mapType) {
        case 1: back = engine::Sprite::create("map/map_gate_0.jpg"); break;
        case 2: back = engine::Sprite::create("map/map_gate_1.jpg"); break;
        case 3: back = engine::Sprite::create("map/map_gate_2.jpg"); break;
        default: back = cachedFrame("n_map_0.png"); break;
    }
    back->setAnchorPoint(engine::Vec2(0.f, 0.f));
    back->setPosition(0.f, 0.f);
    backgroundLayer->addChild(back, 0);

    if (boardState.mapType == 1) {
        for (int kind : {0, 1, 2, 0}) {
            if (engine::Node* critter = createCritter(kind)) backgroundLayer->addChild(critter, 0);
        }
    }

    // Combo magic, hidden until a combo of six.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), 960.f, 1600.f);
    dim->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Opacity 0 replaces the alpha of 127 in the colour, so whoever shows the dim layer has to set
    // the opacity again.
    dim->setOpacity(0);
    // No member is set to the four magic pictures here, so their tags are what finds them later: 1
    // and 2 on backgroundLayer, 8 on the board and 10 on hudLayer.
    backgroundLayer->addChild(dim, 1, 1);

    engine::Sprite* glow = cachedFrame("mapMagic_2.png");
    glow->setAnchorPoint(engine::Vec2(0.f, 0.f));
    glow->setOpacity(0);
    backgroundLayer->addChild(glow, 2, 2);

    engine::Sprite* flare = engine::Sprite::create("map/mapMagic_3.png");
    flare->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    flare->setPosition(240.f, 600.f);
    flare->setScale(0.f);
    flare->setOpacity(0);
    addChild(flare, 22, 8);

    if (engine::Sprite* fire =
            tools->createFrameSprite("mapbackImg/m_m_%d.png", 6, 240.f, 125.f, 0.0533333f, true, 0.16f)) {
        fire->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        fire->setOpacity(0);
        hudLayer->addChild(fire, 10, 10);
    }

    // The launcher.
    engine::Sprite* launcher = cachedFrame("popback_1.png");
    launcher->setPosition(shooterSlot);
    launcherLayer->addChild(launcher, 2, 10);

    // dealtColour is written before each ball and ends up holding the colour of ball 1; the two
    // draws are independent and may match.
    dealtColour = anyColour();
    createReadyBall(0, dealtColour);
    dealtColour = anyColour();
    createReadyBall(1, dealtColour);

    engine::Sprite* ring = cachedFrame("popback_3.png");
    ring->setPosition(260.f, 219.f);
    // One round lasts 10 seconds: 3 of waiting, 2 fading in, 3 of waiting, 2 fading out. As a
    // round ends faded out, the next one begins with 3 seconds unseen.
    ring->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(3.f), engine::FadeIn::create(2.f),
                                 engine::DelayTime::create(3.f), engine::FadeOut::create(2.f))));
    launcherLayer->addChild(ring, 2, 11);

    // The exchange button.
    engine::MenuItemSprite* exchange =
        engine::MenuItemSprite::create(cachedFrame("popback_0.png"), cachedFrame("popback_0.png"),
                                       [this](engine::Ref* sender) { clickExchangeBall(sender); });
    exchange->setPosition(shooterSlot.x + 2.f, shooterSlot.y - 45.f);
    engine::Menu* menu = engine::Menu::create(exchange, nullptr);
    menu->setPosition(0.f, 0.f);
    launcherLayer->addChild(menu, 0);

    // Shots left.
    char text[16];
    std::snprintf(text, sizeof text, "%i", boardState.shotsLeft);
    shotsLabel = engine::LabelAtlas::create(text, "pop/popback_2.png", 29, 35, '0');
    shotsLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    shotsLabel->setPosition(205.f, 173.f);
    launcherLayer->addChild(shotsLabel, 1);
}
